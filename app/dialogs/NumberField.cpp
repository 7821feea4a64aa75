#include "app/dialogs/NumberField.h"

#include <wx/textctrl.h>

#include "platform/Numbers.h"
#include "platform/gui/Prompts.h"
#include "platform/gui/WxText.h"
#include "res/ResourceTools.h"
#include "workspace/IntensityTable.h"

std::string NumberFieldText(double value)
{
    return FormatC("%.15g", value);
}

bool ExchangeNumber(wxWindow& dlg, int id, double& value, bool save)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(id));
    if (!edit)
        return true;
    if (!save) {
        edit->ChangeValue(ToWx(NumberFieldText(value)));
        return true;
    }
    double v = 0.0;
    if (!CIntensityTable::ParseValue(FromWx(edit->GetValue()), v)) {
        ShowMessageBox(ResString(res::IDS_TOOLS_ENTER_NUMBER), wxOK | wxICON_EXCLAMATION, &dlg);
        edit->SetFocus();
        edit->SelectAll();
        return false;
    }
    value = v;
    return true;
}
