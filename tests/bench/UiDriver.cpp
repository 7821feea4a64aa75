#include "tests/bench/UiDriver.h"

#include <utility>

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <X11/keysym.h>

#include <wx/toplevel.h>
#include <wx/window.h>

namespace bench {

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// ------------------------------------------------------------ settling

namespace {

// One watch at a time: GLib's poll hook takes no context pointer.
struct WatchState
{
    int quietMs = 100;
    bool armed = false;
    // Something ran since the display server was last waited for.
    bool dirty = false;
    Clock::time_point lastSync;
    std::function<void(Clock::time_point)> settled;
    GPollFunc oldPoll = nullptr;
};
WatchState g_watch;

// Every wait of the event loop passes here. Before the loop waits (GLib has
// nothing ready), the display server is waited for too. A wait that GLib
// would make longer than the quiet spell (or endless) is cut to the spell:
// when it ends with nothing ready and nothing ran since the display server
// was last waited for, the screen has settled.
gint PollHook(GPollFD* fds, guint n, gint timeout)
{
    if (!g_watch.armed)
        return g_watch.oldPoll(fds, n, timeout);
    if (timeout != 0 && g_watch.dirty) {
        GdkDisplay* display = gdk_display_get_default();
        gdk_display_sync(display);
        g_watch.lastSync = Clock::now();
        g_watch.dirty = false;
        // Events read while waiting wait in the library's queue, where no
        // wait on the connection would see them: the loop looks again.
        if (XQLength(gdk_x11_display_get_xdisplay(display)) > 0) {
            g_watch.dirty = true;
            return 0;
        }
    }
    const bool cut = timeout < 0 || timeout > g_watch.quietMs;
    const gint r = g_watch.oldPoll(fds, n, cut ? g_watch.quietMs : timeout);
    if (cut && r == 0) {
        if (!g_watch.dirty) {
            g_watch.armed = false;
            // Reported from the loop, not from inside its wait.
            g_idle_add_full(
                G_PRIORITY_HIGH,
                [](gpointer) -> gboolean {
                    auto settled = std::move(g_watch.settled);
                    g_watch.settled = nullptr;
                    if (settled)
                        settled(g_watch.lastSync);
                    return G_SOURCE_REMOVE;
                },
                nullptr, nullptr);
        }
    } else {
        g_watch.dirty = true;
    }
    return r;
}

} // namespace

CSettleWatch::CSettleWatch(int quietMs) : m_nQuietMs(quietMs)
{
    g_watch.quietMs = quietMs;
    g_watch.oldPoll = g_main_context_get_poll_func(nullptr);
    g_main_context_set_poll_func(nullptr, PollHook);
}

CSettleWatch::~CSettleWatch()
{
    g_watch.armed = false;
    g_main_context_set_poll_func(nullptr, g_watch.oldPoll);
}

void CSettleWatch::Arm(std::function<void(Clock::time_point)> settled)
{
    g_watch.settled = std::move(settled);
    g_watch.lastSync = Clock::now();
    g_watch.dirty = true;
    g_watch.armed = true;
}

// ------------------------------------------------------------ input

namespace input {

namespace {
Display* Dpy()
{
    return gdk_x11_get_default_xdisplay();
}

void Send(unsigned long keysym, bool down)
{
    XTestFakeKeyEvent(Dpy(), XKeysymToKeycode(Dpy(), keysym), down ? True : False, CurrentTime);
}
} // namespace

void FocusTopLevel(wxWindow* w)
{
    wxWindow* top = wxGetTopLevelParent(w);
    if (!top)
        return;
    GdkWindow* gdk = gtk_widget_get_window(top->GetHandle());
    if (!gdk)
        return;
    XSetInputFocus(Dpy(), GDK_WINDOW_XID(gdk), RevertToParent, CurrentTime);
    XFlush(Dpy());
}

void Key(unsigned long keysym, bool ctrl)
{
    if (ctrl)
        Send(XK_Control_L, true);
    Send(keysym, true);
    Send(keysym, false);
    if (ctrl)
        Send(XK_Control_L, false);
    XFlush(Dpy());
}

void Type(const std::string& text)
{
    for (char c : text) {
        const unsigned long keysym = c == '.' ? XK_period : c == '-' ? XK_minus : static_cast<unsigned char>(c);
        Send(keysym, true);
        Send(keysym, false);
    }
    XFlush(Dpy());
}

void MoveTo(int x, int y)
{
    XTestFakeMotionEvent(Dpy(), -1, x, y, CurrentTime);
    XFlush(Dpy());
}

void Click()
{
    XTestFakeButtonEvent(Dpy(), 1, True, CurrentTime);
    XTestFakeButtonEvent(Dpy(), 1, False, CurrentTime);
    XFlush(Dpy());
}

} // namespace input

// ------------------------------------------------------------ screen changes

CDamageWatch::CDamageWatch()
{
    Display* dpy = XOpenDisplay(nullptr);
    int events = 0, errors = 0;
    if (!dpy)
        return;
    if (!XDamageQueryExtension(dpy, &events, &errors)) {
        XCloseDisplay(dpy);
        return;
    }
    m_last = Clock::now();
    m_thread = std::thread([this, dpy] { Run(dpy); });
}

CDamageWatch::~CDamageWatch()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    if (m_thread.joinable())
        m_thread.join();
}

void CDamageWatch::Run(void* display)
{
    auto* dpy = static_cast<Display*>(display);
    int events = 0, errors = 0;
    XDamageQueryExtension(dpy, &events, &errors);
    const Damage damage = XDamageCreate(dpy, DefaultRootWindow(dpy), XDamageReportNonEmpty);
    XSync(dpy, False);
    pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_bStop)
                break;
        }
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type != events + XDamageNotify)
                continue;
            // Each report is answered, so that the next change is reported.
            XDamageSubtract(dpy, damage, None, None);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_last = Clock::now();
        }
        poll(&fd, 1, 5);
    }
    XDamageDestroy(dpy, damage);
    XCloseDisplay(dpy);
}

Clock::time_point CDamageWatch::LastChange(Clock::time_point from)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_last > from ? m_last : from;
}

// ------------------------------------------------------------ screen pictures

CScreenWatch::CScreenWatch()
{
    m_thread = std::thread([this] { Run(); });
}

CScreenWatch::~CScreenWatch()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    if (m_thread.joinable())
        m_thread.join();
}

void CScreenWatch::Run()
{
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return;
    const Window root = DefaultRootWindow(dpy);
    XWindowAttributes attributes{};
    XGetWindowAttributes(dpy, root, &attributes);
    std::uint64_t last = 0;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_bStop)
                break;
        }
        const Clock::time_point start = Clock::now();
        XImage* image = XGetImage(dpy, root, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!image)
            break;
        // FNV-1a over the picture, 8 bytes at a time.
        std::uint64_t hash = 1469598103934665603ull;
        const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * image->height;
        const auto* words = reinterpret_cast<const std::uint64_t*>(image->data);
        for (std::size_t i = 0; i < bytes / 8; ++i)
            hash = (hash ^ words[i]) * 1099511628211ull;
        XDestroyImage(image);
        if (hash != last) {
            last = hash;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_changes.push_back(start);
        }
    }
    XCloseDisplay(dpy);
}

Clock::time_point CScreenWatch::LastChange(Clock::time_point from, Clock::time_point to)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Clock::time_point last = from;
    for (Clock::time_point t : m_changes)
        if (t > from && t <= to)
            last = t;
    return last;
}

} // namespace bench
