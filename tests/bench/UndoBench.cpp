// Recording an undo checkpoint with 20 of the corpus's larger photometries
// open: every edit of the program pays this once.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "workspace/OrvantaDoc.h"
#include "model/Fotometria.h"
#include "model/Registration.h"
#include "tests/bench/BenchCorpus.h"
#include "tests/workspace/WorkspaceFakes.h"

namespace {

void BM_CheckPointTwentyPhotometries(benchmark::State& state)
{
    RegisterSerialClasses();
    FakeHost host;
    COrvantaDoc doc(host);
    std::vector<std::string> paths;
    for (const std::string& path : bench::CorpusFilesBySize(true)) {
        if (paths.size() == 20)
            break;
        if (doc.OpenFiles({path}) == 1)
            paths.push_back(path);
    }
    if (paths.empty()) {
        state.SkipWithError("the corpus (../shared/corpus) is not there");
        return;
    }
    // Fewer readable files than 20: the largest ones again.
    for (std::size_t i = 0; doc.m_aPhotometries.size() < 20; ++i)
        doc.OpenFiles({paths[i % paths.size()]});

    std::size_t cells = 0;
    for (const auto& p : doc.m_aPhotometries)
        cells += static_cast<std::size_t>(p->m_mI.Size());
    CUndo::Snapshot probe;
    doc.Store(probe);
    for (auto _ : state)
        doc.CheckPoint();
    state.counters["photometries"] = static_cast<double>(doc.m_aPhotometries.size());
    state.counters["intensities"] = static_cast<double>(cells);
    std::size_t tables = 0;
    for (const Array& table : probe.tables)
        tables += sizeof(double) * static_cast<std::size_t>(table.Size());
    state.counters["snapshot_MB"] = static_cast<double>(probe.bytes.size()) / 1e6;
    state.counters["tables_MB"] = static_cast<double>(tables) / 1e6;
}
BENCHMARK(BM_CheckPointTwentyPhotometries)->Unit(benchmark::kMillisecond);

} // namespace
