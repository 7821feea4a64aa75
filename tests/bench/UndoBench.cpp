// Recording an undo checkpoint with 20 of the corpus's larger photometries
// open: every edit of the program pays this once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "workspace/OrvantaDoc.h"
#include "model/Fotometria.h"
#include "model/Registration.h"
#include "tests/workspace/WorkspaceFakes.h"

namespace fs = std::filesystem;

namespace {

// The corpus's photometric files, largest first, one of each size (copies
// of a file lie in several folders).
std::vector<std::string> LargerCorpusFiles()
{
    std::vector<std::pair<std::uintmax_t, std::string>> files;
    const fs::path corpus = fs::path(ORVANTA_SHARED_DIR) / "corpus";
    std::error_code ec;
    if (!fs::is_directory(corpus, ec))
        return {};
    for (auto it = fs::recursive_directory_iterator(corpus, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec || !it->is_regular_file())
            continue;
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (ext == ".ies" || ext == ".ldt")
            files.emplace_back(it->file_size(), it->path().string());
    }
    std::sort(files.rbegin(), files.rend());
    std::vector<std::string> out;
    std::set<std::uintmax_t> sizes;
    for (const auto& [size, path] : files)
        if (sizes.insert(size).second)
            out.push_back(path);
    return out;
}

void BM_CheckPointTwentyPhotometries(benchmark::State& state)
{
    RegisterSerialClasses();
    FakeHost host;
    COrvantaDoc doc(host);
    std::vector<std::string> paths;
    for (const std::string& path : LargerCorpusFiles()) {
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
    state.counters["snapshot_MB"] = static_cast<double>(probe.size()) / 1e6;
}
BENCHMARK(BM_CheckPointTwentyPhotometries)->Unit(benchmark::kMillisecond);

} // namespace
