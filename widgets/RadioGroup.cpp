/*
 * Shows an index by turning on button first + index, and saves by taking the lowest-numbered
 * button of the group that is on.
 */
#include "widgets/RadioGroup.h"

#include <wx/radiobut.h>

void ExchangeRadios(wxWindow& host, int first, int count, int& index, bool save)
{
    if (!save) {
        if (index >= 0 && index < count)
            if (auto* b = dynamic_cast<wxRadioButton*>(host.FindWindow(first + index)))
                b->SetValue(true);
        return;
    }
    for (int i = 0; i < count; ++i)
        if (auto* b = dynamic_cast<wxRadioButton*>(host.FindWindow(first + i)); b && b->GetValue()) {
            index = i;
            return;
        }
}
