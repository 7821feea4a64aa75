#include "platform/gui/FirstPicture.h"

#include <cstdio>
#include <cstdlib>
#include <set>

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
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_PAINT || type == wxEVT_DESTROY) {
            if (auto* w = wxDynamicCast(event.GetEventObject(), wxWindow)) {
                if (type == wxEVT_PAINT)
                    m_painted.insert(w);
                else
                    m_painted.erase(w);
            }
        } else if (type == wxEVT_IDLE && event.GetEventObject() == wxTheApp && AllPainted(nullptr)) {
            // Idle time reaches the application first, then every window:
            // one look per round is enough.
            SyncDisplay();
            std::_Exit(0);
        }
        return Event_Skip;
    }

private:
    // True when some top-level window is shown and every window on screen
    // that draws itself has been painted; otherwise, with `report`, names
    // the ones that have not.
    bool AllPainted(std::FILE* report) const
    {
        bool anyShown = false;
        bool all = true;
        for (const wxWindow* top : wxTopLevelWindows) {
            if (!top->IsShown())
                continue;
            anyShown = true;
            all = Painted(top, report) && all;
            if (!all && !report)
                return false;
        }
        return anyShown && all;
    }

    bool Painted(const wxWindow* w, std::FILE* report) const
    {
        if (!w->IsShownOnScreen())
            return true;
        bool all = true;
        if (DrawsItself(w) && m_painted.count(w) == 0) {
            if (!report)
                return false;
            std::fprintf(report, "not painted: %s \"%s\"\n",
                         static_cast<const char*>(wxString(w->GetClassInfo()->GetClassName()).utf8_str()),
                         static_cast<const char*>(w->GetName().utf8_str()));
            all = false;
        }
        for (const wxWindow* child : w->GetChildren())
            all = Painted(child, report) && all;
        return all;
    }

    void GiveUp() const
    {
        std::fprintf(stderr, "%s: no complete picture after %d ms\n", kVariable, kGiveUpMs);
        AllPainted(stderr);
        std::_Exit(3);
    }

    std::set<const wxWindow*> m_painted;
    wxTimer m_timer;
};

} // namespace

void ExitAtFirstPictureWhenAsked()
{
    static CFirstPictureProbe* probe = nullptr;
    if (probe == nullptr && std::getenv(kVariable) != nullptr)
        probe = new CFirstPictureProbe;   // lives until the program ends
}
