#include "workspace/OrvantaDoc.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "model/Fotometria.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"
#include "platform/Strings.h"
#include "res/Resource.h"
#include "res/ResourceMessages.h"

// ------------------------------------------------------------ helpers

int FormatImage(int format)
{
    if (format == FORMAT_TM14)
        return 5;
    if (format == FORMAT_EULUMDAT)
        return 7;
    if (IsIesFormat(format))
        return 9;
    return 3;   // OSTELUX and PHILLUM share one image
}

std::string FormatExtension(int format)
{
    if (format == FORMAT_TM14)
        return "cib";
    if (format == FORMAT_EULUMDAT)
        return "ldt";
    if (IsIesFormat(format))
        return "ies";
    if (format == FORMAT_PHILLUM)
        return "phl";
    return std::string();
}

std::string DefaultPhotometryName(int id, int format)
{
    const std::string name = "Fotomet" + std::to_string(id);
    const std::string extension = FormatExtension(format);
    return extension.empty() ? name : name + "." + extension;
}

// The same path Load and Save open, so that what is checked is what is written.
std::string PhotometryPath(const CFotometria& p)
{
    return PathInFolder(p.m_strFolder, p.m_strFileName);
}

bool IsWritableFile(const std::string& path)
{
    return !path.empty() && access(path.c_str(), R_OK | W_OK) == 0;
}

namespace {
// Absolute and without "." or ".." parts, so that one file always has one
// path. A symbolic link is followed once, here, as a shortcut is: the
// photometry is the file it leads to, and saving it replaces that file
// and leaves the link.
std::string NormalisePath(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec)
        return path;
    p = p.lexically_normal();
    if (std::filesystem::is_symlink(p, ec)) {
        std::filesystem::path target = std::filesystem::canonical(p, ec);
        if (!ec)
            return target.string();
    }
    return p.string();
}

// Takes a quoted path as the shell would hand it over: one leading quote
// skipped, the text cut at the last quote.
std::string StripQuotes(std::string path)
{
    if (!path.empty() && path.front() == '"')
        path.erase(0, 1);
    std::size_t q = path.rfind('"');
    if (q != std::string::npos)
        path.erase(q);
    return path;
}

// Brings the window of an open photometry to the front.
void ActivateWindow(const CFotometria& photometry)
{
    if (photometry.m_pDlg)
        static_cast<CPhotometryWindow*>(photometry.m_pDlg.get())->Activate();
}

// Counts a command as long-running for as long as it lives.
class CBusy
{
public:
    explicit CBusy(int& counter) : m_counter(counter) { ++m_counter; }
    ~CBusy() { --m_counter; }
    CBusy(const CBusy&) = delete;
    CBusy& operator=(const CBusy&) = delete;

private:
    int& m_counter;
};
} // namespace

// ------------------------------------------------------------ document

COrvantaDoc::COrvantaDoc(CWorkspaceHost& host) : m_host(host)
{
}

COrvantaDoc::~COrvantaDoc() = default;

CFotometria* COrvantaDoc::FindPhotometry(int id) const
{
    int i = FindPhotometryIndex(id);
    return i < 0 ? nullptr : m_aPhotometries[static_cast<std::size_t>(i)].get();
}

int COrvantaDoc::FindPhotometryIndex(int id) const
{
    for (std::size_t i = 0; i < m_aPhotometries.size(); ++i)
        if (m_aPhotometries[i] && m_aPhotometries[i]->m_nId == id)
            return static_cast<int>(i);
    return -1;
}

int COrvantaDoc::GetNextPhotometryId()
{
    return ++m_nLastId;
}

CFotometria* COrvantaDoc::FindOpenPhotometry(const std::string& path) const
{
    for (const auto& p : m_aPhotometries)
        if (p && !p->m_strFolder.empty() && PhotometryPath(*p) == path)
            return p.get();
    return nullptr;
}

CPhotometryWindow* COrvantaDoc::CreateWindowFor(CFotometria& p)
{
    CPhotometryWindow* wnd = m_host.CreatePhotometryWindow(*this, p.m_nId);
    p.m_pDlg.reset(wnd);
    // Cascaded by the size the window then has, so that it lies in the view.
    wnd->Place(m_host.GetNextCascadeRect(wnd->GetSize(), wnd->GetLeastSize()));
    wnd->SetCaption(p.m_strFileName);
    wnd->Show();
    return wnd;
}

CFotometria& COrvantaDoc::AddPhotometry(std::unique_ptr<CFotometria> photometry)
{
    CFotometria* p = photometry.get();
    p->m_nId = GetNextPhotometryId();
    m_aPhotometries.push_back(std::move(photometry));
    if (p->m_strFileName.empty())
        p->m_strFileName = DefaultPhotometryName(p->m_nId, p->m_nFormat);
    CPhotometryWindow* wnd = CreateWindowFor(*p);
    wnd->RefreshPages();
    if (CWorkspaceTree* tree = m_host.GetTree())
        InsertTreeItem(*tree, p->m_strFileName, FormatImage(p->m_nFormat), p->m_nId, false,
                       nullptr);
    return *p;
}

void COrvantaDoc::RefreshAllWindows()
{
    for (const auto& p : m_aPhotometries)
        if (p && p->m_pDlg)
            p->m_pDlg->RefreshPages();
}

// ------------------------------------------------------------ opening

namespace {

// The reason a reader or writer gave, under the pack's label.
std::string ReasonText(const std::string& reason)
{
    return FormatResString(res::IDS_FAILURE_REASON, reason);
}

} // namespace

void COrvantaDoc::ReportOpenFailures(const std::vector<OpenFailure>& failures)
{
    if (failures.empty())
        return;
    std::string text = LoadResString(res::IDS_OPEN_FAILED);
    text += "\n";
    for (const OpenFailure& failure : failures)
        // A reason may quote a line of the file: raw bytes are not shown.
        text += "\n" + PathInMessage(failure.path) + "\n" +
                ReasonText(PrintableText(failure.reason)) + "\n";
    m_host.ShowError(text);
}

bool COrvantaDoc::AddFromFile(const std::string& path, std::string& reason)
{
    auto p = std::make_unique<CFotometria>();
    p->m_strFileName = GetFileNamePart(path);
    bool ok = false;
    try {
        ok = p->Load(GetDirectoryPart(path), &reason);
    } catch (const std::exception& e) {
        reason = ResMessage(res::IDS_MSG_UNFORESEEN, e.what());
        ok = false;
    }
    if (!ok)
        return false;
    p->m_bHasData = true;
    CFotometria& added = AddPhotometry(std::move(p));
    m_host.AddToRecentFileList(PhotometryPath(added));
    return true;
}

void COrvantaDoc::OnFileOpen()
{
    if (IsBusy())
        return;
    std::vector<std::string> paths;
    if (!m_host.AskOpenPaths(paths))
        return;
    OpenFiles(paths);
}

int COrvantaDoc::OpenFiles(const std::vector<std::string>& paths)
{
    int added = 0;
    std::vector<OpenFailure> failures;
    {
        CBusy busy(m_nBusy);
        m_host.BeginWaitCursor();
        const int total = static_cast<int>(paths.size());
        for (int i = 0; i < total; ++i) {
            const std::string path = NormalisePath(paths[static_cast<std::size_t>(i)]);
            m_host.ShowProgress(i, total, GetFileNamePart(path));
            // A second copy of an open file would let one overwrite the other.
            std::string reason;
            if (CFotometria* open = FindOpenPhotometry(path))
                ActivateWindow(*open);
            else if (AddFromFile(path, reason))
                ++added;
            else
                failures.push_back({path, reason});
        }
        m_host.ShowProgress(total, total, std::string());
        CheckPoint();
        m_host.EndWaitCursor();
    }
    // Once, for the whole command, when the files that could be read are in.
    ReportOpenFailures(failures);
    RunDeferredCloses();
    return added;
}

bool COrvantaDoc::OnOpenDocument(const std::string& path)
{
    const std::string normalised = NormalisePath(path);
    std::string reason;
    if (!AddFromFile(normalised, reason)) {
        ReportOpenFailures({{normalised, reason}});
        return false;
    }
    CheckPoint();
    return true;
}

COrvantaDoc::OpenResult COrvantaDoc::OpenDocumentFile(const std::string& argument)
{
    const std::string path = NormalisePath(StripQuotes(argument));
    if (CFotometria* open = FindOpenPhotometry(path)) {
        ActivateWindow(*open);
        return OpenResult::AlreadyOpen;
    }
    if (IsBusy())
        return OpenResult::Failed;
    return OnOpenDocument(path) ? OpenResult::Opened : OpenResult::Failed;
}

// ------------------------------------------------------------ undo

void COrvantaDoc::OnEditUndo()
{
    UndoStep(false);
}

void COrvantaDoc::OnEditRedo()
{
    UndoStep(true);
}

void COrvantaDoc::UndoStep(bool redo)
{
    if (IsBusy())
        return;
    if (redo ? CanRedo() : CanUndo()) {
        // The snapshot read back has refreshed every window already.
        if (redo ? Redo() : Undo())
            return;
        m_host.ShowError(LoadResString(res::IDS_UNDO_FAILED));
    }
    RefreshAllWindows();
}

std::vector<int> COrvantaDoc::UnchangedPhotometries(const CPhotometryArray& loaded) const
{
    // Records are compared whole: what the snapshot keeps of a photometry is
    // all that a window shows of it. Tables are kept by reference, so a
    // table that both still share is not even read.
    CUndo::Snapshot before, after;
    std::vector<int> same;
    for (const auto& p : loaded) {
        CFotometria* open = FindPhotometry(p->m_nId);
        if (!open)
            continue;
        for (auto [record, photometry] : {std::pair(&before, open), std::pair(&after, p.get())}) {
            record->bytes.clear();
            record->tables.clear();
            CArchive ar(record->bytes, CArchive::store);
            ar.ShareTables(&record->tables);
            photometry->Serialize(ar);
        }
        if (before == after)
            same.push_back(p->m_nId);
    }
    return same;
}

bool COrvantaDoc::RebuildFromSnapshot(const std::function<void()>& rebuildTree)
{
    // Undo below loads the second of these; the first stays for Redo.
    CheckPoint();
    CheckPoint();
    std::vector<TreeItemRecord> items;
    if (CWorkspaceTree* tree = m_host.GetTree())
        items = CollectTreeRecords(*tree);
    if (rebuildTree)
        rebuildTree();

    // Every window goes, the last photometry's first. The photometries
    // themselves are kept until the snapshot has replaced them: unsaved
    // edits must not depend on reading it back.
    CPhotometryArray old;
    old.swap(m_aPhotometries);
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        (*it)->m_pDlg.reset();
    if (Undo())
        return true;
    m_aPhotometries.swap(old);
    for (const auto& p : m_aPhotometries)
        CreateWindowFor(*p)->RefreshPages();
    if (CWorkspaceTree* tree = m_host.GetTree())
        RestoreTree(*tree, items);
    m_host.ShowError(LoadResString(res::IDS_UNDO_FAILED));
    return false;
}

bool COrvantaDoc::RecoverFromFault()
{
    if (MatchesCheckPoint())
        return false;
    // Ticking a box records no checkpoint: the user's ticks outlive the
    // return to the last one.
    std::vector<std::pair<int, bool>> checks;
    CWorkspaceTree* tree = m_host.GetTree();
    if (tree)
        for (TreeItem item = tree->GetFirstChild(nullptr); item; item = tree->GetNextSibling(item))
            checks.emplace_back(tree->GetItemData(item), tree->GetCheck(item));
    Snapshot before;
    Store(before);
    if (!RevertToCheckPoint())
        return false;
    if (tree)
        for (const auto& [id, checked] : checks)
            if (TreeItem item = FindTreeItem(*tree, id))
                tree->SetCheck(item, checked);
    Snapshot after;
    Store(after);
    return after != before;
}

void COrvantaDoc::Serialize(CArchive& ar)
{
    CWorkspaceTree* tree = m_host.GetTree();
    if (ar.IsStoring()) {
        SerializePhotometryArray(ar, m_aPhotometries);
        if (tree)
            StoreTree(ar, *tree);
        return;
    }

    // Read the whole snapshot first: a stream that cannot be read leaves the
    // workspace, its windows and its tree as they were.
    CPhotometryArray loaded;
    SerializePhotometryArray(ar, loaded);
    std::vector<TreeItemRecord> records;
    if (tree)
        records = ReadTreeRecords(ar);

    // A window whose photometry reads back as it stands shows nothing new.
    const std::vector<int> same = UnchangedPhotometries(loaded);
    DeleteContents();
    m_aPhotometries.swap(loaded);
    std::vector<CPhotometryWindow*> rebound;
    for (const auto& p : m_aPhotometries) {
        const int id = p->m_nId;
        auto parked = std::find_if(m_aParkedDlgs.begin(), m_aParkedDlgs.end(),
                                   [id](const auto& w) { return w && w->GetFotometId() == id; });
        if (parked != m_aParkedDlgs.end()) {
            p->m_pDlg = std::move(*parked);
            if (std::find(same.begin(), same.end(), id) != same.end())
                rebound.push_back(static_cast<CPhotometryWindow*>(p->m_pDlg.get()));
        } else {
            CreateWindowFor(*p);
        }
    }
    for (const auto& p : m_aPhotometries) {
        auto* wnd = static_cast<CPhotometryWindow*>(p->m_pDlg.get());
        if (std::find(rebound.begin(), rebound.end(), wnd) != rebound.end())
            wnd->RebindPhotometry();
        else
            wnd->RefreshPages();
    }
    // A tree the snapshot holds as it stands (an edit of a value undone) is
    // left alone: built anew, it would be drawn again for nothing.
    if (tree && CollectTreeRecords(*tree) != records)
        RestoreTree(*tree, records);
    // Windows whose photometry the snapshot does not hold close here.
    m_aParkedDlgs.clear();
}

void COrvantaDoc::DeleteContents()
{
    m_aParkedDlgs.clear();
    for (const auto& p : m_aPhotometries) {
        if (!p || !p->m_pDlg)
            continue;
        m_aParkedDlgs.emplace_back(static_cast<CPhotometryWindow*>(p->m_pDlg.release()));
    }
    m_aPhotometries.clear();
}

// ------------------------------------------------------------ saving

bool COrvantaDoc::SaveInPlace(CFotometria& p)
{
    std::string reason;
    if (p.Save(&reason))
        return true;
    m_host.ShowError(FormatResString(res::IDS_WRITE_FAILED, PathInMessage(PhotometryPath(p))) +
                     "\n\n" + ReasonText(reason));
    return false;
}

void COrvantaDoc::SaveOverOwnFile(CFotometria& p)
{
    CWaitCursor wait(m_host);
    SaveInPlace(p);
    if (p.m_pDlg)
        p.m_pDlg->UpdateTitle();
}

bool COrvantaDoc::SaveTo(CFotometria& p, const std::string& path)
{
    // The writer works on the photometry's own folder and name: give it the
    // new ones for the write and take them back when it fails.
    const std::string oldFolder = p.m_strFolder;
    const std::string oldName = p.m_strFileName;
    const std::vector<std::string> oldHeader = p.m_saHeader;
    p.m_strFolder = GetDirectoryPart(path);
    p.m_strFileName = GetFileNamePart(path);
    std::string reason;
    if (p.Save(&reason))
        return true;
    p.m_strFolder = oldFolder;
    p.m_strFileName = oldName;
    p.m_saHeader = oldHeader;
    if (p.m_pDlg)
        p.m_pDlg->UpdateTitle();
    m_host.ShowError(FormatResString(res::IDS_WRITE_FAILED, PathInMessage(path)) + "\n\n" +
                     ReasonText(reason));
    return false;
}

bool COrvantaDoc::SaveAsWithDialog(CFotometria& p, const std::string& initialFolder,
                                   const std::string& initialName)
{
    std::string path;
    if (!m_host.AskSaveAsPath(p.m_nFormat, initialFolder, initialName, path))
        return false;
    return SaveTo(p, path);
}

bool COrvantaDoc::SaveModifiedPhotometry(CFotometria* p)
{
    if (!p->m_bModified)
        return true;
    std::string name = p->m_strFileName;
    if (name.empty())
        name = m_strTitle;
    if (name.empty())
        name = LoadResString(res::IDS_UNTITLED);
    switch (m_host.AskSaveChanges(name)) {
    case SaveAnswer::Cancel:
        return false;
    case SaveAnswer::No:
        return true;
    case SaveAnswer::Yes:
        break;
    }
    if (IsWritableFile(PhotometryPath(*p)))
        return SaveInPlace(*p);
    return SaveAsWithDialog(*p, p->m_strFolder, name);
}

void COrvantaDoc::SaveCheckedItemAs(TreeItem& item, CFotometria& p,
                                    const std::string& initialFolder,
                                    const std::string& initialName)
{
    if (!SaveAsWithDialog(p, initialFolder, initialName))
        return;
    m_host.AddToRecentFileList(PhotometryPath(p));
    CWorkspaceTree& tree = *m_host.GetTree();
    const TreeItem old = item;
    item = InsertTreeItem(tree, p.m_strFileName, FormatImage(p.m_nFormat), p.m_nId, true, old);
    tree.DeleteItem(old);
}

void COrvantaDoc::OnFileSave()
{
    CWorkspaceTree* tree = m_host.GetTree();
    if (IsBusy() || !tree)
        return;
    for (TreeItem item = GetFirstCheckedItem(*tree); item;
         item = GetNextCheckedItem(*tree, item)) {
        CFotometria* p = FindPhotometry(tree->GetItemData(item));
        if (!p)
            continue;
        if (IsWritableFile(PhotometryPath(*p)))
            SaveOverOwnFile(*p);
        else
            SaveCheckedItemAs(item, *p, p->m_strFolder, p->m_strFileName);
    }
    CheckPoint();
}

void COrvantaDoc::OnFileSaveAs()
{
    CWorkspaceTree* tree = m_host.GetTree();
    if (IsBusy() || !tree)
        return;
    for (TreeItem item = GetFirstCheckedItem(*tree); item;
         item = GetNextCheckedItem(*tree, item)) {
        if (CFotometria* p = FindPhotometry(tree->GetItemData(item)))
            SaveCheckedItemAs(item, *p, p->m_strFolder, std::string());
    }
    CheckPoint();
}

void COrvantaDoc::OnSaveToFolder()
{
    CWorkspaceTree* tree = m_host.GetTree();
    if (IsBusy() || !tree)
        return;
    std::error_code ec;
    std::string folder = std::filesystem::current_path(ec).string();
    if (TreeItem first = GetFirstCheckedItem(*tree))
        if (CFotometria* p = FindPhotometry(tree->GetItemData(first)))
            folder = p->m_strFolder;
    if (!m_host.BrowseForFolder(folder))
        return;
    std::filesystem::current_path(folder, ec);

    m_host.BeginWaitCursor();
    for (TreeItem item = GetFirstCheckedItem(*tree); item;
         item = GetNextCheckedItem(*tree, item)) {
        CFotometria* p = FindPhotometry(tree->GetItemData(item));
        if (!p)
            continue;
        const std::string target = AddTrailingBackslash(folder) + p->m_strFileName;
        if (!FileExists(target))
            SaveTo(*p, target);
        else   // whatever lies there already is replaced only with the user's word
            SaveCheckedItemAs(item, *p, folder, p->m_strFileName);
    }
    CheckPoint();
    m_host.EndWaitCursor();
}

// ------------------------------------------------------------ closing

void COrvantaDoc::MarkIfFileMissing(CFotometria& p)
{
    if (FileExists(PhotometryPath(p)))
        return;
    p.m_bModified = true;
    if (p.m_pDlg)
        p.m_pDlg->UpdateTitle();
}

void COrvantaDoc::DeletePhotometryAt(int index)
{
    // Taken out of the array first: its window may ask the workspace for
    // it while it closes.
    std::unique_ptr<CFotometria> p = std::move(m_aPhotometries[static_cast<std::size_t>(index)]);
    m_aPhotometries.erase(m_aPhotometries.begin() + index);
    p.reset();
}

void COrvantaDoc::OnFileClose()
{
    CWorkspaceTree* tree = m_host.GetTree();
    if (IsBusy() || !tree)
        return;
    TreeItem item = GetFirstCheckedItem(*tree);
    while (item) {
        const int index = FindPhotometryIndex(tree->GetItemData(item));
        if (index < 0) {
            item = GetNextCheckedItem(*tree, item);
            continue;
        }
        CFotometria* p = m_aPhotometries[static_cast<std::size_t>(index)].get();
        m_host.BeginWaitCursor();
        MarkIfFileMissing(*p);
        if (!SaveModifiedPhotometry(p)) {
            m_host.EndWaitCursor();
            break;
        }
        if (!p->m_bModified)
            m_host.AddToRecentFileList(PhotometryPath(*p));
        DeletePhotometryAt(index);
        TreeItem next = GetNextCheckedItem(*tree, item);
        tree->DeleteItem(item);
        item = next;
        m_host.EndWaitCursor();
    }
    CheckPoint();
}

bool COrvantaDoc::CloseEverything(bool waitCursor)
{
    CWorkspaceTree* tree = m_host.GetTree();
    std::vector<int> closed;
    for (int i = static_cast<int>(m_aPhotometries.size()) - 1; i >= 0; --i) {
        CFotometria* p = m_aPhotometries[static_cast<std::size_t>(i)].get();
        if (waitCursor)
            m_host.BeginWaitCursor();
        MarkIfFileMissing(*p);
        const bool saved = SaveModifiedPhotometry(p);
        if (saved) {
            if (!p->m_bModified)
                m_host.AddToRecentFileList(PhotometryPath(*p));
            closed.push_back(p->m_nId);
            DeletePhotometryAt(i);
        }
        if (waitCursor)
            m_host.EndWaitCursor();
        if (!saved) {
            // Those closed so far stay closed: drop their items and record
            // the state, so that Undo stays in step with the workspace.
            if (tree)
                for (int id : closed)
                    if (TreeItem item = FindTreeItem(*tree, id))
                        tree->DeleteItem(item);
            if (!closed.empty())
                CheckPoint();
            return false;
        }
    }
    if (tree)
        tree->DeleteAllItems();
    DeleteContents();
    return true;
}

void COrvantaDoc::OnCloseAll()
{
    if (IsBusy())
        return;
    if (CloseEverything(false))
        CheckPoint();
}

bool COrvantaDoc::OnCloseDocument()
{
    if (IsBusy())
        return false;
    return CloseEverything(true);
}

void COrvantaDoc::ClosePhotometry(int id)
{
    const int index = FindPhotometryIndex(id);
    if (index < 0)
        return;
    CFotometria* p = m_aPhotometries[static_cast<std::size_t>(index)].get();
    MarkIfFileMissing(*p);
    if (!SaveModifiedPhotometry(p))
        return;
    if (!p->m_strFolder.empty() && !p->m_bModified)
        m_host.AddToRecentFileList(PhotometryPath(*p));
    DeletePhotometryAt(index);
    if (CWorkspaceTree* tree = m_host.GetTree())
        if (TreeItem item = FindTreeItem(*tree, id))
            tree->DeleteItem(item);
    CheckPoint();
}

void COrvantaDoc::RequestClosePhotometry(int id)
{
    if (IsBusy())
        m_aDeferredCloses.push_back(id);
    else
        ClosePhotometry(id);
}

void COrvantaDoc::RunDeferredCloses()
{
    std::vector<int> ids;
    ids.swap(m_aDeferredCloses);
    for (int id : ids)
        ClosePhotometry(id);
}

void COrvantaDoc::OnSavePhotometry(int id)
{
    CWorkspaceTree* tree = m_host.GetTree();
    CFotometria* p = FindPhotometry(id);
    if (IsBusy() || !tree || !p)
        return;
    if (IsWritableFile(PhotometryPath(*p))) {
        SaveOverOwnFile(*p);
    } else if (TreeItem item = FindTreeItem(*tree, id)) {
        const bool checked = tree->GetCheck(item);
        SaveCheckedItemAs(item, *p, p->m_strFolder, p->m_strFileName);
        tree->SetCheck(item, checked);
    }
    CheckPoint();
}
