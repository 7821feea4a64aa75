#pragma once
// The program's main window: menu bar, toolbar, status bar, the docked tree
// pane and the main view. It finds the photometries a command acts on (the
// checked tree items), places new photometry windows (the cascade), and
// answers the workspace's questions to the user.

#include <map>
#include <memory>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/aui/auibar.h>
#include <wx/frame.h>
#include <wx/longlong.h>

#include "app/dialogs/CustomizeDlg.h"
#include "workspace/OrvantaDoc.h"
#include "workspace/ToolbarLayout.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/WorkspaceTree.h"

class wxProgressDialog;

// A toolbar of the main window; the menu at its end holds the
// customisation.
class CFrameToolBar : public wxAuiToolBar
{
public:
    using wxAuiToolBar::wxAuiToolBar;
    // Whether the menu at its end offers command `id`.
    bool EndMenuOffers(int id) const
    {
        for (size_t i = 0; i < m_customOverflowAppend.GetCount(); ++i)
            if (m_customOverflowAppend[i].GetId() == id)
                return true;
        return false;
    }
};
class CClassView;
class COrvantaView;
class CFotometDlg;

class CMainFrame : public wxFrame, public CWorkspaceHost
{
public:
    CMainFrame();
    ~CMainFrame() override;
    // Builds menus, toolbar, status bar and panes from the language pack;
    // false when the pack lacks one of them.
    bool Build();

    COrvantaDoc& GetDocument() { return *m_pDoc; }
    CClassView& ClassView() { return *m_wndClassView; }
    COrvantaView& View() { return *m_pView; }
    void UpdateTitle();
    // Does now what the toolkit leaves for idle time (menu and toolbar
    // commands enabled or greyed, the tree laid out), so that the next
    // picture shows the controls in their final state.
    void UpdateControlsNow();
    // After a language switch: the menu bar, the toolbar, the tree pane and
    // every photometry window are built anew from the pack now in use.
    void ReloadLanguage();
    // Saves the window and pane layout in the profile.
    void SaveFrameState();
    // The photometry window in front (the one the Edit menu acts on); null
    // when none is open.
    CFotometDlg* ActivePhotometryWindow() const;
    // The next photometry window goes to the view's corner again.
    void ResetCascade();

    // The application look (commands 305 to 319): the colours of the docked
    // panes. Applying it stores it as "ApplicationLook" for the next start.
    void SetAppLook(int look);
    int AppLook() const { return m_nAppLook; }
    // The look stored in the profile; 310 when none (or no valid one) is.
    static int StoredAppLook();
    // The item of the View menu that stands for `look` (311 for 311 to 314).
    static int ShownLook(int look);
    wxAuiManager& Panes() { return m_mgr; }

    // ---- toolbars (app/MainToolBars.cpp): the standard toolbar and up to
    // ten of the user's own, each a docked pane with the customise button
    // (command 150) at its end.
    // The commands a toolbar button may stand for: the standard toolbar's,
    // then the menus'.
    const std::vector<ToolCommand>& ToolCommands()
    {
        GiveToolCommandsPictures(nullptr);
        return m_toolCommands;
    }
    const std::vector<ToolbarLayout>& ToolbarLayouts() const { return m_toolbarLayouts; }
    // The standard toolbar as the pack gives it.
    const std::vector<int>& DefaultStandardItems() const { return m_defaultStandard; }
    // Makes `layouts` the toolbars and stores them for the next start.
    void SetToolbarLayouts(const std::vector<ToolbarLayout>& layouts);
    // The toolbar of a layout id (119 the standard one); null when none.
    wxAuiToolBar* ToolBarById(int id) const;
    wxAuiToolBar* StandardToolBar() const { return ToolBarById(ToolbarLayout::kStandard); }
    // The pane menu: every toolbar and the tree pane to show or hide, and
    // the customisation.
    wxMenu* MakePaneMenu();
    static wxString ToolBarPaneName(int id);
    // The toolbars as the profile holds them (else as the pack gives them).
    void LoadToolbarLayouts();

    // ---- the checked-item walk
    TreeItem GetFirstCheckedItem() const;
    TreeItem GetNextCheckedItem(TreeItem item) const;
    bool AnyItemChecked() const;
    int CountCheckedItems() const;
    TreeItem InsertTreeItem(const std::string& text, int image, int data, bool checked,
                            TreeItem after);

    // ---- CWorkspaceHost
    CWorkspaceTree* GetTree() override;
    CPhotometryWindow* CreatePhotometryWindow(COrvantaDoc& doc, int id) override;
    WndRect GetNextCascadeRect(const WndSize& window, const WndSize& least) override;
    void AddToRecentFileList(const std::string& path) override;
    SaveAnswer AskSaveChanges(const std::string& name) override;
    bool AskSaveAsPath(int format, const std::string& initialFolder,
                       const std::string& initialName, std::string& path) override;
    bool BrowseForFolder(std::string& folder) override;
    bool AskOpenPaths(std::vector<std::string>& paths) override;
    void ShowError(const std::string& text) override;
    bool RunHeaderEditor(CHeaderEditor& editor) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void ShowProgress(int done, int total, const std::string& fileName) override;

private:
    // Each group of workspace commands binds its menu, toolbar and update
    // handlers in a file of its own (app/Commands*.cpp).
    void BindToolCommands();
    void BindTransformCommands();
    void BindHeaderCommands();
    void Bind3DCommands();
    void BindSheetCommands();

    // The menu bar (with the recent files) and the toolbar from the pack in
    // use, in place of any there are; false when the pack lacks one.
    bool LoadBars();
    // The tree pane, new and empty, docked where it starts.
    void RecreateClassView();
    // The commands toolbars may show, from the pack in use and the user's
    // images; false when the pack lacks the standard toolbar.
    bool LoadToolCommands();
    // The commands without a picture of their own get the toolkit's: all of
    // them, or only `only`.
    void GiveToolCommandsPictures(ToolCommand* only);
    // The toolbar panes anew from m_toolbarLayouts, each shown as it was.
    void BuildToolBars();
    void StoreToolbarLayouts() const;
    void OnCustomize(wxCommandEvent& event);
    void OnToolBarRightClick(wxAuiToolBarEvent& event);
    wxAuiPaneInfo ClassViewPane() const;
    void RestoreFrameState();
    void OnClose(wxCloseEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    void OnClosePhotometry(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    // Says once on the status bar that the undo memory limit dropped older
    // steps: Undo would otherwise grey out sooner than the user expects.
    void TellOfDroppedUndoSteps();
    void OnActivate(wxActivateEvent& event);
    void SetIndicatorWidths();
    // A save command needs checked photometries: false, after telling the
    // user, when none is checked.
    bool AnyCheckedToSave();
    // The folder the file dialogs start in when no photometry names one:
    // where files were last opened from, else that of the most recent
    // file; empty when there is neither.
    wxString LastFileFolder() const;

    void OnFileOpen(wxCommandEvent&);
    void OnFileClose(wxCommandEvent&);
    void OnCloseAll(wxCommandEvent&);
    void OnFileSave(wxCommandEvent&);
    void OnFileSaveAs(wxCommandEvent&);
    void OnSaveToFolder(wxCommandEvent&);
    void OnEditUndoRedo(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnAppExit(wxCommandEvent&);
    void OnHelpIndex(wxCommandEvent&);
    void OnViewToolBar(wxCommandEvent&);
    void OnViewStatusBar(wxCommandEvent&);
    void OnPrint(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void OnEditClipboard(wxCommandEvent& event);

    void OnUpdateAlways(wxUpdateUIEvent& event);
    void OnUpdateNeedsChecked(wxUpdateUIEvent& event);
    void OnUpdateCloseAll(wxUpdateUIEvent& event);
    void OnUpdateUndoRedo(wxUpdateUIEvent& event);
    void OnUpdateViewToolBar(wxUpdateUIEvent& event);
    void OnUpdateViewStatusBar(wxUpdateUIEvent& event);
    void OnUpdateEditClipboard(wxUpdateUIEvent& event);
    void OnAppLook(wxCommandEvent& event);
    void OnUpdateAppLook(wxUpdateUIEvent& event);
    // Gives the dock art the colours of `look`; stores nothing.
    void ApplyAppLook(int look);
    // The toolbars in the colours of the look in use, each sized to its
    // buttons.
    void ApplyLookToToolBars();
    // The panes laid out anew, and the buttons of every toolbar in them.
    void UpdatePanes();

    wxAuiManager m_mgr;
    std::unique_ptr<COrvantaDoc> m_pDoc;
    CClassView* m_wndClassView = nullptr;
    COrvantaView* m_pView = nullptr;
    CCascade m_cascade;
    // Deleted as soon as the files are read, never left to the idle time:
    // made while no event loop ran, it runs one of its own, and a yield
    // running in that loop must not see it deleted.
    std::unique_ptr<wxProgressDialog> m_pProgress;
    wxLongLong m_nProgressShown;             // when it was last brought up to date
    static constexpr int kProgressStepMs = 100;
    int m_nWaitDepth = 0;
    bool m_bToldOfDroppedUndoSteps = false;   // since the history began
    int m_nAppLook = 310;
    // The style Office 2007 has now: the last of its styles (315 to 318)
    // chosen; looks 311 to 314 show it.
    int m_nOffice2007Style = 315;
    std::vector<ToolCommand> m_toolCommands;
    std::vector<int> m_defaultStandard;
    std::vector<ToolbarLayout> m_toolbarLayouts;
    std::map<int, wxAuiToolBar*> m_toolBars;

    wxDECLARE_EVENT_TABLE();
};
