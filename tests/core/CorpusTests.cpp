// Real photometric files from ../shared/corpus: every one must load, save
// back in its own format without changing its data, and give the flux that
// an independent tool computed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calc/ZonalFlux.h"
#include "model/Fotometria.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "tests/core/DecimalItems.h"
#include "tests/core/PhotometryTestUtil.h"

namespace fs = std::filesystem;

namespace {

struct CorpusFile
{
    std::string folder;
    std::string name;
    std::string relative;   // for messages
};

bool IsPhotometricFile(const fs::path& path)
{
    std::string ext = path.extension().string();
    return EqualsNoCase(ext, ".ldt") || EqualsNoCase(ext, ".ies");
}

// The corpus files, sorted; empty when the corpus is absent.
std::vector<CorpusFile> CorpusFiles()
{
    std::vector<CorpusFile> files;
    std::string root = SharedPath("corpus");
    std::error_code ec;
    if (root.empty() || !fs::is_directory(root, ec))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !IsPhotometricFile(entry.path()))
            continue;
        files.push_back({entry.path().parent_path().string(), entry.path().filename().string(),
                         fs::relative(entry.path(), root).string()});
    }
    std::sort(files.begin(), files.end(),
              [](const CorpusFile& a, const CorpusFile& b) { return a.relative < b.relative; });
    return files;
}

// Equal within `relative` (0: the same double).
::testing::AssertionResult Near(double a, double b, double relative)
{
    double scale = std::max(std::fabs(a), std::fabs(b));
    if (a == b || std::fabs(a - b) <= relative * scale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

void ExpectNear(const Array& a, const Array& b, double relative, const char* what)
{
    ASSERT_EQ(a.Size(), b.Size()) << what;
    int bad = 0;
    for (int i = 0; i < a.Size() && bad < 5; ++i) {
        auto r = Near(a[i], b[i], relative);
        if (!r) {
            ++bad;
            ADD_FAILURE() << what << "[" << i << "]: " << r.message();
        }
    }
}

void ExpectSameData(const CFotometria& a, const CFotometria& b, double relative)
{
    EXPECT_EQ(a.m_nFormat, b.m_nFormat);
    EXPECT_EQ(a.m_bTypeB, b.m_bTypeB);
    EXPECT_EQ(a.m_bAbsolute, b.m_bAbsolute);
    ExpectNear(a.m_vC, b.m_vC, relative, "C angle");
    ExpectNear(a.m_vGamma, b.m_vGamma, relative, "gamma angle");
    ASSERT_EQ(a.m_mI.Rows(), b.m_mI.Rows());
    ASSERT_EQ(a.m_mI.Cols(), b.m_mI.Cols());
    ExpectNear(a.m_mI, b.m_mI, relative, "intensity");

    ASSERT_EQ(a.m_aLamps.size(), b.m_aLamps.size());
    for (std::size_t i = 0; i < a.m_aLamps.size(); ++i) {
        const CLampara& x = *a.m_aLamps[i];
        const CLampara& y = *b.m_aLamps[i];
        EXPECT_EQ(x.m_nCount, y.m_nCount) << "lamp set " << i;
        EXPECT_EQ(x.m_strType, y.m_strType) << "lamp set " << i;
        EXPECT_EQ(x.m_strCode, y.m_strCode) << "lamp set " << i;
        EXPECT_EQ(x.m_strColour, y.m_strColour) << "lamp set " << i;
        EXPECT_EQ(x.m_strColourRendering, y.m_strColourRendering) << "lamp set " << i;
        EXPECT_TRUE(Near(x.m_dLampFlux, y.m_dLampFlux, relative)) << "lamp set " << i;
        EXPECT_TRUE(Near(x.m_dWatts, y.m_dWatts, relative)) << "lamp set " << i;
        EXPECT_TRUE(Near(x.m_dInputWatts, y.m_dInputWatts, relative)) << "lamp set " << i;
    }

    std::vector<std::string> ha = a.m_saHeader, hb = b.m_saHeader;
    if (a.m_nFormat == FORMAT_EULUMDAT && ha.size() > 4 && hb.size() > 4)
        ha[4] = hb[4];   // the file name, which saving writes there
    EXPECT_EQ(ha, hb);

    if (a.m_nFormat == FORMAT_EULUMDAT) {
        EXPECT_EQ(a.m_nItyp, b.m_nItyp);
        EXPECT_EQ(a.m_nIsym, b.m_nIsym);
        EXPECT_EQ(a.m_dMc, b.m_dMc);
        EXPECT_TRUE(Near(a.m_dDc, b.m_dDc, relative));
        EXPECT_EQ(a.m_dNg, b.m_dNg);
        EXPECT_TRUE(Near(a.m_dDg, b.m_dDg, relative));
        EXPECT_TRUE(Near(a.m_dDFF, b.m_dDFF, relative));
        EXPECT_TRUE(Near(a.m_dLOR, b.m_dLOR, relative));
        EXPECT_TRUE(Near(a.m_dMultiplier, b.m_dMultiplier, relative));
        EXPECT_TRUE(Near(a.m_dTilt, b.m_dTilt, relative));
        ExpectNear(a.m_aDirectRatios, b.m_aDirectRatios, relative, "direct ratio");
        ExpectSameDimensions(a, b);
        EXPECT_EQ(a.m_nAreaHeightC270, b.m_nAreaHeightC270);
    }
}

// The numbers of a file's text in order, as values: a figure written as
// "100" where the file said "100.0" is the same figure.
std::vector<double> FileNumbers(const std::string& text)
{
    std::vector<double> values;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const bool starts = (*p >= '0' && *p <= '9') || *p == '.' ||
                            ((*p == '-' || *p == '+') && p + 1 < end && ((p[1] >= '0' && p[1] <= '9') || p[1] == '.'));
        const bool inWord = p > text.data() && (std::isalnum(static_cast<unsigned char>(p[-1])) ||
                                                p[-1] == '.' || p[-1] == '_');
        double v = 0;
        const char* q = p;
        if (starts && !inWord && ParseDouble(q, end, v) && q > p) {
            values.push_back(v);
            p = q;
        } else {
            ++p;
        }
    }
    return values;
}

// The text without its line `index` (from 0), whatever its line ends.
std::string WithoutLine(const std::string& text, int index)
{
    std::size_t begin = 0;
    for (int i = 0; i < index && begin != std::string::npos; ++i) {
        begin = text.find('\n', begin);
        if (begin != std::string::npos)
            ++begin;
    }
    if (begin == std::string::npos)
        return text;
    const std::size_t end = text.find('\n', begin);
    return text.substr(0, begin) + (end == std::string::npos ? std::string() : text.substr(end));
}

// Hands every corpus file, loaded, to `check`; a file that does not load
// is a failure. Skips the test when the corpus is absent.
void ForEachLoadedFile(const std::function<void(const CorpusFile&, CFotometria&)>& check)
{
    const std::vector<CorpusFile> files = CorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "no corpus at " << ORVANTA_SHARED_DIR << "/corpus: real files not checked";
    for (const CorpusFile& file : files) {
        SCOPED_TRACE(file.relative);
        CFotometria f;
        f.m_strFileName = file.name;
        std::string error;
        if (!f.Load(file.folder, &error)) {
            ADD_FAILURE() << "does not load: " << error;
            continue;
        }
        check(file, f);
    }
}

} // namespace

TEST(Corpus, EveryFileOpenedAndSavedKeepsEveryFigure)
{
    ForEachLoadedFile([](const CorpusFile& file, CFotometria& f) {
        std::string error;
        TempDir dir;
        f.m_strFolder = dir.path;
        ASSERT_TRUE(f.Save(&error)) << error;
        std::string original = ReadFileBytes(file.folder + "/" + file.name);
        const std::string saved = ReadFileBytes(dir.Path(file.name));
        std::string compared = saved;
        // EULUMDAT line 11 names the file: saving writes the name there.
        if (f.m_nFormat == FORMAT_EULUMDAT) {
            original = WithoutLine(original, 10);
            compared = WithoutLine(compared, 10);
        }
        const std::vector<double> a = FileNumbers(original);
        const std::vector<double> b = FileNumbers(compared);
        ASSERT_EQ(a.size(), b.size()) << "the saved file holds other numbers";
        int shown = 0;
        for (std::size_t i = 0; i < a.size() && shown < 5; ++i)
            if (a[i] != b[i]) {
                ++shown;
                ADD_FAILURE() << "number " << i + 1 << ": " << a[i] << " became " << b[i];
            }
        // A second save writes the same bytes.
        TempDir again;
        f.m_strFolder = again.path;
        ASSERT_TRUE(f.Save(&error)) << error;
        EXPECT_EQ(ReadFileBytes(again.Path(file.name)), saved);
    });
}

TEST(Corpus, EveryFileLoadsAndSavesBackTheSameData)
{
    ForEachLoadedFile([](const CorpusFile& file, CFotometria& f) {
        std::string error;
        TempDir dir;
        CFotometria copy(f);
        copy.m_strFolder = dir.path;
        ASSERT_TRUE(copy.Save());
        CFotometria back;
        back.m_strFileName = file.name;
        ASSERT_TRUE(back.Load(dir.path, &error)) << error;
        // Every number is written with the digits it needs to read back the
        // same; an absolute IES table is normalised anew from its integrated
        // flux, which may move it in the last digits.
        ExpectSameData(f, back, f.m_bAbsolute ? 1e-12 : 0.0);
    });
}

TEST(Corpus, TotalFluxAgreesWithTheReferenceTool)
{
    // Reference lumens listed in the corpus's SOURCES.md.
    const struct
    {
        const char* file;
        double lumens;
    } references[] = {{"1.IES", 9217.18}, {"2.IES", 5834.2}, {"3.IES", 13359.57},
                      {"4.IES", 5821.76}, {"5.IES", 753.8},  {"6.IES", 9230.16},
                      {"7.IES", 531.98},  {"8.IES", 828.32}};
    std::string folder = SharedPath("corpus/echowuzangye+CU-calculations-based-on-IES-file/ies");
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        GTEST_SKIP() << "no corpus at " << ORVANTA_SHARED_DIR << "/corpus: flux not checked";

    for (const auto& ref : references) {
        SCOPED_TRACE(ref.file);
        CFotometria f;
        f.m_strFileName = ref.file;
        std::string error;
        ASSERT_TRUE(f.Load(folder, &error)) << error;
        ColumnVector z = f.GetZonalFlux();
        double lumens = (z[ZONAL_DOWN] + z[ZONAL_UP]) * SumLampFlux(f.m_aLamps) / 1000;
        EXPECT_NEAR(lumens, ref.lumens, ref.lumens * 0.005);
    }
}

namespace {

// The angles and intensities of two photometries, the same to the bit.
void ExpectSameTable(const CFotometria& a, const CFotometria& b)
{
    const auto same = [](const Array& x, const Array& y, const char* what) {
        ASSERT_EQ(x.Size(), y.Size()) << what;
        for (int i = 0; i < x.Size(); ++i) {
            const double u = x[i], v = y[i];
            ASSERT_EQ(std::memcmp(&u, &v, sizeof u), 0)
                << what << " " << i << ": " << FormatC("%.17g vs %.17g", u, v);
        }
    };
    same(a.m_vC, b.m_vC, "C angle");
    same(a.m_vGamma, b.m_vGamma, "gamma angle");
    same(a.m_mI, b.m_mI, "intensity");
    ASSERT_EQ(a.m_aLamps.empty(), b.m_aLamps.empty());
    if (!a.m_aLamps.empty()) {
        EXPECT_EQ(a.m_aLamps[0]->m_dLampFlux, b.m_aLamps[0]->m_dLampFlux);
    }
}

} // namespace

// Every corpus file, and its CIBSE TM14 and PHILLUM twins as the editor
// saves them, with its numbers printed in full reads as the same figures:
// the readers' path for long numbers gives what their path for short ones
// gives, in every format. (Conversions of the large files are left out:
// they add time, not cases.)
TEST(Corpus, NumbersPrintedInFullReadAsTheSameFigures)
{
    ForEachLoadedFile([](const CorpusFile& file, CFotometria& f) {
        std::vector<std::pair<std::string, std::string>> files = {
            {file.name, ReadFileBytes(file.folder + "/" + file.name)}};
        TempDir dir;
        for (const int format : {FORMAT_TM14, FORMAT_PHILLUM}) {
            if (files[0].second.size() > 100000)
                break;
            CFotometria converted(f);
            ASSERT_TRUE(format == FORMAT_TM14 ? converted.ConvertToTM14() : converted.ConvertToPhillum());
            converted.m_strFolder = dir.path;
            converted.m_strFileName = format == FORMAT_TM14 ? "twin.cib" : "twin.phl";
            std::string error;
            ASSERT_TRUE(converted.Save(&error)) << error;
            files.emplace_back(converted.m_strFileName, ReadFileBytes(dir.Path(converted.m_strFileName)));
        }
        for (const auto& [name, bytes] : files) {
            SCOPED_TRACE(name);
            CFotometria shortFigures, fullFigures;
            std::string error;
            ASSERT_TRUE(shortFigures.LoadFromBytes(name, bytes, &error)) << error;
            // Printed with 17 significant digits, as programs that print
            // doubles in full write them: the same double, in digits no
            // short figure has.
            const std::string full = WithDecimalItemsPrinted(
                bytes, [](double value) { return FormatC("%.17g", value); });
            if (full == bytes)
                continue;   // whole numbers only
            ASSERT_TRUE(fullFigures.LoadFromBytes(name, full, &error)) << error;
            ExpectSameTable(shortFigures, fullFigures);
        }
    });
}
