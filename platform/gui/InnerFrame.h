#pragma once
// A frame inside another window, as the photometry windows are inside the
// main view: a caption with the title, a maximise and a close button; moved
// by its caption, resized by its edges, brought to the front by a click
// anywhere in it, and maximised to fill its parent. wxGTK has no
// overlapping child frames of its own, so the program draws these.
//
// The frame holds one client window, laid out in the area inside the caption
// and the borders. Closing it by its button sends the frame a wxCloseEvent,
// as closing a top-level window does.

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/string.h>
#include <wx/window.h>

class CInnerFrame : public wxWindow
{
public:
    // Created hidden.
    CInnerFrame(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~CInnerFrame() override;

    void SetTitle(const wxString& title);
    wxString GetTitle() const { return m_strTitle; }
    // The title as the caption shows it, shortened where it does not fit.
    wxString ShownTitle() const;

    // The window shown inside the frame; it is resized with the frame.
    void SetClient(wxWindow* client);
    wxWindow* GetClient() const { return m_pClient; }
    // The client window's size is never made smaller than this.
    void SetMinClient(const wxSize& size);
    // The smallest size of the frame: the client's with the caption and borders.
    wxSize GetMinFrameSize() const { return FrameSizeFor(m_minClient); }
    // Size of the frame whose client area is `client`.
    wxSize FrameSizeFor(const wxSize& client) const;

    // Puts the frame at `rect` (parent's client coordinates), grown where
    // needed to the minimum client size. A maximised frame is restored first.
    void Place(const wxRect& rect);

    // Brings the frame in front of its siblings, shows it with an active
    // caption (the others' turn inactive) and gives it the focus unless the
    // focus is already inside it.
    void Activate();
    bool IsActive() const { return m_bActive; }
    // In front of every other frame of the parent.
    bool IsOnTop() const;
    // The active frame among the children of `parent`; null when none.
    static CInnerFrame* GetActive(wxWindow* parent);

    // Maximised: the frame covers its parent's client area and follows its
    // size; restoring gives back the rectangle it had.
    void Maximize(bool maximize = true);
    void Restore() { Maximize(false); }
    bool IsMaximized() const { return m_bMaximized; }

    // Geometry of the caption and its buttons, in the frame's coordinates.
    wxRect CaptionRect() const;
    wxRect CloseButtonRect() const;
    wxRect MaximizeButtonRect() const;
    int BorderWidth() const;
    int CaptionHeight() const;
    // The caption's text and ground as they are drawn now (active or not).
    void CaptionColours(wxColour& text, wxColour& back) const;

    // Layout of the client window in the frame's current size.
    void LayoutClient();

    // Hiding the active frame makes the one activated before it active.
    bool Show(bool show = true) override;

private:
    enum Hit { kNowhere = 0, kLeft = 1, kRight = 2, kTop = 4, kBottom = 8, kCaption = 16,
               kClose = 32, kMaximize = 64 };
    int HitTest(const wxPoint& pt) const;
    int TitleLeft() const;
    wxString ShownTitle(wxDC& dc) const;
    void SetActiveState(bool active);
    void BringToFront();
    // Gives the activation to the sibling activated most recently.
    void PassActivation();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnParentSize(wxSizeEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void EndDrag();

    wxString m_strTitle;
    wxWindow* m_pClient = nullptr;
    wxSize m_minClient;
    bool m_bActive = false;
    bool m_bMaximized = false;
    wxRect m_restoreRect;
    long m_nActivation = 0;      // when it was last activated; 0: never

    // Dragging: what was grabbed, where the mouse was (screen) and the
    // frame's rectangle then.
    int m_nDrag = kNowhere;
    wxPoint m_dragStart;
    wxRect m_dragRect;
    int m_nPressed = kNowhere;   // caption button held down
    bool m_bRestacking = false;
};
