/*
 * Moves a double between a text edit and a member. On load the edit shows NumberFieldText. On save
 * the text must parse and pass the optional check before the member changes; otherwise the reason
 * is shown and the edit is selected.
 */
#include "app/dialogs/NumberField.h"

#include <wx/textctrl.h>

#include "platform/Numbers.h"
#include "platform/gui/Prompts.h"
#include "platform/gui/WxText.h"
#include "res/ResourceHeaders.h"
#include "workspace/FieldExchange.h"

std::string NumberFieldText(double value)
{
    // Fifteen significant digits keep binary noise out of the field: 0.1 shows as "0.1", not
    // "0.10000000000000001".
    return FormatC("%.15g", value);
}

bool ExchangeNumber(wxWindow& dlg, int id, double& value, bool save, const NumberCheck& check)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(id));
    if (!edit)
        return true;
    if (!save) {
        // ChangeValue sets the text without sending a text-change event.
        edit->ChangeValue(ToWx(NumberFieldText(value)));
        return true;
    }
    auto refuse = [&](const wxString& why) {
        ShowMessageBox(why, wxOK | wxICON_EXCLAMATION, &dlg);
        edit->SetFocus();
        edit->SelectAll();
        return false;
    };
    double v = 0.0;
    if (!ScanDoubleField(FromWx(edit->GetValue()), v))
        return refuse(ResString(res::headers::IDP_PARSE_REAL));
    if (check)
        if (const std::string why = check(v); !why.empty())
            return refuse(ToWx(why));
    // The member is written only after both the parse and the check have passed.
    value = v;
    return true;
}
