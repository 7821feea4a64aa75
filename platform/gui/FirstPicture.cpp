#include "platform/gui/FirstPicture.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <dlfcn.h>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace {

constexpr const char* kVariable = "ORVANTA_EXIT_AT_FIRST_PICTURE";
constexpr int kGiveUpMs = 30000;

// Whether the toolkit sends the window paint events. Under GTK only windows
// with a drawing area of their own get them; native controls draw without.
bool DrawsItself(const wxWindow* w)
{
#ifdef __WXGTK__
    if (w->m_wxwindow == nullptr)
        return false;
#endif
    const wxSize size = w->GetClientSize();
    return size.x > 0 && size.y > 0;
}

// Waits for the drawing requests sent so far to be carried out by the
// display server. GDK is looked up at run time: nothing is linked for a
// hook that only the benchmark uses.
void SyncDisplay()
{
    using GetDefault = void* (*)();
    using Sync = void (*)(void*);
    auto getDefault = reinterpret_cast<GetDefault>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
    auto sync = reinterpret_cast<Sync>(dlsym(RTLD_DEFAULT, "gdk_display_sync"));
    if (getDefault && sync)
        if (void* display = getDefault())
            sync(display);
}

using PaintedSet = std::set<const wxWindow*>;

bool Painted(const PaintedSet& painted, const wxWindow* w, std::FILE* report)
{
    if (!w->IsShownOnScreen())
        return true;
    bool all = true;
    if (DrawsItself(w) && painted.count(w) == 0) {
        if (!report)
            return false;
        std::fprintf(report, "not painted: %s \"%s\"\n",
                     static_cast<const char*>(wxString(w->GetClassInfo()->GetClassName()).utf8_str()),
                     static_cast<const char*>(w->GetName().utf8_str()));
        all = false;
    }
    for (const wxWindow* child : w->GetChildren())
        all = Painted(painted, child, report) && all;
    return all;
}

// True when some top-level window is shown and every window on screen that
// draws itself has been painted; otherwise, with `report`, names the ones
// that have not.
bool AllPainted(const PaintedSet& painted, std::FILE* report)
{
    bool anyShown = false;
    bool all = true;
    for (const wxWindow* top : wxTopLevelWindows) {
        if (!top->IsShown())
            continue;
        anyShown = true;
        all = Painted(painted, top, report) && all;
        if (!all && !report)
            return false;
    }
    return anyShown && all;
}

// Keeps `painted` up to date with the paint and destroy events it sees.
void NotePaint(PaintedSet& painted, wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_PAINT && type != wxEVT_DESTROY)
        return;
    if (auto* w = wxDynamicCast(event.GetEventObject(), wxWindow)) {
        if (type == wxEVT_PAINT)
            painted.insert(w);
        else
            painted.erase(w);
    }
}

class CFirstPictureProbe : public wxEventFilter
{
public:
    CFirstPictureProbe()
    {
        wxEvtHandler::AddFilter(this);
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { GiveUp(); });
        m_timer.StartOnce(kGiveUpMs);
    }

    int FilterEvent(wxEvent& event) override
    {
        NotePaint(m_painted, event);
        if (event.GetEventType() == wxEVT_IDLE && event.GetEventObject() == wxTheApp &&
            AllPainted(m_painted, nullptr)) {
            // Idle time reaches the application first, then every window:
            // one look per round is enough.
            SyncDisplay();
            std::_Exit(0);
        }
        return Event_Skip;
    }

private:
    void GiveUp() const
    {
        std::fprintf(stderr, "%s: no complete picture after %d ms\n", kVariable, kGiveUpMs);
        AllPainted(m_painted, stderr);
        std::_Exit(3);
    }

    PaintedSet m_painted;
    wxTimer m_timer;
};

// Runs what waits for the first complete picture, at the first idle time
// after it or, should the picture never be complete (a window the desktop
// keeps off screen is never painted), when the time allowed has passed.
class CFirstPictureWatch : public wxEventFilter
{
public:
    CFirstPictureWatch() { wxEvtHandler::AddFilter(this); }

    void Add(std::function<void()> then, int latestMs)
    {
        if (m_bDone) {
            wxTheApp->CallAfter(std::move(then));
            return;
        }
        auto timer = std::make_unique<wxTimer>();
        timer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RunAll(); });
        timer->StartOnce(latestMs);
        m_waiting.push_back({std::move(then), std::move(timer)});
    }

    int FilterEvent(wxEvent& event) override
    {
        NotePaint(m_painted, event);
        if (event.GetEventType() == wxEVT_IDLE && event.GetEventObject() == wxTheApp &&
            !m_bDone && AllPainted(m_painted, nullptr)) {
            m_bDone = true;
            RunAll();
            // Nothing more to watch for; not removed while events are
            // being filtered, which would cut the other filters off.
            wxTheApp->CallAfter([this] { wxEvtHandler::RemoveFilter(this); });
        }
        return Event_Skip;
    }

private:
    struct Waiting
    {
        std::function<void()> then;
        std::unique_ptr<wxTimer> latest;
    };

    // All at once: once the picture is complete, nothing needs to wait.
    void RunAll()
    {
        std::vector<Waiting> due;
        due.swap(m_waiting);
        for (Waiting& w : due) {
            w.latest->Stop();
            // Kept: this may run inside the handler of one of these timers,
            // which must outlive it.
            m_spent.push_back(std::move(w.latest));
            // Later, from the event loop: neither the filters nor the
            // timers are to change under the event being handled.
            wxTheApp->CallAfter(std::move(w.then));
        }
    }

    PaintedSet m_painted;
    std::vector<Waiting> m_waiting;
    std::vector<std::unique_ptr<wxTimer>> m_spent;
    bool m_bDone = false;   // the first complete picture was seen
};

} // namespace

void ExitAtFirstPictureWhenAsked()
{
    static CFirstPictureProbe* probe = nullptr;
    if (probe == nullptr && std::getenv(kVariable) != nullptr)
        probe = new CFirstPictureProbe;   // lives until the program ends
}

void CallAtFirstPicture(std::function<void()> then, int latestMs)
{
    // Made at the first call, before the first window is shown, and kept:
    // it must see every paint from the start.
    static CFirstPictureWatch* watch = new CFirstPictureWatch;
    watch->Add(std::move(then), latestMs);
}
