// Opening and saving photometric files of the sizes users meet: the largest
// IES file of the corpus (1.3 MB) and a typical EULUMDAT file (about 20 KB),
// and both converted to CIBSE TM14 and PHILLUM; and how fast files far
// beyond any photometry are refused.
//
// Each load is also measured against the least any reader has to do with the
// same file: read its bytes and scan every number in them. The two run in
// interleaved rounds, so that both see the same load on the machine; the
// counter "ratio" is the median of the rounds' load/scan quotients.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/Fotometria.h"
#include "tests/bench/BenchCorpus.h"
#include "tests/core/DecimalItems.h"
#include "platform/Numbers.h"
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

// A corpus file loaded once, for the benchmarks of what follows a load;
// false (and the benchmark skipped) when it is not there or does not load.
bool LoadCorpusFile(benchmark::State& state, const std::string& relative, CFotometria& f)
{
    std::string folder;
    if (!CorpusFile(state, relative, folder, f.m_strFileName))
        return false;
    if (!f.Load(folder)) {
        state.SkipWithError("file does not load");
        return false;
    }
    return true;
}

// The flux-balance test that every read ends with, alone.
void FluxBalance(benchmark::State& state, const std::string& relative)
{
    CFotometria f;
    if (!LoadCorpusFile(state, relative, f))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.IsFluxBalanced());
}
BENCHMARK_CAPTURE(FluxBalance, TypicalEulumdat, kTypicalLdt)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FluxBalance, LargeIes, kLargeIes)->Unit(benchmark::kMicrosecond);

// A temporary folder for the files the benchmarks make.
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

// The reference: the file's bytes, read at once into a buffer of the file's
// size, and every number in them, taken with std::from_chars wherever a
// number can start. The sum keeps the scan from being optimised away; -1
// when the file cannot be read.
double ScanNumbers(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        if (fd >= 0)
            close(fd);
        return -1.0;
    }
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    std::unique_ptr<char[]> bytes(new char[size]);
    std::size_t got = 0;
    for (ssize_t n; got < size && (n = read(fd, bytes.get() + got, size - got)) > 0;)
        got += static_cast<std::size_t>(n);
    close(fd);
    if (got != size)
        return -1.0;
    double sum = 0.0;
    const char* p = bytes.get();
    const char* const end = p + size;
    while (p < end) {
        const char c = *p;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            double value = 0.0;
            const std::from_chars_result r = std::from_chars(p, end, value);
            if (r.ptr != p) {
                sum += value;
                p = r.ptr;
                continue;
            }
        }
        ++p;
    }
    return sum;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Loads against scans of one file, in rounds that alternate which of the
// two goes first. The benchmark's time is the load's; the counters give
// both medians and the median quotient.
void LoadAgainstScan(benchmark::State& state, const std::string& path)
{
    using Clock = std::chrono::steady_clock;
    const std::filesystem::path file(path);
    const std::string folder = file.parent_path().string();
    const std::string name = file.filename().string();
    std::vector<double> loads, scans, ratios;
    auto load = [&] {
        CFotometria f;
        f.m_strFileName = name;
        const bool ok = f.Load(folder);
        benchmark::DoNotOptimize(f.m_mI.Data());
        return ok;
    };
    for (auto _ : state) {
        const bool loadFirst = loads.size() % 2 == 0;
        double scanned = 0.0;
        bool loaded = true;
        const Clock::time_point t0 = Clock::now();
        if (loadFirst)
            loaded = load();
        else
            scanned = ScanNumbers(path);
        const Clock::time_point t1 = Clock::now();
        if (loadFirst)
            scanned = ScanNumbers(path);
        else
            loaded = load();
        const Clock::time_point t2 = Clock::now();
        benchmark::DoNotOptimize(scanned);
        if (!loaded || scanned < 0.0) {
            state.SkipWithError("the file does not load");
            return;
        }
        const double first = std::chrono::duration<double>(t1 - t0).count();
        const double second = std::chrono::duration<double>(t2 - t1).count();
        loads.push_back(loadFirst ? first : second);
        scans.push_back(loadFirst ? second : first);
        ratios.push_back(loads.back() / scans.back());
        state.SetIterationTime(loads.back());
    }
    state.counters["load_us"] = Median(loads) * 1e6;
    state.counters["scan_us"] = Median(scans) * 1e6;
    state.counters["ratio"] = Median(ratios);
    state.counters["KB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
}

// A corpus file; the benchmark is skipped without the corpus.
void LoadAgainstScanCorpus(benchmark::State& state, const std::string& relative)
{
    std::string folder, name;
    if (CorpusFile(state, relative, folder, name))
        LoadAgainstScan(state, folder + "/" + name);
}

// The corpus holds no CIBSE TM14 or PHILLUM file: corpus files converted to
// the format and saved as the editor saves them stand in. The typical
// EULUMDAT file gives a 23 KB TM14 file and a 43 KB PHILLUM file; the large
// IES file a TM14 and a PHILLUM file of 1.1 MB.
//
// Programs that compute their figures and print doubles in full write
// numbers of 17 significant digits ("%.17g"), which no shortcut for short
// figures reads: the long twin of a file has each decimal fraction as such
// a program would have computed it (one unit in the last place nearer 0)
// and printed it. Its whole numbers stay as they are, so that counts and
// the angles that close a range keep their meaning. The long twins of the
// typical file have 63 KB (EULUMDAT, TM14) and 83 KB (PHILLUM), those of
// the large file 1.8 MB (IES, TM14) and 2.4 MB (PHILLUM).
struct MadeFile
{
    int format;                  // FORMAT_TM14 or FORMAT_PHILLUM; any other keeps the source's
    const std::string* source;   // relative to the shared folder
    const char* name;
    bool longNumbers;
};

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    return out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
           std::fclose(out) == 0;
}

// The path of the made file, made on first use; empty (and the benchmark
// skipped) when it cannot be made.
std::string MakeFile(benchmark::State& state, const MadeFile& made)
{
    static BenchFolder folder;
    const std::string path = folder.path + "/" + made.name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec))
        return path;
    ec.clear();
    std::string sourceFolder, sourceName;
    if (!CorpusFile(state, *made.source, sourceFolder, sourceName))
        return {};
    std::string source = sourceFolder + "/" + sourceName;
    if (made.format == FORMAT_TM14 || made.format == FORMAT_PHILLUM) {
        CFotometria f;
        f.m_strFileName = sourceName;
        const bool tm14 = made.format == FORMAT_TM14;
        const bool converted = folder.ok && f.Load(sourceFolder) &&
                               (tm14 ? f.ConvertToTM14() : f.ConvertToPhillum());
        f.m_strFolder = folder.path;
        f.m_strFileName = std::string("converted-") + made.name;
        if (!converted || !f.Save()) {
            state.SkipWithError("cannot make the converted file");
            return {};
        }
        source = folder.path + "/" + f.m_strFileName;
        if (!made.longNumbers)
            std::filesystem::rename(source, path, ec);
    }
    if (made.longNumbers) {
        std::ifstream in(source, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string text = WithDecimalItemsPrinted(bytes.str(), [](double value) {
            return FormatC("%.17g", std::nextafter(value, 0.0));
        });
        if (!in || !WriteBytes(path, text))
            ec = std::make_error_code(std::errc::io_error);
    }
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        state.SkipWithError("cannot make the file");
        return {};
    }
    return path;
}

void LoadAgainstScanConverted(benchmark::State& state, MadeFile made)
{
    const std::string path = MakeFile(state, made);
    if (!path.empty())
        LoadAgainstScan(state, path);
}

void LoadAgainstScanLong(benchmark::State& state, MadeFile made)
{
    LoadAgainstScanConverted(state, made);
}

BENCHMARK_CAPTURE(LoadAgainstScanCorpus, Eulumdat, kTypicalLdt)
    ->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadAgainstScanCorpus, Ies, kLargeIes)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAgainstScanConverted, TM14, MadeFile{FORMAT_TM14, &kTypicalLdt, "typical.cib", false})
    ->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadAgainstScanConverted, Phillum,
                  MadeFile{FORMAT_PHILLUM, &kTypicalLdt, "typical.phl", false})
    ->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadAgainstScanConverted, LargeTM14, MadeFile{FORMAT_TM14, &kLargeIes, "large.cib", false})
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAgainstScanConverted, LargePhillum,
                  MadeFile{FORMAT_PHILLUM, &kLargeIes, "large.phl", false})
    ->UseManualTime()->Unit(benchmark::kMillisecond);
// The same files with numbers of 17 significant digits.
BENCHMARK_CAPTURE(LoadAgainstScanLong, Eulumdat,
                  MadeFile{FORMAT_EULUMDAT, &kTypicalLdt, "typical-long.ldt", true})
    ->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadAgainstScanLong, Ies, MadeFile{FORMAT_IES, &kLargeIes, "large-long.ies", true})
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAgainstScanLong, TM14,
                  MadeFile{FORMAT_TM14, &kTypicalLdt, "typical-long.cib", true})
    ->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadAgainstScanLong, Phillum,
                  MadeFile{FORMAT_PHILLUM, &kTypicalLdt, "typical-long.phl", true})
    ->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadAgainstScanLong, LargeTM14,
                  MadeFile{FORMAT_TM14, &kLargeIes, "large-long.cib", true})
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAgainstScanLong, LargePhillum,
                  MadeFile{FORMAT_PHILLUM, &kLargeIes, "large-long.phl", true})
    ->UseManualTime()->Unit(benchmark::kMillisecond);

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
    CFotometria f;
    if (!LoadCorpusFile(state, kLargeIes, f))
        return;
    for (auto _ : state) {
        CTextWriter writer;
        writer.Open(std::filesystem::temp_directory_path().string() + "/x.ies");
        f.WriteIes(writer);
        benchmark::DoNotOptimize(writer.Bytes().data());
    }
}
BENCHMARK(BM_WriteLargeIes)->Unit(benchmark::kMillisecond);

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
