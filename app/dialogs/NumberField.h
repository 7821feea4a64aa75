#pragma once
// A double in an edit of a tool dialog, as the dialogs exchange it: shown
// with up to 15 significant digits, taken back only when the text is a
// number (blanks around it allowed); otherwise the dialog says so, puts
// the focus on the edit and keeps its value.

#include <functional>
#include <string>

class wxWindow;

// What a dialog asks of a value before it closes: empty when it is taken,
// else the message that says why not.
using NumberCheck = std::function<std::string(double)>;

// The text a value is shown with.
std::string NumberFieldText(double value);
// Moves `value` between edit `id` of `dlg` and the member; false when the
// text holds no number, or `check` refuses it (the message has been shown,
// the edit has the focus and the member keeps its value). Numbers are read
// as every number entry reads them (ScanDoubleField). An absent edit is no
// failure.
bool ExchangeNumber(wxWindow& dlg, int id, double& value, bool save,
                    const NumberCheck& check = nullptr);
