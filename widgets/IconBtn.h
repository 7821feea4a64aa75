#pragma once
// A push button that shows an image of the language pack beside its text.
// The resource loader creates every button of a pack's layouts as one, so
// that a dialog can give any of its buttons an icon.

#include <wx/button.h>

class CIconBtn : public wxButton
{
public:
    CIconBtn() = default;
    CIconBtn(wxWindow* parent, wxWindowID id, const wxString& label);

    // Shows image `id` of the language pack at cx x cy pixels (at the size
    // it has when it cannot be scaled). False when the pack has no such
    // image: the button then shows its text alone.
    bool SetIcon(int id, int cx, int cy);
    bool HasIcon() const { return m_nWidth > 0; }
    int IconWidth() const { return m_nWidth; }
    int IconHeight() const { return m_nHeight; }

    // Makes the resource loader create buttons as CIconBtn; once, before
    // any layout is loaded.
    static void RegisterXrcHandler();

private:
    int m_nWidth = 0;
    int m_nHeight = 0;

    wxDECLARE_DYNAMIC_CLASS(CIconBtn);
};
