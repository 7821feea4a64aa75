// Drawing the diagram pages and the open dialog's preview into a memory
// bitmap, as the screen would get them: the 2D page with four plane pairs
// and the LCS diagram of the largest corpus file (1.3 MB IES), and the
// preview's load-and-draw of that file and of a typical EULUMDAT file. The
// preview runs once per arrow key in the file list: it must stay well under
// 50 ms. Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "diagrams/DiagramPages.h"
#include "diagrams/FilePreview.h"
#include "diagrams/GraphFotomet.h"
#include "model/Fotometria.h"
#include "tests/bench/BenchCorpus.h"
#include "tests/bench/BenchWx.h"
#include "views/DcCanvas.h"

namespace {

using bench::kLargeIes;
using bench::kTypicalLdt;
using bench::StartWx;

std::string Corpus(benchmark::State& state, const std::string& relative)
{
    const std::string path = std::string(ORVANTA_SHARED_DIR) + relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(path), ec)) {
        state.SkipWithError("corpus file not found; ../shared/corpus is needed");
        return std::string();
    }
    return path;
}

std::unique_ptr<CFotometria> LoadLarge(benchmark::State& state)
{
    const std::string path = Corpus(state, kLargeIes);
    if (path.empty())
        return nullptr;
    auto f = std::make_unique<CFotometria>();
    f->m_strFileName = std::filesystem::u8path(path).filename().u8string();
    if (!f->Load(std::filesystem::u8path(path).parent_path().u8string())) {
        state.SkipWithError("file does not load");
        return nullptr;
    }
    return f;
}

void BM_TwoDPageFourPlanes(benchmark::State& state)
{
    if (!StartWx(state))
        return;
    auto f = LoadLarge(state);
    if (!f)
        return;
    CGraphFotomet graph;
    graph.SetFotometria(f.get());
    C2DViewOptions options;
    options.show[3] = true;
    wxBitmap bitmap(800, 600, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        CDcCanvas canvas(dc, CanvasKind::Screen);
        Draw2DView(canvas, graph, options, {0, 0, 800, 600});
    }
}
BENCHMARK(BM_TwoDPageFourPlanes)->Unit(benchmark::kMillisecond);

// What the 2D page does when its photometry changed: the maximum and its
// directions again.
void BM_TwoDPageAttach(benchmark::State& state)
{
    auto f = LoadLarge(state);
    if (!f)
        return;
    CGraphFotomet graph;
    for (auto _ : state) {
        graph.SetFotometria(f.get());
        benchmark::DoNotOptimize(graph.m_dIMax);
    }
}
BENCHMARK(BM_TwoDPageAttach)->Unit(benchmark::kMillisecond);

// What the LCS page does when its photometry, mode or a colour changed.
void BM_LcsCompute(benchmark::State& state)
{
    auto f = LoadLarge(state);
    if (!f)
        return;
    for (auto _ : state) {
        CLcsFigures figures = ComputeLCS(*f, 0);
        benchmark::DoNotOptimize(figures.zones.Total);
    }
}
BENCHMARK(BM_LcsCompute)->Unit(benchmark::kMillisecond);

void BM_LcsDiagram(benchmark::State& state)
{
    if (!StartWx(state))
        return;
    auto f = LoadLarge(state);
    if (!f)
        return;
    const CLcsFigures figures = ComputeLCS(*f, 0);
    wxBitmap bitmap(600, 500, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        CDcCanvas canvas(dc, CanvasKind::Screen);
        DrawLCSView(canvas, true, figures.zones, 0, nullptr, {0, 0, 600, 500});
    }
}
BENCHMARK(BM_LcsDiagram)->Unit(benchmark::kMillisecond);

// One arrow key in the open dialog: read the file, draw both panes.
void PreviewLoadAndDraw(benchmark::State& state, const std::string& relative)
{
    if (!StartWx(state))
        return;
    const std::string path = Corpus(state, relative);
    if (path.empty())
        return;
    wxBitmap bitmap(600, 220, 24);
    wxMemoryDC dc(bitmap);
    CFilePreview preview;
    for (auto _ : state) {
        preview.Load(path);
        if (preview.GetState() != CFilePreview::State::Loaded) {
            state.SkipWithError("file does not load");
            return;
        }
        CDcCanvas canvas(dc, CanvasKind::Screen);
        canvas.SetFont(DiagramFont(300));
        preview.DrawPolar(canvas, {0, 0, 300, 220});
        preview.DrawCartesian(canvas, {300, 0, 600, 220});
    }
}
void BM_PreviewLargeIes(benchmark::State& state)
{
    PreviewLoadAndDraw(state, kLargeIes);
}
BENCHMARK(BM_PreviewLargeIes)->Unit(benchmark::kMillisecond);
void BM_PreviewTypicalLdt(benchmark::State& state)
{
    PreviewLoadAndDraw(state, kTypicalLdt);
}
BENCHMARK(BM_PreviewTypicalLdt)->Unit(benchmark::kMillisecond);

} // namespace
