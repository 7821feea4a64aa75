#pragma once
// A combo box whose text, when it does not fit the box, shows whole as a
// tooltip. (The dropped list needs none: it is as wide as its widest
// entry.) The resource loader creates every combo box of a pack's layouts
// as one.

#include <wx/combobox.h>

class CExComboBox : public wxComboBox
{
public:
    CExComboBox();

    // The text of the box when it is wider than the place the box has for
    // it; empty when it fits.
    wxString TipText() const;
    // Shows TipText as the tooltip, or none.
    void UpdateTip();

    // Makes the resource loader create combo boxes as CExComboBox.
    static void RegisterXrcHandler();

private:
    void OnChange(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEnter(wxMouseEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CExComboBox);
};
