// What the user waits for in the running editor: from the key or the click
// to the settled screen (tests/bench/UiDriver.h, after a second without
// change, as the ui-timing harness waits), for opening files, the
// first opening of each page, switching pages, editing a table cell and
// undoing the edit, with one small photometry open and with twenty large
// ones (copies of the corpus's 1.3 MB IES file). Each action is printed as
// the median of its rounds and as a ratio to the same action on the one
// small photometry. Opening the twenty is also set against reading them
// and building one window each.
//
// The editor runs in this process, as the program would, under a display
// (xvfb-run). Nothing on the screen may move by itself while an action is
// timed: overlay scrollbars do not fade (GTK_OVERLAY_SCROLLING=0), no
// tooltip comes up (the pointer rests where none is), animations and the
// blinking cursor are off.
//
//   orvanta_ui_bench [--rounds N] [--validate] [--trace] [--large-only | --small-only]
//
// --validate also takes screen pictures on a thread of its own and prints,
// for each action, when the picture last changed, to be set against the
// settle time. --large-only and --small-only time one kind alone (to
// profile it). --trace prints when each timed action began and settled, in
// seconds of the monotonic clock, to find its samples in a profile (perf
// record -k CLOCK_MONOTONIC).
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <gtk/gtk.h>
#include <X11/keysym.h>

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/timer.h>

#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaView.h"
#include "model/Fotometria.h"
#include "platform/Settings.h"
#include "platform/gui/InnerFrame.h"
#include "platform/gui/Prompts.h"
#include "platform/net/UpdateSettings.h"
#include "res/Resource.h"
#include "tests/bench/BenchCorpus.h"
#include "tests/bench/UiDriver.h"
#include "tests/net/TestHttpServer.h"
#include "views/FotometDlg.h"
#include "views/GridDlg.h"

namespace {

using bench::Clock;
namespace fs = std::filesystem;

constexpr int kLargeCount = 20;
constexpr int kQuietMs = 150;
// As the ui-timing harness (../shared/tools/ui-timing) times an action: to
// the last change of the screen before a second without any.
constexpr int kScreenQuietMs = 1000;
constexpr int kScreenLookMs = 50;
constexpr int kStepLimitMs = 60000;
constexpr int kValidateWaitMs = 500;

// The actions, in the order they are printed.
const char* const kActions[] = {
    "open files",           "first opening 3D page", "first opening 2D page",
    "first opening LCS page", "switch to table",     "switch to 3D page",
    "switch to 2D page",    "switch to LCS page",    "cell edit",
    "undo",
};

struct Scenario
{
    std::string name;
    std::vector<std::string> paths;
};

struct Step
{
    std::string scenario;   // empty: not timed
    std::string action;
    std::function<void()> act;
    // Whether the action did what it is meant to; a benchmark of an action
    // that did nothing would time nothing.
    std::function<bool()> done;
};

CMainFrame& Frame()
{
    return *wxGetApp().GetMainFrame();
}

COrvantaDoc& Doc()
{
    return Frame().GetDocument();
}

// A menu command (its resource number) sent to the main frame.
void Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, res::WxId(id));
    event.SetEventObject(&Frame());
    Frame().GetEventHandler()->ProcessEvent(event);
}

// The photometry window in front.
CFotometDlg* FrontWindow()
{
    return dynamic_cast<CFotometDlg*>(CInnerFrame::GetActive(&Frame().View()));
}

// Processor time of this process so far (every thread, user and system).
double ProcessorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
}

// The display server of this program's display: the Xvfb process whose
// command line names it; 0 when none is found (another server).
pid_t DisplayServer()
{
    const char* display = std::getenv("DISPLAY");
    if (!display)
        return 0;
    const std::string name = display;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        std::vector<std::string> args;
        for (std::string arg; std::getline(in, arg, '\0');)
            args.push_back(arg);
        if (!args.empty() && fs::path(args[0]).filename() == "Xvfb" &&
            std::find(args.begin(), args.end(), name) != args.end())
            return static_cast<pid_t>(std::stol(pid));
    }
    return 0;
}

// Processor time of process `pid` so far (user and system), from /proc.
double ProcessorMsOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    // The fields after the command name, which is in parentheses.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long ticks[2] = {0, 0};
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15)
            ticks[i - 14] = std::stoull(field);
    return static_cast<double>(ticks[0] + ticks[1]) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A time point of the monotonic clock in seconds since its start, as
// profilers print it (with a point, whatever the language's).
std::string Seconds(Clock::time_point t)
{
    const long long us = std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%06lld", us / 1000000, us % 1000000);
    return text;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return -1.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// The centre of the tab of slot `index`, on the screen; false when not found.
bool TabCentre(CFotometDlg& wnd, int index, wxPoint& centre)
{
    CTalmTabCtrl* tabs = wnd.Tabs();
    const wxSize size = tabs->GetSize();
    for (int y = 2; y < std::min(size.y, 60); y += 2) {
        int first = -1, last = -1;
        for (int x = 0; x < size.x; ++x) {
            if (tabs->HitTest(wxPoint(x, y)) == index) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first >= 0) {
            centre = tabs->ClientToScreen(wxPoint((first + last) / 2, y));
            return true;
        }
    }
    return false;
}

// The centre of a cell of the front window's table, on the screen.
wxPoint CellCentre(CFotometDlg& wnd, int row, int col)
{
    wxGrid* grid = wnd.GridPage()->Grid();
    const wxRect cell = grid->CellToRect(row, col);
    const wxPoint at = grid->CalcScrolledPosition(cell.GetPosition());
    return grid->GetGridWindow()->ClientToScreen(at + wxPoint(cell.width / 2, cell.height / 2));
}

// Where the pointer rests while keys are timed: off the main window, where
// no tooltip can come up.
void ParkPointer()
{
    const wxSize screen = wxGetDisplaySize();
    bench::input::MoveTo(screen.x - 2, screen.y - 2);
}

// The pointer brought over the tab of slot `index` of the window in front,
// as a user's hand does before the click (a tab shows no tooltip).
void PointAtTab(int index)
{
    CFotometDlg* wnd = FrontWindow();
    wxPoint at;
    if (!wnd || !TabCentre(*wnd, index, at)) {
        std::fprintf(stderr, "no tab %d to point at\n", index);
        return;
    }
    bench::input::MoveTo(at.x, at.y);
}

// Whether the window in front shows the page of slot `index`.
bool Shows(int index)
{
    CFotometDlg* wnd = FrontWindow();
    return wnd && wnd->Tabs()->GetSelection() == index;
}

// Whether the photometry of the window in front is modified.
bool FrontModified()
{
    CFotometDlg* wnd = FrontWindow();
    CFotometria* p = wnd ? wnd->Photometry() : nullptr;
    return p && p->m_bModified;
}

// What the open dialog answers next.
std::vector<std::string> g_openPaths;

class CUiBench
{
public:
    enum Measure { kElapsed, kProcessor, kServer, kScreen, kMeasures };
    // scenario -> action -> times in ms
    using Results = std::map<std::string, std::map<std::string, std::vector<double>>>;

    CUiBench(std::vector<Scenario> scenarios, int rounds, bool validate, bool trace, std::string largeFile)
        : m_scenarios(std::move(scenarios)), m_nRounds(rounds), m_bTrace(trace), m_watch(kQuietMs),
          m_strLargeFile(std::move(largeFile))
    {
        if (validate)
            m_pScreen = std::make_unique<bench::CScreenWatch>();
        m_limit.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { GiveUp(); });
        m_pause.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Validated(); });
        m_screenQuiet.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { LookAtScreen(); });
    }

    void Start()
    {
        Plan();
        wxTheApp->CallAfter([this] { Next(); });
    }

    bool Failed() const { return m_bFailed; }
    void Print() const;

private:
    void Plan();
    void PlanRound(const Scenario& s);
    void PlanReference();
    void Add(const std::string& scenario, const std::string& action, std::function<void()> act,
             std::function<bool()> done = nullptr)
    {
        m_steps.push_back({scenario, action, std::move(act), std::move(done)});
    }
    // The pointer brought over the tab, then the click on it, timed alone.
    void AddClickOnTab(const std::string& scenario, const std::string& action, int page)
    {
        Add(std::string(), "point at tab", [page] { PointAtTab(page); });
        Add(scenario, action, [] { bench::input::Click(); }, [page] { return Shows(page); });
    }
    void Next();
    void Settled(Clock::time_point at);
    void Validated();
    // Waits for a second without a change of the screen, then takes the
    // action's time to its last change.
    void LookAtScreen();
    // The action ended on the screen at `end`.
    void Timed(Clock::time_point end);
    void GiveUp();
    void Finish();
    void PrintRow(const std::string& action, const std::string& base, const std::string& other,
                  const Results& results) const;

    std::vector<Scenario> m_scenarios;
    int m_nRounds;
    bool m_bTrace;
    bench::CSettleWatch m_watch;
    std::unique_ptr<bench::CScreenWatch> m_pScreen;
    std::string m_strLargeFile;
    std::deque<Step> m_steps;
    Step m_current;
    Clock::time_point m_start;
    Clock::time_point m_settledAt;
    wxTimer m_limit;
    wxTimer m_pause;
    wxTimer m_screenQuiet;
    bench::CDamageWatch m_damage;
    bool m_bFailed = false;
    Results m_times[kMeasures];
    double m_dStartCpu = 0.0;
    pid_t m_server = DisplayServer();
    double m_dStartServerCpu = 0.0;
    double m_dReadMs = -1.0;
};

void CUiBench::Plan()
{
    // Round after round, one of each: both meet the same load on the machine.
    for (int r = 0; r < m_nRounds; ++r)
        for (const Scenario& s : m_scenarios)
            PlanRound(s);
    if (!m_strLargeFile.empty())
        PlanReference();
    Add(std::string(), "close all", [] { Command(res::ID_CLOSE_ALL); });
}

void CUiBench::PlanRound(const Scenario& s)
{
    const std::string& n = s.name;
    {
        Add(std::string(), "close all", [] {
            Command(res::ID_CLOSE_ALL);
            Frame().ResetCascade();
            Doc().ResetHistory();
            bench::input::FocusTopLevel(&Frame());
            ParkPointer();
        });
        const std::size_t count = s.paths.size();
        Add(
            n, "open files",
            [paths = s.paths] {
                g_openPaths = paths;
                bench::input::Key(XK_o, true);
            },
            [count] { return Doc().m_aPhotometries.size() == count && FrontWindow(); });
        const char* const firstOpenings[] = {"first opening 3D page", "first opening 2D page",
                                             "first opening LCS page"};
        for (int page = 1; page <= 3; ++page)
            AddClickOnTab(n, firstOpenings[page - 1], page);
        const char* const switches[] = {"switch to table", "switch to 3D page", "switch to 2D page",
                                        "switch to LCS page"};
        for (int cycle = 0; cycle < 2; ++cycle)
            for (int page = 0; page < 4; ++page)
                AddClickOnTab(n, switches[page], page);
        AddClickOnTab(std::string(), "table", 0);
        for (int k = 0; k < 3; ++k) {
            Add(std::string(), "choose cell", [] {
                if (CFotometDlg* wnd = FrontWindow()) {
                    const wxPoint at = CellCentre(*wnd, 2, 2);
                    bench::input::MoveTo(at.x, at.y);
                    bench::input::Click();
                }
            });
            // The typing is not timed: the user waits from the Return on.
            Add(std::string(), "type value", [] { bench::input::Type("4321"); });
            Add(n, "cell edit", [] { bench::input::Key(XK_Return); }, [] { return FrontModified(); });
            Add(n, "undo", [] { bench::input::Key(XK_z, true); }, [] { return !FrontModified(); });
        }
    }
}

// The reference of opening the large files: reading them, timed here, and
// building one window for one of them, timed to the settled screen.
void CUiBench::PlanReference()
{
    const std::string folder = fs::path(m_strLargeFile).parent_path().string();
    const std::string name = fs::path(m_strLargeFile).filename().string();
    Add(std::string(), "reading", [this, folder, name] {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kLargeCount; ++i) {
            CFotometria p;
            p.m_strFileName = name;
            p.Load(folder);
        }
        m_dReadMs = bench::Ms(Clock::now() - start);
    });
    for (int r = 0; r < 3; ++r) {
        auto read = std::make_shared<std::unique_ptr<CFotometria>>();
        Add(std::string(), "close all", [read, folder, name] {
            Command(res::ID_CLOSE_ALL);
            Frame().ResetCascade();
            *read = std::make_unique<CFotometria>();
            (*read)->m_strFileName = name;
            (*read)->Load(folder);
            (*read)->m_bHasData = true;
        });
        Add("reference", "one window", [read] { Doc().AddPhotometry(std::move(*read)); });
    }
}

void CUiBench::Next()
{
    if (m_steps.empty()) {
        Finish();
        return;
    }
    m_current = std::move(m_steps.front());
    m_steps.pop_front();
    m_limit.StartOnce(kStepLimitMs);
    m_dStartCpu = ProcessorMs();
    m_dStartServerCpu = m_server ? ProcessorMsOf(m_server) : 0.0;
    m_start = Clock::now();
    m_watch.Arm([this](Clock::time_point at) { Settled(at); });
    m_current.act();
}

void CUiBench::Settled(Clock::time_point at)
{
    m_limit.Stop();
    if (m_current.done && !m_current.done()) {
        std::fprintf(stderr, "%s, %s: the action had no effect\n", m_current.scenario.c_str(),
                     m_current.action.c_str());
        m_bFailed = true;
        m_steps.clear();
        Finish();
        return;
    }
    m_settledAt = at;
    if (!m_current.scenario.empty()) {
        m_times[kProcessor][m_current.scenario][m_current.action].push_back(ProcessorMs() - m_dStartCpu);
        if (m_server)
            m_times[kServer][m_current.scenario][m_current.action].push_back(ProcessorMsOf(m_server) -
                                                                             m_dStartServerCpu);
    }
    // The screen may still change (a picture the display server has yet to
    // show): the step ends once it has stood still.
    if (m_damage.Running()) {
        m_screenQuiet.Start(kScreenLookMs);
        return;
    }
    Timed(at);
}

void CUiBench::LookAtScreen()
{
    // Before an action that is not timed, a little while does: the next
    // one starts from a still screen, as the harness starts it.
    const auto quiet = std::chrono::milliseconds(m_current.scenario.empty() ? kScreenQuietMs / 3 : kScreenQuietMs);
    const Clock::time_point last = m_damage.LastChange(m_start);
    const Clock::time_point now = Clock::now();
    if (now - last < quiet && now - m_start < std::chrono::milliseconds(kStepLimitMs))
        return;
    m_screenQuiet.Stop();
    // An action that changed nothing on the screen ends with the program's work.
    Timed(last > m_start ? last : m_settledAt);
}

void CUiBench::Timed(Clock::time_point end)
{
    if (!m_current.scenario.empty()) {
        if (m_bTrace)
            std::fprintf(stderr, "trace %s %s %s, %s\n", Seconds(m_start).c_str(), Seconds(end).c_str(),
                         m_current.scenario.c_str(), m_current.action.c_str());
        m_times[kElapsed][m_current.scenario][m_current.action].push_back(bench::Ms(end - m_start));
        if (m_pScreen) {
            // The picture may still change: look again once it surely would have.
            m_pause.StartOnce(kValidateWaitMs);
            return;
        }
    }
    wxTheApp->CallAfter([this] { Next(); });
}

void CUiBench::Validated()
{
    const Clock::time_point last =
        m_pScreen->LastChange(m_start, m_settledAt + std::chrono::milliseconds(kValidateWaitMs));
    m_times[kScreen][m_current.scenario][m_current.action].push_back(bench::Ms(last - m_start));
    wxTheApp->CallAfter([this] { Next(); });
}

void CUiBench::GiveUp()
{
    std::fprintf(stderr, "%s, %s: the screen did not settle within %d s\n", m_current.scenario.c_str(),
                 m_current.action.c_str(), kStepLimitMs / 1000);
    m_bFailed = true;
    m_steps.clear();
    Finish();
}

void CUiBench::Finish()
{
    Command(res::ID_CLOSE_ALL);
    wxTheApp->ExitMainLoop();
}

void CUiBench::PrintRow(const std::string& action, const std::string& base, const std::string& other,
                        const Results& table) const
{
    auto median = [&](const std::string& scenario) {
        auto s = table.find(scenario);
        if (s == table.end())
            return -1.0;
        auto a = s->second.find(action);
        return a == s->second.end() ? -1.0 : Median(a->second);
    };
    const double b = median(base);
    const double o = median(other);
    std::printf("  %-26s %10.1f", action.c_str(), b);
    if (o >= 0)
        std::printf(" %10.1f %8.2f", o, b > 0 ? o / b : 0.0);
    std::printf("\n");
}

void CUiBench::Print() const
{
    // The figures as a program prints them, whatever the language's.
    std::setlocale(LC_NUMERIC, "C");
    const std::string base = m_scenarios.front().name;
    const std::string other = m_scenarios.size() > 1 ? m_scenarios.back().name : std::string();
    const char* const titles[kMeasures] = {
        "From the key or click to the last change of the screen before a second without any",
        "Processor time of the editor until its work was done",
        "Processor time of the display server meanwhile (in steps of the system's clock tick)",
        "When the screen picture last changed after the key or click"};
    for (int m = 0; m < kMeasures; ++m) {
        if ((m == kScreen && !m_pScreen) || (m == kServer && !m_server))
            continue;
        std::printf("%s, medians in ms:\n  %-26s %10s %10s %8s\n", titles[m], "action", base.c_str(),
                    other.c_str(), "ratio");
        for (const char* action : kActions)
            PrintRow(action, base, other, m_times[m]);
    }
    const Results& elapsed = m_times[kElapsed];
    auto found = elapsed.find("reference");
    auto large = other.empty() ? elapsed.end() : elapsed.find(other);
    if (found != elapsed.end() && large != elapsed.end() && m_dReadMs >= 0) {
        const double window = Median(found->second.at("one window"));
        const double open = Median(large->second.at("open files"));
        const double reference = m_dReadMs + kLargeCount * window;
        std::printf("Opening the %d large files: %.1f ms; reading them %.1f ms, one window %.1f ms;\n"
                    "  opening / (reading + %d windows) = %.2f\n",
                    kLargeCount, open, m_dReadMs, window, kLargeCount, open / reference);
    }
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 5;
    bool validate = false;
    bool trace = false;
    bool largeOnly = false;
    bool smallOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--validate")
            validate = true;
        else if (arg == "--trace")
            trace = true;
        else if (arg == "--large-only")
            largeOnly = true;
        else if (arg == "--small-only")
            smallOnly = true;
    }
    // Nothing may move the screen by itself while an action is timed.
    setenv("GTK_OVERLAY_SCROLLING", "0", 1);
    setenv("NO_AT_BRIDGE", "1", 1);

    const fs::path work = fs::temp_directory_path() / ("orvanta-ui-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    SetSettingsLocations({(work / "settings.ini").string(), std::string()});
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/orvantav3.upd";
    CRegSettings settings(kProgramKey);
    settings.WriteString(kUpdateSubKey, kUpdatePrimaryValue, nowhere);
    settings.WriteString(kUpdateSubKey, kUpdateSecondaryValue, nowhere);

    std::vector<Scenario> scenarios;
    const fs::path small = work / "sample.ldt";
    fs::copy_file(fs::path(ORVANTA_SAMPLES_DIR) / "sample.ldt", small);
    scenarios.push_back({"1 small", {small.string()}});
    const std::string large = std::string(ORVANTA_SHARED_DIR) + bench::kLargeIes;
    std::error_code ec;
    if (!smallOnly && fs::is_regular_file(large, ec)) {
        Scenario s{std::to_string(kLargeCount) + " large", {}};
        for (int i = 1; i <= kLargeCount; ++i) {
            const fs::path copy = work / ("large" + std::to_string(i) + ".ies");
            fs::copy_file(large, copy);
            s.paths.push_back(copy.string());
        }
        if (largeOnly)
            scenarios.clear();
        scenarios.push_back(s);
    } else if (!smallOnly) {
        std::printf("The large photometry %s is not there: only the small one is timed.\n", large.c_str());
    }

    GetUiHooks().message = [](const wxString& text, long) {
        std::fprintf(stderr, "message: %s\n", static_cast<const char*>(text.utf8_str()));
        return int(wxNO);
    };
    GetUiHooks().open = [](wxArrayString& paths) {
        paths.clear();
        for (const std::string& p : g_openPaths)
            paths.push_back(wxString::FromUTF8(p));
        return !paths.empty();
    };

    char* wxArgv[] = {argv[0], nullptr};
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "The benchmark needs a display (run it under xvfb-run).\n");
        return 1;
    }
    int rc = 1;
    if (wxTheApp->CallOnInit()) {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, "gtk-cursor-blink", FALSE,
                     nullptr);
        {
            CUiBench bench(scenarios, rounds, validate, trace, fs::is_regular_file(large, ec) ? large : std::string());
            bench.Start();
            wxTheApp->OnRun();
            if (!bench.Failed()) {
                bench.Print();
                rc = 0;
            }
        }
        if (CMainFrame* frame = wxGetApp().GetMainFrame())
            frame->Close(true);
        wxTheApp->OnExit();
    } else {
        std::fprintf(stderr, "The program did not start.\n");
    }
    wxEntryCleanup();
    fs::remove_all(work, ec);
    return rc;
}
