// Recording an undo checkpoint with 20 of the corpus's larger photometries
// open: every edit of the program pays this once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "workspace/OrvantaDoc.h"
#include "model/Fotometria.h"
#include "model/Registration.h"
#include "platform/Memory.h"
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

// The resident size of this process in bytes, from /proc.
double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Opening twenty copies of the corpus's largest photometry and closing
// them all, five times over, with the undo history bounded as the program
// bounds it: the resident size after the last cycle against that after the
// first (the memory freed handed back as the program does at idle time).
// After the first cycle the history holds one state of the twenty, from the
// second on as many as its bound lets it: what grows beyond that is kept by
// nothing.
void BM_OpenAndCloseTwentyLargeFiveTimes(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const fs::path large = fs::path(ORVANTA_SHARED_DIR) / bench::kLargeIes.substr(1);
    std::error_code ec;
    if (!fs::is_regular_file(large, ec)) {
        state.SkipWithError("the corpus (../shared/corpus) is not there");
        return;
    }
    RegisterSerialClasses();
    const fs::path folder = fs::temp_directory_path() / ("orvanta_rss_" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::vector<std::string> paths;
    for (int i = 0; i < 20; ++i) {
        const fs::path copy = folder / ("large" + std::to_string(i) + ".ies");
        fs::copy_file(large, copy, fs::copy_options::overwrite_existing);
        paths.push_back(copy.string());
    }
    double first = 0.0, last = 0.0;
    for (auto _ : state) {
        FakeHost host;
        COrvantaDoc doc(host);
        doc.CheckPoint();
        for (int cycle = 0; cycle < 5; ++cycle) {
            doc.OpenFiles(paths);
            doc.OnCloseAll();
            ReturnFreedMemory();
            (cycle == 0 ? first : last) = ResidentBytes();
        }
    }
    fs::remove_all(folder, ec);
    state.counters["first_MB"] = first / 1e6;
    state.counters["last_MB"] = last / 1e6;
    state.counters["growth_pct"] = first > 0.0 ? (last / first - 1.0) * 100.0 : 0.0;
}
BENCHMARK(BM_OpenAndCloseTwentyLargeFiveTimes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
