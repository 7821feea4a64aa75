#pragma once
// What the user-interface benchmark needs to time an action of the running
// editor the way a user meets it: input sent through the display server as
// a keyboard or a mouse would send it, and the moment the screen has
// settled after it.
//
// Settled means: the event loop has nothing left to do (no event, no idle
// work, no drawing waiting for its frame), the display server has carried
// out every drawing request sent, and nothing happens for a quiet spell
// after that. The settle time is the end of the display server's work, not
// the end of the quiet spell. Timers that fire later than the quiet spell
// (a tooltip's, a blinking cursor's) are not waited for: the benchmark
// turns those off.

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class wxWindow;

namespace bench {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d);

// Watches the main event loop of the toolkit (GLib's default context).
class CSettleWatch
{
public:
    // `quietMs`: how long nothing may happen before the screen counts as
    // settled.
    explicit CSettleWatch(int quietMs);
    ~CSettleWatch();

    // From now on, watches for the screen to settle; calls `settled` from
    // the event loop with the time the display server finished the last
    // work, once the quiet spell has passed.
    void Arm(std::function<void(Clock::time_point settledAt)> settled);

private:
    int m_nQuietMs;
};

// Input through the display server's test extension, to the window that
// has the keyboard focus or under the pointer.
namespace input {
// Gives the keyboard focus to the top-level window of `w`.
void FocusTopLevel(wxWindow* w);
// A key (an X keysym) pressed and released, with Ctrl held when `ctrl`.
void Key(unsigned long keysym, bool ctrl = false);
// Each character of `text` (digits, '.', '-') typed.
void Type(const std::string& text);
// A left click where the pointer is.
void Click();
// The pointer moved to the screen point, where nothing shows a tooltip.
void MoveTo(int x, int y);
} // namespace input

// The changes of the screen as the display server reports them (its DAMAGE
// extension, on the whole screen), read on a thread of its own through a
// connection of its own: when the picture last changed, as the ui-timing
// harness (../shared/tools/ui-timing) sees it.
class CDamageWatch
{
public:
    CDamageWatch();
    ~CDamageWatch();
    bool Running() const { return m_thread.joinable(); }
    // The last change reported after `from`; `from` when there was none.
    Clock::time_point LastChange(Clock::time_point from);

private:
    void Run(void* display);

    std::thread m_thread;
    std::mutex m_mutex;
    Clock::time_point m_last;
    bool m_bStop = false;
};

// Screen pictures taken on a thread of its own, through a connection of its
// own, as fast as they come: when the picture last changed.
class CScreenWatch
{
public:
    CScreenWatch();
    ~CScreenWatch();
    bool Running() const { return m_thread.joinable(); }
    // The start of the first picture that showed the last change seen
    // between `from` and `to`; `from` when nothing changed.
    Clock::time_point LastChange(Clock::time_point from, Clock::time_point to);

private:
    void Run();

    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<Clock::time_point> m_changes;
    bool m_bStop = false;
};

} // namespace bench
