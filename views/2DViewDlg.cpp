// The 2D diagrams page of a photometry window.
#include "views/2DViewDlg.h"

#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "widgets/IconBtn.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/ResourceDiagrams.h"
#include "views/DcCanvas.h"
#include "views/DiagramArea.h"
#include "views/FotometDlg.h"

namespace {

// Indexed by curve, like m_chkShow and m_btnColour, so the two tables must keep the same curve
// order.
constexpr int kShowIds[] = {res::IDC_2D_SHOW1, res::IDC_2D_SHOW2, res::IDC_2D_SHOW3, res::IDC_2D_SHOW4};
constexpr int kColourIds[] = {res::IDC_2D_COLOUR1, res::IDC_2D_COLOUR2, res::IDC_2D_COLOUR3,
                              res::IDC_2D_COLOUR4};
// Only curves 2 to 4 have these edits: index i is curve i + 2, as in m_editAngle and
// m_editOpposite. Curve 1's angle edit is looked up by itself.
constexpr int kAngleIds[] = {res::IDC_2D_ANGLE2, res::IDC_2D_ANGLE3, res::IDC_2D_ANGLE4};
constexpr int kOppositeIds[] = {res::IDC_2D_OPPOSITE2, res::IDC_2D_OPPOSITE3, res::IDC_2D_OPPOSITE4};

template <class T>
T* Find(wxWindow* page, int id)
{
    // Null when the layout lacks the id or the control has another type; every use below checks
    // the pointer first.
    return dynamic_cast<T*>(page->FindWindow(id));
}

// The integer an angle edit holds; false for anything else (an empty edit,
// a sign alone, a fraction).
bool ReadInt(const wxTextCtrl* edit, int& value)
{
    long v = 0;
    wxString text = edit->GetValue();
    text.Trim(true).Trim(false);
    // Trimming both ends lets " 45 " read as 45. ToLong fails on "-" or "4.5", and the bound keeps
    // the cast to int in range. So "-30" gives -30 and true, while "99999999" gives false.
    if (!text.ToLong(&v) || v < -1000000 || v > 1000000)
        return false;
    value = static_cast<int>(v);
    return true;
}

void SetInt(wxTextCtrl* edit, int value)
{
    const wxString text = wxString::Format("%d", value);
    // Unchanged text is left alone. ChangeValue, unlike SetValue, raises no text event. The caret
    // goes back to the end only when it was there, so a user typing at the end keeps typing after
    // the value is rewritten.
    if (edit->GetValue() != text) {
        const bool end = edit->GetInsertionPoint() == edit->GetLastPosition();
        edit->ChangeValue(text);
        if (end)
            edit->SetInsertionPointEnd();
    }
}

} // namespace

C2DViewDlg::C2DViewDlg(CFotometDlg& owner, wxWindow* parent) : m_owner(owner)
{
    // If the layout cannot be loaded, an empty panel is made; every lookup below then returns null
    // and the page runs without those controls.
    if (!wxXmlResource::Get()->LoadPanel(this, parent, ResName(res::IDD_2DVIEW)))
        Create(parent, wxID_ANY);

    // The area's paint handler calls Draw with its own canvas and rectangle.
    m_wndArea = PlaceDiagramArea(this, res::IDC_2D_AREA,
                                 [this](CCanvas& dc, const DrawRect& area) { Draw(dc, area); });

    for (int i = 0; i < C2DViewOptions::kCurves; ++i) {
        m_chkShow[i] = Find<wxCheckBox>(this, kShowIds[i]);
        m_btnColour[i] = Find<wxColourPickerCtrl>(this, kColourIds[i]);
        if (m_chkShow[i])
            m_chkShow[i]->Bind(wxEVT_CHECKBOX, &C2DViewDlg::OnOptionChanged, this);
        if (m_btnColour[i]) {
            m_btnColour[i]->SetColour(ToColour(m_options.colours[i]));
            m_btnColour[i]->Bind(wxEVT_COLOURPICKER_CHANGED,
                                 [this](wxColourPickerEvent&) { OptionsChanged(); });
        }
    }
    // The first angle edit and the opposite edits get no handler and are never read back; they
    // only show what the options hold.
    m_editFirst = Find<wxTextCtrl>(this, res::IDC_2D_ANGLE1);
    for (int i = 0; i < C2DViewOptions::kCurves - 1; ++i) {
        m_editAngle[i] = Find<wxTextCtrl>(this, kAngleIds[i]);
        m_editOpposite[i] = Find<wxTextCtrl>(this, kOppositeIds[i]);
        if (m_editAngle[i])
            m_editAngle[i]->Bind(wxEVT_TEXT, &C2DViewDlg::OnAngleChanged, this);
    }
    m_radioMode[0] = Find<wxRadioButton>(this, res::IDC_2D_MODE_PLANES);
    m_radioMode[1] = Find<wxRadioButton>(this, res::IDC_2D_MODE_CONES);
    for (wxRadioButton* r : m_radioMode)
        if (r)
            r->Bind(wxEVT_RADIOBUTTON, &C2DViewDlg::OnModeChanged, this);
    if (auto* copy = Find<wxButton>(this, res::IDC_COPY_DIAGRAM)) {
        if (auto* icon = dynamic_cast<CIconBtn*>(copy))
            icon->SetIcon(res::IDI_COPY, 16, 16);
        copy->SetToolTip(ResString(res::IDS_COPY_TOOLTIP));
        copy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopy(); });
    }
    // F1 on the page: the photometry window's help, as for the window.
    Bind(wxEVT_HELP, [](wxHelpEvent&) { ShowHelpContext(res::HELP_2D); });
    // Whatever changed the photometry without telling the window: look
    // again whenever the page comes up.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown())
            RefreshPage();
        event.Skip();
    });

    // Attach comes first so TakeMaximum finds the window's photometry; the controls are filled
    // last, from the options the maximum has set.
    Attach();
    m_options.TakeMaximum(m_graph);
    TransferToControls();
}

bool C2DViewDlg::Attach()
{
    const CFotometria* f = m_owner.Photometry();
    m_graph.SetFotometria(f);
    return f != nullptr;
}

void C2DViewDlg::TransferToControls()
{
    // Handlers reached while the controls are being set see m_bUpdating and return, so
    // half-written values are not read back.
    m_bUpdating = true;
    for (int i = 0; i < C2DViewOptions::kCurves; ++i) {
        if (m_chkShow[i])
            m_chkShow[i]->SetValue(m_options.show[i]);
        if (m_btnColour[i])
            m_btnColour[i]->SetColour(ToColour(m_options.colours[i]));
    }
    if (m_editFirst)
        SetInt(m_editFirst, m_options.firstAngle);
    for (int i = 0; i < C2DViewOptions::kCurves - 1; ++i) {
        if (m_editAngle[i])
            SetInt(m_editAngle[i], m_options.angles[i]);
        if (m_editOpposite[i])
            SetInt(m_editOpposite[i], m_options.opposite[i]);
    }
    // Any mode other than 1 shows the planes button.
    if (m_radioMode[m_options.mode == 1 ? 1 : 0])
        m_radioMode[m_options.mode == 1 ? 1 : 0]->SetValue(true);
    m_bUpdating = false;
}

bool C2DViewDlg::TransferFromControls()
{
    // Read into a copy and committed only at the end. An angle edit holding, say, "-" discards the
    // whole read, check boxes and colours included, and m_options keeps its old values.
    C2DViewOptions o = m_options;
    for (int i = 0; i < C2DViewOptions::kCurves; ++i) {
        if (m_chkShow[i])
            o.show[i] = m_chkShow[i]->GetValue();
        if (m_btnColour[i])
            o.colours[i] = FromColour(m_btnColour[i]->GetColour());
    }
    for (int i = 0; i < C2DViewOptions::kCurves - 1; ++i)
        if (m_editAngle[i] && !ReadInt(m_editAngle[i], o.angles[i]))
            return false;
    if (m_radioMode[1])
        o.mode = m_radioMode[1]->GetValue() ? 1 : 0;
    m_options = o;
    return true;
}

void C2DViewDlg::RefreshPage()
{
    // The user's current choices are taken in first, so TransferToControls below does not
    // overwrite them with older options. While an angle is half typed, the page is left as it is.
    if (!TransferFromControls())
        return;
    if (Attach())
        m_options.TakeMaximum(m_graph);
    TransferToControls();
    m_wndArea->Refresh(false);
}

void C2DViewDlg::SetOptions(const C2DViewOptions& options)
{
    m_options = options;
    Attach();
    m_options.TakeMaximum(m_graph);
    TransferToControls();
    m_wndArea->Refresh(false);
}

void C2DViewDlg::Draw(CCanvas& dc, const DrawRect& area)
{
    // The photometry may have gone (undo, close) since the page last looked.
    if (m_graph.m_pFotometria != m_owner.Photometry())
        Attach();
    Draw2DView(dc, m_graph, m_options, area);
}

bool C2DViewDlg::OnCopy()
{
    return m_wndArea->CopyToClipboard();
}

void C2DViewDlg::OnOptionChanged(wxCommandEvent&)
{
    OptionsChanged();
}

void C2DViewDlg::OptionsChanged()
{
    // Setting the controls raises events that land here; m_bUpdating turns them away before
    // anything is read.
    if (m_bUpdating || !TransferFromControls())
        return;
    m_wndArea->Refresh(false);
}

void C2DViewDlg::OnAngleChanged(wxCommandEvent&)
{
    // An angle being typed that is not yet a number changes nothing.
    if (m_bUpdating || !TransferFromControls())
        return;
    // The normalised angles are written back to the edits. SetInt leaves an unchanged edit and its
    // caret alone, so typing goes on.
    m_options.NormaliseAngles();
    TransferToControls();
    m_wndArea->Refresh(false);
}

void C2DViewDlg::OnModeChanged(wxCommandEvent&)
{
    if (m_bUpdating || !TransferFromControls())
        return;
    // A new mode resets the angles from the graph. This Refresh also erases the background, unlike
    // the page's other redraws.
    m_options.ResetAngles(m_graph);
    TransferToControls();
    m_wndArea->Refresh();
}

wxWindow* Create2DPage(CFotometDlg& owner, wxWindow* parent)
{
    return new C2DViewDlg(owner, parent);
}
