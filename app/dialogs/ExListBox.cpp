/*
 * Gives list boxes a tooltip that holds the text of the entry under the mouse, so a cut entry can
 * be read whole. The XRC handler is inserted at the front of the loader's handler list, so it is
 * asked before the stock list box handler. It hands that handler a CExListBox to fill in place of
 * a new wxListBox.
 */
#include "app/dialogs/ExListBox.h"

#include <wx/xrc/xh_listb.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(CExListBox, wxListBox);

namespace {
class CExListBoxXmlHandler : public wxListBoxXmlHandler
{
public:
    wxObject* DoCreateResource() override
    {
        // The handler also reads the entries inside a list box's node.
        if (!m_instance && m_class == "wxListBox")
            m_instance = new CExListBox;
        return wxListBoxXmlHandler::DoCreateResource();
    }
};
} // namespace

CExListBox::CExListBox()
{
    Bind(wxEVT_MOTION, &CExListBox::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &CExListBox::OnLeave, this);
}

void CExListBox::RegisterXrcHandler()
{
    static bool done = false;
    // A second InsertHandler would put another copy of the handler in the list.
    if (done)
        return;
    done = true;
    wxXmlResource::Get()->InsertHandler(new CExListBoxXmlHandler);
}

void CExListBox::OnMotion(wxMouseEvent& event)
{
    // HitTest gives wxNOT_FOUND away from any entry, for example below the last one, and that
    // removes the tip.
    const int entry = HitTest(event.GetPosition());
    const wxString tip = entry == wxNOT_FOUND ? wxString() : GetString(static_cast<unsigned>(entry));
    // Moving within one entry leaves its tip alone.
    if (tip.empty())
        UnsetToolTip();
    else if (tip != GetToolTipText())
        SetToolTip(tip);
    event.Skip();
}

void CExListBox::OnLeave(wxMouseEvent& event)
{
    // Without this the last entry's tip would stay attached to the box after the mouse has gone.
    UnsetToolTip();
    event.Skip();
}
