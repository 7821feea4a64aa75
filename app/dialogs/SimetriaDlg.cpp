/*
 * Exchanges the symmetry chosen among five contiguous radio buttons, and the averaging check box.
 * The check box is enabled only when the symmetry is not 0. OnInitDialog sets this state from
 * m_nSymmetry, and OnSymmetryChanged updates it from the buttons as the user clicks them.
 */
#include "app/dialogs/SimetriaDlg.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include "platform/gui/Help.h"
#include "res/ResourceTools.h"

CSimetriaDlg::CSimetriaDlg(wxWindow* parent) : COstelDlg(res::IDD_SIMETRIA, parent)
{
    // Relies on the button ids running without gaps from IDC_SYMMETRY_0 to IDC_SYMMETRY_4; a
    // button that is not found gets no handler.
    for (int id = res::IDC_SYMMETRY_0; id <= res::IDC_SYMMETRY_4; ++id)
        if (wxWindow* radio = FindWindow(id))
            radio->Bind(wxEVT_RADIOBUTTON, &CSimetriaDlg::OnSymmetryChanged, this);
}

int CSimetriaDlg::ChosenSymmetry() const
{
    // The symmetry is the checked button's offset from IDC_SYMMETRY_0, so the third button gives
    // 2.
    for (int id = res::IDC_SYMMETRY_0; id <= res::IDC_SYMMETRY_4; ++id)
        if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(id)); radio && radio->GetValue())
            return id - res::IDC_SYMMETRY_0;
    return 0;
}

bool CSimetriaDlg::OnInitDialog()
{
    const bool ok = COstelDlg::OnInitDialog();
    // Enabled from the member rather than from the buttons, which may not reflect m_nSymmetry at
    // this point.
    if (wxWindow* average = FindWindow(res::IDC_AVERAGE))
        average->Enable(m_nSymmetry != 0);
    return ok;
}

bool CSimetriaDlg::DoDataExchange(bool save)
{
    if (!COstelDlg::DoDataExchange(save))
        return false;
    auto* average = dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_AVERAGE));
    if (save) {
        m_nSymmetry = ChosenSymmetry();
        // A disabled check box still has a value, and that value is read.
        m_bAverage = average && average->GetValue();
    } else {
        // Checks the button at offset m_nSymmetry.
        if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(res::IDC_SYMMETRY_0 + m_nSymmetry)))
            radio->SetValue(true);
        if (average)
            average->SetValue(m_bAverage);
    }
    return true;
}

void CSimetriaDlg::OnSymmetryChanged(wxCommandEvent& event)
{
    // Isym 0 keeps every direction: there is nothing to average.
    if (wxWindow* average = FindWindow(res::IDC_AVERAGE))
        average->Enable(ChosenSymmetry() != 0);
    // Skip passes the event on to other handlers as well.
    event.Skip();
}

void CSimetriaDlg::ShowHelp()
{
    ShowHelpContext(res::HELP_SIMETRIA);
}
