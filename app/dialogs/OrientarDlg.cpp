/*
 * Exchanges the three rotation angles, in degrees, with their edits. The edits are found once in
 * the constructor, in the order of kAngleEdits. On load each member is shown with %g. On save each
 * edit goes through ExchangeNumber, and the first refusal ends the exchange.
 */
#include "app/dialogs/OrientarDlg.h"

#include <wx/textctrl.h>

#include "app/dialogs/NumberField.h"
#include "platform/Numbers.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/ResourceTransforms.h"

namespace {
// The order Z, Y, X must match the `values` array in DoDataExchange: index i ties each edit to its
// member.
constexpr int kAngleEdits[3] = {res::IDC_ROT_Z, res::IDC_ROT_Y, res::IDC_ROT_X};
} // namespace

COrientarDlg::COrientarDlg(wxWindow* parent) : COstelDlg(res::IDD_ORIENTATION, parent)
{
    for (int i = 0; i < 3; ++i)
        m_edits[i] = dynamic_cast<wxTextCtrl*>(FindWindow(kAngleEdits[i]));
}

bool COrientarDlg::DoDataExchange(bool save)
{
    if (!COstelDlg::DoDataExchange(save))
        return false;
    double* values[3] = {&m_dRotZ, &m_dRotY, &m_dRotX};
    for (int i = 0; i < 3; ++i) {
        wxTextCtrl* edit = m_edits[i];
        if (!edit)
            continue;
        if (!save) {
            // %g shows at most six significant digits, so 12.3456789 appears as "12.3457".
            edit->ChangeValue(ToWx(FormatC("%g", *values[i])));
            continue;
        }
        // A refusal returns at once, so angles earlier in the order have already been taken and
        // later ones have not.
        if (!ExchangeNumber(*this, kAngleEdits[i], *values[i], true))
            return false;
    }
    return true;
}

void COrientarDlg::ShowHelp()
{
    ShowHelpContext(res::HELP_ORIENTATION);
}
