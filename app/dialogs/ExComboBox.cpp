#include "app/dialogs/ExComboBox.h"

#include <wx/xrc/xh_combo.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(CExComboBox, wxComboBox);

namespace {
class CExComboBoxXmlHandler : public wxComboBoxXmlHandler
{
public:
    wxObject* DoCreateResource() override
    {
        if (!m_instance && m_class == "wxComboBox")
            m_instance = new CExComboBox;
        return wxComboBoxXmlHandler::DoCreateResource();
    }
};
} // namespace

CExComboBox::CExComboBox()
{
    Bind(wxEVT_TEXT, &CExComboBox::OnChange, this);
    Bind(wxEVT_COMBOBOX, &CExComboBox::OnChange, this);
    Bind(wxEVT_SIZE, &CExComboBox::OnSize, this);
    Bind(wxEVT_ENTER_WINDOW, &CExComboBox::OnEnter, this);
}

void CExComboBox::RegisterXrcHandler()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    wxXmlResource::Get()->InsertHandler(new CExComboBoxXmlHandler);
}

wxString CExComboBox::TipText() const
{
    const wxString text = GetValue();
    if (text.empty())
        return wxString();
    // What the box takes beyond its text: frame, margins and the button.
    const int frame = GetSizeFromTextSize(0).x;
    const int room = GetSize().x - frame;
    return GetTextExtent(text).x > room ? text : wxString();
}

void CExComboBox::UpdateTip()
{
    const wxString tip = TipText();
    if (tip.empty())
        UnsetToolTip();
    else if (GetToolTipText() != tip)
        SetToolTip(tip);
}

void CExComboBox::OnChange(wxCommandEvent& event)
{
    UpdateTip();
    event.Skip();
}

void CExComboBox::OnSize(wxSizeEvent& event)
{
    UpdateTip();
    event.Skip();
}

void CExComboBox::OnEnter(wxMouseEvent& event)
{
    // A value set without an event (ChangeValue, SetSelection) is caught here.
    UpdateTip();
    event.Skip();
}
