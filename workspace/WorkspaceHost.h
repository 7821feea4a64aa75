#pragma once
// What the workspace document needs of the windows around it: the window of
// one photometry, and the main frame with its tree, its cascade, the recent
// files and the questions it asks the user. The wxWidgets layer implements
// these; the tests implement them with scripted answers.

#include <string>
#include <vector>

#include "workspace/IntensityTable.h"
#include "workspace/WorkspaceTree.h"
#include "model/FotometWnd.h"

class COrvantaDoc;
class CHeaderEditor;

// The window of one photometry. Created hidden by the host; the document
// places it, sets its caption and shows it.
class CPhotometryWindow : public CFotometWnd
{
public:
    virtual int GetFotometId() const = 0;
    // The photometry was replaced by a copy whose record is the same (an
    // undo snapshot read back): the window follows the copy, and since
    // nothing it shows has changed, nothing is drawn again.
    virtual void RebindPhotometry() { RefreshPages(); }
    // The window's size, caption and borders included.
    virtual WndSize GetSize() const = 0;
    // The smallest size the window takes, caption and borders included.
    virtual WndSize GetLeastSize() const = 0;
    // Puts the window at the rectangle, at its size (never below the least).
    virtual void Place(const WndRect& rect) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void Show() = 0;
    // Brings the window to the front and gives it the focus.
    virtual void Activate() = 0;
    // The cells selected in the intensity-table page, in table rows and
    // columns; the current cell when no block is selected.
    virtual CellSelection GetTableSelection() const = 0;
    // Shows the intensity-table page with table cell (row, col) in view,
    // current and the only one selected.
    virtual void ShowTableCell(int row, int col) = 0;
};

// Answers of the save prompt.
enum class SaveAnswer { Yes, No, Cancel };

class CWorkspaceHost
{
public:
    virtual ~CWorkspaceHost() = default;

    // The tree pane's tree; null while the main frame does not exist.
    virtual CWorkspaceTree* GetTree() = 0;
    // A new, hidden window for the photometry with `id`.
    virtual CPhotometryWindow* CreatePhotometryWindow(COrvantaDoc& doc, int id) = 0;
    // Screen rectangle of the next photometry window, of size `window` and
    // no smaller than `least` (the frame's cascade).
    virtual WndRect GetNextCascadeRect(const WndSize& window, const WndSize& least) = 0;
    virtual void AddToRecentFileList(const std::string& path) = 0;

    // ---- questions and reports
    // "Save the changes to %1?" with Yes, No and Cancel.
    virtual SaveAnswer AskSaveChanges(const std::string& name) = 0;
    // The Save As dialog for a photometry of `format`: false when
    // cancelled. `path` comes back absolute.
    virtual bool AskSaveAsPath(int format, const std::string& initialFolder,
                               const std::string& initialName, std::string& path) = 0;
    // The folder browser; `folder` holds the start folder on entry.
    virtual bool BrowseForFolder(std::string& folder) = 0;
    // The open dialog; false when cancelled.
    virtual bool AskOpenPaths(std::vector<std::string>& paths) = 0;
    virtual void ShowError(const std::string& text) = 0;
    // Runs the dialog of a header editor (its layout and help are the
    // editor's) modally: true when it ended with OK, the editor then holding
    // what the user entered.
    virtual bool RunHeaderEditor(CHeaderEditor& /*editor*/) { return false; }

    // ---- long commands
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Opening several files: called before each file is read (done files of
    // total) and once with done == total at the end. Shows progress; must
    // not run commands of the workspace meanwhile.
    virtual void ShowProgress(int done, int total, const std::string& fileName) = 0;
};

// The host's wait cursor for as long as it lives, also when a command
// leaves by an exception.
class CWaitCursor
{
public:
    explicit CWaitCursor(CWorkspaceHost& host) : m_host(host) { m_host.BeginWaitCursor(); }
    ~CWaitCursor() { m_host.EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    CWorkspaceHost& m_host;
};
