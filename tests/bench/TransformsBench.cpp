// Orientation and a 1-degree regrid of the largest photometry of the corpus
// (361 C-planes x 263 gamma angles): each resamples every cell of its copy
// through the intensity lookup. Target: under 100 ms each.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "model/Fotometria.h"
#include "tests/bench/BenchCorpus.h"
#include "workspace/Transforms.h"

namespace {

using bench::kLargeIes;

// The photometry read once; null (and the benchmark skipped) without the
// corpus.
const CFotometria* Largest(benchmark::State& state)
{
    static std::unique_ptr<CFotometria> f = [] {
        std::filesystem::path path = std::string(ORVANTA_SHARED_DIR) + kLargeIes;
        auto p = std::make_unique<CFotometria>();
        p->m_strFileName = path.filename().string();
        if (!p->Load(path.parent_path().string()))
            p.reset();
        return p;
    }();
    if (!f)
        state.SkipWithError("corpus file not found; ../shared/corpus is needed");
    return f.get();
}

void BM_OrientLargest(benchmark::State& state)
{
    const CFotometria* f = Largest(state);
    if (!f)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeRotatedCopy(*f, {30, 20, 10}));
    state.counters["cells"] = f->m_mI.Rows() * f->m_mI.Cols();
}
BENCHMARK(BM_OrientLargest)->Unit(benchmark::kMillisecond);

void BM_RegridLargestOneDegree(benchmark::State& state)
{
    const CFotometria* f = Largest(state);
    if (!f)
        return;
    AngleGrid grid;
    for (int c = 0; c < 360; ++c)
        grid.planes.push_back(c);
    for (int g = 0; g <= 180; ++g)
        grid.angles.push_back(g);
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeRegriddedCopy(*f, grid));
}
BENCHMARK(BM_RegridLargestOneDegree)->Unit(benchmark::kMillisecond);

} // namespace
