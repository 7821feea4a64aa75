#pragma once
// wxWidgets with its GUI for the benchmarks that draw through a device
// context: started once for the whole run, whichever benchmark comes first.

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/init.h>

namespace bench {

// True once wxWidgets runs; without a display the benchmark is skipped.
inline bool StartWx(benchmark::State& state)
{
    static int started = -1;
    if (started < 0) {
        if (wxTheApp) {
            started = 1;
        } else {
            wxApp::SetInstance(new wxApp);
            int argc = 1;
            char name[] = "orvanta_bench";
            char* argv[] = {name, nullptr};
            started = wxEntryStart(argc, argv) ? 1 : 0;
        }
    }
    if (!started)
        state.SkipWithError("no display; run under xvfb-run");
    return started == 1;
}

} // namespace bench
