#pragma once
// The tree of open photometries as the workspace sees it: top-level items
// with a text, an image, the photometry id as item data and a check box.
// The window's tree control implements CWorkspaceTree; the walks, the
// snapshot record and the sorting are written once against it here.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CArchive;

using TreeItem = void*;   // opaque handle; null is "no item"

class CWorkspaceTree
{
public:
    virtual ~CWorkspaceTree() = default;

    // Children of `parent` in order; a null parent means the top level.
    virtual TreeItem GetFirstChild(TreeItem parent) const = 0;
    virtual TreeItem GetNextSibling(TreeItem item) const = 0;
    virtual unsigned GetCount() const = 0;   // every item, at any depth

    // A new child of `parent` (null: top level) placed after `after`
    // (null: at the end).
    virtual TreeItem InsertItem(TreeItem parent, TreeItem after, const std::string& text,
                                int image, int selectedImage) = 0;
    virtual void DeleteItem(TreeItem item) = 0;
    virtual void DeleteAllItems() = 0;

    virtual std::string GetItemText(TreeItem item) const = 0;
    virtual void GetItemImage(TreeItem item, int& image, int& selectedImage) const = 0;
    virtual int GetItemData(TreeItem item) const = 0;
    virtual void SetItemData(TreeItem item, int data) = 0;
    virtual bool GetCheck(TreeItem item) const = 0;
    virtual void SetCheck(TreeItem item, bool checked) = 0;
    virtual bool IsExpanded(TreeItem item) const = 0;
    virtual void SetExpanded(TreeItem item, bool expanded) = 0;
    virtual TreeItem GetSelectedItem() const = 0;
    virtual void SelectItem(TreeItem item) = 0;
};

// ---- checked-item walk (top-level items, in tree order)
TreeItem GetFirstCheckedItem(const CWorkspaceTree& tree);
TreeItem GetNextCheckedItem(const CWorkspaceTree& tree, TreeItem item);
int CountCheckedItems(const CWorkspaceTree& tree);
bool AnyItemChecked(const CWorkspaceTree& tree);
// A top-level item after `after` (null: at the end) with the text, the
// image as image and selected image, the item data and the check state.
TreeItem InsertTreeItem(CWorkspaceTree& tree, const std::string& text, int image, int data,
                        bool checked, TreeItem after);
// The first top-level item whose data is `data`; null when none.
TreeItem FindTreeItem(const CWorkspaceTree& tree, int data);

// ---- the tree half of an undo snapshot
// One item record of the stream: level, text, state (only the expanded
// bit), state mask, image, selected image, item data, check.
struct TreeItemRecord
{
    std::int32_t level = 0;
    std::string text;
    std::uint32_t state = 0;
    std::uint32_t stateMask = 0;
    std::int32_t image = 0;
    std::int32_t selectedImage = 0;
    std::int32_t data = 0;
    std::int32_t check = 0;
};
constexpr std::uint32_t TVIS_EXPANDED = 0x20;
bool operator==(const TreeItemRecord& a, const TreeItemRecord& b);
inline bool operator!=(const TreeItemRecord& a, const TreeItemRecord& b) { return !(a == b); }

void StoreTree(CArchive& ar, const CWorkspaceTree& tree);
// Reads the item count and the records. Throws CArchiveException for a
// short stream and CInvalidArgException for a record whose level has no
// parent before it; the tree is not touched.
std::vector<TreeItemRecord> ReadTreeRecords(CArchive& ar);
// Replaces every item by the records (checked by ReadTreeRecords).
void RestoreTree(CWorkspaceTree& tree, const std::vector<TreeItemRecord>& records);
// The records of every item as the tree holds them now, in stream order.
std::vector<TreeItemRecord> CollectTreeRecords(const CWorkspaceTree& tree);

// ---- sorting of the top-level items (the pane's sort commands)
enum class TreeSort { ByText, ByFileNameDescending, ByFormatDescending };
// `fileNames` and `formats` give each photometry's file name and format id
// by its id (the item data). Check states, images and the selection travel
// with their items.
void SortTopLevelByKeys(CWorkspaceTree& tree, TreeSort how,
                        const std::map<int, std::string>& fileNames,
                        const std::map<int, int>& formats);

// ---- cascade of new photometry windows
struct WndRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct WndSize
{
    int width = 0, height = 0;
};

// Each new photometry window opens 26 pixels further down and to the right,
// starting again at the corner when the window, at its own size, would no
// longer fit in the view beside the tree pane. A window larger than the view
// is made as small as the view, down to the least size it takes, so that
// its caption, its buttons and its pages' controls lie in the view.
class CCascade
{
public:
    static constexpr int kStep = 26;

    // `view`: the view's client area in screen coordinates; `window`: the
    // size of the window to place; `least`: the smallest it takes. The
    // result has the window's size, or the view's where that is smaller.
    WndRect Next(const WndRect& view, const WndSize& window, const WndSize& least);

private:
    int m_nCascadeX = 0;
    int m_nCascadeY = 0;
};
