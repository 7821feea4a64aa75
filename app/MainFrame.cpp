#include "app/MainFrame.h"

#include <algorithm>
#include <cmath>

#include <wx/time.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/progdlg.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "app/ClassView.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaView.h"
#include "model/Fotometria.h"
#include "platform/Memory.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/gui/Colours.h"
#include "platform/gui/Help.h"
#include "platform/gui/InnerFrame.h"
#include "platform/gui/LockKeys.h"
#include "platform/gui/Prompts.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "views/FotometDlg.h"
#include "views/FotometFileDlg.h"
#include "views/GridDlg.h"

namespace {
// The Save As filter of a format; none for OSTELUX.
unsigned SaveAsFilter(int format)
{
    if (format == FORMAT_TM14)
        return res::IDS_FILTER_TM14;
    if (format == FORMAT_EULUMDAT)
        return res::IDS_FILTER_LDT;
    if (IsIesFormat(format))
        return res::IDS_FILTER_IES;
    if (format == FORMAT_PHILLUM)
        return res::IDS_FILTER_PHL;
    return 0;
}

const char* const kWorkspaceKey = "Workspace";

// The submenu of the File menu that lists the recent files.
wxMenu* RecentFilesMenu(wxMenuBar* bar)
{
    if (!bar)
        return nullptr;
    wxMenuItem* item = bar->FindItem(XRCID("ID_RECENT_FILES"));
    return item ? item->GetSubMenu() : nullptr;
}
} // namespace

wxBEGIN_EVENT_TABLE(CMainFrame, wxFrame)
    EVT_CLOSE(CMainFrame::OnClose)
    EVT_DROP_FILES(CMainFrame::OnDropFiles)
    EVT_IDLE(CMainFrame::OnIdle)
    EVT_ACTIVATE(CMainFrame::OnActivate)
    EVT_MENU(res::WxId(res::ID_FILE_OPEN), CMainFrame::OnFileOpen)
    EVT_MENU(res::WxId(res::ID_FILE_CLOSE), CMainFrame::OnFileClose)
    EVT_MENU(res::WxId(res::ID_CLOSE_ALL), CMainFrame::OnCloseAll)
    EVT_MENU(res::WxId(res::ID_FILE_SAVE), CMainFrame::OnFileSave)
    EVT_MENU(res::WxId(res::ID_FILE_SAVE_AS), CMainFrame::OnFileSaveAs)
    EVT_MENU(res::WxId(res::ID_SAVE_TO_FOLDER), CMainFrame::OnSaveToFolder)
    EVT_MENU(res::WxId(res::ID_EDIT_UNDO), CMainFrame::OnEditUndoRedo)
    EVT_MENU(res::WxId(res::ID_EDIT_REDO), CMainFrame::OnEditUndoRedo)
    EVT_MENU_RANGE(res::WxId(res::ID_FILE_MRU_FILE1), res::WxId(res::ID_FILE_MRU_FILE1) + 9, CMainFrame::OnRecentFile)
    EVT_MENU(res::WxId(res::ID_APP_EXIT), CMainFrame::OnAppExit)
    EVT_MENU(res::WxId(res::ID_HELP_INDEX), CMainFrame::OnHelpIndex)
    EVT_MENU(res::WxId(res::ID_VIEW_TOOLBAR), CMainFrame::OnViewToolBar)
    EVT_MENU(res::ID_CUSTOMIZE, CMainFrame::OnCustomize)
    EVT_MENU(res::WxId(res::ID_VIEW_STATUS_BAR), CMainFrame::OnViewStatusBar)
    EVT_MENU(res::WxId(res::ID_FILE_PRINT), CMainFrame::OnPrint)
    EVT_MENU(res::WxId(res::ID_FILE_PRINT_DIRECT), CMainFrame::OnPrint)
    EVT_MENU(res::WxId(res::ID_FILE_PRINT_PREVIEW), CMainFrame::OnPrintPreview)
    EVT_UPDATE_UI(res::WxId(res::ID_FILE_OPEN), CMainFrame::OnUpdateAlways)
    EVT_UPDATE_UI(res::WxId(res::ID_FILE_SAVE), CMainFrame::OnUpdateAlways)
    EVT_UPDATE_UI(res::WxId(res::ID_FILE_SAVE_AS), CMainFrame::OnUpdateAlways)
    EVT_UPDATE_UI(res::WxId(res::ID_SAVE_TO_FOLDER), CMainFrame::OnUpdateAlways)
    EVT_UPDATE_UI(res::WxId(res::ID_SELECT_LANGUAGE), CMainFrame::OnUpdateAlways)
    EVT_UPDATE_UI(res::WxId(res::ID_FILE_CLOSE), CMainFrame::OnUpdateNeedsChecked)
    EVT_UPDATE_UI(res::WxId(res::ID_CLOSE_ALL), CMainFrame::OnUpdateCloseAll)
    EVT_UPDATE_UI(res::WxId(res::ID_EDIT_UNDO), CMainFrame::OnUpdateUndoRedo)
    EVT_UPDATE_UI(res::WxId(res::ID_EDIT_REDO), CMainFrame::OnUpdateUndoRedo)
    EVT_UPDATE_UI(res::WxId(res::ID_VIEW_TOOLBAR), CMainFrame::OnUpdateViewToolBar)
    EVT_UPDATE_UI(res::WxId(res::ID_VIEW_STATUS_BAR), CMainFrame::OnUpdateViewStatusBar)
    // The clipboard commands act on the table of the photometry window in
    // front.
    EVT_MENU(res::WxId(res::ID_EDIT_COPY), CMainFrame::OnEditClipboard)
    EVT_MENU(res::WxId(res::ID_EDIT_CUT), CMainFrame::OnEditClipboard)
    EVT_MENU(res::WxId(res::ID_EDIT_PASTE), CMainFrame::OnEditClipboard)
    EVT_UPDATE_UI(res::WxId(res::ID_EDIT_COPY), CMainFrame::OnUpdateEditClipboard)
    EVT_UPDATE_UI(res::WxId(res::ID_EDIT_CUT), CMainFrame::OnUpdateEditClipboard)
    EVT_UPDATE_UI(res::WxId(res::ID_EDIT_PASTE), CMainFrame::OnUpdateEditClipboard)
    EVT_MENU_RANGE(res::ID_VIEW_APPLOOK_FIRST, res::ID_VIEW_APPLOOK_LAST, CMainFrame::OnAppLook)
    EVT_UPDATE_UI_RANGE(res::ID_VIEW_APPLOOK_FIRST, res::ID_VIEW_APPLOOK_LAST, CMainFrame::OnUpdateAppLook)
wxEND_EVENT_TABLE()

CMainFrame::CMainFrame() : wxFrame(nullptr, wxID_ANY, kAppTitle)
{
    SetSize(FromDIP(wxSize(1000, 720)));
    m_pDoc = std::make_unique<COrvantaDoc>(*this);
    m_pDoc->SetMemoryLimit(ReadUndoMemoryLimit());
    Bind(ORV_EVT_CLOSE_PHOTOMETRY, &CMainFrame::OnClosePhotometry, this);
    BindToolCommands();
    BindTransformCommands();
    BindHeaderCommands();
    Bind3DCommands();
    BindSheetCommands();
}

CMainFrame::~CMainFrame()
{
    // The recent-file list outlives the frame: it must not keep the menu.
    if (wxMenu* menu = RecentFilesMenu(GetMenuBar()))
        wxGetApp().RecentFiles().RemoveMenu(menu);
    m_mgr.UnInit();
    // The photometry windows lie inside the view: they go first, while the
    // workspace they show is still there.
    if (m_pView)
        m_pView->Destroy();
    m_pView = nullptr;
    m_pDoc.reset();
}

bool CMainFrame::Build()
{
    if (!LoadBars())
        return false;
    CreateStatusBar(4);
    SetIndicatorWidths();

    wxXmlResource* xrc = wxXmlResource::Get();
    wxIcon icon;
    icon.CopyFromBitmap(xrc->LoadBitmap(ResName(res::IDR_APP_ICON)));
    if (icon.IsOk())
        SetIcon(icon);

    m_mgr.SetManagedWindow(this);
    m_wndClassView = new CClassView(this, this);
    m_pView = new COrvantaView(this, this);
    m_mgr.AddPane(m_wndClassView, ClassViewPane());
    m_mgr.AddPane(m_pView, wxAuiPaneInfo().Name("View").CenterPane());
    LoadToolbarLayouts();
    BuildToolBars();
    RestoreFrameState();
    // The look chosen last time, as the frame is built.
    ApplyAppLook(StoredAppLook());

    DragAcceptFiles(true);
    m_pDoc->SetTitle(LoadResString(res::IDS_DOC_TITLE));
    UpdateTitle();
    return true;
}

bool CMainFrame::LoadBars()
{
    wxXmlResource* xrc = wxXmlResource::Get();
    wxMenuBar* oldMenuBar = GetMenuBar();
    // The loader hands a frame its menu bar and toolbar itself.
    wxMenuBar* menuBar = xrc->LoadMenuBar(this, ResName(res::IDR_MAINFRAME));
    if (!menuBar)
        return false;
    if (GetMenuBar() != menuBar)
        SetMenuBar(menuBar);
    wxFileHistory& recent = wxGetApp().RecentFiles();
    if (wxMenu* old = RecentFilesMenu(oldMenuBar))
        recent.RemoveMenu(old);
    delete oldMenuBar;
    // The recent files go into the submenu the pack's File menu provides.
    if (wxMenu* menu = RecentFilesMenu(menuBar)) {
        recent.UseMenu(menu);
        recent.AddFilesToMenu(menu);
    }
    // The toolbars are docked panes, built from the pack's standard toolbar
    // and the user's arrangement (app/MainToolBars.cpp).
    return LoadToolCommands();
}

wxAuiPaneInfo CMainFrame::ClassViewPane() const
{
    wxAuiPaneInfo pane;
    pane.Name("ClassView").Caption(ResString(res::IDS_CLASS_VIEW)).Left().Layer(1)
        .BestSize(FromDIP(wxSize(200, 200))).MinSize(FromDIP(wxSize(120, 100))).CloseButton(false);
    wxBitmap paneIcon = wxXmlResource::Get()->LoadBitmap(ResName(res::IDI_CLASS_VIEW_HC));
    if (paneIcon.IsOk())
        pane.Icon(paneIcon);
    return pane;
}

void CMainFrame::RecreateClassView()
{
    m_mgr.DetachPane(m_wndClassView);
    m_wndClassView->Destroy();
    m_wndClassView = new CClassView(this, this);
    m_mgr.AddPane(m_wndClassView, ClassViewPane());
    ApplyLookToToolBars();
    m_mgr.Update();
}

void CMainFrame::SetIndicatorWidths()
{
    wxStatusBar* bar = GetStatusBar();
    if (!bar)
        return;
    // Each lock-key pane as wide as the pack's text for it, with room around;
    // the last one shares its place with the size grip.
    int widths[] = {-1, 0, 0, 0};
    const unsigned texts[] = {res::IDS_INDICATOR_CAPS, res::IDS_INDICATOR_NUM, res::IDS_INDICATOR_SCRL};
    for (int i = 0; i < 3; ++i)
        widths[i + 1] = std::max(bar->GetTextExtent(ResString(texts[i])).x, FromDIP(24)) + FromDIP(24);
    widths[3] += FromDIP(20);
    bar->SetStatusWidths(4, widths);
}

void CMainFrame::ReloadLanguage()
{
    LoadBars();
    BuildToolBars();
    SetIndicatorWidths();
    m_pDoc->SetTitle(LoadResString(res::IDS_DOC_TITLE));
    UpdateTitle();
    // The windows are made from the pack's layouts: the workspace builds
    // them anew from a snapshot of itself, into a new tree pane. Each
    // photometry window comes back as the user left it.
    {
        CKeepPhotometryWindows keep(*m_pView);
        m_pDoc->RebuildFromSnapshot([this] { RecreateClassView(); });
    }
    SendSizeEvent();
}

void CMainFrame::UpdateTitle()
{
    // The application's name first, then the workspace's.
    wxString title = kAppTitle;
    if (!m_pDoc->GetTitle().empty())
        title += " - " + ToWx(m_pDoc->GetTitle());
    SetTitle(title);
}

// ------------------------------------------------------------ frame state

void CMainFrame::RestoreFrameState()
{
    CRegSettings profile(COrvantaApp::ProfileKey());
    std::string text;
    int rect[4] = {};
    if (profile.ReadString(kWorkspaceKey, "WindowRect", text) &&
        std::sscanf(text.c_str(), "%d,%d,%d,%d", &rect[0], &rect[1], &rect[2], &rect[3]) == 4 &&
        rect[2] > 200 && rect[3] > 150)
        SetSize(rect[0], rect[1], rect[2], rect[3]);
    if (profile.ReadString(kWorkspaceKey, "Maximized", text) && text == "1")
        Maximize();
    if (profile.ReadString(kWorkspaceKey, "Perspective", text) && !text.empty()) {
        m_mgr.LoadPerspective(ToWx(text), false);
        // The caption comes from the language in use, not the saved layout.
        m_mgr.GetPane(m_wndClassView).Caption(ResString(res::IDS_CLASS_VIEW)).Show();
        m_mgr.GetPane(m_pView).Show();
        // A toolbar the saved layout does not know (made since) is shown.
        for (const auto& [id, bar] : m_toolBars)
            if (!ToWx(text).Contains("name=" + ToolBarPaneName(id) + ";"))
                m_mgr.GetPane(bar).Show();
    }
}

void CMainFrame::SaveFrameState()
{
    CRegSettings profile(COrvantaApp::ProfileKey());
    const wxRect r = GetRect();
    profile.WriteString(kWorkspaceKey, "WindowRect",
                        FromWx(wxString::Format("%d,%d,%d,%d", r.x, r.y, r.width, r.height)));
    profile.WriteString(kWorkspaceKey, "Maximized", IsMaximized() ? "1" : "0");
    profile.WriteString(kWorkspaceKey, "Perspective", FromWx(m_mgr.SavePerspective()));
}

// ------------------------------------------------------------ events

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // Files are being read: the workspace cannot be closed half-way.
    if (m_pDoc->IsBusy() && event.CanVeto()) {
        event.Veto();
        return;
    }
    SaveFrameState();
    if (!m_pDoc->OnCloseDocument() && event.CanVeto()) {
        event.Veto();
        return;
    }
    Destroy();
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& event)
{
    for (int i = 0; i < event.GetNumberOfFiles(); ++i)
        wxGetApp().OpenDocumentFile(event.GetFiles()[i]);
}

void CMainFrame::OnClosePhotometry(wxCommandEvent& event)
{
    m_pView->OnClosePhotometry(event.GetInt());
}

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    // The lock-key indicators of the status bar.
    if (wxStatusBar* bar = GetStatusBar()) {
        const std::pair<wxKeyCode, unsigned> keys[] = {{WXK_CAPITAL, res::IDS_INDICATOR_CAPS},
                                                       {WXK_NUMLOCK, res::IDS_INDICATOR_NUM},
                                                       {WXK_SCROLL, res::IDS_INDICATOR_SCRL}};
        int field = 1;
        for (const auto& [key, text] : keys) {
            const wxString shown = IsLockKeyOn(key) ? ResString(text) : wxString();
            if (bar->GetStatusText(field) != shown)
                bar->SetStatusText(shown, field);
            ++field;
        }
    }
    TellOfDroppedUndoSteps();
    // Windows of closed photometries are deleted just before idle time: the
    // memory they and the dropped undo states held goes back now.
    if (m_pDoc && m_pDoc->TakeMemoryReleased())
        ReturnFreedMemory();
    event.Skip();
}

void CMainFrame::TellOfDroppedUndoSteps()
{
    if (!m_pDoc)
        return;
    if (m_pDoc->StatesDroppedForMemory() == 0) {
        m_bToldOfDroppedUndoSteps = false;
        return;
    }
    if (m_bToldOfDroppedUndoSteps || !GetStatusBar())
        return;
    m_bToldOfDroppedUndoSteps = true;
    SetStatusText(ToWx(FormatResString(res::IDS_UNDO_DROPPED, std::to_string(m_pDoc->MemoryLimit() >> 20))), 0);
}

void CMainFrame::OnActivate(wxActivateEvent& event)
{
    // Back from another program, whose copy may be pasted into a table.
    if (event.GetActive())
        CallAfter([] { CGridDlg::LookAtClipboard(); });
    event.Skip();
}

bool CMainFrame::AnyCheckedToSave()
{
    if (m_pDoc->IsBusy() || AnyItemChecked())
        return true;
    ShowMessageBox(ResString(res::IDS_NOTHING_CHECKED), wxOK | wxICON_INFORMATION, this);
    return false;
}

void CMainFrame::OnFileOpen(wxCommandEvent&)
{
    m_pDoc->OnFileOpen();
    // The windows opened show with the tree and toolbar that go with them.
    UpdateControlsNow();
}

void CMainFrame::UpdateControlsNow()
{
    // As at idle time: the toolbars look at their buttons only then.
    UpdateWindowUI(wxUPDATE_UI_RECURSE | wxUPDATE_UI_FROMIDLE);
    if (m_wndClassView)
        m_wndClassView->Tree().OnInternalIdle();
}
void CMainFrame::OnFileClose(wxCommandEvent&) { m_pDoc->OnFileClose(); }
void CMainFrame::OnCloseAll(wxCommandEvent&) { m_pDoc->OnCloseAll(); }

void CMainFrame::OnFileSave(wxCommandEvent&)
{
    if (AnyCheckedToSave())
        m_pDoc->OnFileSave();
}

void CMainFrame::OnFileSaveAs(wxCommandEvent&)
{
    if (AnyCheckedToSave())
        m_pDoc->OnFileSaveAs();
}

void CMainFrame::OnSaveToFolder(wxCommandEvent&)
{
    if (AnyCheckedToSave())
        m_pDoc->OnSaveToFolder();
}

void CMainFrame::OnEditUndoRedo(wxCommandEvent& event)
{
    // The photometry window in front lets a cell being typed into take back
    // its own typing first.
    if (CFotometDlg* window = ActivePhotometryWindow())
        window->OnUndoRedo(event);
    else if (event.GetId() == res::WxId(res::ID_EDIT_UNDO))
        m_pDoc->OnEditUndo();
    else
        m_pDoc->OnEditRedo();
}

void CMainFrame::OnEditClipboard(wxCommandEvent& event)
{
    if (CFotometDlg* window = ActivePhotometryWindow())
        window->OnEditCommand(event);
}

void CMainFrame::OnRecentFile(wxCommandEvent& event)
{
    wxFileHistory& recent = wxGetApp().RecentFiles();
    const size_t index = static_cast<size_t>(event.GetId() - res::WxId(res::ID_FILE_MRU_FILE1));
    if (index >= recent.GetCount())
        return;
    const wxString path = recent.GetHistoryFile(index);
    // An entry that no longer opens leaves the list.
    if (wxGetApp().OpenDocumentFile(path) == COrvantaDoc::OpenResult::Failed)
        recent.RemoveFileFromHistory(index);
}

void CMainFrame::OnAppExit(wxCommandEvent&)
{
    Close();
}

void CMainFrame::OnHelpIndex(wxCommandEvent&)
{
    ShowHelpIndex();
}

void CMainFrame::OnViewToolBar(wxCommandEvent&)
{
    if (wxAuiToolBar* bar = StandardToolBar()) {
        wxAuiPaneInfo& pane = m_mgr.GetPane(bar);
        pane.Show(!pane.IsShown());
        UpdatePanes();
    }
}

void CMainFrame::OnViewStatusBar(wxCommandEvent&)
{
    if (wxStatusBar* bar = GetStatusBar()) {
        bar->Show(!bar->IsShown());
        SendSizeEvent();
    }
}

void CMainFrame::OnPrint(wxCommandEvent& event)
{
    m_pView->OnFilePrint(event);
}

void CMainFrame::OnPrintPreview(wxCommandEvent& event)
{
    m_pView->OnFilePrintPreview(event);
}

void CMainFrame::OnUpdateAlways(wxUpdateUIEvent& event)
{
    event.Enable(!m_pDoc->IsBusy());
}

void CMainFrame::OnUpdateNeedsChecked(wxUpdateUIEvent& event)
{
    event.Enable(!m_pDoc->IsBusy() && AnyItemChecked());
}

void CMainFrame::OnUpdateCloseAll(wxUpdateUIEvent& event)
{
    event.Enable(!m_pDoc->IsBusy() && m_pDoc->AnyPhotometry());
}

void CMainFrame::OnUpdateUndoRedo(wxUpdateUIEvent& event)
{
    if (CFotometDlg* window = ActivePhotometryWindow())
        window->OnUpdateUndoRedo(event);
    else
        event.Enable(!m_pDoc->IsBusy() &&
                     (event.GetId() == res::WxId(res::ID_EDIT_UNDO) ? m_pDoc->CanUndo() : m_pDoc->CanRedo()));
}

void CMainFrame::OnUpdateViewToolBar(wxUpdateUIEvent& event)
{
    wxAuiToolBar* bar = StandardToolBar();
    event.Check(bar && m_mgr.GetPane(bar).IsShown());
}

void CMainFrame::OnUpdateViewStatusBar(wxUpdateUIEvent& event)
{
    event.Check(GetStatusBar() && GetStatusBar()->IsShown());
}

void CMainFrame::OnUpdateEditClipboard(wxUpdateUIEvent& event)
{
    if (CFotometDlg* window = ActivePhotometryWindow())
        window->OnUpdateEditCommand(event);
    else
        event.Enable(false);
}

CFotometDlg* CMainFrame::ActivePhotometryWindow() const
{
    return m_pView ? dynamic_cast<CFotometDlg*>(CInnerFrame::GetActive(m_pView)) : nullptr;
}

void CMainFrame::ResetCascade()
{
    m_cascade = CCascade();
}

// ------------------------------------------------------------ application look

namespace {
const char* const kAppLookValue = "ApplicationLook";

// The colours of a look: pane background and sash, captions (active and
// not, each a gradient and its text), borders and grippers, the toolbars'
// face and the highlight of the button under the mouse, and the way the
// captions are shaded.
struct LookColours
{
    wxColour background, activeCaption, activeGradient, activeText, caption, gradient, text,
        border;
    // Looks that leave these out take the face and the active caption's colour.
    wxColour toolbar{}, hover{};
    int gradientType = wxAUI_GRADIENT_VERTICAL;
};

// The Windows framework's visual managers have no counterpart here: each
// look is a set of colours after the one it is named after. 311 to 314
// stand for Office 2007 in the style it has now (`office2007`, one of 315
// to 318).
LookColours ColoursOf(int look, int office2007)
{
    if (look >= res::ID_VIEW_APPLOOK_OFFICE2007 && look <= res::ID_VIEW_APPLOOK_OFFICE2007_LAST)
        look = office2007;
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    auto rgb = [](unsigned char r, unsigned char g, unsigned char b) { return wxColour(r, g, b); };
    LookColours c;
    switch (look) {
    case res::ID_VIEW_APPLOOK_BASE:   // the classic grey face, captions shaded sideways
        c = {rgb(212, 208, 200), rgb(10, 36, 106), rgb(166, 202, 240), *wxWHITE, rgb(128, 128, 128),
             rgb(192, 192, 192), rgb(212, 208, 200), rgb(128, 128, 128), rgb(212, 208, 200),
             rgb(182, 189, 210)};
        c.gradientType = wxAUI_GRADIENT_HORIZONTAL;
        break;
    case res::ID_VIEW_APPLOOK_LIGHT:
        c = {rgb(246, 246, 246), rgb(255, 255, 255), rgb(226, 232, 240), *wxBLACK, rgb(240, 240, 240),
             rgb(228, 228, 228), rgb(80, 80, 80), rgb(204, 204, 204)};
        break;
    case res::ID_VIEW_APPLOOK_WINDOWS:   // beige face, bright blue captions
        c = {rgb(236, 233, 216), rgb(61, 149, 255), rgb(0, 84, 227), *wxWHITE, rgb(157, 185, 235),
             rgb(122, 150, 223), rgb(236, 242, 252), rgb(127, 157, 185), rgb(236, 233, 216),
             rgb(193, 210, 238)};
        break;
    case res::ID_VIEW_APPLOOK_OFFICE2003:   // blue face, deep blue captions with white text
        c = {rgb(176, 203, 245), rgb(89, 135, 214), rgb(0, 45, 150), *wxWHITE, rgb(123, 164, 224),
             rgb(57, 106, 197), *wxWHITE, rgb(0, 45, 150), rgb(158, 190, 245), rgb(255, 238, 194)};
        break;
    case res::ID_VIEW_APPLOOK_DARK:
        c = {rgb(62, 62, 66), rgb(0, 122, 204), rgb(28, 151, 234), *wxWHITE, rgb(45, 45, 48),
             rgb(63, 63, 70), rgb(208, 208, 208), rgb(30, 30, 30)};
        break;
    case res::ID_VIEW_APPLOOK_BLUE:
        c = {rgb(191, 219, 255), rgb(255, 213, 140), rgb(255, 173, 85), *wxBLACK, rgb(227, 239, 255),
             rgb(173, 209, 255), rgb(21, 66, 139), rgb(101, 147, 207)};
        break;
    case res::ID_VIEW_APPLOOK_BLACK:
        c = {rgb(83, 83, 83), rgb(255, 213, 140), rgb(255, 173, 85), *wxBLACK, rgb(106, 106, 106),
             rgb(60, 60, 60), *wxWHITE, rgb(30, 30, 30)};
        break;
    case res::ID_VIEW_APPLOOK_SILVER:
        c = {rgb(208, 212, 221), rgb(255, 213, 140), rgb(255, 173, 85), *wxBLACK, rgb(237, 239, 243),
             rgb(194, 199, 211), rgb(76, 83, 92), rgb(145, 153, 164)};
        break;
    case res::ID_VIEW_APPLOOK_AQUA:
        c = {rgb(196, 215, 222), rgb(140, 208, 230), rgb(80, 170, 205), *wxBLACK, rgb(225, 237, 241),
             rgb(176, 203, 213), rgb(40, 80, 95), rgb(120, 160, 175)};
        break;
    case res::ID_VIEW_APPLOOK_WINDOWS7:   // light glassy blue captions, dark text
        c = {rgb(218, 227, 240), rgb(199, 224, 252), rgb(152, 196, 242), *wxBLACK, rgb(242, 247, 253),
             rgb(214, 226, 242), rgb(30, 57, 91), rgb(160, 178, 204), rgb(229, 238, 250),
             rgb(196, 225, 247)};
        break;
    default:   // the standard look: the desktop's own colours, flat captions
        c = {face, highlight, highlight.ChangeLightness(120),
             wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT), face.ChangeLightness(95),
             face.ChangeLightness(85), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT),
             face.ChangeLightness(70)};
        c.gradientType = wxAUI_GRADIENT_NONE;
        break;
    }
    // A look without toolbar colours of its own: the panes' face, and the
    // active caption under the mouse.
    if (!c.toolbar.IsOk())
        c.toolbar = c.background;
    if (!c.hover.IsOk())
        c.hover = c.activeCaption;
    // The captions read in every look, the tree pane's unfocused one too:
    // some looks' own colours (and the desktop's) fall short of it.
    MakeLegible(c.activeText, c.activeCaption, c.activeGradient);
    MakeLegible(c.text, c.caption, c.gradient);
    return c;
}

// A toolbar picture as it shows on `face`. The pictures are drawn for a
// light face: on a dark one their dark parts (outlines, the printers'
// bodies, the blue arrows) would hardly show. Every pixel not clearly
// lighter than a dark face is blended towards white until it is, keeping
// its hue.
wxBitmap PictureOnFace(const wxBitmap& picture, const wxColour& face)
{
    const double faceLuminance = face.GetLuminance();
    if (!picture.IsOk() || faceLuminance >= 0.5)
        return picture;
    const double least = std::min(0.9, faceLuminance + 0.4);
    wxImage image = picture.ConvertToImage();
    const bool masked = image.HasMask();
    const unsigned char mask[] = {image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()};
    unsigned char* p = image.GetData();
    for (int i = 0, n = image.GetWidth() * image.GetHeight(); i < n; ++i, p += 3) {
        if (masked && p[0] == mask[0] && p[1] == mask[1] && p[2] == mask[2])
            continue;
        const double luminance = (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
        if (luminance >= least)
            continue;
        const double towardsWhite = (least - luminance) / (1.0 - luminance);
        for (int k = 0; k < 3; ++k)
            p[k] = static_cast<unsigned char>(std::lround(p[k] + (255 - p[k]) * towardsWhite));
    }
    return wxBitmap(image);
}

// A toolbar picture greyed as a disabled button shows it on `face`: towards
// a mid grey on a dark face, where the toolkit's pale grey would look
// enabled, and towards a grey darker than a light face, where the pale grey
// hardly showed (the Redo button on Office 2003's blue).
wxBitmap DisabledPicture(const wxBitmap& shown, const wxColour& face)
{
    const double luminance = face.GetLuminance();
    const int brightness = luminance < 0.5 ? 120 : std::max(0, static_cast<int>(luminance * 255) - 50);
    return shown.ConvertToDisabled(static_cast<unsigned char>(brightness));
}

// Toolbar art in a look's colours: the toolbar's face and the highlight of
// the button under the mouse. It keeps them when the desktop's colours
// change, as the docking art does.
class CLookToolBarArt : public wxAuiGenericToolBarArt
{
public:
    CLookToolBarArt(const wxColour& face, const wxColour& highlight)
    {
        m_baseColour = face;
        m_highlightColour = highlight;
    }
    wxAuiToolBarArt* Clone() override { return new CLookToolBarArt(m_baseColour, m_highlightColour); }
    void UpdateColoursFromSystem() override {}
    // The generic art paints in the desktop's colours, whatever its own.
    void DrawBackground(wxDC& dc, wxWindow*, const wxRect& rect) override { Fill(dc, rect); }
    void DrawPlainBackground(wxDC& dc, wxWindow*, const wxRect& rect) override { Fill(dc, rect); }

    // The overflow arrow (the menu with the customisation) stays visible on
    // a dark face.
    void DrawOverflowButton(wxDC& dc, wxWindow* wnd, const wxRect& rect, int state) override
    {
        wxAuiGenericToolBarArt::DrawOverflowButton(dc, wnd, rect, state);
        if (m_baseColour.GetLuminance() >= 0.5)
            return;
        const wxPoint c = rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
        const wxPoint arrow[] = {{c.x - 3, c.y - 1}, {c.x + 3, c.y - 1}, {c.x, c.y + 2}};
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawPolygon(3, arrow);
    }

private:
    void Fill(wxDC& dc, const wxRect& rect) const
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(m_baseColour));
        dc.DrawRectangle(rect.x, rect.y, rect.width + 1, rect.height + 1);
    }
};
} // namespace

int CMainFrame::StoredAppLook()
{
    std::string text;
    int look = 0;
    if (CRegSettings(COrvantaApp::ProfileKey()).ReadString(kWorkspaceKey, kAppLookValue, text) &&
        std::sscanf(text.c_str(), "%d", &look) == 1 && look >= res::ID_VIEW_APPLOOK_FIRST &&
        look <= res::ID_VIEW_APPLOOK_LAST)
        return look;
    return res::ID_VIEW_APPLOOK_STANDARD;
}

void CMainFrame::ApplyAppLook(int look)
{
    m_nAppLook = look;
    if (look >= res::ID_VIEW_APPLOOK_BLUE && look <= res::ID_VIEW_APPLOOK_AQUA)
        m_nOffice2007Style = look;
    const LookColours c = ColoursOf(look, m_nOffice2007Style);
    wxAuiDockArt* art = m_mgr.GetArtProvider();
    art->SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, c.background);
    art->SetColour(wxAUI_DOCKART_SASH_COLOUR, c.background);
    art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, c.activeCaption);
    art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR, c.activeGradient);
    art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, c.activeText);
    art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, c.caption);
    art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR, c.gradient);
    art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, c.text);
    art->SetColour(wxAUI_DOCKART_BORDER_COLOUR, c.border);
    art->SetColour(wxAUI_DOCKART_GRIPPER_COLOUR, c.border);
    art->SetMetric(wxAUI_DOCKART_GRADIENT_TYPE, c.gradientType);
    if (m_pView)
        m_pView->SetBackgroundColour(c.background);
    ApplyLookToToolBars();
    UpdatePanes();
    Refresh();
}

void CMainFrame::UpdatePanes()
{
    m_mgr.Update();
    // The docking may give a toolbar its gripper without laying the buttons
    // out again for the size it keeps: the last would stay in the menu at
    // the toolbar's end until the next start.
    for (const auto& [id, bar] : m_toolBars)
        bar->Realize();
}

void CMainFrame::ApplyLookToToolBars()
{
    const LookColours c = ColoursOf(m_nAppLook, m_nOffice2007Style);
    if (m_wndClassView)
        m_wndClassView->ApplyLook(new CLookToolBarArt(c.toolbar, c.hover),
                                  [&c](const wxBitmap& picture) { return PictureOnFace(picture, c.toolbar); });
    for (const auto& [id, bar] : m_toolBars) {
        bar->SetArtProvider(new CLookToolBarArt(c.toolbar, c.hover));
        // The pictures as they show on this face.
        for (size_t i = 0; i < bar->GetToolCount(); ++i) {
            wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
            if (tool->GetKind() == wxITEM_SEPARATOR)
                continue;
            const auto command = std::find_if(m_toolCommands.begin(), m_toolCommands.end(),
                                              [tool](const ToolCommand& t) { return t.id == tool->GetId(); });
            if (command != m_toolCommands.end() && command->bitmap.IsOk()) {
                const wxBitmap shown = PictureOnFace(command->bitmap, c.toolbar);
                tool->SetBitmap(shown);
                tool->SetDisabledBitmap(DisabledPicture(shown, c.toolbar));
            }
        }
        // Sized anew: a layout stored earlier, or the gripper the docking
        // adds, would leave buttons in the overflow menu.
        bar->Realize();
        m_mgr.GetPane(bar).BestSize(bar->GetBestSize());
        bar->Refresh();
    }
}

int CMainFrame::ShownLook(int look)
{
    return look >= res::ID_VIEW_APPLOOK_OFFICE2007 && look <= res::ID_VIEW_APPLOOK_OFFICE2007_LAST
               ? res::ID_VIEW_APPLOOK_OFFICE2007
               : look;
}

void CMainFrame::SetAppLook(int look)
{
    if (look < res::ID_VIEW_APPLOOK_FIRST || look > res::ID_VIEW_APPLOOK_LAST)
        return;
    wxBusyCursor wait;
    ApplyAppLook(look);
    CRegSettings(COrvantaApp::ProfileKey()).WriteString(kWorkspaceKey, kAppLookValue, std::to_string(look));
}

void CMainFrame::OnAppLook(wxCommandEvent& event)
{
    SetAppLook(event.GetId());
}

void CMainFrame::OnUpdateAppLook(wxUpdateUIEvent& event)
{
    // 311 to 314 are one look, and one item of the menu.
    event.Check(event.GetId() == ShownLook(m_nAppLook));
}

// ------------------------------------------------------------ checked items

TreeItem CMainFrame::GetFirstCheckedItem() const
{
    return ::GetFirstCheckedItem(m_wndClassView->Tree());
}

TreeItem CMainFrame::GetNextCheckedItem(TreeItem item) const
{
    return ::GetNextCheckedItem(m_wndClassView->Tree(), item);
}

bool CMainFrame::AnyItemChecked() const
{
    return m_wndClassView && ::AnyItemChecked(m_wndClassView->Tree());
}

int CMainFrame::CountCheckedItems() const
{
    return ::CountCheckedItems(m_wndClassView->Tree());
}

TreeItem CMainFrame::InsertTreeItem(const std::string& text, int image, int data, bool checked,
                                    TreeItem after)
{
    return ::InsertTreeItem(m_wndClassView->Tree(), text, image, data, checked, after);
}

// ------------------------------------------------------------ host

CWorkspaceTree* CMainFrame::GetTree()
{
    return m_wndClassView ? &m_wndClassView->Tree() : nullptr;
}

CPhotometryWindow* CMainFrame::CreatePhotometryWindow(COrvantaDoc& doc, int id)
{
    return CFotometDlg::Create(doc, id, m_pView);
}

WndRect CMainFrame::GetNextCascadeRect(const WndSize& window, const WndSize& least)
{
    const wxPoint corner = m_pView->ClientToScreen(wxPoint(0, 0));
    const wxSize size = m_pView->GetClientSize();
    return m_cascade.Next({corner.x, corner.y, corner.x + size.x, corner.y + size.y}, window, least);
}

void CMainFrame::AddToRecentFileList(const std::string& path)
{
    // The list holds text: a path whose bytes are not UTF-8 would come back
    // from it with replacement characters, naming no file.
    if (IsValidUtf8(path))
        wxGetApp().RecentFiles().AddFileToHistory(ToWx(path));
}

SaveAnswer CMainFrame::AskSaveChanges(const std::string& name)
{
    const std::string text = FormatResString(res::IDS_SAVE_CHANGES, PathInMessage(name));
    switch (ShowMessageBox(ToWx(text), wxYES_NO | wxCANCEL | wxICON_QUESTION, this,
                           res::HELP_SAVE_CHANGES)) {
    case wxYES: return SaveAnswer::Yes;
    case wxNO: return SaveAnswer::No;
    default: return SaveAnswer::Cancel;
    }
}

wxString CMainFrame::LastFileFolder() const
{
    // Where files were last opened from, else beside the most recent file.
    std::string folder;
    if (CRegSettings(COrvantaApp::ProfileKey()).ReadString(kWorkspaceKey, "OpenFolder", folder) &&
        wxDirExists(ToWx(folder)))
        return ToWx(folder);
    if (wxGetApp().RecentFiles().GetCount() > 0)
        return wxFileName(wxGetApp().RecentFiles().GetHistoryFile(0)).GetPath();
    return wxString();
}

bool CMainFrame::AskSaveAsPath(int format, const std::string& initialFolder,
                               const std::string& initialName, std::string& path)
{
    const unsigned filter = SaveAsFilter(format);
    // A photometry that never had a file (File New, and what is made from
    // it) goes where the user works, not where the program was started.
    const wxString folder = initialFolder.empty() ? LastFileFolder() : ToWx(initialFolder);
    wxString chosen;
    if (GetUiHooks().saveAs) {
        if (!GetUiHooks().saveAs(folder, ToWx(initialName), chosen))
            return false;
    } else {
        wxFileDialog dlg(nullptr, ResString(res::IDS_SAVE_AS_TITLE), folder,
                         ToWx(initialName), filter ? ResFilter(filter) : wxString("*"),
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dlg.ShowModal() != wxID_OK)
            return false;
        chosen = dlg.GetPath();
    }
    path = FromWx(chosen);
    // The format's extension when the name has none.
    const std::string extension = FormatExtension(format);
    if (!extension.empty() && GetFileNamePart(path).find('.') == std::string::npos)
        path += "." + extension;
    return true;
}

bool CMainFrame::BrowseForFolder(std::string& folder)
{
    wxString chosen = ToWx(folder);
    if (GetUiHooks().browseFolder) {
        if (!GetUiHooks().browseFolder(chosen))
            return false;
    } else {
        // The folder browser keeps its own title, whatever the language.
        wxDirDialog dlg(nullptr, "Select a folder", chosen, wxDD_DEFAULT_STYLE);
        if (dlg.ShowModal() != wxID_OK)
            return false;
        chosen = dlg.GetPath();
    }
    if (chosen.empty())
        return false;
    folder = FromWx(chosen);
    return true;
}

bool CMainFrame::AskOpenPaths(std::vector<std::string>& paths)
{
    wxArrayString chosen;
    if (GetUiHooks().open) {
        if (!GetUiHooks().open(chosen))
            return false;
    } else {
        CFotometFileDlg dlg(this, LastFileFolder());
        if (dlg.ShowModal() != wxID_OK)
            return false;
        dlg.GetPaths(chosen);
    }
    if (!chosen.empty())
        CRegSettings(COrvantaApp::ProfileKey())
            .WriteString(kWorkspaceKey, "OpenFolder", FromWx(wxFileName(chosen[0]).GetPath()));
    paths.clear();
    for (const wxString& p : chosen)
        paths.push_back(FromWx(p));
    return !paths.empty();
}

void CMainFrame::ShowError(const std::string& text)
{
    // A command run from a dialog (batch edit) reports over that dialog.
    wxWindow* parent = this;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dlg = dynamic_cast<wxDialog*>(w); dlg && dlg->IsModal())
            parent = dlg;
    ShowMessageBox(ToWx(text), wxOK | wxICON_ERROR, parent);
}

void CMainFrame::BeginWaitCursor()
{
    if (m_nWaitDepth++ == 0)
        wxBeginBusyCursor();
}

void CMainFrame::EndWaitCursor()
{
    if (m_nWaitDepth > 0 && --m_nWaitDepth == 0)
        wxEndBusyCursor();
}

void CMainFrame::ShowProgress(int done, int total, const std::string& fileName)
{
    // One file is read at once; several get a progress window, which keeps
    // the other windows from taking input meanwhile.
    if (total < 2)
        return;
    if (done >= total) {
        m_pProgress.reset();
        if (GetStatusBar())
            SetStatusText(wxString(), 0);
        return;
    }
    const std::string text = FormatResString(res::IDS_OPENING_FILE, PathInMessage(fileName));
    const wxLongLong now = wxGetLocalTimeMillis();
    if (!m_pProgress) {
        m_pProgress = std::make_unique<wxProgressDialog>(ResString(res::IDS_OPENING_FILES), ToWx(text),
                                                         total, this, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        if (GetStatusBar())
            SetStatusText(ResString(res::IDS_BUSY), 0);
    } else if (now - m_nProgressShown < kProgressStepMs) {
        // Each update lets the program draw what was opened so far, windows
        // soon covered by the next ones included: a few a second are enough
        // to show it going on and to keep it answering.
        return;
    }
    m_nProgressShown = now;
    m_pProgress->Update(done, ToWx(text));
}
