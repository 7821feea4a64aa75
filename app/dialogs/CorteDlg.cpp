/*
 * Exchanges one angle edit under the constraints in m_check; the number is only exchanged if the
 * base exchange succeeds.
 */
#include "app/dialogs/CorteDlg.h"

#include "app/dialogs/NumberField.h"
#include "platform/gui/Help.h"
#include "res/ResourceTools.h"

CCorteDlg::CCorteDlg(wxWindow* parent) : COstelDlg(res::IDD_CORTE, parent)
{
}

bool CCorteDlg::DoDataExchange(bool save)
{
    return COstelDlg::DoDataExchange(save) && ExchangeNumber(*this, res::IDC_ANGLE, m_dAngle, save, m_check);
}

void CCorteDlg::ShowHelp()
{
    ShowHelpContext(res::HELP_CORTE);
}
