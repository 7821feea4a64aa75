#include "app/dialogs/ExComboBox.h"

#include <wx/dcclient.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/timer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CExComboBox, wxOwnerDrawnComboBox);

namespace {
// Where the dropped list draws an entry's text, from the entry's left edge.
constexpr int kTextIndent = 3;

wxFont TipFont()
{
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

// The tip of an entry: the whole text on the tooltip colour in a black
// frame. It hides itself when its time is up; at most one shows, whichever
// box it belongs to.
class CListTip : public wxPopupWindow
{
public:
    explicit CListTip(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_NONE)
    {
        SetFont(TipFont());
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CListTip::OnPaint, this);
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { HideTip(); });
    }
    ~CListTip() override
    {
        if (s_shown == this)
            s_shown = nullptr;
    }

    void ShowTip(const wxString& text, const wxRect& rect)
    {
        if (s_shown && s_shown != this)
            s_shown->HideTip();
        m_text = text;
        Hide();
        SetSize(rect);
        Show();
        Refresh();
        s_shown = this;
        m_timer.StartOnce(CExComboBox::kListTipMs);
    }
    void HideTip()
    {
        m_timer.Stop();
        Hide();
        if (s_shown == this)
            s_shown = nullptr;
    }
    const wxString& Text() const { return m_text; }
    bool Timing() const { return m_timer.IsRunning(); }

    static CListTip* s_shown;

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        const wxRect area(GetClientSize());
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK)));
        dc.DrawRectangle(area);
        dc.SetFont(GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
        dc.DrawLabel(m_text, area, wxALIGN_CENTER);
    }

    wxString m_text;
    wxTimer m_timer;
};

CListTip* CListTip::s_shown = nullptr;

// The dropped list: the entry under the mouse shows its tip when its text
// does not fit; moving within the entry leaves the tip as it is.
class CTipListPopup : public wxVListBoxComboPopup
{
public:
    bool Create(wxWindow* parent) override
    {
        if (!wxVListBoxComboPopup::Create(parent))
            return false;
        Bind(wxEVT_MOTION, &CTipListPopup::OnMotion, this);
        Bind(wxEVT_LEAVE_WINDOW, &CTipListPopup::OnLeave, this);
        return true;
    }
    // As wide as the box, as a dropped list is on the desktops this
    // program's layouts were made for: a long entry is cut, and its tip
    // shows it whole.
    wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override
    {
        return wxSize(minWidth, wxVListBoxComboPopup::GetAdjustedSize(minWidth, prefHeight, maxHeight).y);
    }
    void OnDismiss() override
    {
        Forget();
        wxVListBoxComboPopup::OnDismiss();
    }

private:
    void OnMotion(wxMouseEvent& event)
    {
        event.Skip();   // the list still marks the entry under the mouse
        if (!GetClientRect().Contains(event.GetPosition())) {
            Forget();
            return;
        }
        const int item = VirtualHitTest(event.GetPosition().y);
        if (item == wxNOT_FOUND || item >= static_cast<int>(GetCount()) || item == m_nLast)
            return;
        m_nLast = item;
        ShowEntryTip(item, ClientToScreen(event.GetPosition()));
    }
    void OnLeave(wxMouseEvent& event)
    {
        event.Skip();
        Forget();
    }
    void Forget()
    {
        m_nLast = wxNOT_FOUND;
        if (m_pTip)
            m_pTip->HideTip();
    }
    void ShowEntryTip(int item, const wxPoint& mouse)
    {
        const wxString text = GetString(item);
        const wxFont font = TipFont();
        int width = 0, height = 0;
        GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
        const wxRect entry = GetItemRect(static_cast<size_t>(item));
        if (entry.x + kTextIndent + width <= entry.GetRight()) {
            if (m_pTip)
                m_pTip->HideTip();
            return;
        }
        if (!m_pTip)
            m_pTip = new CListTip(this);
        m_pTip->ShowTip(text, CExComboBox::ListTipRect(mouse, wxSize(width, height)));
    }

    int m_nLast = wxNOT_FOUND;
    CListTip* m_pTip = nullptr;   // a child of the list, destroyed with it
};
} // namespace

CExComboBox::CExComboBox()
{
    Bind(wxEVT_TEXT, &CExComboBox::OnChange, this);
    Bind(wxEVT_COMBOBOX, &CExComboBox::OnChange, this);
    Bind(wxEVT_SIZE, &CExComboBox::OnSize, this);
    Bind(wxEVT_ENTER_WINDOW, &CExComboBox::OnEnter, this);
}

void CExComboBox::DoSetPopupControl(wxComboPopup* popup)
{
    wxOwnerDrawnComboBox::DoSetPopupControl(popup ? popup : new CTipListPopup);
}

CExComboBox::ListTipState CExComboBox::ListTip()
{
    ListTipState state;
    if (const CListTip* tip = CListTip::s_shown) {
        state.shown = tip->IsShown();
        state.text = tip->Text();
        state.rect = tip->GetScreenRect();
        state.timing = tip->Timing();
    }
    return state;
}

wxRect CExComboBox::ListTipRect(const wxPoint& mouse, const wxSize& text)
{
    return wxRect(mouse + wxPoint(10, 10), text + wxSize(4, 4));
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
