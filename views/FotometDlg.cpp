#include "views/FotometDlg.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include "workspace/OrvantaDoc.h"
#include "workspace/WorkspaceHost.h"
#include "model/Fotometria.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "views/GridDlg.h"
#include "views/Pages.h"

wxDEFINE_EVENT(ORV_EVT_CLOSE_PHOTOMETRY, wxCommandEvent);

namespace {
// The document's handle on one photometry window. The frame is deleted by
// the framework once it has been destroyed, so that a window may take
// itself away from inside its own handlers.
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
    void DestroyWindow() override
    {
        if (m_pWnd) {
            m_pWnd->Destroy();
            m_pWnd = nullptr;
        }
    }
    int GetFotometId() const override { return m_nId; }
    void Place(const WndRect& r, bool resize) override
    {
        if (!m_pWnd)
            return;
        if (resize)
            m_pWnd->SetSize(r.left, r.top, r.Width(), r.Height());
        else
            m_pWnd->Move(r.left, r.top);
    }
    void SetCaption(const std::string& caption) override
    {
        if (m_pWnd)
            m_pWnd->SetTitle(ToWx(caption));
    }
    void Show() override
    {
        if (m_pWnd)
            m_pWnd->Show();
    }
    void Activate() override
    {
        if (!m_pWnd)
            return;
        if (m_pWnd->IsIconized())
            m_pWnd->Iconize(false);
        m_pWnd->Show();
        m_pWnd->Raise();
        m_pWnd->SetFocus();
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

CTalmTabCtrl::CTalmTabCtrl(wxWindow* parent, wxWindowID id) : wxNotebook(parent, id)
{
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CTalmTabCtrl::OnPageChanging, this);
}

void CTalmTabCtrl::Init()
{
    DeleteAllPages();
    for (wxWindow*& p : m_apPages)
        p = nullptr;
}

bool CTalmTabCtrl::AddPage(wxWindow* page, const wxString& caption, int index)
{
    if (index < 0 || index >= kPages)
        return false;
    if (m_apPages[index]) {
        DeletePage(static_cast<size_t>(FindPage(m_apPages[index])));
        m_apPages[index] = nullptr;
    }
    m_apPages[index] = page;
    size_t at = 0;
    for (int i = 0; i < index; ++i)
        if (m_apPages[i])
            ++at;
    return InsertPage(at, page, caption, false);
}

void CTalmTabCtrl::ShowFirst()
{
    if (GetPageCount() > 0)
        ChangeSelection(0);
}

wxWindow* CTalmTabCtrl::Page(int index) const
{
    return index >= 0 && index < kPages ? m_apPages[index] : nullptr;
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
    event.Skip();
}

// ------------------------------------------------------------ window

wxBEGIN_EVENT_TABLE(CFotometDlg, wxFrame)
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
wxEND_EVENT_TABLE()

CFotometDlg::CFotometDlg(COrvantaDoc& doc, int id) : m_doc(doc), m_nFotometId(id)
{
    wxXmlResource::Get()->LoadFrame(this, nullptr, ResName(res::IDD_FOTOMET));

    m_wndTab = new CTalmTabCtrl(this, res::IDC_TAB);
    if (!wxXmlResource::Get()->AttachUnknownControl(ResName(res::IDC_TAB), m_wndTab, this)) {
        // A layout without a place for the tabs: the tabs fill the window.
        m_wndTab->Reparent(this);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_wndTab, 1, wxEXPAND);
        SetSizer(sizer);
    }
    m_wndTab->Init();
    m_pGrid = new CGridDlg(this, m_wndTab);
    m_wndTab->AddPage(m_pGrid, ResString(res::IDS_TAB_TABLE), 0);
    m_wndTab->AddPage(Create3DPage(*this, m_wndTab), ResString(res::IDS_TAB_3D), 1);
    m_wndTab->AddPage(Create2DPage(*this, m_wndTab), ResString(res::IDS_TAB_2D), 2);
    m_wndTab->AddPage(CreateLCSPage(*this, m_wndTab), ResString(res::IDS_TAB_LCS), 3);
    m_wndTab->ShowFirst();

    // The window's own keys: the clipboard for the table, undo and redo for
    // the workspace, F1 for the page's help.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'C', res::WxId(res::ID_EDIT_COPY)},   {wxACCEL_CTRL, 'X', res::WxId(res::ID_EDIT_CUT)},
        {wxACCEL_CTRL, 'V', res::WxId(res::ID_EDIT_PASTE)},  {wxACCEL_CTRL, 'Z', res::WxId(res::ID_EDIT_UNDO)},
        {wxACCEL_CTRL, 'Y', res::WxId(res::ID_EDIT_REDO)},   {wxACCEL_NORMAL, WXK_F1, res::ID_HELP_BUTTON},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
    SetMinClientSize(wxSize(600, 400));
    if (GetClientSize().x < 600 || GetClientSize().y < 400)
        SetClientSize(wxSize(std::max(GetClientSize().x, 600), std::max(GetClientSize().y, 400)));
}

CPhotometryWindow* CFotometDlg::Create(COrvantaDoc& doc, int id)
{
    return new CFotometDlgLink(new CFotometDlg(doc, id), id);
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
    for (int i = 1; i < CTalmTabCtrl::kPages; ++i)
        if (auto* page = dynamic_cast<CPhotometryPage*>(m_wndTab->Page(i)))
            page->RefreshPage();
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
    if (wxWindow* view = wxTheApp->GetTopWindow()) {
        wxCommandEvent* request = new wxCommandEvent(ORV_EVT_CLOSE_PHOTOMETRY, res::WM_CLOSE_PHOTOMETRY);
        request->SetInt(m_nFotometId);
        wxQueueEvent(view, request);
    }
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
    if (m_wndTab->GetSelection() != 0)
        return;
    switch (event.GetId()) {
    case res::WxId(res::ID_EDIT_COPY): m_pGrid->OnEditCopy(); break;
    case res::WxId(res::ID_EDIT_CUT): m_pGrid->OnEditCut(); break;
    case res::WxId(res::ID_EDIT_PASTE): m_pGrid->OnEditPaste(); break;
    }
}

void CFotometDlg::OnUpdateEditCommand(wxUpdateUIEvent& event)
{
    const bool table = m_wndTab->GetSelection() == 0;
    event.Enable(table && (event.GetId() == res::WxId(res::ID_EDIT_PASTE) ? m_pGrid->CanPaste()
                                                               : m_pGrid->HasSelection()));
}

void CFotometDlg::OnUndoRedo(wxCommandEvent& event)
{
    // Undo may take this very window away: run it once this handler is done.
    COrvantaDoc* doc = &m_doc;
    const bool undo = event.GetId() == res::WxId(res::ID_EDIT_UNDO);
    wxTheApp->CallAfter([doc, undo] {
        if (undo)
            doc->OnEditUndo();
        else
            doc->OnEditRedo();
    });
}

void CFotometDlg::OnUpdateUndoRedo(wxUpdateUIEvent& event)
{
    event.Enable(!m_doc.IsBusy() &&
                 (event.GetId() == res::WxId(res::ID_EDIT_UNDO) ? m_doc.CanUndo() : m_doc.CanRedo()));
}
