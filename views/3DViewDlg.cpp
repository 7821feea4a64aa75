// The 3D view page of a photometry window.
#include "views/3DViewDlg.h"

#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "widgets/IconBtn.h"
#include "widgets/RadioGroup.h"
#include "platform/gui/WxText.h"
#include "res/Resource3D.h"
#include "views/FotometDlg.h"
#include "views/GLView.h"

namespace {

// Puts `view` in the place the layout keeps for it, or fills the page with
// it when the layout has none.
void PlaceView(wxWindow& host, CGLView* view)
{
    // AttachUnknownControl swaps the layout's placeholder for the view; it fails when the layout
    // has no such placeholder.
    if (wxXmlResource::Get()->AttachUnknownControl(ResName(res::IDC_3D_VIEW_PLACE), view, &host))
        return;
    wxSizer* sizer = host.GetSizer();
    if (!sizer) {
        sizer = new wxBoxSizer(wxHORIZONTAL);
        host.SetSizer(sizer);
    }
    // Otherwise the view goes first in the page's sizer, which is made if missing. Proportion 1
    // and wxEXPAND let it take the free space, inside a border of 7.
    sizer->Insert(0, view, 1, wxEXPAND | wxALL, 7);
}

} // namespace

wxWindow* Create3DPage(CFotometDlg& owner, wxWindow* parent)
{
    return new C3DViewDlg(owner, parent);
}

C3DViewDlg::C3DViewDlg(CFotometDlg& owner, wxWindow* parent) : m_owner(owner)
{
    // An empty panel when the layout cannot be loaded; PlaceView then gives the view a sizer of
    // its own.
    if (!wxXmlResource::Get()->LoadPanel(this, parent, ResName(res::IDD_3DVIEW)))
        Create(parent);

    m_pView = new CGLView(this, res::IDC_3D_VIEW, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    PlaceView(*this, m_pView);
    // The document, photometry id and compare flag are all set before OnInitialUpdate is called.
    m_pView->m_pDoc = &owner.Doc();
    m_pView->m_nFotometId = owner.GetFotometId();
    m_pView->m_bCompare = false;
    m_pView->OnInitialUpdate();

    m_btnCopy = dynamic_cast<CIconBtn*>(FindWindow(res::IDC_3D_COPY));
    if (m_btnCopy)
        m_btnCopy->SetIcon(res::IDI_3D_COPY, 16, 16);
    // Pushes the member defaults (filled, C-gamma, free) into the radio groups.
    UpdateData(false);

    // Each group is bound over a range of ids, so its ids must stay consecutive in the resource.
    for (int id = res::IDC_3D_LINES; id <= res::IDC_3D_FILLED; ++id)
        Bind(wxEVT_RADIOBUTTON, &C3DViewDlg::OnRender, this, id);
    for (int id = res::IDC_3D_FRAME_VH; id <= res::IDC_3D_FRAME_CGAMMA; ++id)
        Bind(wxEVT_RADIOBUTTON, &C3DViewDlg::OnFrame, this, id);
    for (int id = res::IDC_3D_FREE; id <= res::IDC_3D_SIDE; ++id)
        Bind(wxEVT_RADIOBUTTON, &C3DViewDlg::OnPreset, this, id);
    for (int id : {res::IDC_3D_ZOOM_IN, res::IDC_3D_ZOOM_OUT, res::IDC_3D_RESET, res::IDC_3D_COPY})
        Bind(wxEVT_BUTTON, &C3DViewDlg::OnButton, this, id);
}

void C3DViewDlg::UpdateData(bool save)
{
    ExchangeRadios(*this, res::IDC_3D_LINES, 2, m_nRender, save);
    ExchangeRadios(*this, res::IDC_3D_FRAME_VH, 2, m_nFrame, save);
    ExchangeRadios(*this, res::IDC_3D_FREE, 4, m_nPreset, save);
}

void C3DViewDlg::SetChoices(int render, int frame, const CViewCamera& camera)
{
    m_nRender = render;
    m_nFrame = frame;
    m_nPreset = camera.GetPreset();
    UpdateData(false);
    m_pView->ViewCamera() = camera;
    m_pView->m_bCGammaFrame = m_nFrame != 0;
    // Render 0 (lines) gives the view's solid mode 1, and render 1 gives 0. The lists are rebuilt
    // after the frame flag and mode are set, so they follow both.
    m_pView->SetSolidMode(m_nRender == 0 ? 1 : 0);
    m_pView->BuildSolidLists();
}

void C3DViewDlg::RefreshPage()
{
    // The id is taken again from the owner before the view updates.
    m_pView->m_nFotometId = m_owner.GetFotometId();
    m_pView->OnUpdate();
}

void C3DViewDlg::OnRender(wxCommandEvent&)
{
    UpdateData(true);
    m_pView->SetSolidMode(m_nRender == 0 ? 1 : 0);
}

void C3DViewDlg::OnFrame(wxCommandEvent&)
{
    UpdateData(true);
    // The busy cursor lasts until the function returns, over the rebuild.
    wxBusyCursor wait;
    m_pView->m_bCGammaFrame = m_nFrame != 0;
    m_pView->BuildSolidLists();
}

void C3DViewDlg::OnPreset(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case res::IDC_3D_FREE: m_pView->SetFreeView(); break;
    case res::IDC_3D_TOP: m_pView->SetTopView(); break;
    case res::IDC_3D_FRONT: m_pView->SetFrontView(); break;
    case res::IDC_3D_SIDE: m_pView->SetSideView(); break;
    }
}

void C3DViewDlg::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case res::IDC_3D_ZOOM_IN: m_pView->ZoomIn(); break;
    case res::IDC_3D_ZOOM_OUT: m_pView->ZoomOut(); break;
    case res::IDC_3D_RESET:
        m_pView->ResetView();
        // After a reset, the preset group shows Free (0) again.
        m_nPreset = 0;
        UpdateData(false);
        break;
    case res::IDC_3D_COPY: OnCopy(); break;
    }
}

bool C3DViewDlg::OnCopy()
{
    return m_pView->CopyToClipboard();
}
