/*
 * Shows the radio group for the target conversion format and a check box for turning the copies.
 * The check box is enabled only while the chosen target satisfies ConversionMayReorient. Each
 * target radio click reads the dialog back and re-enables the box, so m_nTarget and m_bReorient
 * stay in step with what is shown.
 */
#include "app/dialogs/CambioDlg.h"

#include <wx/checkbox.h>

#include "widgets/RadioGroup.h"
#include "platform/gui/Help.h"
#include "res/ResourceTransforms.h"
#include "workspace/Transforms.h"

CCambioDlg::CCambioDlg(wxWindow* parent) : COstelDlg(res::IDD_CONVERSION, parent)
{
    // Binds every radio whose id lies between the first and last target id. An id with no window
    // is skipped.
    for (int id = res::IDC_TARGET_FIRST; id <= res::IDC_TARGET_LAST; ++id)
        if (wxWindow* radio = FindWindow(id))
            radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnTargetChanged(); });
    // Stays null if the layout has no such box or it is not a check box; every use tests it first.
    m_chkReorient = dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_REORIENT));
}

bool CCambioDlg::OnInitDialog()
{
    COstelDlg::OnInitDialog();
    // The box shows at once whether the target chosen can be turned.
    if (m_chkReorient)
        m_chkReorient->Enable(ConversionMayReorient(m_nTarget));
    return true;
}

bool CCambioDlg::DoDataExchange(bool save)
{
    if (!COstelDlg::DoDataExchange(save))
        return false;
    // The count is last - first + 1, so both ends of the id range belong to the group.
    ExchangeRadios(*this, res::IDC_TARGET_FIRST, res::IDC_TARGET_LAST - res::IDC_TARGET_FIRST + 1, m_nTarget, save);
    if (m_chkReorient) {
        if (save)
            m_bReorient = m_chkReorient->GetValue();
        else
            m_chkReorient->SetValue(m_bReorient);
    }
    return true;
}

void CCambioDlg::OnTargetChanged()
{
    // Gives up if the controls fail to validate, leaving the box as it was.
    if (!UpdateData(true) || !m_chkReorient)
        return;
    const bool ies = ConversionMayReorient(m_nTarget);
    m_chkReorient->Enable(ies);
    // Clears the tick on a target that cannot be turned, so the next save stores m_bReorient as
    // false.
    if (!ies)
        m_chkReorient->SetValue(false);
}

void CCambioDlg::ShowHelp()
{
    ShowHelpContext(res::HELP_CONVERSION);
}
