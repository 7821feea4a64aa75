#include "app/dialogs/CambioDlg.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include "platform/gui/Help.h"
#include "res/ResourceTransforms.h"
#include "workspace/Transforms.h"

CCambioDlg::CCambioDlg(wxWindow* parent) : COstelDlg(res::IDD_CONVERSION, parent)
{
    for (int i = 0; i < 7; ++i) {
        m_rbTarget[i] = dynamic_cast<wxRadioButton*>(FindWindow(res::IDC_TARGET_FIRST + i));
        if (m_rbTarget[i])
            m_rbTarget[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnTargetChanged(); });
    }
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
    if (save) {
        for (int i = 0; i < 7; ++i)
            if (m_rbTarget[i] && m_rbTarget[i]->GetValue())
                m_nTarget = i;
        if (m_chkReorient)
            m_bReorient = m_chkReorient->GetValue();
    } else {
        if (m_nTarget >= 0 && m_nTarget < 7 && m_rbTarget[m_nTarget])
            m_rbTarget[m_nTarget]->SetValue(true);
        if (m_chkReorient)
            m_chkReorient->SetValue(m_bReorient);
    }
    return true;
}

void CCambioDlg::OnTargetChanged()
{
    if (!UpdateData(true) || !m_chkReorient)
        return;
    const bool ies = ConversionMayReorient(m_nTarget);
    m_chkReorient->Enable(ies);
    if (!ies)
        m_chkReorient->SetValue(false);
}

void CCambioDlg::ShowHelp()
{
    ShowHelpContext(res::HELP_CONVERSION);
}
