/*
 * Compares up to CGLView::kSolids checked photometries in one embedded CGLView. OnInitDialog
 * creates the view and wires the document and tree into it. It then fills one name label and one
 * show box per slot from CheckedPhotometries and copies the show flags into the view. Each radio,
 * box and button handler reads the controls back through UpdateData where it needs the members,
 * then drives the view directly. The view's state is the one that counts; the members only mirror
 * the controls.
 */
#include "app/dialogs/Compara3DDlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "widgets/RadioGroup.h"
#include "model/Fotometria.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/Resource3D.h"
#include "views/GLView.h"

namespace {

// The names in the solids' colours, darkened to be read on the dialog.
const wxColour kNameColours[CGLView::kSolids] = {wxColour(128, 0, 0), wxColour(0, 128, 0),
                                                 wxColour(0, 0, 128)};

} // namespace

// The ranges bound here rely on each group's ids being consecutive: render, frame, preset, then
// one show box per solid.
CCompara3DDlg::CCompara3DDlg(CWorkspaceTree* tree, wxWindow* parent)
    : COstelDlg(res::IDD_COMPARE_3D, parent), m_pTree(tree)
{
    for (int id = res::IDC_3D_LINES; id <= res::IDC_3D_FILLED; ++id)
        Bind(wxEVT_RADIOBUTTON, &CCompara3DDlg::OnRender, this, id);
    for (int id = res::IDC_3D_FRAME_VH; id <= res::IDC_3D_FRAME_CGAMMA; ++id)
        Bind(wxEVT_RADIOBUTTON, &CCompara3DDlg::OnFrame, this, id);
    for (int id = res::IDC_3D_FREE; id <= res::IDC_3D_SIDE; ++id)
        Bind(wxEVT_RADIOBUTTON, &CCompara3DDlg::OnPreset, this, id);
    for (int k = 0; k < CGLView::kSolids; ++k)
        Bind(wxEVT_CHECKBOX, &CCompara3DDlg::OnShow, this, res::IDC_3D_SHOW1 + k);
    for (int id : {res::IDC_3D_ZOOM_IN, res::IDC_3D_ZOOM_OUT, res::IDC_3D_RESET})
        Bind(wxEVT_BUTTON, &CCompara3DDlg::OnButton, this, id);
}

bool CCompara3DDlg::OnInitDialog()
{
    COstelDlg::OnInitDialog();

    m_pView = new CGLView(this, res::IDC_3D_VIEW, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    wxWindow* place = FindWindow(res::IDC_3D_VIEW_PLACE);
    // The size is read before the attach step, which may replace the placeholder. Without a
    // placeholder the view gets 560 x 440.
    const wxSize size = place ? place->GetSize() : wxSize(560, 440);
    // When the layout has no placeholder to swap for the view, the view goes first in the dialog's
    // sizer. A sizer is created if the dialog has none.
    if (!wxXmlResource::Get()->AttachUnknownControl(ResName(res::IDC_3D_VIEW_PLACE), m_pView, this)) {
        wxSizer* sizer = GetSizer();
        if (!sizer) {
            sizer = new wxBoxSizer(wxVERTICAL);
            SetSizer(sizer);
        }
        sizer->Insert(0, m_pView, 1, wxEXPAND | wxALL, 10);
    }
    m_pView->SetMinSize(size);
    // The document, tree and compare flag are set before OnInitialUpdate so the view builds its
    // solids from them.
    m_pView->m_pDoc = GetDocument();
    m_pView->m_pTree = m_pTree;
    m_pView->m_bCompare = true;
    m_pView->OnInitialUpdate();

    // Slot k: the k-th checked photometry's name in its colour and its box
    // ticked; slots without a photometry are hidden.
    std::vector<CFotometria*> shown;
    if (GetDocument() && m_pTree)
        shown = CheckedPhotometries(*GetDocument(), *m_pTree, CGLView::kSolids);
    bool* flags[CGLView::kSolids] = {&m_bShow1, &m_bShow2, &m_bShow3};
    for (int k = 0; k < CGLView::kSolids; ++k) {
        const bool used = k < static_cast<int>(shown.size());
        auto* name = dynamic_cast<wxStaticText*>(FindWindow(res::IDC_3D_NAME1 + k));
        auto* box = dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_3D_SHOW1 + k));
        if (name) {
            name->SetLabel(used ? ToWx(shown[static_cast<size_t>(k)]->m_strFileName) : wxString());
            name->SetForegroundColour(kNameColours[k]);
            name->Show(used);
        }
        if (box) {
            box->SetValue(used);
            box->Show(used);
        }
        *flags[k] = used;
    }
    // Saves the controls into the members, including the radios' initial states, so m_nRender,
    // m_nFrame and m_nPreset match what is shown.
    DoDataExchange(true);
    for (int k = 0; k < CGLView::kSolids; ++k)
        m_pView->m_bShow[k] = *flags[k];
    m_pView->Redraw();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    CentreOnParent();
    return true;
}

bool CCompara3DDlg::DoDataExchange(bool save)
{
    if (!COstelDlg::DoDataExchange(save))
        return false;
    // Two render radios starting at IDC_3D_LINES, two frame radios and four view presets; the ids
    // of each group are taken as consecutive.
    ExchangeRadios(*this, res::IDC_3D_LINES, 2, m_nRender, save);
    ExchangeRadios(*this, res::IDC_3D_FRAME_VH, 2, m_nFrame, save);
    ExchangeRadios(*this, res::IDC_3D_FREE, 4, m_nPreset, save);
    bool* flags[CGLView::kSolids] = {&m_bShow1, &m_bShow2, &m_bShow3};
    if (save) {
        for (int k = 0; k < CGLView::kSolids; ++k)
            if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_3D_SHOW1 + k)))
                *flags[k] = box->GetValue();
    } else {
        for (int k = 0; k < CGLView::kSolids; ++k)
            if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_3D_SHOW1 + k)))
                box->SetValue(*flags[k]);
    }
    return true;
}

void CCompara3DDlg::ShowHelp()
{
    ShowHelpContext(res::HELP_COMPARE_3D);
}

void CCompara3DDlg::OnRender(wxCommandEvent&)
{
    if (!UpdateData(true) || !m_pView)
        return;
    // Render choice 0 (lines) becomes solid mode 1, and choice 1 (filled) becomes mode 0.
    m_pView->SetSolidMode(m_nRender == 0 ? 1 : 0);
}

void CCompara3DDlg::OnFrame(wxCommandEvent&)
{
    if (!UpdateData(true) || !m_pView)
        return;
    wxBusyCursor wait;
    m_pView->m_bCGammaFrame = m_nFrame != 0;
    // Rebuilding the display lists for the other frame can take time, hence the busy cursor for
    // the length of this call.
    m_pView->BuildSolidLists();
}

// Acts on the clicked radio's id alone; m_nPreset is refreshed only by the next data exchange.
void CCompara3DDlg::OnPreset(wxCommandEvent& event)
{
    if (!m_pView)
        return;
    switch (event.GetId()) {
    case res::IDC_3D_FREE: m_pView->SetFreeView(); break;
    case res::IDC_3D_TOP: m_pView->SetTopView(); break;
    case res::IDC_3D_FRONT: m_pView->SetFrontView(); break;
    case res::IDC_3D_SIDE: m_pView->SetSideView(); break;
    }
}

void CCompara3DDlg::OnShow(wxCommandEvent&)
{
    if (!UpdateData(true) || !m_pView)
        return;
    // The three members map one-to-one onto the view's show slots 0 to 2.
    m_pView->m_bShow[0] = m_bShow1;
    m_pView->m_bShow[1] = m_bShow2;
    m_pView->m_bShow[2] = m_bShow3;
    m_pView->Redraw();
}

void CCompara3DDlg::OnButton(wxCommandEvent& event)
{
    if (!m_pView)
        return;
    switch (event.GetId()) {
    case res::IDC_3D_ZOOM_IN: m_pView->ZoomIn(); break;
    case res::IDC_3D_ZOOM_OUT: m_pView->ZoomOut(); break;
    // Reset also puts the preset back to free (0) and pushes it to the radios, so the free radio
    // is shown checked again.
    case res::IDC_3D_RESET:
        m_pView->ResetView();
        m_nPreset = 0;
        UpdateData(false);
        break;
    }
}
