// Frames per second of the 3D view at 800 x 600 while it turns: the solid of
// the corpus's largest photometry, and the comparison of three. Needs a
// display (run under xvfb-run; Mesa's software renderer is the baseline).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "model/Fotometria.h"
#include "model/Registration.h"
#include "tests/bench/BenchCorpus.h"
#include "tests/workspace/WorkspaceFakes.h"
#include "views/GLView.h"
#include "workspace/OrvantaDoc.h"

namespace {

// A workspace of the `count` largest readable corpus photometries, all
// checked, and an 800 x 600 view of them on screen.
struct Scene
{
    // host is declared before doc, so it is built first and destroyed last. That keeps it valid
    // for the whole life of the document built on it.
    FakeHost host;
    COrvantaDoc doc{host};
    // frame stays null until Open builds the window, so the destructor destroys only a frame that
    // exists.
    wxFrame* frame = nullptr;
    CGLView* view = nullptr;
    // The total count of intensities over every open photometry, reported as a counter.
    std::size_t cells = 0;

    // Opens corpus files in the order CorpusFilesBySize gives, looking before each file whether
    // count photometries are already open. It returns false, with the reason in why, when there
    // are too few or the view cannot draw.
    bool Open(int count, bool compare, std::string& why)
    {
        for (const std::string& path : bench::CorpusFilesBySize(false)) {
            if (static_cast<int>(doc.m_aPhotometries.size()) == count)
                break;
            doc.OpenFiles({path});
        }
        // The same message is given whatever kept the count short, once the whole list has been
        // tried.
        if (static_cast<int>(doc.m_aPhotometries.size()) < count) {
            why = "the corpus (../shared/corpus) is not there";
            return false;
        }
        // Every top-level item of the fake tree is checked.
        for (TreeItem item = host.tree.GetFirstChild(nullptr); item; item = host.tree.GetNextSibling(item))
            host.tree.SetCheck(item, true);
        for (const auto& p : doc.m_aPhotometries)
            cells += static_cast<std::size_t>(p->m_mI.Size());

        frame = new wxFrame(nullptr, wxID_ANY, "3D view benchmark");
        view = new CGLView(frame, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view, 1, wxEXPAND);
        frame->SetSizer(sizer);
        // The client size is the drawing area. The sizer's proportion of 1 and wxEXPAND let the
        // view fill it.
        frame->SetClientSize(800, 600);
        // The document, tree, compare flag and photometry id are set before OnInitialUpdate runs.
        view->m_pDoc = &doc;
        view->m_pTree = &host.tree;
        view->m_bCompare = compare;
        view->m_nFotometId = doc.m_aPhotometries.front()->m_nId;
        for (bool& shown : view->m_bShow)
            shown = true;
        view->OnInitialUpdate();
        frame->Show();
        // Yields and sleeps 5 ms at most 200 times, about one second plus the yields, until the
        // canvas exists and is on screen. If it never appears, DrawNow below decides.
        for (int i = 0; i < 200 && !(view->Canvas() && view->Canvas()->IsShownOnScreen()); ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        if (!view->DrawNow()) {
            why = "the view cannot render: " + std::string(view->FailureText().utf8_str());
            return false;
        }
        return true;
    }
    ~Scene()
    {
        // Destroy leaves the deletion to the event loop. The Yield gives it a chance to run while
        // doc and host, which the view points at, still exist.
        if (frame)
            frame->Destroy();
        wxTheApp->Yield(true);
    }
};

// Turning: every frame the camera moves a little, as a mouse drag does.
void Turning(benchmark::State& state, int count, bool compare)
{
    Scene scene;
    std::string why;
    if (!scene.Open(count, compare, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    // The size is read once from the view itself and reported, since it may differ from the 800 ×
    // 600 requested.
    const wxSize size = scene.view->PictureSize();
    for (auto _ : state) {
        // Each iteration turns the camera by the same small step about one axis, then draws at
        // once, so one iteration is one frame.
        scene.view->ViewCamera().Camera().Orbit(0.01, 0.0);
        scene.view->DrawNow();
    }
    // kIsRate divides the iteration count by the measured time. With UseRealTime that is
    // wall-clock time, so the value is frames per second.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
    state.counters["width"] = size.x;
    state.counters["height"] = size.y;
    state.counters["intensities"] = static_cast<double>(scene.cells);
}

void BM_TurnLargestPhotometry(benchmark::State& state)
{
    Turning(state, 1, false);
}
// MinTime keeps a run going for at least two seconds, so the rate is not taken from a handful of
// frames.
BENCHMARK(BM_TurnLargestPhotometry)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_TurnComparisonOfThree(benchmark::State& state)
{
    Turning(state, 3, true);
}
BENCHMARK(BM_TurnComparisonOfThree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Building the solid's display list again (after an edit) and drawing it.
void BM_RebuildLargestSolid(benchmark::State& state)
{
    Scene scene;
    std::string why;
    if (!scene.Open(1, false, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        // Each iteration both rebuilds the lists and draws, so the time covers the two together.
        scene.view->BuildSolidLists();
        scene.view->DrawNow();
    }
}
BENCHMARK(BM_RebuildLargestSolid)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Initialize takes out the benchmark's own flags, so wxEntryStart sees only the rest.
    benchmark::Initialize(&argc, argv);
    RegisterSerialClasses();
    // wxEntryStart fails when there is no display to open, and then no benchmark runs.
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "The 3D view benchmark needs a display (run it under xvfb-run).\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The toolkit is shut down only after every Scene has been destroyed inside its benchmark.
    wxEntryCleanup();
    return 0;
}
