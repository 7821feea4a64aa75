#include "app/dialogs/OrientarDlg.h"

#include <algorithm>

#include <wx/textctrl.h>

#include "platform/Numbers.h"
#include "platform/gui/Help.h"
#include "platform/gui/Prompts.h"
#include "platform/gui/WxText.h"
#include "res/ResourceTransforms.h"

bool ParseTypedAngle(const std::string& text, double& value)
{
    std::string t = text;
    // The Spanish decimal comma, when the text has no point of its own.
    if (t.find('.') == std::string::npos)
        std::replace(t.begin(), t.end(), ',', '.');
    const char* p = t.c_str();
    const char* end = p + t.size();
    double v = 0.0;
    if (!ParseDouble(p, end, v))
        return false;
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    if (p != end)
        return false;
    value = v;
    return true;
}

COrientarDlg::COrientarDlg(wxWindow* parent) : COstelDlg(res::IDD_ORIENTATION, parent)
{
    const int ids[3] = {res::IDC_ROT_Z, res::IDC_ROT_Y, res::IDC_ROT_X};
    for (int i = 0; i < 3; ++i)
        m_edits[i] = dynamic_cast<wxTextCtrl*>(FindWindow(ids[i]));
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
            edit->ChangeValue(ToWx(FormatC("%g", *values[i])));
            continue;
        }
        double v = 0.0;
        if (!ParseTypedAngle(FromWx(edit->GetValue()), v)) {
            ShowMessageBox(ResString(res::IDS_ENTER_ANGLE), wxOK | wxICON_EXCLAMATION, this);
            edit->SetFocus();
            edit->SelectAll();
            return false;
        }
        *values[i] = v;
    }
    return true;
}

void COrientarDlg::ShowHelp()
{
    ShowHelpContext(res::HELP_ORIENTATION);
}
