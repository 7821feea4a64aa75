#include "platform/gui/InnerFrame.h"

#include <algorithm>
#include <vector>

#include <wx/app.h>
#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/eventfilter.h>
#include <wx/region.h>
#include <wx/settings.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "platform/gui/Colours.h"

namespace {

// Every click in a frame, whichever of its windows takes it, brings the
// frame to the front. Mouse events do not travel up to parents, so one
// filter of the application's events sees them on their way.
class CClickToFront : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_LEFT_DOWN && type != wxEVT_RIGHT_DOWN && type != wxEVT_MIDDLE_DOWN &&
            type != wxEVT_LEFT_DCLICK)
            return Event_Skip;
        for (auto* w = dynamic_cast<wxWindow*>(event.GetEventObject()); w; w = w->GetParent()) {
            if (w->IsTopLevel())
                break;
            if (auto* frame = dynamic_cast<CInnerFrame*>(w)) {
                // Once the click has been handled: bringing the frame to
                // the front builds its windows anew.
                if (!frame->IsActive() || !frame->IsOnTop())
                    frame->CallAfter(&CInnerFrame::Activate);
                break;
            }
        }
        return Event_Skip;
    }
};

// Where the client area of `w` lies in the client area of `ancestor`. GDK
// knows without asking the display server, which ClientToScreen does: a
// round trip for every window painted would cost more than it saves.
wxPoint OffsetIn(const wxWindow* w, const wxWindow* ancestor)
{
#ifdef __WXGTK__
    GdkWindow* target = ancestor->GTKGetDrawingWindow();
    GdkWindow* window = w->GTKGetDrawingWindow();
    if (target && window) {
        wxPoint offset;
        for (; window && window != target; window = gdk_window_get_parent(window)) {
            int x = 0, y = 0;
            gdk_window_get_position(window, &x, &y);
            offset += wxPoint(x, y);
        }
        if (window == target)
            return offset;
    }
#endif
    return w->ClientToScreen(wxPoint()) - ancestor->ClientToScreen(wxPoint());
}

// The rectangles of the frames drawn after `frame`, in their parent's client
// coordinates: siblings are drawn in the order of the parent's list of
// children (BringToFront moves a frame to its end).
std::vector<wxRect> FramesAbove(const CInnerFrame& frame)
{
    std::vector<wxRect> rects;
    bool after = false;
    for (const wxWindow* sibling : frame.GetParent()->GetChildren()) {
        if (sibling == &frame)
            after = true;
        else if (after && sibling->IsShown() && dynamic_cast<const CInnerFrame*>(sibling))
            rects.push_back(sibling->GetRect());
    }
    return rects;
}

// Overlapping frames are drawn the lowest first, each as if nothing covered
// it: a frame under others would lay out and draw every cell of its table
// only for the frames above to draw over them. A window inside a frame
// paints only what no frame above covers of what it is asked to paint, and
// nothing when all of that is covered.
class CCoveredPaint : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_PAINT)
            return Event_Skip;
        auto* w = dynamic_cast<wxWindow*>(event.GetEventObject());
        CInnerFrame* frame = nullptr;
        for (wxWindow* p = w; p && !frame && !p->IsTopLevel(); p = p->GetParent())
            frame = dynamic_cast<CInnerFrame*>(p);
        if (!frame)
            return Event_Skip;
        const std::vector<wxRect> above = FramesAbove(*frame);
        if (above.empty())
            return Event_Skip;
        const wxPoint origin = OffsetIn(w, frame->GetParent());
        // The window's own update region, which its paint handler reads to
        // know what to draw.
        auto& region = const_cast<wxRegion&>(w->GetUpdateRegion());
        for (wxRect r : above) {
            r.Offset(-origin);
            region.Subtract(r);
        }
        return region.IsEmpty() ? Event_Processed : Event_Skip;
    }
};

#ifdef __WXGTK__
// The same for what the toolkit draws itself: the tabs, buttons, boxes and
// scroll bars of a frame under others. Where all that a frame is asked to
// draw lies under frames above, nothing in it is drawn.
gboolean SkipCoveredDraw(GtkWidget*, cairo_t* cr, gpointer data)
{
    const auto* frame = static_cast<const CInnerFrame*>(data);
    GdkRectangle clip;
    if (!gdk_cairo_get_clip_rectangle(cr, &clip))
        return FALSE;
    const std::vector<wxRect> above = FramesAbove(*frame);
    if (above.empty())
        return FALSE;
    wxRegion region(wxRect(clip.x, clip.y, clip.width, clip.height));
    region.Offset(OffsetIn(frame, frame->GetParent()));
    for (const wxRect& r : above)
        region.Subtract(r);
    return region.IsEmpty() ? TRUE : FALSE;
}
#endif

CClickToFront g_clickToFront;
CCoveredPaint g_coveredPaint;
int g_nFrames = 0;
// Order of activation: the frame activated last has the highest number.
long g_nActivations = 0;

} // namespace

CInnerFrame::CInnerFrame(wxWindow* parent, wxWindowID id)
{
    Hide();
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxCLIP_CHILDREN);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
#ifdef __WXGTK__
    g_signal_connect(GetHandle(), "draw", G_CALLBACK(SkipCoveredDraw), this);
#endif
    if (g_nFrames++ == 0) {
        wxEvtHandler::AddFilter(&g_clickToFront);
        wxEvtHandler::AddFilter(&g_coveredPaint);
    }

    Bind(wxEVT_PAINT, &CInnerFrame::OnPaint, this);
    Bind(wxEVT_SIZE, &CInnerFrame::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &CInnerFrame::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &CInnerFrame::OnMouse, this);
    Bind(wxEVT_LEFT_DCLICK, &CInnerFrame::OnMouse, this);
    Bind(wxEVT_MOTION, &CInnerFrame::OnMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, &CInnerFrame::OnMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CInnerFrame::OnCaptureLost, this);
    Bind(wxEVT_CHILD_FOCUS, &CInnerFrame::OnChildFocus, this);
    parent->Bind(wxEVT_SIZE, &CInnerFrame::OnParentSize, this);
}

CInnerFrame::~CInnerFrame()
{
    if (HasCapture())
        ReleaseMouse();
    GetParent()->Unbind(wxEVT_SIZE, &CInnerFrame::OnParentSize, this);
    if (--g_nFrames == 0) {
        wxEvtHandler::RemoveFilter(&g_coveredPaint);
        wxEvtHandler::RemoveFilter(&g_clickToFront);
    }
}

// ------------------------------------------------------------ geometry

int CInnerFrame::BorderWidth() const
{
    return m_bMaximized ? 0 : FromDIP(4);
}

int CInnerFrame::CaptionHeight() const
{
    return FromDIP(22);
}

wxRect CInnerFrame::CaptionRect() const
{
    const wxSize size = GetSize();
    const int b = BorderWidth();
    return wxRect(b, b, std::max(0, size.x - 2 * b), CaptionHeight());
}

wxRect CInnerFrame::CloseButtonRect() const
{
    const wxRect caption = CaptionRect();
    const int side = caption.height - FromDIP(4);
    return wxRect(caption.GetRight() - FromDIP(2) - side + 1, caption.y + FromDIP(2), side, side);
}

wxRect CInnerFrame::MaximizeButtonRect() const
{
    wxRect r = CloseButtonRect();
    r.x -= r.width + FromDIP(2);
    return r;
}

wxSize CInnerFrame::FrameSizeFor(const wxSize& client) const
{
    const int b = BorderWidth();
    return wxSize(client.x + 2 * b, client.y + 2 * b + CaptionHeight());
}

void CInnerFrame::SetMinClient(const wxSize& size)
{
    m_minClient = size;
}

void CInnerFrame::LayoutClient()
{
    if (!m_pClient)
        return;
    const wxSize size = GetSize();
    const int b = BorderWidth();
    const int top = b + CaptionHeight();
    m_pClient->SetSize(b, top, std::max(0, size.x - 2 * b), std::max(0, size.y - top - b));
}

int CInnerFrame::HitTest(const wxPoint& pt) const
{
    if (CloseButtonRect().Contains(pt))
        return kClose;
    if (MaximizeButtonRect().Contains(pt))
        return kMaximize;
    if (m_bMaximized)
        return CaptionRect().Contains(pt) ? kCaption : kNowhere;
    const wxSize size = GetSize();
    // The corners grab a little more than the border, as frames do.
    const int b = BorderWidth();
    const int corner = FromDIP(12);
    int hit = kNowhere;
    if (pt.x < b || (pt.x < corner && (pt.y < b || pt.y >= size.y - b)))
        hit |= kLeft;
    if (pt.x >= size.x - b || (pt.x >= size.x - corner && (pt.y < b || pt.y >= size.y - b)))
        hit |= kRight;
    if (pt.y < b || (pt.y < corner && (pt.x < b || pt.x >= size.x - b)))
        hit |= kTop;
    if (pt.y >= size.y - b || (pt.y >= size.y - corner && (pt.x < b || pt.x >= size.x - b)))
        hit |= kBottom;
    if (hit == kNowhere && CaptionRect().Contains(pt))
        hit = kCaption;
    return hit;
}

// ------------------------------------------------------------ state

void CInnerFrame::SetTitle(const wxString& title)
{
    if (title == m_strTitle)
        return;
    m_strTitle = title;
    SetLabel(title);
    RefreshRect(CaptionRect());
}

int CInnerFrame::TitleLeft() const
{
    return CaptionRect().x + FromDIP(6);
}

wxString CInnerFrame::ShownTitle(wxDC& dc) const
{
    // Shortened in the middle: the end of a title (a file's extension, the
    // "*" of a modified photometry) says the most about the window.
    const int room = std::max(0, MaximizeButtonRect().x - FromDIP(6) - TitleLeft());
    return wxControl::Ellipsize(m_strTitle, dc, wxELLIPSIZE_MIDDLE, room);
}

wxString CInnerFrame::ShownTitle() const
{
    wxClientDC dc(const_cast<CInnerFrame*>(this));
    dc.SetFont(GetFont().Bold());
    return ShownTitle(dc);
}

void CInnerFrame::SetClient(wxWindow* client)
{
    m_pClient = client;
    // Painted in the dialog colour: left clear, it would show the caption's.
    if (client)
        client->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    LayoutClient();
}

void CInnerFrame::Place(const wxRect& rect)
{
    if (m_bMaximized) {
        m_bMaximized = false;
        Refresh();
    }
    const wxSize least = FrameSizeFor(m_minClient);
    SetSize(rect.x, rect.y, std::max(rect.width, least.x), std::max(rect.height, least.y));
}

bool CInnerFrame::IsOnTop() const
{
    const wxWindowList& siblings = GetParent()->GetChildren();
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
        if (auto* frame = dynamic_cast<CInnerFrame*>(*it); frame && frame->IsShown())
            return frame == this;
    return false;
}

void CInnerFrame::BringToFront()
{
    if (IsOnTop() || IsBeingDeleted())
        return;
    // GTK draws sibling windows in the order they were added to their
    // parent, whatever their stacking: the frame is taken out and added
    // again, last. That keeps drawing and mouse events in one order.
    wxWindow* parent = GetParent();
    wxWindow* focus = wxWindow::FindFocus();
    bool focusInside = false;
    for (const wxWindow* w = focus; w; w = w->GetParent())
        if (w == this)
            focusInside = true;
    const bool dragging = HasCapture();
    m_bRestacking = true;
    if (dragging)
        ReleaseMouse();
    Reparent(nullptr);
    Reparent(parent);
    // Taken into a disabled parent (a modal dialog, such as the progress
    // of File Open, is up), the toolkit disabled the frame's own widget,
    // and enabling the parent again does not undo that: the frame would stay
    // grey and deaf. Its own state is its own flag again; the parent's state
    // greys it natively for as long as the parent is disabled.
    DoEnable(IsThisEnabled());
    Show();
    m_bRestacking = false;
    if (focusInside && focus)
        focus->SetFocus();
    if (dragging)
        CaptureMouse();
    Refresh();
}

void CInnerFrame::SetActiveState(bool active)
{
    if (active == m_bActive)
        return;
    m_bActive = active;
    if (active) {
        for (wxWindow* sibling : GetParent()->GetChildren())
            if (auto* other = dynamic_cast<CInnerFrame*>(sibling); other && other != this)
                other->SetActiveState(false);
    }
    RefreshRect(CaptionRect());
}

void CInnerFrame::Activate()
{
    // A frame on its way out is not brought back (an activation asked for
    // by a click may come after the frame was closed).
    if (IsBeingDeleted() || (wxTheApp && wxTheApp->IsScheduledForDestruction(this)))
        return;
    if (!IsShown())
        Show();
    BringToFront();
    SetActiveState(true);
    m_nActivation = ++g_nActivations;
    const wxWindow* focus = wxWindow::FindFocus();
    for (const wxWindow* w = focus; w; w = w->GetParent())
        if (w == this)
            return;
    if (m_pClient)
        m_pClient->SetFocus();
    else
        SetFocus();
}

CInnerFrame* CInnerFrame::GetActive(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren())
        if (auto* frame = dynamic_cast<CInnerFrame*>(child); frame && frame->m_bActive)
            return frame;
    return nullptr;
}

void CInnerFrame::Maximize(bool maximize)
{
    if (maximize == m_bMaximized)
        return;
    if (maximize) {
        m_restoreRect = GetRect();
        m_bMaximized = true;
        SetSize(wxRect(wxPoint(0, 0), GetParent()->GetClientSize()));
    } else {
        m_bMaximized = false;
        SetSize(m_restoreRect);
    }
    LayoutClient();
    Refresh();
}

bool CInnerFrame::Show(bool show)
{
    const bool changed = wxWindow::Show(show);
    if (changed && !show && m_bActive)
        PassActivation();
    return changed;
}

void CInnerFrame::PassActivation()
{
    SetActiveState(false);
    wxWindow* parent = GetParent();
    if (!parent || parent->IsBeingDeleted() || wxGetTopLevelParent(parent)->IsBeingDeleted())
        return;
    CInnerFrame* next = nullptr;
    for (wxWindow* child : parent->GetChildren()) {
        auto* frame = dynamic_cast<CInnerFrame*>(child);
        if (frame && frame != this && frame->IsShown() && !frame->IsBeingDeleted() &&
            (!next || frame->m_nActivation > next->m_nActivation))
            next = frame;
    }
    if (next)
        next->Activate();
}

// ------------------------------------------------------------ events

void CInnerFrame::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetSize();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    wxColour text, back;
    CaptionColours(text, back);
    // Border and caption in the caption's colour, a thin dark outline.
    dc.SetPen(wxPen(face.ChangeLightness(50)));
    dc.SetBrush(wxBrush(back));
    dc.DrawRectangle(0, 0, size.x, size.y);

    const wxRect caption = CaptionRect();
    dc.SetFont(GetFont().Bold());
    dc.SetTextForeground(text);
    const wxRect maxButton = MaximizeButtonRect();
    const wxString shown = ShownTitle(dc);
    const wxSize extent = dc.GetTextExtent(shown);
    dc.DrawText(shown, TitleLeft(), caption.y + (caption.height - extent.y) / 2);

    // The buttons: a square (two when maximised) and a cross.
    const int pad = FromDIP(4);
    auto pressed = [&](const wxRect& r, int which) {
        if (m_nPressed != which)
            return;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(back.ChangeLightness(70)));
        dc.DrawRectangle(r);
    };
    pressed(maxButton, kMaximize);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(text, FromDIP(1)));
    wxRect glyph = wxRect(maxButton).Deflate(pad);
    if (m_bMaximized) {
        const int d = FromDIP(2);
        dc.DrawRectangle(glyph.x + d, glyph.y, glyph.width - d, glyph.height - d);
        dc.DrawRectangle(glyph.x, glyph.y + d, glyph.width - d, glyph.height - d);
    } else {
        dc.DrawRectangle(glyph);
        dc.DrawLine(glyph.x, glyph.y + 1, glyph.GetRight(), glyph.y + 1);
    }
    const wxRect closeButton = CloseButtonRect();
    pressed(closeButton, kClose);
    dc.SetPen(wxPen(text, FromDIP(2)));
    glyph = wxRect(closeButton).Deflate(pad);
    dc.DrawLine(glyph.GetLeftTop(), glyph.GetBottomRight());
    dc.DrawLine(glyph.GetRightTop(), glyph.GetBottomLeft());
}

void CInnerFrame::CaptionColours(wxColour& text, wxColour& back) const
{
    // The desktop's selection colours, or its buttons' on a darker face,
    // made to read: the selected text of some themes does not.
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    back = m_bActive ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : face.ChangeLightness(85);
    text = m_bActive ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                     : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    wxColour same = back;
    MakeLegible(text, back, same);
}

void CInnerFrame::OnSize(wxSizeEvent& event)
{
    LayoutClient();
    Refresh();
    event.Skip();
}

void CInnerFrame::OnParentSize(wxSizeEvent& event)
{
    if (m_bMaximized)
        SetSize(wxRect(wxPoint(0, 0), GetParent()->GetClientSize()));
    event.Skip();
}

void CInnerFrame::OnChildFocus(wxChildFocusEvent& event)
{
    // Focus moved into the frame (a click, a key): it comes to the front.
    if (!m_bActive || !IsOnTop())
        CallAfter(&CInnerFrame::Activate);
    event.Skip();
}

void CInnerFrame::EndDrag()
{
    m_nDrag = kNowhere;
    if (m_nPressed != kNowhere) {
        m_nPressed = kNowhere;
        RefreshRect(CaptionRect());
    }
    if (HasCapture())
        ReleaseMouse();
}

void CInnerFrame::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    if (m_bRestacking)
        return;
    m_nDrag = kNowhere;
    m_nPressed = kNowhere;
    RefreshRect(CaptionRect());
}

void CInnerFrame::OnMouse(wxMouseEvent& event)
{
    const wxPoint pt = event.GetPosition();
    const wxEventType type = event.GetEventType();

    if (type == wxEVT_LEFT_DCLICK) {
        EndDrag();
        if (HitTest(pt) == kCaption)
            Maximize(!m_bMaximized);
        return;
    }
    if (type == wxEVT_LEFT_DOWN) {
        const int hit = HitTest(pt);
        if (hit == kClose || hit == kMaximize) {
            m_nPressed = hit;
            RefreshRect(CaptionRect());
        } else if (hit != kNowhere && !(m_bMaximized && hit == kCaption)) {
            m_nDrag = hit;
            m_dragStart = ClientToScreen(pt);
            m_dragRect = GetRect();
        }
        if (m_nPressed != kNowhere || m_nDrag != kNowhere)
            CaptureMouse();
        return;
    }
    if (type == wxEVT_LEFT_UP) {
        const int pressed = m_nPressed;
        EndDrag();
        if (pressed != kNowhere && HitTest(pt) == pressed) {
            if (pressed == kMaximize)
                Maximize(!m_bMaximized);
            else
                Close();
        }
        return;
    }
    if (type == wxEVT_LEAVE_WINDOW) {
        if (m_nDrag == kNowhere)
            SetCursor(wxNullCursor);
        return;
    }

    // Motion.
    if (m_nDrag == kNowhere) {
        if (m_nPressed != kNowhere)
            return;
        const int hit = HitTest(pt);
        wxStockCursor cursor = wxCURSOR_ARROW;
        if ((hit & (kLeft | kTop)) == (kLeft | kTop) || (hit & (kRight | kBottom)) == (kRight | kBottom))
            cursor = wxCURSOR_SIZENWSE;
        else if ((hit & (kRight | kTop)) == (kRight | kTop) || (hit & (kLeft | kBottom)) == (kLeft | kBottom))
            cursor = wxCURSOR_SIZENESW;
        else if (hit & (kLeft | kRight))
            cursor = wxCURSOR_SIZEWE;
        else if (hit & (kTop | kBottom))
            cursor = wxCURSOR_SIZENS;
        SetCursor(wxCursor(cursor));
        return;
    }
    const wxPoint delta = ClientToScreen(pt) - m_dragStart;
    wxRect r = m_dragRect;
    const wxSize parent = GetParent()->GetClientSize();
    if (m_nDrag == kCaption) {
        r.Offset(delta);
        // The caption stays where it can be grabbed again.
        const int keep = FromDIP(48);
        r.x = std::clamp(r.x, keep - r.width, std::max(0, parent.x - keep));
        r.y = std::clamp(r.y, 0, std::max(0, parent.y - CaptionHeight()));
    } else {
        const wxSize least = FrameSizeFor(m_minClient);
        if (m_nDrag & kLeft) {
            const int right = r.GetRight();
            r.x = std::min(r.x + delta.x, right + 1 - least.x);
            r.width = right + 1 - r.x;
        }
        if (m_nDrag & kRight)
            r.width = std::max(least.x, r.width + delta.x);
        if (m_nDrag & kTop) {
            const int bottom = r.GetBottom();
            r.y = std::min(r.y + delta.y, bottom + 1 - least.y);
            r.height = bottom + 1 - r.y;
        }
        if (m_nDrag & kBottom)
            r.height = std::max(least.y, r.height + delta.y);
    }
    SetSize(r);
}
