// Opening and saving photometric files of the sizes users meet: the largest
// IES file of the corpus (1.3 MB) and a typical EULUMDAT file (about 20 KB);
// and how fast files far beyond any photometry are refused.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "model/Fotometria.h"
#include "tests/bench/BenchCorpus.h"
#include "platform/TextFile.h"

namespace {

using bench::kLargeIes;
using bench::kTypicalLdt;

// Folder and name of a corpus file; false (and the benchmark skipped) when
// the corpus is not there.
bool CorpusFile(benchmark::State& state, const std::string& relative, std::string& folder,
                std::string& name)
{
    std::filesystem::path path = std::string(ORVANTA_SHARED_DIR) + relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        state.SkipWithError("corpus file not found; ../shared/corpus is needed");
        return false;
    }
    folder = path.parent_path().string();
    name = path.filename().string();
    return true;
}

void LoadFile(benchmark::State& state, const std::string& relative)
{
    std::string folder, name;
    if (!CorpusFile(state, relative, folder, name))
        return;
    for (auto _ : state) {
        CFotometria f;
        f.m_strFileName = name;
        if (!f.Load(folder)) {
            state.SkipWithError("file does not load");
            return;
        }
        benchmark::DoNotOptimize(f.m_mI.Data());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(folder + "/" + name)));
}

void BM_LoadLargeIes(benchmark::State& state) { LoadFile(state, kLargeIes); }
BENCHMARK(BM_LoadLargeIes)->Unit(benchmark::kMillisecond);

void BM_LoadTypicalEulumdat(benchmark::State& state) { LoadFile(state, kTypicalLdt); }
BENCHMARK(BM_LoadTypicalEulumdat)->Unit(benchmark::kMicrosecond);

// Load, then the writer's text in memory: what saving costs before the disk.
void BM_LoadWriteTypicalEulumdat(benchmark::State& state)
{
    std::string folder, name;
    if (!CorpusFile(state, kTypicalLdt, folder, name))
        return;
    for (auto _ : state) {
        CFotometria f;
        f.m_strFileName = name;
        if (!f.Load(folder)) {
            state.SkipWithError("file does not load");
            return;
        }
        CTextWriter writer;
        writer.Open(std::filesystem::temp_directory_path().string() + "/x.ldt");
        f.WriteEulumdat(writer);
        benchmark::DoNotOptimize(writer.Bytes().data());
    }
}
BENCHMARK(BM_LoadWriteTypicalEulumdat)->Unit(benchmark::kMicrosecond);

// The writer's text of the large IES file: each candela value is written
// with the digits that give the table value back through the file's
// factors.
void BM_WriteLargeIes(benchmark::State& state)
{
    std::string folder, name;
    if (!CorpusFile(state, kLargeIes, folder, name))
        return;
    CFotometria f;
    f.m_strFileName = name;
    if (!f.Load(folder)) {
        state.SkipWithError("file does not load");
        return;
    }
    for (auto _ : state) {
        CTextWriter writer;
        writer.Open(std::filesystem::temp_directory_path().string() + "/x.ies");
        f.WriteIes(writer);
        benchmark::DoNotOptimize(writer.Bytes().data());
    }
}
BENCHMARK(BM_WriteLargeIes)->Unit(benchmark::kMillisecond);

// A temporary folder for the files the benchmarks below make.
struct BenchFolder
{
    std::string path = std::filesystem::temp_directory_path().string() + "/orvanta-bench-XXXXXX";
    bool ok = mkdtemp(path.data()) != nullptr;
    ~BenchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A 200 MB file (sparse: its size is there, no bytes are read) is refused
// from its size.
void BM_RefuseFileOfTwoHundredMB(benchmark::State& state)
{
    BenchFolder folder;
    const std::string path = folder.path + "/huge.ies";
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!folder.ok || out == nullptr || std::fclose(out) != 0 || truncate(path.c_str(), 200l << 20) != 0) {
        state.SkipWithError("cannot make the file");
        return;
    }
    for (auto _ : state) {
        CFotometria f;
        f.m_strFileName = "huge.ies";
        if (f.Load(folder.path)) {
            state.SkipWithError("a 200 MB file was read");
            return;
        }
    }
}
BENCHMARK(BM_RefuseFileOfTwoHundredMB)->Unit(benchmark::kMicrosecond);

// Within the size limit: 30 MB of two-byte lines before the TILT line,
// refused once they outnumber the lines of any real header.
void BM_RefuseThirtyMBOfHeaderLines(benchmark::State& state)
{
    BenchFolder folder;
    const std::string path = folder.path + "/lines.ies";
    std::string text = "IESNA:LM-63-2002\n";
    while (text.size() < (30u << 20))
        text += "x\n";
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!folder.ok || out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
        std::fclose(out) != 0) {
        state.SkipWithError("cannot make the file");
        return;
    }
    for (auto _ : state) {
        CFotometria f;
        f.m_strFileName = "lines.ies";
        if (f.Load(folder.path)) {
            state.SkipWithError("the file was read");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RefuseThirtyMBOfHeaderLines)->Unit(benchmark::kMillisecond);

// Load and a real Save: temporary file, flush to disk, rename.
void BM_LoadSaveTypicalEulumdat(benchmark::State& state)
{
    std::string folder, name;
    if (!CorpusFile(state, kTypicalLdt, folder, name))
        return;
    std::string pattern = std::filesystem::temp_directory_path().string() + "/orvanta-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) {
        CFotometria f;
        f.m_strFileName = name;
        f.Load(folder);
        f.m_strFolder = pattern;
        if (!f.Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_LoadSaveTypicalEulumdat)->Unit(benchmark::kMicrosecond);

} // namespace
