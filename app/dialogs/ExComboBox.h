#pragma once
// A combo box that shows whole the texts it has to cut: its own text, when
// it does not fit the box, as the box's tooltip; and an entry of its dropped
// list that does not fit the list, as a tip beside the mouse for at most
// nine seconds. The dropped list is the program's own, as wide as the box
// (the toolkit's native list would grow to its widest entry and leave
// nothing to show). Packs lay it out as a wxOwnerDrawnComboBox of subclass
// CExComboBox.

#include <wx/odcombo.h>

class CExComboBox : public wxOwnerDrawnComboBox
{
public:
    CExComboBox();

    // The text of the box when it is wider than the place the box has for
    // it; empty when it fits.
    wxString TipText() const;
    // Shows TipText as the tooltip, or none.
    void UpdateTip();

    // The tip of the dropped lists, one for all boxes.
    struct ListTipState
    {
        bool shown = false;
        wxString text;
        wxRect rect;          // on the screen
        bool timing = false;  // the timer that hides it runs
    };
    static ListTipState ListTip();
    // Where the tip of an entry goes: `mouse` (screen) moved 10 pixels
    // right and down, the text's size grown by 2 pixels on every side.
    static wxRect ListTipRect(const wxPoint& mouse, const wxSize& text);
    static constexpr int kListTipMs = 9000;   // how long a tip stays at most

protected:
    void DoSetPopupControl(wxComboPopup* popup) override;

private:
    void OnChange(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEnter(wxMouseEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CExComboBox);
};
