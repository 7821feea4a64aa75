#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/ZonalFlux.h"
#include "calc/ZoneLumens.h"
#include "model/AngleSystems.h"
#include "model/Fotometria.h"
#include "platform/Archive.h"
#include "platform/Numbers.h"
#include "tests/core/TestUtil.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// 1000 lm spread evenly over the sphere.
constexpr double kUniform = 1000.0 / (4.0 * kPi);

// One C-plane (read for every C), gamma 0..180 in steps of 5, all `value`.
void MakeSinglePlane(CFotometria& f, int format, double value)
{
    f.m_nFormat = format;
    f.m_vC = MakeVector<ColumnVector>({0});
    f.m_vGamma = RowVector(37);
    f.m_mI = Matrix(1, 37);
    for (int j = 0; j < 37; ++j) {
        f.m_vGamma.Element(j) = 5.0 * j;
        f.m_mI.Element(0, j) = value;
    }
}

// Full planes 0, 90, ..., 360 over gamma 0..90; light only in the plane at
// C 0 (= 360), tapering to nothing at C 90 and C 270.
void MakeLobeTowardsC0(CFotometria& f, int format)
{
    f.m_nFormat = format;
    f.m_vC = MakeVector<ColumnVector>({0, 90, 180, 270, 360});
    f.m_vGamma = MakeVector<RowVector>({0, 30, 60, 90});
    f.m_mI = Matrix(5, 4);
    for (int j = 0; j < 4; ++j) {
        f.m_mI.Element(0, j) = 300;
        f.m_mI.Element(4, j) = 300;
    }
}

// Uniform flux over C c1..c2 (degrees) and gamma g1..g2, for 1000 lm.
double UniformZone(double dC, double g1, double g2)
{
    return kUniform * dC * kPi / 180.0 * (std::cos(g1 * kPi / 180.0) - std::cos(g2 * kPi / 180.0));
}

std::uint64_t Bits(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// The downward flux of each 45-degree sector as its definition reads: every
// cell's intensity asked of the lookup on its own, weighted and added ring
// by ring, plane by plane.
std::array<double, kBalanceSectors> SectorFluxByTheLookup(const CFotometria& f)
{
    std::array<double, kBalanceSectors> flux{};
    for (int s = 0; s < kBalanceSectors; ++s)
        for (int i = 0; 0.625 + 1.25 * i < 90.0; ++i) {
            const double gamma = 0.625 + 1.25 * i;
            const double weight = std::sin(gamma * kDegToRad) * kFluxCellSolidAngle;
            for (int j = 0; 45.0 * s + 0.625 + 1.25 * j < 45.0 * s + 45.0; ++j)
                flux[s] += f.GetIntensityC(45.0 * s + 0.625 + 1.25 * j, gamma) * weight;
        }
    return flux;
}

// Every file of the fixtures and of the corpus (../shared/corpus) that loads,
// with its path.
std::vector<std::pair<std::string, std::unique_ptr<CFotometria>>> LoadEveryFile()
{
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::unique_ptr<CFotometria>>> loaded;
    std::vector<std::string> roots = {FixturePath("")};
    if (!SharedPath("corpus").empty())
        roots.push_back(SharedPath("corpus"));
    for (const std::string& root : roots) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (ec || !it->is_regular_file())
                continue;
            auto f = std::make_unique<CFotometria>();
            f->m_strFileName = it->path().filename().string();
            if (f->Load(it->path().parent_path().string()))
                loaded.emplace_back(it->path().string(), std::move(f));
        }
    }
    return loaded;
}

} // namespace

TEST(ZoneLumensTest, RatingsByTable)
{
    struct Case {
        const char* name;
        stZoneLumens z;
        const char* unbalanced;
        const char* balanced;
    };
    auto zones = [](double bh, double bm, double bl, double fh, double fvh, double bvh, double ul,
                    double uh) {
        stZoneLumens z;
        z.BH = bh; z.BM = bm; z.BL = bl; z.FH = fh; z.FVH = fvh; z.BVH = bvh; z.UL = ul; z.UH = uh;
        return z;
    };
    const Case cases[] = {
        {"dark", zones(0, 0, 0, 0, 0, 0, 0, 0), "B0 - U0 - G0", "B0 - U0 - G0"},
        {"limits are inclusive", zones(110, 220, 110, 660, 10, 10, 0, 0), "B0 - U0 - G0",
         "B0 - U0 - G0"},
        {"back high of 600 lm", zones(600, 5, 5, 5, 5, 5, 0, 0), "B2 - U0 - G2", "B2 - U0 - G0"},
        {"back high of 1900 lm", zones(1900, 5, 5, 5, 5, 5, 0, 0), "B3 - U0 - G3", "B3 - U0 - G2"},
        {"uplight just above zero", zones(0, 0, 0, 0, 0, 0, 0.5, 0), "B0 - U1 - G0", "B0 - U1 - G0"},
        {"uplight rows", zones(0, 0, 0, 0, 0, 0, 10, 50), "B0 - U2 - G0", "B0 - U2 - G0"},
        {"beyond every row", zones(5001, 8501, 5001, 12001, 751, 0, 1001, 0), "B5 - U5 - G5",
         "B5 - U5 - G5"},
        {"very high forward light", zones(0, 0, 0, 0, 226, 0, 0, 0), "B0 - U0 - G3", "B0 - U0 - G3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatLCSRating(c.z, false), c.unbalanced);
        EXPECT_EQ(FormatLCSRating(c.z, true), c.balanced);
    }
}

TEST(ZoneLumensTest, UniformSphere)
{
    CFotometria f;
    MakeSinglePlane(f, FORMAT_IES95, kUniform);
    stZoneLumens z;
    std::string rating;
    f.GetLCSZoneLumens(false, rating, 1000.0, z);

    const double tol = 0.05;   // lm; the 1.25-degree cells are close to exact
    EXPECT_NEAR(z.FL, UniformZone(180, 0, 30), tol);
    EXPECT_NEAR(z.FM, UniformZone(180, 30, 60), tol);
    EXPECT_NEAR(z.FH, UniformZone(180, 60, 80), tol);
    EXPECT_NEAR(z.FVH, UniformZone(180, 80, 90), tol);
    EXPECT_NEAR(z.BL, z.FL, 1e-9);
    EXPECT_NEAR(z.BH, z.FH, 1e-9);
    EXPECT_NEAR(z.UL, UniformZone(360, 90, 100), tol);
    EXPECT_NEAR(z.UH, UniformZone(360, 100, 180), tol);
    EXPECT_NEAR(z.Down, 500, 0.1);
    EXPECT_NEAR(z.Up, 500, 0.1);
    EXPECT_NEAR(z.Total, 1000, 0.2);
    EXPECT_DOUBLE_EQ(z.Up, z.UL + z.UH);
    EXPECT_DOUBLE_EQ(z.Total, z.Down + z.Up);
    EXPECT_DOUBLE_EQ(z.MaxZone, z.UH);
    EXPECT_EQ(z.LampLumens, 1000);
    EXPECT_EQ(z.FrontC, 0);
    EXPECT_EQ(rating, "B0 - U3 - G1");
    EXPECT_TRUE(f.IsFluxBalanced());
}

TEST(ZoneLumensTest, LampLumensScaleTheZones)
{
    CFotometria f;
    MakeSinglePlane(f, FORMAT_EULUMDAT, kUniform);
    f.m_aLamps[0]->m_dLampFlux = 0;
    stZoneLumens z1, z2, z3;
    std::string rating;
    f.GetLCSZoneLumens(false, rating, 0.0, z1);   // no lamp flux at all: 1000 lm
    EXPECT_EQ(z1.LampLumens, 1000);
    EXPECT_EQ(z1.FrontC, 90);

    f.m_aLamps[0]->m_dLampFlux = 1500;
    f.m_aLamps.push_back(std::make_unique<CLampara>());
    f.m_aLamps[1]->m_dLampFlux = 500;
    f.GetLCSZoneLumens(false, rating, 0.0, z2);   // from the lamp sets
    EXPECT_EQ(z2.LampLumens, 2000);
    EXPECT_NEAR(z2.Total, 2 * z1.Total, 1e-9);

    f.GetLCSZoneLumens(false, rating, 500.0, z3); // the caller's figure wins
    EXPECT_EQ(z3.LampLumens, 500);
    EXPECT_NEAR(z3.UH, z1.UH / 2, 1e-9);
}

TEST(ZoneLumensTest, ForwardHalfDependsOnFormat)
{
    stZoneLumens ies, eul;
    std::string rating;
    CFotometria f;
    MakeLobeTowardsC0(f, FORMAT_IES);
    f.GetLCSZoneLumens(false, rating, 1000.0, ies);
    EXPECT_GT(ies.FL, 1.0);
    EXPECT_EQ(ies.BL + ies.BM + ies.BH + ies.BVH, 0.0);

    MakeLobeTowardsC0(f, FORMAT_EULUMDAT);   // forward is C 0..180 here
    f.GetLCSZoneLumens(false, rating, 1000.0, eul);
    EXPECT_NEAR(eul.FL, eul.BL, 1e-9);
    EXPECT_NEAR(eul.FL + eul.BL, ies.FL, 1e-9);
    EXPECT_NEAR(eul.Down, ies.Down, 1e-9);
}

TEST(ZoneLumensTest, ZoneFluxTakesCellsByTheirMiddles)
{
    CFotometria f;
    MakeSinglePlane(f, FORMAT_IES, 1.0);
    const double cell = 0.00047596471841673214;
    auto rows = [&](double first, int count) {
        double sum = 0;
        for (int i = 0; i < count; ++i)
            sum += std::sin((first + 1.25 * i) * kPi / 180.0) * cell;
        return sum;
    };
    struct Case {
        double c1, c2, g1, g2, expected;
    };
    const Case cases[] = {
        {0, 1.25, 80, 90, rows(80.625, 8)},   // exactly eight rows, 80.625..89.375
        {0, 2.5, 80, 90, 2 * rows(80.625, 8)},
        {0, 1.25, 0, 1.3, rows(0.625, 1)},    // one cell whose middle lies inside
        {0, 1.3, 0, 1.3, rows(0.625, 1)},    // the second C cell's middle 1.875 is outside
        {0, 1.25, 10, 10.625, 0},            // too narrow for one cell middle
        {0, 1.25, 10, 5, 0},                 // reversed range
    };
    for (const Case& c : cases)
        EXPECT_NEAR(f.GetZoneFlux(c.c1, c.c2, c.g1, c.g2), c.expected, 1e-15)
            << c.c1 << ".." << c.c2 << ", " << c.g1 << ".." << c.g2;
}

TEST(ZoneLumensTest, FluxBalance)
{
    CFotometria f;
    MakeSinglePlane(f, FORMAT_IES, 0.0);
    EXPECT_TRUE(f.IsFluxBalanced()) << "no light at all";

    // Light only above the horizontal: no downward flux to be uneven.
    f.m_vGamma = MakeVector<RowVector>({90, 135, 180});
    f.m_mI = Matrix(1, 3);
    for (int j = 0; j < 3; ++j)
        f.m_mI.Element(0, j) = kUniform;
    EXPECT_TRUE(f.IsFluxBalanced()) << "upward light only";

    MakeLobeTowardsC0(f, FORMAT_IES);
    EXPECT_FALSE(f.IsFluxBalanced()) << "all light towards C 0";

    // Planes every 45 degrees; a sector 5 % above the rest stays balanced,
    // one 30 % above does not.
    for (double excess : {1.05, 1.3}) {
        f.m_vC = ColumnVector(10);
        f.m_mI = Matrix(10, 4);
        for (int i = 0; i < 10; ++i) {
            f.m_vC.Element(i) = 22.5 + 45.0 * (i - 1);   // -22.5 .. 382.5
            for (int j = 0; j < 4; ++j)
                f.m_mI.Element(i, j) = 100.0;
        }
        // The plane at C 112.5 is the middle of sector 2 (90..135).
        for (int j = 0; j < 4; ++j)
            f.m_mI.Element(3, j) = 100.0 * excess;
        EXPECT_EQ(f.IsFluxBalanced(), excess < 1.1) << excess;
    }
}

// An IES file of planes every 45 degrees, gamma 0, 45 and 90, with the
// same intensities in every plane but C 90, which holds `c90`.
std::string EightPlaneIes(double c90)
{
    std::string text = "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 3 9 1 2 0 0 0\n1 1 10\n0 45 90\n"
                       "0 45 90 135 180 225 270 315 360\n";
    for (int plane = 0; plane < 9; ++plane)
        text += plane == 2 ? FormatC("%g %g 0\n", c90, c90) : std::string("100 100 0\n");
    return text;
}

// A read sets the flag from the table as read, whenever it is first asked
// for: edits made before that, and copies and undo records made before
// that, give the verdict on the file.
TEST(ZoneLumensTest, FluxBalanceFlagOfAReadIsTheVerdictOnTheTableAsRead)
{
    for (const bool balanced : {true, false}) {
        SCOPED_TRACE(balanced ? "balanced file" : "unbalanced file");
        CFotometria f;
        std::string error;
        ASSERT_TRUE(f.LoadFromBytes("a.ies", EightPlaneIes(balanced ? 100 : 150), &error)) << error;
        CFotometria copy(f);
        // The edit turns the verdict round; the flag stays the file's.
        for (int j = 0; j < f.m_mI.Cols(); ++j)
            f.m_mI.Element(2, j) = f.m_mI.Get(0, j) * (balanced ? 1.5 : 1.0);
        f.m_dMc = 8;
        ASSERT_EQ(f.IsFluxBalanced(), !balanced);
        std::vector<unsigned char> record;
        {
            CArchive ar(record, CArchive::store);
            ar.WriteObject(&f);
        }
        CArchive in(record.data(), record.size());
        std::unique_ptr<CObject> back(in.ReadObject(RUNTIME_CLASS(CFotometria)));
        ASSERT_TRUE(back);
        EXPECT_EQ(static_cast<bool>(static_cast<CFotometria&>(*back).m_bFluxBalanced), balanced);
        EXPECT_EQ(static_cast<bool>(f.m_bFluxBalanced), balanced);
        EXPECT_EQ(static_cast<bool>(copy.m_bFluxBalanced), balanced);
        // A verdict set anew replaces the read's.
        copy.m_bFluxBalanced = !balanced;
        EXPECT_EQ(static_cast<bool>(copy.m_bFluxBalanced), !balanced);
    }
}

// The ten zones cover the whole sphere once, so their total is the
// luminaire flux. The figures below are the reference lumens listed with the
// corpus (../shared/corpus/SOURCES.md): the total luminous flux that a
// commercial lighting tool integrated from each of these files. They check
// the sum of the zones only; no published table gives the zones themselves.
TEST(ZoneLumensTest, TotalOfRealFilesMatchesReferenceFlux)
{
    const std::string folder = SharedPath("corpus/echowuzangye+CU-calculations-based-on-IES-file/ies");
    if (folder.empty())
        GTEST_SKIP() << "no shared corpus beside the project: real files not tested";
    const double reference[] = {9217.18, 5834.2, 13359.57, 5821.76, 753.8, 9230.16, 531.98, 828.32};
    for (int i = 0; i < 8; ++i) {
        CFotometria f;
        f.m_strFileName = std::to_string(i + 1) + ".IES";
        SCOPED_TRACE(f.m_strFileName);
        ASSERT_TRUE(f.Load(folder));
        stZoneLumens z;
        std::string rating;
        f.GetLCSZoneLumens(f.m_bFluxBalanced, rating, 0.0, z);
        EXPECT_NEAR(z.Total, reference[i], reference[i] * 0.002);
        EXPECT_NEAR(z.Total, z.Down + z.Up, 1e-9);
    }
}

// The balance test reads the eight sectors in one pass over the circle.
// Each sector must come out as the zone integration of that sector gives it
// and as its definition gives it, to the bit, on every real file, type B and
// partial tables among them: otherwise a file near the limit could change
// its flag, and with it its glare rating, with the way it is computed.
TEST(ZoneLumensTest, BalanceSectorsAreTheZoneFluxesOfEveryRealFileToTheBit)
{
    const auto files = LoadEveryFile();
    ASSERT_GT(files.size(), 20u) << "the fixtures should load";
    int unbalanced = 0;
    for (const auto& [path, f] : files) {
        SCOPED_TRACE(path);
        const std::array<double, kBalanceSectors> sectors = GetBalanceSectorFlux(*f);
        const std::array<double, kBalanceSectors> reference = SectorFluxByTheLookup(*f);
        double total = 0.0;
        for (int s = 0; s < kBalanceSectors; ++s) {
            EXPECT_EQ(Bits(sectors[s]), Bits(reference[s])) << "sector " << s << ": " << sectors[s]
                                                             << " against " << reference[s];
            EXPECT_EQ(Bits(sectors[s]), Bits(f->GetZoneFlux(45.0 * s, 45.0 * s + 45.0, 0.0, 90.0)))
                << "sector " << s;
            total += reference[s];
        }
        const double mean = total * 0.125;
        bool balanced = true;
        for (double flux : reference)
            balanced = balanced && !(mean > 0.0 && std::fabs(flux - mean) / mean > 0.1);
        EXPECT_EQ(f->IsFluxBalanced(), balanced);
        unbalanced += balanced ? 0 : 1;
    }
    EXPECT_GT(unbalanced, 0) << "both verdicts should occur";
}
