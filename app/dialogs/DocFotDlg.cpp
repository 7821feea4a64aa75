/*
 * Chooses one of three characteristic sheets with three radio buttons. The constructor finds the
 * radios once. The data exchange maps index 0, 1 or 2 in m_nSheet onto them in both directions.
 */
#include "app/dialogs/DocFotDlg.h"

#include <wx/radiobut.h>

#include "platform/gui/Help.h"
#include "res/ResourceSheets.h"

CDocFotDlg::CDocFotDlg(wxWindow* parent) : COstelDlg(res::IDD_SHEET_CHOICE, parent)
{
    const int ids[3] = {res::IDC_SHEET_INTERIOR, res::IDC_SHEET_FLOODLIGHT, res::IDC_SHEET_ROAD};
    for (int i = 0; i < 3; ++i)
        m_radio[i] = dynamic_cast<wxRadioButton*>(FindWindow(ids[i]));
}

void CDocFotDlg::ShowHelp()
{
    ShowHelpContext(res::HELP_SHEET_CHOICE);
}

bool CDocFotDlg::DoDataExchange(bool save)
{
    if (!COstelDlg::DoDataExchange(save))
        return false;
    if (save) {
        // If no radio is found or none is set, m_nSheet keeps its value; with several set, the
        // last one wins.
        for (int i = 0; i < 3; ++i)
            if (m_radio[i] && m_radio[i]->GetValue())
                m_nSheet = i;
    } else {
        // An index outside 0 to 2 selects the road sheet (2).
        const int chosen = m_nSheet >= 0 && m_nSheet < 3 ? m_nSheet : 2;
        if (m_radio[chosen])
            m_radio[chosen]->SetValue(true);
    }
    return true;
}
