#pragma once
// A list box whose entries show their text as a tooltip, so that an entry
// wider than the list can still be read whole. The resource loader creates
// every list box of a pack's layouts as one.

#include <wx/listbox.h>

class CExListBox : public wxListBox
{
public:
    CExListBox();

    // Makes the resource loader create list boxes as CExListBox.
    static void RegisterXrcHandler();

private:
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CExListBox);
};
