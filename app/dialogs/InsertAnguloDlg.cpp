/*
 * Asks for one angle and whether its values are interpolated. The caption depends on
 * m_bGammaAngle. DoDataExchange moves the angle through ExchangeNumber with the caller's m_check,
 * and moves the check box by hand.
 */
#include "app/dialogs/InsertAnguloDlg.h"

#include <wx/checkbox.h>

#include "app/dialogs/NumberField.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/ResourceTools.h"

CInsertAnguloDlg::CInsertAnguloDlg(bool gammaAngle, wxWindow* parent)
    : COstelDlg(res::IDD_INSERT_ANGULO, parent), m_bGammaAngle(gammaAngle)
{
    SetTitle(ResString(m_bGammaAngle ? res::IDS_INSERT_GAMMA_TITLE : res::IDS_INSERT_CPLANE_TITLE));
}

bool CInsertAnguloDlg::OnInitDialog()
{
    // Set again here because m_bGammaAngle is public and may change between construction and
    // showing.
    SetTitle(ResString(m_bGammaAngle ? res::IDS_INSERT_GAMMA_TITLE : res::IDS_INSERT_CPLANE_TITLE));
    return COstelDlg::OnInitDialog();
}

bool CInsertAnguloDlg::DoDataExchange(bool save)
{
    // A refused angle ends the exchange before the check box is read, so m_bInterpolate keeps its
    // earlier value.
    if (!COstelDlg::DoDataExchange(save) || !ExchangeNumber(*this, res::IDC_ANGLE, m_dAngle, save, m_check))
        return false;
    // Without the check box, m_bInterpolate is left as it is in both directions.
    if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_INTERPOLATE))) {
        if (save)
            m_bInterpolate = box->GetValue();
        else
            box->SetValue(m_bInterpolate);
    }
    return true;
}

void CInsertAnguloDlg::ShowHelp()
{
    ShowHelpContext(res::HELP_INSERT_ANGULO);
}
