// Every real file of ../shared/corpus converted by the workspace's command
// into every format it writes: the copy saves, reads back in its new format
// and carries the flux of its source; converted back into its own format it
// keeps its table, flux and luminous opening within the precision of the
// format it went through, and no converted file holds noise digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "calc/ZonalFlux.h"
#include "model/Fotometria.h"
#include "model/Lampara.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "tests/core/PhotometryTestUtil.h"
#include "tests/core/TestUtil.h"
#include "tests/workspace/WorkspaceFakes.h"
#include "workspace/OrvantaDoc.h"
#include "workspace/Transforms.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> CorpusPaths()
{
    std::vector<std::string> paths;
    const std::string root = SharedPath("corpus");
    std::error_code ec;
    if (root.empty() || !fs::is_directory(root, ec))
        return paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (EqualsNoCase(ext, ".ldt") || EqualsNoCase(ext, ".ies")))
            paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The flux of the table in its own units integrated over the sphere, and
// the same in lumens. Tables are per 1000 lm of the lamp sets' flux,
// absolute ones too: an absolute EULUMDAT file gives its luminaire's flux
// as the lamp flux, and IES absolute data are held per 1000 lm of the flux
// the table itself gives.
double TableFlux(CFotometria& f)
{
    f.ResetZonalFlux();
    const ColumnVector z = f.IntegrateZonalFlux();
    return z[ZONAL_DOWN] + z[ZONAL_UP];
}

double Lumens(CFotometria& f)
{
    return TableFlux(f) * SumLampFlux(f.m_aLamps) / 1000.0;
}

TEST(ConversionCorpus, EveryFileConvertsToEveryFormatAndKeepsItsFlux)
{
    const std::vector<std::string> paths = CorpusPaths();
    if (paths.empty())
        GTEST_SKIP() << "the shared corpus (../shared/corpus) is absent: conversions not checked";

    TempDir out;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        FakeHost host;
        COrvantaDoc doc{host};
        ASSERT_EQ(doc.OpenFiles({path}), 1);
        CFotometria& source = *doc.m_aPhotometries.front();
        host.tree.SetCheck(host.tree.TopAt(0), true);
        const double lumens = Lumens(source);

        for (int target = 0; target < kConversionTargets; ++target) {
            SCOPED_TRACE("target " + std::to_string(target));
            const std::size_t before = doc.m_aPhotometries.size();
            doc.ConvertChecked(target, false);
            ASSERT_TRUE(host.errors.empty()) << host.errors.front();
            ASSERT_EQ(doc.m_aPhotometries.size(), before + 1);
            CFotometria& copy = *doc.m_aPhotometries.back();
            ASSERT_EQ(copy.m_nFormat, ConversionFormat(target));

            copy.m_strFolder = out.path;
            copy.m_strFileName = "copy." + FormatExtension(copy.m_nFormat);
            ASSERT_TRUE(copy.Save());
            CFotometria back;
            back.m_strFileName = copy.m_strFileName;
            std::string error;
            ASSERT_TRUE(back.Load(out.path, &error)) << error;
            EXPECT_EQ(back.m_nFormat, copy.m_nFormat);

            // TM14 holds no lamp lumens (nor absolute photometry): its table
            // is per 1000 lm of a lamp flux the file does not give, so its
            // flux is compared in the table's own units.
            if (copy.m_nFormat == FORMAT_TM14) {
                const double perKlm = TableFlux(source);
                EXPECT_NEAR(TableFlux(back), perKlm, 0.005 * perKlm);
                continue;
            }
            // IES and PHILLUM hold one lamp set: a copy of a photometry with
            // several carries them all in it.
            const double expected = lumens;
            // PHILLUM writes intensities with two decimals (of the value
            // divided by its correction factor): over the sphere that may
            // move a dim table's flux by up to 0.005 x CORR x 4 pi.
            double allowance = 0.005 * expected;
            if (copy.m_nFormat == FORMAT_PHILLUM)
                allowance += 0.005 * std::fabs(copy.m_dMultiplier) * 4 * M_PI *
                             SumLampFlux(back.m_aLamps) / 1000.0;
            EXPECT_NEAR(Lumens(back), expected, allowance);
        }
    }
}

// The lines of a written file that hold numbers only: the texts (header
// lines, lamp and colour texts, PHILLUM texts) may hold digits of their own.
std::vector<std::string> NumberLines(int format, const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    std::vector<std::string> numbers;
    if (format == FORMAT_EULUMDAT) {
        const std::size_t sets = lines.size() > 25 ? std::stoul(lines[25]) : 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool text = i == 0 || (i >= 7 && i <= 11) ||
                              (i >= 26 && i < 26 + 6 * sets && ((i - 26) % 6 == 1 || (i - 26) % 6 == 3 ||
                                                                  (i - 26) % 6 == 4));
            if (!text)
                numbers.push_back(lines[i]);
        }
    } else if (format == FORMAT_PHILLUM) {
        bool list = false;
        for (const std::string& l : lines) {
            const std::string key = l.substr(0, l.find('='));
            const bool keyed = l.find('=') != std::string::npos;
            if (keyed)
                list = key == "CONA" || key == "PLANA" || key == "ITABLE";
            if (list || key == "LAFLUX" || key == "INPW" || key == "SURF76" || key == "CORR" ||
                key.rfind("GEOL", 0) == 0 || key.rfind("OPTL", 0) == 0)
                numbers.push_back(keyed ? l.substr(l.find('=') + 1) : l);
        }
    } else {
        // IES after its TILT line, TM14 after its eight header lines.
        std::size_t first = 8;
        if (IsIesFormat(format))
            for (first = 0; first < lines.size() && lines[first].rfind("TILT", 0) != 0; ++first) {
            }
        for (std::size_t i = first + (IsIesFormat(format) ? 1 : 0); i < lines.size(); ++i)
            numbers.push_back(lines[i]);
    }
    return numbers;
}

// The conversion target that gives `format`.
int TargetOf(int format)
{
    for (int t = 0; t < kConversionTargets; ++t)
        if (ConversionFormat(t) == format)
            return t;
    return -1;
}

int FindAngle(const Array& angles, double angle)
{
    for (int i = 0; i < angles.Size(); ++i)
        if (std::fabs(angles[i] - angle) < 1e-9)
            return i;
    return -1;
}

// Candela per table unit: every table is per 1000 lm of its lamp sets.
double CandelaScale(const CFotometria& f)
{
    return SumLampFlux(f.m_aLamps) / 1000.0;
}

// The luminous-area shapes every writable format holds: none, a box (also
// LM-63-1995's flat rectangle, code 0), a disc or cylinder, a sphere.
bool OpeningEveryFormatHolds(const CFotometria& f)
{
    if (f.m_nFormat == FORMAT_EULUMDAT)
        return true;
    const int shape = f.m_nAreaShape;
    return shape == 1 || shape == 2 || shape == 3 || shape == 4 || shape == 5 || shape == 12 ||
           (shape == 0 && f.m_nAreaLength > 0 && f.m_nAreaWidth > 0);
}

std::unique_ptr<CFotometria> SavedAndRead(CFotometria& f, const std::string& folder, std::string* text)
{
    f.m_strFolder = folder;
    f.m_strFileName = "hop." + FormatExtension(f.m_nFormat);
    std::string error;
    EXPECT_TRUE(f.Save(&error)) << error;
    if (text)
        *text = ReadFileBytes(folder + "/" + f.m_strFileName);
    auto back = std::make_unique<CFotometria>();
    back->m_strFileName = f.m_strFileName;
    EXPECT_TRUE(back->Load(folder, &error)) << error;
    return back;
}

} // namespace

TEST(ConversionCorpus, EveryFileThereAndBackKeepsItsTableFluxAndOpening)
{
    const std::vector<std::string> paths = CorpusPaths();
    if (paths.empty())
        GTEST_SKIP() << "the shared corpus (../shared/corpus) is absent: conversions not checked";

    TempDir out;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        CFotometria source;
        source.m_strFileName = fs::path(path).filename().string();
        std::string error;
        ASSERT_TRUE(source.Load(fs::path(path).parent_path().string(), &error)) << error;
        const int home = TargetOf(source.m_nFormat);
        ASSERT_GE(home, 0);
        double B = 0, E = 0, S = 0;
        source.GetLuminousAreas(B, E, S);
        const double sourceLumens = Lumens(source);

        for (int target = 0; target < kConversionTargets; ++target) {
            const int format = ConversionFormat(target);
            if (format == source.m_nFormat)
                continue;
            SCOPED_TRACE("through " + FormatExtension(format) + " " + std::to_string(format));
            auto there = MakeConvertedCopy(source, target);
            std::string text;
            auto read = SavedAndRead(*there, out.path, &text);
            for (const std::string& line : NumberLines(format, text)) {
                std::istringstream items(line);
                std::string item;
                while (items >> item)
                    EXPECT_LT(SignificantDigits(item), 15) << item << " in " << line;
            }
            auto home2 = MakeConvertedCopy(*read, home);
            auto back = SavedAndRead(*home2, out.path, nullptr);

            // TM14 holds no lamp lumens: its table is compared as it stands.
            const bool viaTM14 = format == FORMAT_TM14 || source.m_nFormat == FORMAT_TM14;
            const bool viaPhillum = format == FORMAT_PHILLUM;
            const double scaleA = viaTM14 ? 1.0 : CandelaScale(source);
            const double scaleB = viaTM14 ? 1.0 : CandelaScale(*back);
            // EULUMDAT holds type-C tables: a type-B table is resampled.
            if (!(source.m_bTypeB && format == FORMAT_EULUMDAT)) {
                const double corr = std::fabs(read->m_dMultiplier);
                const double lampFlux = read->m_aLamps.empty() ? 1000.0 : read->m_aLamps[0]->m_dLampFlux;
                int bad = 0;
                for (int i = 0; i < source.m_vC.Size() && bad < 3; ++i) {
                    const int r = FindAngle(back->m_vC, source.m_vC[i]);
                    ASSERT_GE(r, 0) << "plane " << source.m_vC[i] << " is missing";
                    for (int j = 0; j < source.m_vGamma.Size() && bad < 3; ++j) {
                        const int c = FindAngle(back->m_vGamma, source.m_vGamma[j]);
                        ASSERT_GE(c, 0) << "angle " << source.m_vGamma[j] << " is missing";
                        const double a = source.m_mI.Get(i, j) * scaleA;
                        const double b = back->m_mI.Get(r, c) * scaleB;
                        // Two decimals of the table divided by CORR, and the
                        // lamp flux with two decimals.
                        const double allowance =
                            3e-9 * std::fabs(a) + 1e-12 +
                            (viaPhillum ? 0.0051 * corr * scaleB + 0.0051 / lampFlux * std::fabs(a) : 0.0);
                        if (!(std::fabs(a - b) <= allowance)) {
                            ++bad;
                            ADD_FAILURE() << "C " << source.m_vC[i] << ", gamma " << source.m_vGamma[j]
                                          << ": " << a << " came back as " << b;
                        }
                    }
                }
            }
            if (!viaTM14) {
                EXPECT_NEAR(Lumens(*back), sourceLumens, 0.005 * sourceLumens);
            }
            // An older IES file's sphere holds its diameter as width and
            // height, while the area rule of spheres reads the length: the
            // source shows no area, its copies (which carry the diameter) do.
            const bool olderSphere = source.m_nAreaShape == 4 && B == 0;
            if (OpeningEveryFormatHolds(source) && !olderSphere) {
                double b = 0, e = 0, s = 0;
                back->GetLuminousAreas(b, e, s);
                // TM14 holds the areas, which its reader makes into whole
                // millimetres again.
                const double relative = viaTM14 ? 0.02 : 1e-9;
                EXPECT_NEAR(b, B, relative * B + 1e-6) << "area B";
                EXPECT_NEAR(e, E, relative * E + 1e-6) << "area E";
                EXPECT_NEAR(s, S, relative * S + 1e-6) << "area S";
            }
        }
    }
}
