// Zonal flux, CIE flux code and direct ratios, checked against
// distributions whose flux is known in closed form.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calc/Availability.h"
#include "calc/Intensity.h"
#include "calc/ZonalFlux.h"
#include "model/AngleSystems.h"
#include "model/Fotometria.h"
#include "tests/core/PhotometryTestUtil.h"
#include "tests/core/TestUtil.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;

double CosDeg(double g) { return std::cos(g * kDegToRad); }

// Rotationally symmetric distributions of the lower hemisphere, tabulated
// every 0.5 degrees of gamma, with their flux in closed form.
struct Distribution
{
    const char* name;
    std::function<double(double)> intensity;   // of gamma, cd/klm
    double flux;                               // lm per 1000 lm
    // The share of the downward flux within the cone of a half-angle.
    std::function<double(double)> coneShare;
};

const double kI0 = 100.0;

const Distribution kDistributions[] = {
    {"Lambertian", [](double g) { return std::max(0.0, kI0 * CosDeg(g)); }, kPi * kI0,
     [](double a) { return 1 - CosDeg(a) * CosDeg(a); }},
    {"cos^2", [](double g) { return g <= 90 ? kI0 * CosDeg(g) * CosDeg(g) : 0.0; },
     2 * kPi * kI0 / 3, [](double a) { return 1 - std::pow(CosDeg(a), 3); }},
    {"uniform lower hemisphere", [](double) { return kI0; }, 2 * kPi * kI0,
     [](double a) { return 1 - CosDeg(a); }},
};

// The half-angles of the flux code's cones.
const double kCones[3] = {41.4, 60.0, 75.5};

// One plane at C 0 (every C reads it), gamma 0..90 so nothing leaks upward.
void SetRotational(CFotometria& f, const Distribution& d)
{
    SetTable(f, {0}, Steps(0, 90, 0.5), [&](double, double g) { return d.intensity(g); });
}

int Rounded(double percent) { return static_cast<int>(percent + 0.5); }

void ExpectSame(const ColumnVector& a, const ColumnVector& b, const char* what)
{
    ASSERT_EQ(a.Size(), b.Size()) << what;
    for (int i = 0; i < a.Size(); ++i)
        EXPECT_EQ(a[i], b[i]) << what << " entry " << i;
}

} // namespace

TEST(ZonalFlux, AnalyticDistributionsIntegrateWithinATenthOfAPercent)
{
    for (const Distribution& d : kDistributions)
    {
        CFotometria f;
        SetRotational(f, d);
        ColumnVector z = f.GetZonalFlux();
        EXPECT_NEAR(z[ZONAL_DOWN], d.flux, d.flux * 0.001) << d.name;
        EXPECT_EQ(z[ZONAL_UP], 0.0) << d.name;
        EXPECT_NEAR(f.m_dFlux, d.flux, d.flux * 0.001) << d.name;

        // The same distribution spread over a full table of planes.
        CFotometria full;
        SetTable(full, Steps(0, 345, 15), Steps(0, 90, 0.5),
                 [&](double, double g) { return d.intensity(g); });
        EXPECT_NEAR(full.GetZonalFlux()[ZONAL_DOWN], d.flux, d.flux * 0.001) << d.name;
    }
}

TEST(ZonalFlux, FullTableOfFewPlanesIsClosedAt360)
{
    // I0 cos(gamma) (1 + 0.5 cos C) on the planes 0..315: the C term adds no
    // flux over the circle, and the sector past plane 315 must run back to
    // plane 0 rather than keep rising.
    CFotometria f;
    SetTable(f, Steps(0, 315, 45), Steps(0, 90, 0.5), [](double C, double g) {
        return kI0 * CosDeg(g) * (1 + 0.5 * CosDeg(C));
    });
    f.m_dMc = 8;
    EXPECT_NEAR(f.GetZonalFlux()[ZONAL_DOWN], kPi * kI0, kPi * kI0 * 0.001);
}

TEST(ZonalFlux, CieFluxCodeOfAnalyticDistributions)
{
    // The cones end at 41.4, 60 and 75.5 degrees, two of them inside rings
    // of the integration: a uniform distribution splits 25 / 50 / 75, a
    // cosine one 44 / 75 / 94 (43 and 93 were the cones cut at 41.25 and
    // 75 degrees).
    for (const Distribution& d : kDistributions)
    {
        CFotometria f;
        SetRotational(f, d);
        ColumnVector z = f.GetZonalFlux();   // sets m_dFlux
        std::array<double, 4> N = CieFluxCode(z, f.m_dFlux);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(N[i], 100 * d.coneShare(kCones[i]), 0.02) << d.name << " N" << i + 1;
        EXPECT_DOUBLE_EQ(N[3], 100.0) << d.name;
    }
}

TEST(ZonalFlux, UniformSphereSplitsEvenly)
{
    // Type C over the whole sphere and the same in type B.
    for (bool typeB : {false, true})
    {
        CFotometria f;
        f.m_bTypeB = typeB;
        double I = 1000.0 / (4 * kPi);
        if (typeB)
            SetTable(f, Steps(-180, 180, 5), Steps(-90, 90, 5), [&](double, double) { return I; });
        else
            SetTable(f, Steps(0, 360, 15), Steps(0, 180, 5), [&](double, double) { return I; });
        ColumnVector z = f.GetZonalFlux();
        EXPECT_NEAR(z[ZONAL_DOWN], 500.0, 0.5) << typeB;
        EXPECT_NEAR(z[ZONAL_UP], 500.0, 0.5) << typeB;
        EXPECT_NEAR(f.m_dFlux, 1000.0, 1.0) << typeB;
        // Cones of a uniform source: 500 (1 - cos half-angle), a quarter,
        // a half and three quarters of the downward flux.
        EXPECT_NEAR(z[ZONAL_CONE_41], 125.0, 0.5) << typeB;
        EXPECT_NEAR(z[ZONAL_CONE_60], 250.0, 0.5) << typeB;
        EXPECT_NEAR(z[ZONAL_CONE_75], 375.0, 0.5) << typeB;
    }
}

TEST(ZonalFlux, FluxAbove1000IsCappedWhicheverEntryPointFilledTheCache)
{
    double I = 1200.0 / (4 * kPi);
    auto make = [&](CFotometria& f) {
        SetTable(f, Steps(0, 360, 15), Steps(0, 180, 5), [&](double, double) { return I; });
    };
    CFotometria integratedFirst;
    make(integratedFirst);
    ColumnVector raw = integratedFirst.IntegrateZonalFlux();
    EXPECT_NEAR(raw[ZONAL_DOWN] + raw[ZONAL_UP], 1200.0, 1.2);
    EXPECT_DOUBLE_EQ(integratedFirst.m_dFlux, 1000.0);   // set by any fill
    ColumnVector capped = integratedFirst.GetZonalFlux();

    CFotometria cappedFirst;
    make(cappedFirst);
    ColumnVector capped2 = cappedFirst.GetZonalFlux();
    ColumnVector raw2 = cappedFirst.IntegrateZonalFlux();

    ExpectSame(capped, capped2, "GetZonalFlux");
    ExpectSame(raw, raw2, "IntegrateZonalFlux");
    EXPECT_EQ(integratedFirst.m_dFlux, cappedFirst.m_dFlux);

    // Downward and upward scaled to sum 1000, the cones with them.
    EXPECT_NEAR(capped[ZONAL_DOWN], 500.0, 0.5);
    EXPECT_NEAR(capped[ZONAL_UP], 500.0, 0.5);
    EXPECT_DOUBLE_EQ(capped[ZONAL_DOWN] + capped[ZONAL_UP], 1000.0);
    EXPECT_NEAR(raw[ZONAL_CONE_60], 300.0, 0.5);
    EXPECT_NEAR(capped[ZONAL_CONE_60], 250.0, 0.5);
    for (int i = ZONAL_CONE_41; i <= ZONAL_CONE_75; ++i)
        EXPECT_NEAR(capped[i] / capped[ZONAL_DOWN], raw[i] / raw[ZONAL_DOWN], 1e-12) << i;
}

TEST(ZonalFlux, FluxCodeIsTheConesShareWhateverTheLuminaireFlux)
{
    // Cosine distributions of 314, 1000.5, 1571 and 3142 lm: the same
    // shares, also where the luminaire flux is capped at 1000.
    for (double I0 : {100.0, 1000.5 / kPi, 500.0, 1000.0})
    {
        CFotometria f;
        SetTable(f, {0}, Steps(0, 90, 0.5), [I0](double, double g) { return I0 * CosDeg(g); });
        ColumnVector z = f.GetZonalFlux();   // sets m_dFlux
        std::array<double, 4> N = CieFluxCode(z, f.m_dFlux);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(N[i], 100 * kDistributions[0].coneShare(kCones[i]), 0.02) << I0 << " N" << i + 1;
        EXPECT_DOUBLE_EQ(N[3], 100.0) << I0;
        EXPECT_NEAR(f.m_dFlux, std::min(kPi * I0, 1000.0), 0.001 * kPi * I0) << I0;
    }
}

// The flux code of every corpus file, capped or not, is the cones' shares
// of the downward flux as integrated; and the direct ratios follow from it.
TEST(ZonalFlux, CorpusFluxCodesAreSharesOfTheDownwardFlux)
{
    const std::vector<std::string> files = CorpusPhotometryFiles();
    if (files.empty())
        GTEST_SKIP() << "corpus of real files not found";
    int above1000 = 0;
    for (const std::string& path : files) {
        CFotometria f;
        f.m_strFileName = std::filesystem::path(path).filename().string();
        if (!f.Load(std::filesystem::path(path).parent_path().string()))
            continue;
        const ColumnVector raw = f.IntegrateZonalFlux();
        const double down = raw[ZONAL_DOWN];
        if (!(down > 0.0))
            continue;
        if (raw[ZONAL_DOWN] + raw[ZONAL_UP] > 1000.0)
            ++above1000;
        const std::array<double, 4> N = CieFluxCode(f.GetZonalFlux(), f.m_dFlux);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(N[i], std::min(100.0, 100.0 * raw[i] / down), 1e-9) << path << " N" << i + 1;
    }
    EXPECT_GT(above1000, 0) << "no table in the corpus integrates above 1000 lm/klm";
}

TEST(ZonalFlux, CacheIsKeptUntilResetAndFluxFollowsIt)
{
    CFotometria f;
    SetRotational(f, kDistributions[0]);
    ColumnVector first = f.GetZonalFlux();
    double flux = f.m_dFlux;

    // A changed table is not seen while the cache holds figures.
    for (int i = 0; i < f.m_mI.Size(); ++i)
        f.m_mI.Element(i) *= 2;
    ColumnVector second = f.GetZonalFlux();
    EXPECT_EQ(second.Rep(), first.Rep());   // the cache itself, not a new integration
    EXPECT_EQ(f.m_dFlux, flux);

    // A stale figure in m_dFlux is corrected by the next read of the cache.
    f.m_dFlux = 123;
    f.GetZonalFlux();
    EXPECT_EQ(f.m_dFlux, flux);

    // Emptied cache: integrated anew, and only IntegrateZonalFlux called.
    f.m_vZonalFlux = ColumnVector(ZONAL_COUNT);
    ColumnVector third = f.IntegrateZonalFlux();
    EXPECT_NEAR(third[ZONAL_DOWN], 2 * first[ZONAL_DOWN], 1e-9);
    EXPECT_NEAR(f.m_dFlux, 2 * flux, 1e-9);

    // A copy shares the cache and gives the same figures.
    CFotometria copy(f);
    ExpectSame(copy.GetZonalFlux(), f.GetZonalFlux(), "copy");
}

// The integration as a plain loop: one ring after the other, each summed
// sector after sector, the rings added up from the nadir.
ColumnVector RingByRing(const CFotometria& f)
{
    std::vector<double> planes;
    for (double C = 0.0; C < 360.0; C += kFluxCell)
        planes.push_back(C);
    CConeSampler sampler(f, planes);
    auto ring = [&](double gamma) {
        double sum = 0.0;
        const double weight = std::sin(gamma * kDegToRad) * kFluxCellSolidAngle;
        for (double I : sampler.Sample(gamma))
            sum += I * weight;
        return sum;
    };
    ColumnVector z(ZONAL_COUNT);
    for (double gamma = kFluxCell / 2; gamma <= 90.0; gamma += kFluxCell) {
        const double flux = ring(gamma);
        z.Element(ZONAL_DOWN) += flux;
        // A ring that a cone's edge crosses counts by its part inside.
        for (int cone = ZONAL_CONE_41; cone <= ZONAL_CONE_75; ++cone)
            if (ConeShareOfRing(gamma, kCones[cone]) > 0.0)
                z.Element(cone) += flux * ConeShareOfRing(gamma, kCones[cone]);
    }
    for (double gamma = 90.0 + kFluxCell / 2; gamma < 180.0; gamma += kFluxCell)
        z.Element(ZONAL_UP) += ring(gamma);
    return z;
}

// Rings are summed side by side for speed; every figure must still be the
// plain loop's to the bit, in type C and type B, full and partial tables,
// absolute photometries included (their flux is integrated as they load).
TEST(ZonalFlux, EveryFigureIsTheRingByRingSumToTheBit)
{
    std::vector<std::string> files = CorpusPhotometryFiles();
    for (const char* fixture :
         {"ies/lm63-2002-absolute.ies", "ies/spaced-version-absolute.ies", "ies/type-a.ies",
          "ies/tilt-file-type-b.ies", "ies/wrapped-angles.ies", "ldt/isym3_mc2.ldt",
          "ldt/isym3_past270.ldt", "ldt/downlight.ldt", "tm14/typeb.cib", "tm14/typec.cib",
          "phillum/linea.phl", "ostelux/planar19.ost", "ostelux/polar38.ost"})
        files.push_back(FixturePath(fixture));
    int compared = 0;
    for (const std::string& path : files) {
        CFotometria f;
        f.m_strFileName = std::filesystem::path(path).filename().string();
        if (!f.Load(std::filesystem::path(path).parent_path().string()))
            continue;   // files that must be refused are another test's
        const ColumnVector expected = RingByRing(f);
        ExpectSame(f.IntegrateZonalFlux(), expected, path.c_str());   // as loaded
        f.ResetZonalFlux();
        ExpectSame(f.IntegrateZonalFlux(), expected, path.c_str());
        ++compared;
    }
    EXPECT_GE(compared, 13);
}

TEST(ZonalFlux, NoLightGivesZerosNeverNaN)
{
    CFotometria empty;   // no table at all
    CFotometria dark;
    SetTable(dark, Steps(0, 90, 15), Steps(0, 180, 10), [](double, double) { return 0.0; });
    CFotometria upOnly;
    SetTable(upOnly, Steps(0, 90, 15), Steps(0, 180, 0.5),
             [](double, double g) { return g > 90 ? 200.0 : 0.0; });
    for (CFotometria* f : {&empty, &dark, &upOnly})
    {
        ColumnVector z = f->GetZonalFlux();
        for (int i = 0; i < ZONAL_UP; ++i)
            EXPECT_EQ(z[i], 0.0);
        EXPECT_TRUE(std::isfinite(f->m_dFlux));
        RowVector ratios = f->GetDirectRatios();
        ASSERT_EQ(ratios.Size(), kDirectRatioCount);
        for (int k = 0; k < kDirectRatioCount; ++k)
            EXPECT_EQ(ratios[k], 0.0) << k;
        for (double n : CieFluxCode(z, f->m_dFlux))
            EXPECT_EQ(n, 0.0);
    }
    EXPECT_GT(upOnly.m_dFlux, 0.0);
    EXPECT_EQ(empty.m_dFlux, 0.0);

    // Downward flux with a luminaire flux of 0 (inconsistent input).
    ColumnVector z(ZONAL_COUNT);
    z.Element(ZONAL_DOWN) = 10;
    for (double n : CieFluxCode(z, 0.0))
        EXPECT_EQ(n, 0.0);
}

TEST(DirectRatios, RiseWithTheRoomIndex)
{
    for (const Distribution& d : kDistributions)
    {
        CFotometria f;
        SetRotational(f, d);
        RowVector ratios = f.GetDirectRatios();
        ASSERT_EQ(ratios.Size(), kDirectRatioCount);
        for (int k = 0; k < kDirectRatioCount; ++k)
        {
            EXPECT_GT(ratios[k], 0.0) << d.name << " k " << kDirectRatioRoomIndex[k];
            EXPECT_LE(ratios[k], 1.0) << d.name << " k " << kDirectRatioRoomIndex[k];
            if (k > 0) {
                EXPECT_GT(ratios[k], ratios[k - 1]) << d.name << " k " << kDirectRatioRoomIndex[k];
            }
        }
    }
    // A narrower beam puts more of its flux on the work plane in every room.
    CFotometria wide;
    SetRotational(wide, kDistributions[2]);
    CFotometria narrow;
    SetRotational(narrow, kDistributions[1]);
    RowVector w = wide.GetDirectRatios();
    RowVector n = narrow.GetDirectRatios();
    for (int k = 0; k < kDirectRatioCount; ++k)
        EXPECT_GT(n[k], w[k]) << k;
}

TEST(DirectRatios, FollowTheCoefficientTable)
{
    // Flux code (100, 100, 100, 100): each ratio is its column's sum, but
    // never more than the whole downward flux (room index 5 sums to 1.003).
    CFotometria f;
    SetTable(f, {0}, Steps(0, 180, 0.5), [](double, double g) { return g <= 30 ? 500.0 : 0.0; });
    RowVector r = f.GetDirectRatios();
    EXPECT_NEAR(r[0], (0.943 - 0.318 + 0.145 - 0.027), 1e-12);
    EXPECT_NEAR(r[8], (0.256 - 0.005 + 0.682 + 0.061), 1e-12);
    EXPECT_EQ(r[9], 1.0);
}
