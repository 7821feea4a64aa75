#pragma once
// A double in an edit of a tool dialog, as the dialogs exchange it: shown
// with up to 15 significant digits, taken back only when the text is a
// number (blanks around it allowed); otherwise the dialog says so, puts
// the focus on the edit and keeps its value.

#include <string>

class wxWindow;

// The text a value is shown with.
std::string NumberFieldText(double value);
// Moves `value` between edit `id` of `dlg` and the member; false when the
// text holds no number (the message has been shown). An absent edit is no
// failure.
bool ExchangeNumber(wxWindow& dlg, int id, double& value, bool save);
