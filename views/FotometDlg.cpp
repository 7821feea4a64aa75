#include "views/FotometDlg.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <utility>
#include <vector>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#if defined(__WXGTK__)
#include <gtk/gtk.h>
#endif

#include "workspace/OrvantaDoc.h"
#include "workspace/WorkspaceHost.h"
#include "model/Fotometria.h"
#include "platform/gui/FirstPicture.h"
#include "platform/gui/Help.h"
#include "platform/gui/LanguagePack.h"
#include "platform/gui/PageSizes.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "views/2DViewDlg.h"
#include "views/3DViewDlg.h"
#include "views/GLView.h"
#include "views/FotometWndState.h"
#include "views/GridDlg.h"
#include "views/LCSDlg.h"
#include "views/Pages.h"

wxDEFINE_EVENT(ORV_EVT_CLOSE_PHOTOMETRY, wxCommandEvent);

namespace {
// Ctrl+S in a photometry window: that photometry is saved; Ctrl+F4 closes
// the window, as it closes a frame inside a frame.
const int kIdSaveThis = wxID_HIGHEST + 431;
const int kIdCloseThis = wxID_HIGHEST + 432;

// The document's handle on one photometry window. Taking the window away
// hides it at once and deletes it once the events being handled are done:
// a window may be taken away from inside its own handlers (an undo started
// by its keys), and nothing may be deleted under a yield that is handling
// one of its events.
class CFotometDlgLink : public CPhotometryWindow
{
public:
    CFotometDlgLink(CFotometDlg* wnd, int id) : m_pWnd(wnd), m_nId(id) {}
    ~CFotometDlgLink() override { DestroyWindow(); }

    void UpdateTitle() override
    {
        if (m_pWnd)
            m_pWnd->UpdateTitle();
    }
    void RefreshPages() override
    {
        if (m_pWnd)
            m_pWnd->RefreshPages();
    }
    void RebindPhotometry() override
    {
        if (m_pWnd)
            m_pWnd->RebindPhotometry();
    }
    void DestroyWindow() override
    {
        if (!m_pWnd)
            return;
        CFotometDlg* wnd = m_pWnd;
        m_pWnd = nullptr;
        wnd->Hide();
        wnd->Disable();
        if (wxTheApp)
            wxTheApp->ScheduleForDestruction(wnd);
        else
            wnd->Destroy();
    }
    int GetFotometId() const override { return m_nId; }
    WndSize GetSize() const override
    {
        const wxSize size = m_pWnd ? m_pWnd->GetSize() : wxSize();
        return {size.x, size.y};
    }
    WndSize GetLeastSize() const override
    {
        const wxSize size = m_pWnd ? m_pWnd->GetMinFrameSize() : wxSize();
        return {size.x, size.y};
    }
    void Place(const WndRect& r) override
    {
        if (!m_pWnd)
            return;
        // The rectangle is on the screen; the window lies inside the view.
        const wxPoint at = m_pWnd->GetParent()->ScreenToClient(wxPoint(r.left, r.top));
        m_pWnd->Place(wxRect(at, wxSize(r.right - r.left, r.bottom - r.top)));
    }
    void SetCaption(const std::string& caption) override
    {
        if (m_pWnd)
            m_pWnd->SetTitle(ToWx(caption));
    }
    void Show() override
    {
        // A new window comes in front, as child frames do.
        if (m_pWnd)
            m_pWnd->Activate();
    }
    void Activate() override
    {
        if (m_pWnd)
            m_pWnd->Activate();
    }
    CellSelection GetTableSelection() const override
    {
        return m_pWnd ? m_pWnd->GridPage()->Selection() : CellSelection();
    }
    void ShowTableCell(int row, int col) override
    {
        if (!m_pWnd)
            return;
        m_pWnd->Tabs()->ShowFirst();
        m_pWnd->GridPage()->ShowCell(row, col);
    }

private:
    wxWeakRef<CFotometDlg> m_pWnd;
    int m_nId;
};
} // namespace

// ------------------------------------------------------------ tab control

namespace {
// The panel in the tab of a page built later; the page fills it.
class CPageHost : public wxPanel
{
public:
    explicit CPageHost(wxWindow* parent) : wxPanel(parent)
    {
        SetSizer(new wxBoxSizer(wxVERTICAL));
#if defined(__WXGTK__)
        // A page built in here while another is shown asks GTK for a new
        // layout. Left to climb, that asks the main window to lay out and
        // repaint all it shows, pixel for pixel the same, once per page
        // built at idle time. The panel answers it itself instead: the
        // tabs size it whenever it is shown, and the page is laid out by
        // its own sizers.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_container_set_resize_mode(GTK_CONTAINER(GetHandle()), GTK_RESIZE_QUEUE);
        G_GNUC_END_IGNORE_DEPRECATIONS
#endif
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            m_bSized = true;
            event.Skip();
        });
        // The tabs show and hide this panel: the page in it hears of it as
        // a page of the tabs would.
        Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
            for (wxWindow* page : GetChildren()) {
                wxShowEvent shown(page->GetId(), event.IsShown());
                shown.SetEventObject(page);
                page->GetEventHandler()->ProcessEvent(shown);
            }
            event.Skip();
        });
    }
    // Whether the tabs have given it its size.
    bool Sized() const { return m_bSized; }

private:
    bool m_bSized = false;
};
} // namespace

CTalmTabCtrl::CTalmTabCtrl(wxWindow* parent, wxWindowID id) : wxNotebook(parent, id)
{
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CTalmTabCtrl::OnPageChanging, this);
}

void CTalmTabCtrl::Init()
{
    DeleteAllPages();
    for (int i = 0; i < kPages; ++i) {
        m_apPages[i] = nullptr;
        m_apHosts[i] = nullptr;
        m_builders[i] = nullptr;
    }
}

bool CTalmTabCtrl::AddPage(wxWindow* page, const wxString& caption, int index)
{
    if (index < 0 || index >= kPages)
        return false;
    if (wxWindow* old = m_apHosts[index] ? m_apHosts[index] : m_apPages[index])
        DeletePage(static_cast<size_t>(FindPage(old)));
    m_apPages[index] = page;
    m_apHosts[index] = nullptr;
    m_builders[index] = nullptr;
    size_t at = 0;
    for (int i = 0; i < index; ++i)
        if (m_apPages[i] || m_apHosts[i])
            ++at;
    return InsertPage(at, page, caption, false);
}

bool CTalmTabCtrl::AddPage(PageBuilder build, const wxString& caption, int index)
{
    if (index < 0 || index >= kPages)
        return false;
    auto* host = new CPageHost(this);
    if (!AddPage(host, caption, index))
        return false;
    m_apPages[index] = nullptr;
    m_apHosts[index] = host;
    m_builders[index] = std::move(build);
    return true;
}

void CTalmTabCtrl::ShowFirst()
{
    if (GetPageCount() > 0)
        ChangeSelection(0);
}

wxWindow* CTalmTabCtrl::Page(int index)
{
    if (index < 0 || index >= kPages)
        return nullptr;
    if (!m_apPages[index] && m_builders[index]) {
        wxWindow* host = m_apHosts[index];
        m_apPages[index] = std::exchange(m_builders[index], nullptr)(host);
        host->GetSizer()->Add(m_apPages[index], 1, wxEXPAND);
        // A panel the tabs have not sized yet lays the page out when they
        // do; until then the page has the room it needs, so that no control
        // of it is laid out smaller than nothing.
        if (static_cast<CPageHost*>(host)->Sized())
            host->Layout();
        else
            m_apPages[index]->SetSize(m_apPages[index]->GetBestSize());
        if (m_onBuilt)
            m_onBuilt(m_apPages[index]);
    }
    return m_apPages[index];
}

bool CTalmTabCtrl::CanBuild(int index) const
{
    return index >= 0 && index < kPages && !m_apPages[index] && m_builders[index];
}

wxWindow* CTalmTabCtrl::BuiltPage(int index) const
{
    return index >= 0 && index < kPages ? m_apPages[index] : nullptr;
}

void CTalmTabCtrl::BuildAll()
{
    for (int i = 0; i < kPages; ++i)
        Page(i);
}

int CTalmTabCtrl::SlotAt(int position) const
{
    if (position < 0 || position >= static_cast<int>(GetPageCount()))
        return -1;
    const wxWindow* tab = GetPage(static_cast<size_t>(position));
    for (int i = 0; i < kPages; ++i)
        if (tab == m_apPages[i] || tab == m_apHosts[i])
            return i;
    return -1;
}

void CTalmTabCtrl::BuildAt(int position)
{
    Page(SlotAt(position));
}

int CTalmTabCtrl::DoSetSelection(size_t page, int flags)
{
    // The page stands before it is shown.
    BuildAt(static_cast<int>(page));
    return wxNotebook::DoSetSelection(page, flags);
}

bool CTalmTabCtrl::MayLeave(int page)
{
    // A table cell being typed into must hold a number before the page may
    // be left.
    if (page == wxNOT_FOUND || page >= static_cast<int>(GetPageCount()))
        return true;
    auto* grid = dynamic_cast<CGridDlg*>(GetPage(static_cast<size_t>(page)));
    return !grid || grid->Validate();
}

void CTalmTabCtrl::OnPageChanging(wxBookCtrlEvent& event)
{
    if (!MayLeave(event.GetOldSelection())) {
        event.Veto();
        return;
    }
    // A tab chosen by the user: its page stands before it is shown.
    BuildAt(event.GetSelection());
    event.Skip();
}

// ------------------------------------------------------------ building pages at idle time

namespace {

// The pages of the window in front that are not built yet are built when
// the program has nothing else to do, one at each idle time (a user's
// action waits at most for one), so that opening one only shows it. Only
// once the program's first picture is on screen, and the window's own:
// neither start-up nor a window being opened waits for pages not shown.
// Windows behind are left alone: most are never looked at.
class CIdlePageBuilder
{
public:
    static CIdlePageBuilder& Get()
    {
        static CIdlePageBuilder builder;
        return builder;
    }

    void Add(CFotometDlg* wnd)
    {
        if (!m_bWatching) {
            m_bWatching = true;
            CallAtFirstPicture([this] { Begin(); }, kFirstPictureLatestMs);
        }
        m_windows.push_back(wnd);
    }
    void Remove(CFotometDlg* wnd)
    {
        m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), wnd), m_windows.end());
    }
    void Enable(bool enable) { m_bEnabled = enable; }

private:
    static constexpr int kFirstPictureLatestMs = 5000;

    void Begin()
    {
        if (!wxTheApp || m_bBegun)
            return;
        m_bBegun = true;
        wxTheApp->Bind(wxEVT_IDLE, &CIdlePageBuilder::OnIdle, this);
        wxWakeUpIdle();
    }
    void OnIdle(wxIdleEvent& event)
    {
        event.Skip();
        if (!m_bEnabled)
            return;
        for (CFotometDlg* wnd : m_windows)
            if (wnd->IsActive() && !wxTheApp->IsScheduledForDestruction(wnd)) {
                if (!wnd->IsDrawn())
                    return;   // its first picture wakes this up again
                if (wnd->BuildNextPage())
                    event.RequestMore();
                return;
            }
    }

    std::vector<CFotometDlg*> m_windows;
    bool m_bWatching = false;
    bool m_bBegun = false;
    bool m_bEnabled = true;
};

} // namespace

void CFotometDlg::BuildPagesWhenIdle(bool build)
{
    CIdlePageBuilder::Get().Enable(build);
}

bool CFotometDlg::BuildNextPage()
{
    for (int i = 1; i < CTalmTabCtrl::kPages; ++i)
        if (!m_wndTab->BuiltPage(i) && m_wndTab->CanBuild(i)) {
            m_wndTab->Page(i);
            return true;
        }
    // Last, the 3D view's solids, which it otherwise builds at its first
    // picture; only once a 3D view has been shown. Starting OpenGL (its
    // context, its threads, the compiling of its drawing) costs more
    // processor time than the rest of this idle work together, and some
    // 28 MB, which a session that never shows a 3D view would spend for
    // nothing: the first 3D view shown starts it.
    auto* page = dynamic_cast<C3DViewDlg*>(m_wndTab->BuiltPage(1));
    if (page && CGLView::DriverStarted())
        return page->View()->PrepareOffScreen();
    return false;
}

// ------------------------------------------------------------ window

wxBEGIN_EVENT_TABLE(CFotometDlg, CInnerFrame)
    EVT_CLOSE(CFotometDlg::OnClose)
    EVT_BUTTON(res::ID_HELP_BUTTON, CFotometDlg::OnHelp)
    EVT_MENU(res::ID_HELP_BUTTON, CFotometDlg::OnHelp)
    EVT_HELP(wxID_ANY, CFotometDlg::OnHelpKey)
    EVT_MENU(res::WxId(res::ID_EDIT_COPY), CFotometDlg::OnEditCommand)
    EVT_MENU(res::WxId(res::ID_EDIT_CUT), CFotometDlg::OnEditCommand)
    EVT_MENU(res::WxId(res::ID_EDIT_PASTE), CFotometDlg::OnEditCommand)
    EVT_UPDATE_UI(res::WxId(res::ID_EDIT_COPY), CFotometDlg::OnUpdateEditCommand)
    EVT_UPDATE_UI(res::WxId(res::ID_EDIT_CUT), CFotometDlg::OnUpdateEditCommand)
    EVT_UPDATE_UI(res::WxId(res::ID_EDIT_PASTE), CFotometDlg::OnUpdateEditCommand)
    EVT_MENU(res::WxId(res::ID_EDIT_UNDO), CFotometDlg::OnUndoRedo)
    EVT_MENU(res::WxId(res::ID_EDIT_REDO), CFotometDlg::OnUndoRedo)
    EVT_UPDATE_UI(res::WxId(res::ID_EDIT_UNDO), CFotometDlg::OnUpdateUndoRedo)
    EVT_UPDATE_UI(res::WxId(res::ID_EDIT_REDO), CFotometDlg::OnUpdateUndoRedo)
    EVT_MENU(kIdSaveThis, CFotometDlg::OnSave)
    EVT_MENU(kIdCloseThis, CFotometDlg::OnCloseKey)
wxEND_EVENT_TABLE()

CFotometDlg::CFotometDlg(COrvantaDoc& doc, int id, wxWindow* parent)
    : CInnerFrame(parent), m_doc(doc), m_nFotometId(id)
{
    wxPanel* content = wxXmlResource::Get()->LoadPanel(this, ResName(res::IDD_FOTOMET));
    if (!content)
        content = new wxPanel(this);
    m_wndTab = new CTalmTabCtrl(content, res::IDC_TAB);
    if (!AttachPackControl(res::IDC_TAB, m_wndTab, content)) {
        // A layout without a place for the tabs: the tabs fill the window.
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_wndTab, 1, wxEXPAND);
        content->SetSizer(sizer);
    }
    m_wndTab->Init();
    m_pGrid = new CGridDlg(this, m_wndTab);
    m_wndTab->AddPage(m_pGrid, ResString(res::IDS_TAB_TABLE), 0);
    // The other pages are built when first shown: most windows never show
    // some of them, and building them costs more than the table.
    m_wndTab->AddPage([this](wxWindow* parent) { return Create3DPage(*this, parent); },
                      ResString(res::IDS_TAB_3D), 1);
    m_wndTab->AddPage([this](wxWindow* parent) { return Create2DPage(*this, parent); },
                      ResString(res::IDS_TAB_2D), 2);
    m_wndTab->AddPage([this](wxWindow* parent) { return CreateLCSPage(*this, parent); },
                      ResString(res::IDS_TAB_LCS), 3);
    m_wndTab->ShowFirst();
    SetClient(content);

    // The window's own keys, before the main menu's: the clipboard and undo
    // for the table (or the text of a cell being typed into), Ctrl+S for this
    // photometry, Ctrl+F4 to close it, F1 for the page's help.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'C', res::WxId(res::ID_EDIT_COPY)},   {wxACCEL_CTRL, 'X', res::WxId(res::ID_EDIT_CUT)},
        {wxACCEL_CTRL, 'V', res::WxId(res::ID_EDIT_PASTE)},  {wxACCEL_CTRL, 'Z', res::WxId(res::ID_EDIT_UNDO)},
        {wxACCEL_CTRL, 'Y', res::WxId(res::ID_EDIT_REDO)},   {wxACCEL_CTRL, 'S', kIdSaveThis},
        {wxACCEL_CTRL, WXK_F4, kIdCloseThis},                {wxACCEL_NORMAL, WXK_F1, res::ID_HELP_BUTTON},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
    const wxSize least = FromDIP(LeastClientSize());
    SetMinClient(least);
    const wxSize best = OpeningClientSize(content);
    SetSize(FrameSizeFor(wxSize(std::max(best.x, least.x), std::max(best.y, least.y))));
    // A page built later takes up the photometry as the others have it.
    m_wndTab->OnPageBuilt([this](wxWindow* page) {
        if (auto* p = dynamic_cast<CPhotometryPage*>(page); p && Photometry())
            p->RefreshPage();
    });
    Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        if (!m_bDrawn) {
            m_bDrawn = true;
            // The pages waiting to be built may be built now.
            wxWakeUpIdle();
        }
        event.Skip();
    });
    CIdlePageBuilder::Get().Add(this);
}

CFotometDlg::~CFotometDlg()
{
    CIdlePageBuilder::Get().Remove(this);
}

wxSize CFotometDlg::OpeningClientSize(wxWindow* content)
{
    // The size every page needs is known without building the pages once it
    // has been measured with the same layouts, font and scale.
    const std::string setup = PageSizeSetup(GetDPIScaleFactor());
    wxSize size;
    if (ReadPageSize(setup, size))
        return size;
    m_wndTab->BuildAll();
    size = content->GetBestSize();
    WritePageSize(setup, size);
    return size;
}

CPhotometryWindow* CFotometDlg::Create(COrvantaDoc& doc, int id, wxWindow* parent)
{
    if (!parent)
        parent = wxWindow::FindWindowByName(kViewName, wxTheApp->GetTopWindow());
    return new CFotometDlgLink(new CFotometDlg(doc, id, parent), id);
}

CFotometria* CFotometDlg::Photometry() const
{
    return m_doc.FindPhotometry(m_nFotometId);
}

void CFotometDlg::UpdateTitle()
{
    if (CFotometria* p = Photometry())
        SetTitle(ToWx(p->m_strFileName + (p->m_bModified ? "*" : "")));
}

void CFotometDlg::RefreshPages()
{
    if (!Photometry())
        return;
    UpdateTitle();
    m_pGrid->Fill();
    TableEdited();
}

void CFotometDlg::RebindPhotometry()
{
    if (!Photometry())
        return;
    UpdateTitle();
    m_pGrid->Rebind();
}

void CFotometDlg::TableEdited()
{
    if (!Photometry())
        return;
    // Pages not built yet take the photometry up when they are.
    for (int i = 1; i < CTalmTabCtrl::kPages; ++i)
        if (auto* page = dynamic_cast<CPhotometryPage*>(m_wndTab->BuiltPage(i)))
            page->RefreshPage();
}

CFotometWndState CFotometDlg::SaveState()
{
    CFotometWndState state;
    state.id = m_nFotometId;
    state.maximised = IsMaximized();
    if (state.maximised) {
        // The rectangle it is restored to.
        Restore();
        state.rect = GetRect();
        Maximize();
    } else {
        state.rect = GetRect();
    }
    state.active = IsActive();
    state.tab = m_wndTab->GetSelection();
    state.perKlm = m_pGrid->PerKlm();
    // A page never built holds nothing the user set.
    if (auto* page = dynamic_cast<C2DViewDlg*>(m_wndTab->BuiltPage(2))) {
        state.built2D = true;
        state.options2D = page->Options();
    }
    if (auto* page = dynamic_cast<CLCSDlg*>(m_wndTab->BuiltPage(3))) {
        state.builtLCS = true;
        state.lcsMode = page->Mode();
        page->GetColours(state.lcsColours);
    }
    if (auto* page = dynamic_cast<C3DViewDlg*>(m_wndTab->BuiltPage(1))) {
        state.built3D = true;
        page->UpdateData(true);
        state.render = page->m_nRender;
        state.frame = page->m_nFrame;
        state.camera = page->View()->ViewCamera();
    }
    return state;
}

void CFotometDlg::RestoreState(const CFotometWndState& state)
{
    Place(state.rect);
    if (state.maximised)
        Maximize();
    if (state.perKlm != m_pGrid->PerKlm())
        m_pGrid->SetPerKlm(state.perKlm);
    if (state.built2D)
        if (auto* page = dynamic_cast<C2DViewDlg*>(m_wndTab->Page(2)))
            page->SetOptions(state.options2D);
    if (state.builtLCS)
        if (auto* page = dynamic_cast<CLCSDlg*>(m_wndTab->Page(3)))
            page->SetChoices(state.lcsMode, state.lcsColours);
    if (state.built3D)
        if (auto* page = dynamic_cast<C3DViewDlg*>(m_wndTab->Page(1)))
            page->SetChoices(state.render, state.frame, state.camera);
    if (state.tab >= 0 && state.tab < static_cast<int>(m_wndTab->GetPageCount()))
        m_wndTab->ChangeSelection(static_cast<size_t>(state.tab));
}

int CFotometDlg::HelpContext() const
{
    switch (m_wndTab->GetSelection()) {
    case 1: return res::HELP_3D;
    case 2: return res::HELP_2D;
    case 3: return res::HELP_LCS;
    default: return res::HELP_TABLE;
    }
}

void CFotometDlg::OnClose(wxCloseEvent& event)
{
    // The photometry decides, through the main view: it may have to be saved
    // first, and the user may cancel.
    if (event.CanVeto())
        event.Veto();
    if (wxWindow* frame = wxGetTopLevelParent(this)) {
        wxCommandEvent* request = new wxCommandEvent(ORV_EVT_CLOSE_PHOTOMETRY, res::WM_CLOSE_PHOTOMETRY);
        request->SetInt(m_nFotometId);
        wxQueueEvent(frame, request);
    }
}

void CFotometDlg::OnCloseKey(wxCommandEvent&)
{
    Close();
}

void CFotometDlg::OnHelp(wxCommandEvent&)
{
    ShowHelpContext(HelpContext());
}

void CFotometDlg::OnHelpKey(wxHelpEvent&)
{
    ShowHelpContext(HelpContext());
}

void CFotometDlg::OnEditCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    // A cell being typed into: the keys act on its text, as in any editor.
    if (wxTextCtrl* text = m_pGrid->EditText()) {
        if (id == res::WxId(res::ID_EDIT_COPY))
            text->Copy();
        else if (id == res::WxId(res::ID_EDIT_CUT))
            text->Cut();
        else if (id == res::WxId(res::ID_EDIT_PASTE))
            text->Paste();
        // A number copied from a cell may be pasted into the cells.
        if (id != res::WxId(res::ID_EDIT_PASTE))
            CGridDlg::LookAtClipboard();
        return;
    }
    if (m_wndTab->GetSelection() != 0)
        return;
    if (id == res::WxId(res::ID_EDIT_COPY))
        m_pGrid->OnEditCopy();
    else if (id == res::WxId(res::ID_EDIT_CUT))
        m_pGrid->OnEditCut();
    else if (id == res::WxId(res::ID_EDIT_PASTE))
        m_pGrid->OnEditPaste();
}

void CFotometDlg::OnUpdateEditCommand(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    if (wxTextCtrl* text = m_pGrid->EditText()) {
        event.Enable(id == res::WxId(res::ID_EDIT_COPY)  ? text->CanCopy()
                     : id == res::WxId(res::ID_EDIT_CUT) ? text->CanCut()
                                                          : text->CanPaste());
        return;
    }
    const bool table = m_wndTab->GetSelection() == 0;
    event.Enable(table && (id == res::WxId(res::ID_EDIT_COPY)  ? m_pGrid->HasSelection()
                           : id == res::WxId(res::ID_EDIT_CUT) ? m_pGrid->CanCut()
                                                                : m_pGrid->CanPaste()));
}

void CFotometDlg::OnUndoRedo(wxCommandEvent& event)
{
    const bool undo = event.GetId() == res::WxId(res::ID_EDIT_UNDO);
    if (m_pGrid->EditText()) {
        if (undo)
            m_pGrid->UndoText();
        else
            m_pGrid->RedoText();
        return;
    }
    // Undo may take this very window away; it is deleted only once this
    // handler is done.
    if (undo)
        m_doc.OnEditUndo();
    else
        m_doc.OnEditRedo();
}

void CFotometDlg::OnUpdateUndoRedo(wxUpdateUIEvent& event)
{
    const bool undo = event.GetId() == res::WxId(res::ID_EDIT_UNDO);
    if (m_pGrid->EditText()) {
        event.Enable(undo ? m_pGrid->CanUndoText() : m_pGrid->CanRedoText());
        return;
    }
    event.Enable(!m_doc.IsBusy() && (undo ? m_doc.CanUndo() : m_doc.CanRedo()));
}

void CFotometDlg::OnSave(wxCommandEvent&)
{
    // A value being typed goes in first, as leaving the cell would.
    if (m_pGrid->EditText())
        m_pGrid->Grid()->DisableCellEditControl();
    m_doc.OnSavePhotometry(m_nFotometId);
}

// ------------------------------------------------------------ keeping windows

namespace {

// The photometry windows inside `view` that are not on their way out.
std::vector<CFotometDlg*> LiveWindows(wxWindow& view)
{
    std::vector<CFotometDlg*> found;
    for (wxWindow* w : view.GetChildren())
        if (auto* dlg = dynamic_cast<CFotometDlg*>(w); dlg && !wxTheApp->IsScheduledForDestruction(dlg))
            found.push_back(dlg);
    return found;
}

} // namespace

CKeepPhotometryWindows::CKeepPhotometryWindows(wxWindow& view) : m_view(view)
{
    for (CFotometDlg* dlg : LiveWindows(view))
        m_states.push_back(dlg->SaveState());
}

CKeepPhotometryWindows::~CKeepPhotometryWindows()
{
    CFotometDlg* active = nullptr;
    for (CFotometDlg* dlg : LiveWindows(m_view))
        for (const CFotometWndState& state : m_states)
            if (state.id == dlg->GetFotometId()) {
                dlg->RestoreState(state);
                if (state.active)
                    active = dlg;
            }
    if (active)
        active->Activate();
}
