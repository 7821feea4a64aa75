/*
 * Walks the top level of a CWorkspaceTree for checked items and item data, and turns the whole
 * tree into a flat list of records in depth-first order, each with its depth as a level. StoreTree
 * writes those records, ReadTreeRecords checks them before anything is touched, and RestoreTree
 * rebuilds the tree from them. SortTopLevelByKeys reuses the same records: it reorders the
 * top-level groups and rebuilds the tree. CCascade keeps an offset between calls, so each window
 * it places depends on the windows placed before it.
 */
#include "workspace/WorkspaceTree.h"

#include <algorithm>
#include <map>
#include <strings.h>

#include "platform/Archive.h"
#include "platform/Exceptions.h"

TreeItem GetFirstCheckedItem(const CWorkspaceTree& tree)
{
    // Only top-level items are visited; the check boxes of children are never read.
    for (TreeItem item = tree.GetFirstChild(nullptr); item; item = tree.GetNextSibling(item))
        if (tree.GetCheck(item))
            return item;
    return nullptr;
}

TreeItem GetNextCheckedItem(const CWorkspaceTree& tree, TreeItem item)
{
    // A null item yields null, so a loop over checked items ends cleanly.
    if (!item)
        return nullptr;
    for (item = tree.GetNextSibling(item); item; item = tree.GetNextSibling(item))
        if (tree.GetCheck(item))
            return item;
    return nullptr;
}

int CountCheckedItems(const CWorkspaceTree& tree)
{
    int n = 0;
    // Walks the top level each time it is called, so the cost grows with the number of items.
    for (TreeItem item = GetFirstCheckedItem(tree); item; item = GetNextCheckedItem(tree, item))
        ++n;
    return n;
}

bool AnyItemChecked(const CWorkspaceTree& tree)
{
    return GetFirstCheckedItem(tree) != nullptr;
}

TreeItem InsertTreeItem(CWorkspaceTree& tree, const std::string& text, int image, int data,
                        bool checked, TreeItem after)
{
    TreeItem item = tree.InsertItem(nullptr, after, text, image, image);
    tree.SetItemData(item, data);
    tree.SetCheck(item, checked);
    return item;
}

TreeItem FindTreeItem(const CWorkspaceTree& tree, int data)
{
    for (TreeItem item = tree.GetFirstChild(nullptr); item; item = tree.GetNextSibling(item))
        if (tree.GetItemData(item) == data)
            return item;
    return nullptr;
}

// ------------------------------------------------------------ snapshot

void StoreTree(CArchive& ar, const CWorkspaceTree& tree)
{
    // GetCount counts items at every depth, and CollectTreeRecords also recurses into every child,
    // so the count matches the number of records that follow.
    ar << static_cast<std::uint32_t>(tree.GetCount());
    for (const TreeItemRecord& r : CollectTreeRecords(tree))
        ar << r.level << r.text << r.state << r.stateMask << r.image << r.selectedImage << r.data
           << r.check;
}

std::vector<TreeItemRecord> ReadTreeRecords(CArchive& ar)
{
    std::uint32_t count = 0;
    ar >> count;
    // A record takes at least 32 bytes: refuse counts the stream cannot hold.
    if (count > ar.Remaining() / 32)
        AfxThrowArchiveException(CArchiveException::endOfFile, "tree item count");
    std::vector<TreeItemRecord> records(count);
    // Starting at -1 makes the first record level 0. Levels 0,1,2,1,0 pass; 0,2 throws because 2
    // is greater than the previous level plus one.
    std::int32_t deepest = -1;   // deepest level an item may take next, minus one
    for (TreeItemRecord& r : records) {
        ar >> r.level;
        if (r.level < 0 || r.level > deepest + 1)
            AfxThrowInvalidArgException("tree item without a parent");
        ar >> r.text >> r.state >> r.stateMask >> r.image >> r.selectedImage >> r.data >> r.check;
        // The next item may go one level deeper than this one, or back up to any shallower level.
        deepest = r.level;
    }
    return records;
}

bool operator==(const TreeItemRecord& a, const TreeItemRecord& b)
{
    return a.level == b.level && a.text == b.text && a.state == b.state && a.stateMask == b.stateMask &&
           a.image == b.image && a.selectedImage == b.selectedImage && a.data == b.data && a.check == b.check;
}

void RestoreTree(CWorkspaceTree& tree, const std::vector<TreeItemRecord>& records)
{
    tree.DeleteAllItems();
    std::vector<TreeItem> lastAtLevel;   // most recent item of each level
    std::vector<TreeItem> inserted;      // in record order
    inserted.reserve(records.size());
    for (const TreeItemRecord& r : records) {
        const std::size_t level = static_cast<std::size_t>(r.level);
        // ReadTreeRecords guarantees that level is at most the previous level plus one, so
        // lastAtLevel[level - 1] already holds this item's parent.
        TreeItem parent = level == 0 ? nullptr : lastAtLevel[level - 1];
        TreeItem item = tree.InsertItem(parent, nullptr, r.text, r.image, r.selectedImage);
        tree.SetItemData(item, r.data);
        tree.SetCheck(item, r.check == 1);
        // Shrinking the vector drops deeper entries, so a later child cannot attach to a stale
        // item from a closed branch.
        lastAtLevel.resize(level + 1);
        lastAtLevel[level] = item;
        inserted.push_back(item);
    }
    // Expand only once the children exist: a childless item cannot be.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].stateMask & records[i].state & TVIS_EXPANDED)
            tree.SetExpanded(inserted[i], true);
}

// ------------------------------------------------------------ sorting

namespace {
TreeItemRecord RecordOf(const CWorkspaceTree& tree, TreeItem item, std::int32_t level)
{
    TreeItemRecord r;
    r.level = level;
    r.text = tree.GetItemText(item);
    int image = 0, selected = 0;
    tree.GetItemImage(item, image, selected);
    r.image = image;
    r.selectedImage = selected;
    r.data = tree.GetItemData(item);
    r.check = tree.GetCheck(item) ? 1 : 0;
    // Only the expanded bit is recorded, and the mask says so; other state bits are not kept.
    r.stateMask = TVIS_EXPANDED;
    r.state = tree.IsExpanded(item) ? TVIS_EXPANDED : 0;
    return r;
}

void CollectSubtree(const CWorkspaceTree& tree, TreeItem item, std::int32_t level,
                    std::vector<TreeItemRecord>& out)
{
    out.push_back(RecordOf(tree, item, level));
    // Each parent is recorded before its children, the order RestoreTree needs to find parents.
    for (TreeItem c = tree.GetFirstChild(item); c; c = tree.GetNextSibling(c))
        CollectSubtree(tree, c, level + 1, out);
}
} // namespace

std::vector<TreeItemRecord> CollectTreeRecords(const CWorkspaceTree& tree)
{
    std::vector<TreeItemRecord> records;
    for (TreeItem item = tree.GetFirstChild(nullptr); item; item = tree.GetNextSibling(item))
        CollectSubtree(tree, item, 0, records);
    return records;
}

void SortTopLevelByKeys(CWorkspaceTree& tree, TreeSort how,
                        const std::map<int, std::string>& fileNames,
                        const std::map<int, int>& formats)
{
    struct Top
    {
        std::vector<TreeItemRecord> records;   // the item and whatever hangs below it
        bool selected = false;
    };
    std::vector<Top> tops;
    // The selection is compared only with top-level items, so a selected child is not selected
    // again after sorting.
    const TreeItem selection = tree.GetSelectedItem();
    for (TreeItem item = tree.GetFirstChild(nullptr); item; item = tree.GetNextSibling(item)) {
        Top t;
        t.selected = item == selection;
        CollectSubtree(tree, item, 0, t.records);
        tops.push_back(std::move(t));
    }
    auto nameOf = [&](const Top& t) {
        auto it = fileNames.find(t.records[0].data);
        // An id missing from the map gives an empty name, and a missing format gives 0, so such
        // items end up last in the descending sorts.
        return it == fileNames.end() ? std::string() : it->second;
    };
    auto formatOf = [&](const Top& t) {
        auto it = formats.find(t.records[0].data);
        return it == formats.end() ? 0 : it->second;
    };
    auto less = [&](const Top& a, const Top& b) {
        switch (how) {
        case TreeSort::ByText:
            // Case-insensitive comparison of the item text.
            return strcasecmp(a.records[0].text.c_str(), b.records[0].text.c_str()) < 0;
        case TreeSort::ByFileNameDescending:
            // By code unit, the greater name first.
            return nameOf(a) > nameOf(b);
        case TreeSort::ByFormatDescending:
            return formatOf(a) > formatOf(b);
        }
        return false;
    };
    // A stable sort keeps the present tree order among items with equal keys.
    std::stable_sort(tops.begin(), tops.end(), less);

    std::vector<TreeItemRecord> all;
    int selectedTop = -1;
    for (std::size_t i = 0; i < tops.size(); ++i) {
        if (tops[i].selected)
            selectedTop = static_cast<int>(i);
        all.insert(all.end(), tops[i].records.begin(), tops[i].records.end());
    }
    // Rebuilding creates new handles, so the selection is found again by its top-level position.
    RestoreTree(tree, all);
    int i = 0;
    for (TreeItem item = tree.GetFirstChild(nullptr); item; item = tree.GetNextSibling(item), ++i)
        if (i == selectedTop)
            tree.SelectItem(item);
}

// ------------------------------------------------------------ cascade

WndRect CCascade::Next(const WndRect& view, const WndSize& window, const WndSize& least)
{
    // Worked example: a view of 800 x 600, a window of 1000 x 500 and a least size of 400 x 300
    // give a size of 800 x 500.
    const WndSize size{std::max(least.width, std::min(window.width, view.Width())),
                       std::max(least.height, std::min(window.height, view.Height()))};
    // Worked example with 500-high windows in a 600-high view: windows open at Y = 0, 26, 52 and
    // 78; the next would end at 104 + 500 > 600, so it starts again at 0.
    if (m_nCascadeX + size.width > view.Width() || m_nCascadeY + size.height > view.Height()) {
        m_nCascadeX = 0;
        m_nCascadeY = 0;
    }
    WndRect r;
    r.left = view.left + m_nCascadeX;
    r.top = view.top + m_nCascadeY;
    r.right = r.left + size.width;
    r.bottom = r.top + size.height;
    // The offset moves after each placement. When the least size is larger than the view, the test
    // above resets it on every call, so each such window opens at the corner.
    m_nCascadeX += kStep;
    m_nCascadeY += kStep;
    return r;
}
