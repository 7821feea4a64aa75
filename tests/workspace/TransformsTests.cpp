// Orientation, subtraction, new angle grids and format conversion: the
// transforms on their own, and the workspace commands through fake windows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "calc/ZonalFlux.h"
#include "model/AngleSystems.h"
#include "model/Fotometria.h"
#include "model/Lampara.h"
#include "platform/StringTable.h"
#include "tests/core/TestUtil.h"
#include "tests/workspace/WorkspaceFakes.h"
#include "workspace/OrvantaDoc.h"
#include "workspace/Transforms.h"

namespace {

using Distribution = std::function<double(double C, double gamma)>;

// Builds an inclusive run of angles from first to last in steps of step. Each value is computed as
// first + k * step rather than by adding step repeatedly, so rounding does not build up. The 1e-9
// slack keeps last even when k * step lands a hair above it. For example, Range(0, 15, 345) gives
// 24 planes and Range(0, 2.5, 90) gives 37 angles. When first lies above last, the result is
// empty.
std::vector<double> Range(double first, double step, double last)
{
    std::vector<double> v;
    for (int k = 0; first + k * step <= last + 1e-9; ++k)
        v.push_back(first + k * step);
    return v;
}

// A type-C (or type-B) photometry on the given angles, each cell `f` of its
// row and column angle, with one lamp set of 1000 lm.
std::unique_ptr<CFotometria> MakeTable(const std::vector<double>& planes,
                                       const std::vector<double>& gammas, const Distribution& f,
                                       bool typeB = false)
{
    auto p = std::make_unique<CFotometria>();
    p->m_nFormat = FORMAT_IES2002;
    // Type 2 marks type B and 1 marks type C. The regrid tests below expect exactly these numbers
    // back on their copies.
    p->m_nPhotometricType = typeB ? 2 : 1;
    p->m_bTypeB = typeB;
    // Copies made by the workspace commands keep this folder, as the orientation command test
    // checks.
    p->m_strFolder = "/nowhere";
    p->m_strFileName = "source.ies";
    // Planes index the rows of m_mI and gamma angles its columns, so cell (i, j) holds
    // f(planes[i], gammas[j]).
    p->m_vC = ColumnVector(static_cast<int>(planes.size()));
    p->m_vGamma = RowVector(static_cast<int>(gammas.size()));
    p->m_mI = Matrix(static_cast<int>(planes.size()), static_cast<int>(gammas.size()));
    for (std::size_t i = 0; i < planes.size(); ++i)
        p->m_vC.Element(static_cast<int>(i)) = planes[i];
    for (std::size_t j = 0; j < gammas.size(); ++j)
        p->m_vGamma.Element(static_cast<int>(j)) = gammas[j];
    for (std::size_t i = 0; i < planes.size(); ++i)
        for (std::size_t j = 0; j < gammas.size(); ++j)
            p->m_mI.Element(static_cast<int>(i), static_cast<int>(j)) = f(planes[i], gammas[j]);
    auto lamp = std::make_unique<CLampara>();
    lamp->m_nCount = 1;
    lamp->m_dLampFlux = 1000;
    lamp->m_strType = "LED";
    p->m_aLamps.push_back(std::move(lamp));
    p->m_saHeader = {"IESNA:LM-63-2002", "[TEST] T-1", "[MANUFAC] Talmek"};
    // Runs only after the cells and the lamp set are in place. Flux below also resets before it
    // integrates.
    p->ResetZonalFlux();
    return p;
}

// The photometry as its file reads back: saved as `name` in a folder of its
// own and read again; null when either fails.
std::unique_ptr<CFotometria> ReadBack(CFotometria& p, const std::string& name)
{
    // Save and Load both run while dir is still in scope. The returned photometry holds what was
    // read, not a path into the folder.
    TempDir dir;
    // The caller's photometry is changed too: from here on it names the temporary folder and the
    // given file name.
    p.m_strFolder = dir.path;
    p.m_strFileName = name;
    auto back = std::make_unique<CFotometria>();
    // Load is given only the folder, so the file name has to be set on the reading object
    // beforehand.
    back->m_strFileName = name;
    // Because of the short-circuit, Load is never tried when Save fails.
    if (!p.Save() || !back->Load(dir.path))
        return nullptr;
    return back;
}

// A cosine law with 100 cd at the nadir and nothing above the horizon. Its flux is 2π·100·∫cos γ
// sin γ dγ over 0..90°, which is 100π ≈ 314.16. The flux test checks this number.
double Lambert(double, double gamma)
{
    return gamma <= 90 ? 100 * std::cos(gamma * kDegToRad) : 0.0;
}

// Smooth everywhere on the sphere, brighter towards C0 and downwards.
double Smooth(double C, double gamma)
{
    // v is the unit direction of (C, gamma). Since |100 v[1] − 150 v[2]| is at most about 180.3,
    // every value lies between about 119.7 and 480.3, so no cell is ever zero or negative.
    double v[3];
    TypeCDirection(C, gamma, v);
    return 300 + 100 * v[1] - 150 * v[2];
}

// A lopsided beam: brightest towards C 30, gamma 40.
double Lopsided(double C, double gamma)
{
    // d is the cosine of the angle between the direction and the peak direction. It is clamped at
    // zero beyond 90°, and its sixth power narrows the beam. The peak is 20 + 500 = 520. At 60°
    // off the peak, d = 0.5 and the value is about 27.8.
    double v[3], peak[3];
    TypeCDirection(C, gamma, v);
    TypeCDirection(30, 40, peak);
    const double d = v[0] * peak[0] + v[1] * peak[1] + v[2] * peak[2];
    return 20 + 500 * std::pow(std::max(d, 0.0), 6);
}

// Luminous flux per 1000 lm of lamp flux over the whole sphere.
double Flux(CFotometria& f)
{
    f.ResetZonalFlux();
    ColumnVector z = f.IntegrateZonalFlux();
    // The two zones together make up the whole sphere. For Lambert only the downward zone carries
    // flux, but tilted copies send part of it upward.
    return z[ZONAL_DOWN] + z[ZONAL_UP];
}

// Flattens any array, vectors and matrices alike, so whole grids can be compared with a single
// EXPECT_EQ.
std::vector<double> Values(const Array& a)
{
    return std::vector<double>(a.Data(), a.Data() + a.Size());
}

// ---------------------------------------------------------------- orientation

TEST(Orientation, RotationMatrixIsTheWrittenOutProduct)
{
    // A fixed seed makes any failing triple repeat on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> angle(-360.0, 360.0);
    // 200 random triples in ±360° cover every quadrant and sign of each angle.
    for (int n = 0; n < 200; ++n) {
        const OrientationAngles a{angle(random), angle(random), angle(random)};
        const double c1 = std::cos(a.rotZ * kDegToRad), s1 = std::sin(a.rotZ * kDegToRad);
        const double c2 = std::cos(a.rotY * kDegToRad), s2 = std::sin(a.rotY * kDegToRad);
        const double c3 = std::cos(a.rotX * kDegToRad), s3 = std::sin(a.rotX * kDegToRad);
        // The expected product, written out from the cosines and sines of rotZ (c1, s1), rotY (c2,
        // s2) and rotX (c3, s3). The fourth row and column are those of the identity, so the 4×4
        // matrix leaves the homogeneous coordinate alone.
        const double expected[4][4] = {
            {c1 * c2, -s1 * c2, s2, 0},
            {s1 * c3 - c1 * s2 * s3, c1 * c3 + s1 * s2 * s3, c2 * s3, 0},
            {-c1 * s2 * c3 - s1 * s3, s1 * s2 * c3 - c1 * s3, c2 * c3, 0},
            {0, 0, 0, 1}};
        const Matrix m = GetRotationMatrix(a);
        ASSERT_EQ(m.Rows(), 4);
        ASSERT_EQ(m.Cols(), 4);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                ASSERT_NEAR(m.Get(i, j), expected[i][j], 1e-12)
                    << i << "," << j << " at " << a.rotZ << " " << a.rotY << " " << a.rotX;
    }
}

// Each case gives a source grid and angles, with the planes and gammas that GetRotatedGrid must
// choose. A turn (a1) on a half table widens it to 0..360 at the source plane spacing. A tilt
// widens gammas to 180. The spacing is taken from the first intervals, so 0, 20, 40, 45 still
// gives a 20° step. A single plane that is tilted goes round at its gamma spacing, which gives 73
// planes.
TEST(Orientation, GridsFollowTheSourceSpacing)
{
    const auto gammas90 = Range(0, 5, 90);
    struct Case
    {
        const char* what;
        std::vector<double> planes, gammas;
        OrientationAngles angles;
        std::vector<double> planesOut, gammasOut;
    } cases[] = {
        {"nothing turned", Range(0, 30, 180), gammas90, {0, 0, 0}, Range(0, 30, 180), gammas90},
        {"a1 90 on a full circle of 15-degree planes", Range(0, 15, 345), gammas90, {90, 0, 0},
         Range(0, 15, 345), gammas90},
        {"a1 10 on a half table", Range(0, 10, 180), gammas90, {10, 0, 0}, Range(0, 10, 360),
         gammas90},
        {"a2 20 on gammas to 90", Range(0, 15, 345), gammas90, {0, 20, 0}, Range(0, 15, 345),
         Range(0, 5, 180)},
        {"the last plane spacing does not count", {0, 20, 40, 45}, gammas90, {10, 0, 0},
         Range(0, 20, 360), gammas90},
        {"a2 on a half table takes the whole circle", Range(0, 10, 180), Range(0, 5, 180),
         {0, 15, 0}, Range(0, 10, 360), Range(0, 5, 180)},
        {"one plane turned stays one plane", {0}, gammas90, {45, 0, 0}, {0}, gammas90},
        {"one plane tilted goes round at the gamma spacing", {0}, gammas90, {0, 0, 30},
         Range(0, 5, 360), Range(0, 5, 180)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto source = MakeTable(c.planes, c.gammas, Lambert);
        ColumnVector planes;
        RowVector gammas;
        ASSERT_TRUE(GetRotatedGrid(*source, c.angles, planes, gammas));
        // The sizes are asserted before any element is read, so the loops below never index past
        // the shorter grid.
        ASSERT_EQ(Values(planes).size(), c.planesOut.size());
        for (std::size_t i = 0; i < c.planesOut.size(); ++i)
            EXPECT_NEAR(planes[static_cast<int>(i)], c.planesOut[i], 1e-9) << i;
        ASSERT_EQ(Values(gammas).size(), c.gammasOut.size());
        for (std::size_t j = 0; j < c.gammasOut.size(); ++j)
            EXPECT_NEAR(gammas[static_cast<int>(j)], c.gammasOut[j], 1e-9) << j;
    }
}

// A copy needs a spacing for every axis the angles move. One gamma angle is enough for a turn
// about the vertical but not for a tilt. Repeated neighbours give a zero spacing and are refused,
// and so is a 1e-9 spacing, which is below a tenth of a degree.
TEST(Orientation, AnglesWithoutASpacingAreRefused)
{
    struct Case
    {
        const char* what;
        std::vector<double> planes, gammas;
        OrientationAngles angles;
        bool refused;
    } cases[] = {
        {"one gamma angle tilted", Range(0, 15, 345), {0}, {0, 10, 0}, true},
        {"one gamma angle turned", Range(0, 15, 180), {0}, {10, 0, 0}, false},
        {"two equal neighbouring planes turned", {0, 10, 10, 20, 30}, Range(0, 5, 90), {10, 0, 0}, true},
        {"two equal neighbouring gammas tilted", Range(0, 15, 345), {0, 5, 5, 10}, {0, 0, 5}, true},
        {"one plane and one gamma tilted", {0}, {0}, {0, 0, 5}, true},
        {"a spacing far finer than a tenth of a degree", {0, 1e-9, 10}, Range(0, 5, 90), {5, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto source = MakeTable(c.planes, c.gammas, Lambert);
        // The test only compares whether the result is null with whether the case expects a
        // refusal.
        EXPECT_EQ(MakeRotatedCopy(*source, c.angles) == nullptr, c.refused);
    }
}

TEST(Orientation, EachAngleMovesTheDistributionItsOwnWay)
{
    // A narrow beam towards C 30, gamma 40.
    auto source = MakeTable(Range(0, 5, 355), Range(0, 2.5, 180), Lopsided);
    // The source's own value at the beam peak is the reference for the turned copy.
    const double peak = source->GetIntensityC(30, 40);

    // a1 alone: plane C of the copy holds what the source had in C - a1.
    auto turned = MakeRotatedCopy(*source, {90, 0, 0});
    ASSERT_TRUE(turned);
    // With a1 = 90 the peak moves from C 30 to C 120. The tolerance is relative to the peak, about
    // 5e-7 cd.
    EXPECT_NEAR(turned->GetIntensityC(120, 40), peak, 1e-9 * peak);
    // a2 alone: the copy's nadir looks at gamma a2 on the source's C270
    // side; a3 alone at gamma a3 on its C180 side.
    auto tiltY = MakeRotatedCopy(*source, {0, 25, 0});
    auto tiltX = MakeRotatedCopy(*source, {0, 0, 25});
    ASSERT_TRUE(tiltY && tiltX);
    EXPECT_NEAR(tiltY->GetIntensityC(0, 0), source->GetIntensityC(270, 25), 1e-6);
    EXPECT_NEAR(tiltX->GetIntensityC(0, 0), source->GetIntensityC(180, 25), 1e-6);
    // Nothing turned: the source's own values, the horizon included.
    auto same = MakeRotatedCopy(*source, {0, 0, 0});
    ASSERT_TRUE(same);
    ASSERT_EQ(same->m_mI.Rows(), source->m_mI.Rows());
    ASSERT_EQ(same->m_mI.Cols(), source->m_mI.Cols());
    for (int i = 0; i < source->m_mI.Rows(); ++i)
        for (int j = 0; j < source->m_mI.Cols(); ++j)
            ASSERT_NEAR(same->m_mI.Get(i, j), source->m_mI.Get(i, j), 1e-9)
                << source->m_vC[i] << ", " << source->m_vGamma[j];
    // A copy has no file name of its own until it is saved.
    EXPECT_TRUE(same->m_strFileName.empty());
}

// A cosine source keeps its total flux under any orientation to within 0.5%. {0, 90, 0} tilts the
// beam to the horizon, so half of its flux counts in the upward zone.
TEST(Orientation, ARotatedLambertianKeepsItsFlux)
{
    // Rotationally symmetric (one plane) and a full circle of planes.
    std::unique_ptr<CFotometria> sources[] = {MakeTable({0}, Range(0, 2.5, 90), Lambert),
                                              MakeTable(Range(0, 5, 355), Range(0, 5, 90), Lambert)};
    const OrientationAngles turns[] = {{0, 30, 0}, {0, 0, 45}, {40, 20, 10}, {-90, 0, 0}, {0, 90, 0}};
    for (auto& source : sources) {
        const double flux = Flux(*source);
        // This checks the source against the analytic 100π, so the comparison below starts from a
        // right value.
        ASSERT_NEAR(flux, 100 * M_PI, 0.005 * 100 * M_PI);
        for (const OrientationAngles& a : turns) {
            SCOPED_TRACE(::testing::Message() << source->m_vC.Size() << " planes, angles "
                                              << a.rotZ << " " << a.rotY << " " << a.rotX);
            auto copy = MakeRotatedCopy(*source, a);
            ASSERT_TRUE(copy);
            EXPECT_NEAR(Flux(*copy), flux, 0.005 * flux);
        }
    }
}

TEST(Orientation, TurningBackGivesTheSourceAgain)
{
    auto source = MakeTable(Range(0, 10, 180), Range(0, 5, 180), Smooth);
    // A turn of 7° does not fall on the 10° plane spacing, so both copies interpolate. The round
    // trip is therefore held to 0.5% of the largest cell rather than matched exactly.
    auto there = MakeRotatedCopy(*source, {7, 0, 0});
    ASSERT_TRUE(there);
    auto back = MakeRotatedCopy(*there, {-7, 0, 0});
    ASSERT_TRUE(back);
    double largest = 0;
    for (int i = 0; i < source->m_vC.Size(); ++i)
        for (int j = 0; j < source->m_vGamma.Size(); ++j)
            largest = std::max(largest, source->m_mI.Get(i, j));
    // The source is a half table: its other half is the mirror image.
    for (double C : Range(0, 10, 350))
        for (double gamma : Range(0, 5, 180))
            ASSERT_NEAR(back->GetIntensityC(C, gamma), source->GetIntensityC(C, gamma), 0.005 * largest)
                << C << ", " << gamma;
}

// A half table in EULUMDAT format derives symmetry 2. After a turn and a tilt the copy has no
// symmetry, 37 planes (0..360 in steps of 10) and 37 gammas (0..180 in steps of 5), since the tilt
// widens the 0..90 range.
TEST(Orientation, CountsAndSymmetryFollowTheNewPlanes)
{
    auto source = MakeTable(Range(0, 10, 180), Range(0, 5, 90), Lambert);
    source->m_nFormat = FORMAT_EULUMDAT;
    source->DeriveSymmetry();
    source->UpdateEulumdatCounts();
    ASSERT_EQ(source->m_nIsym, 2);
    auto copy = MakeRotatedCopy(*source, {10, 20, 0});
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_nIsym, 0);
    EXPECT_EQ(copy->m_dMc, 37);
    EXPECT_EQ(copy->m_dNg, 37);
    EXPECT_EQ(copy->m_dDc, 0);
    EXPECT_EQ(copy->m_dDg, 0);

    // Its EULUMDAT file reads back with the same planes and intensities.
    copy->m_saHeader = {"Talmek", "R-1", "Luminaire", "L-1", "", ""};
    // ReadBack moves copy to a temporary folder. The copy is only read from after this.
    const std::unique_ptr<CFotometria> back = ReadBack(*copy, "turned.ldt");
    ASSERT_TRUE(back);
    // The planes must come back exactly, not just within a tolerance.
    EXPECT_EQ(Values(back->m_vC), Values(copy->m_vC));
    for (double C : Range(0, 10, 360))
        for (double gamma : Range(0, 10, 180))
            ASSERT_NEAR(back->GetIntensityC(C, gamma), copy->GetIntensityC(C, gamma), 1e-3)
                << C << ", " << gamma;
}

// A type-B source of 7 B-planes by 5 beta angles. Turning it by 0 keeps its grid. Any real turn
// spreads it over -90..90 at 10° on both axes, which is 19 by 19, and the turned copy must not
// read outside the source's range.
TEST(Orientation, TypeBGridsCoverTheFrontHalfWithoutReadingPastTheSource)
{
    // A symmetric type-B table: B-planes 0..60 and beta 0..40, 10 apart.
    auto source = MakeTable(Range(0, 10, 60), Range(0, 10, 40),
                            [](double H, double V) { return 1000 - 10 * H - 5 * V; }, true);
    auto copy = MakeRotatedCopy(*source, {0, 0, 0});
    ASSERT_TRUE(copy);
    EXPECT_EQ(Values(copy->m_vC), Values(source->m_vC));
    copy = MakeRotatedCopy(*source, {15, 0, 0});
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->m_bTypeB);
    ASSERT_EQ(copy->m_vC.Size(), 19);
    EXPECT_EQ(copy->m_vC[0], -90);
    EXPECT_EQ(copy->m_vC[18], 90);
    ASSERT_EQ(copy->m_vGamma.Size(), 19);
    EXPECT_EQ(copy->m_vGamma[0], -90);
    // A turn about the vertical axis leaves the nadir's intensity alone.
    const int nadirRow = 9, nadirCol = 9;
    EXPECT_EQ(copy->m_vC[nadirRow], 0);
    EXPECT_NEAR(copy->m_mI.Get(nadirRow, nadirCol), 1000, 1e-9);

    // A single B-plane takes the spacing of its beta angles.
    auto single = MakeTable({0}, Range(-90, 5, 90), [](double, double V) { return 100 + V; }, true);
    copy = MakeRotatedCopy(*single, {0, 10, 0});
    ASSERT_TRUE(copy);
    // Beta angles from -90 to 90 in steps of 5 give a plane count of 37.
    EXPECT_EQ(copy->m_vC.Size(), 37);
}

// ---------------------------------------------------------------- subtraction

TEST(Subtraction, APhotometryMinusItselfIsZero)
{
    auto a = MakeTable(Range(0, 15, 345), Range(0, 5, 180), Lopsided);
    // Subtracting a table from itself must give exact zeros on A's grid. The result keeps A's
    // format and has no file name.
    auto d = MakeDifference(*a, *a);
    EXPECT_EQ(Values(d->m_vC), Values(a->m_vC));
    EXPECT_EQ(Values(d->m_vGamma), Values(a->m_vGamma));
    for (double v : Values(d->m_mI))
        ASSERT_EQ(v, 0.0);
    EXPECT_TRUE(d->m_strFileName.empty());
    EXPECT_EQ(d->m_nFormat, a->m_nFormat);
}

// A has 37 planes by 19 gammas at 5°, and B has a 10° grid at a quarter of A's level. Since the
// function is linear, interpolating B at A's 5° points is exact. At C 5 and gamma 5, for example,
// linear gives 985 and the difference is 738.75.
TEST(Subtraction, TheResultLiesOnTheFirstGrid)
{
    // Linear in both angles, so that B's interpolation is exact.
    auto linear = [](double C, double gamma) { return 1000 - C - 2 * gamma; };
    auto a = MakeTable(Range(0, 5, 180), Range(0, 5, 90), linear);
    auto b = MakeTable(Range(0, 10, 180), Range(0, 10, 90),
                       [&](double C, double g) { return 0.25 * linear(C, g); });
    auto d = MakeDifference(*a, *b);
    ASSERT_EQ(d->m_mI.Rows(), 37);
    ASSERT_EQ(d->m_mI.Cols(), 19);
    for (int i = 0; i < 37; ++i)
        for (int j = 0; j < 19; ++j)
            ASSERT_NEAR(d->m_mI.Get(i, j), 0.75 * linear(5 * i, 5 * j), 1e-9) << i << "," << j;
    // B brighter than A: negative cells, not clamped.
    auto negative = MakeDifference(*b, *a);
    EXPECT_NEAR(negative->m_mI.Get(0, 0), -750, 1e-9);

    // B in type B: read through the type-B angles of A's directions.
    auto smooth = MakeTable(Range(0, 5, 180), Range(0, 5, 90), Smooth);
    // The second operand is read through type-B angles, so two interpolations meet here. The test
    // allows 0.5 cd per cell.
    auto typeB = MakeRegriddedCopy(*smooth, {true, Range(-90, 2.5, 90), Range(-90, 2.5, 90)});
    auto zero = MakeDifference(*smooth, *typeB);
    for (int i = 0; i < 37; ++i)
        for (int j = 0; j < 19; ++j)
            ASSERT_NEAR(zero->m_mI.Get(i, j), 0, 0.5) << 5 * i << "," << 5 * j;
}

// A file name shared with another entry gains its folder in brackets. A name shared in both folder
// and file also gains a running number. A name that appears only once stays bare.
TEST(Subtraction, ListsTellEqualNamesApart)
{
    CPhotometryArray list;
    auto add = [&](const char* folder, const char* name) {
        auto p = std::make_unique<CFotometria>();
        p->m_strFolder = folder;
        p->m_strFileName = name;
        list.push_back(std::move(p));
    };
    add("/a", "x.ies");
    add("/b", "x.ies");
    add("/a", "y.ldt");
    add("/a", "x.ies");
    EXPECT_EQ(PhotometryListLabels(list),
              (std::vector<std::string>{"x.ies (/a) [1]", "x.ies (/b)", "y.ldt", "x.ies (/a) [2]"}));
}

// ---------------------------------------------------------------- new angle grids

TEST(NewGrids, EntriesAreReadFieldByField)
{
    // In the cases that parse, a count comes first, then a colon, the first angle, two words and
    // the last angle, and anything after that is ignored. The step is (last − first) / (count −
    // 1): 180 / 36 = 5, and 345 / 23 = 15. A count of 1 needs nothing more and gives first 0 and
    // step 0. A count of zero, a negative or overflowing count, a missing field, a single word or
    // last not above first all fail.
    struct Case
    {
        const char* text;
        bool ok;
        int count, first;
        double step;
    } cases[] = {
        {"37 : 0 degrees to 180", true, 37, 0, 5},
        {"37 : 0 grados hasta 180 (cada 5°)", true, 37, 0, 5},
        {"37:-90 a b 90", true, 37, -90, 5},
        {"1 : one plane", true, 1, 0, 0},
        {"1", true, 1, 0, 0},
        {"24 : 0 degrees to 345", true, 24, 0, 15},
        {"", false, 0, 0, 0},
        {"degrees", false, 0, 0, 0},
        {"0 : 0 degrees to 180", false, 0, 0, 0},
        {"-3 : 0 degrees to 180", false, 0, 0, 0},
        {"37 0 degrees to 180", false, 0, 0, 0},
        {"37 : degrees to 180", false, 0, 0, 0},
        {"37 : 0 to 180", false, 0, 0, 0},
        {"37 : 0 degrees to", false, 0, 0, 0},
        {"37 : 180 degrees to 0", false, 0, 0, 0},
        {"37 : 10 degrees to 10", false, 0, 0, 0},
        {"99999999999 : 0 degrees to 180", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each field starts at -5, so a failed parse can be seen to leave count as it was.
        AngleSet set{-5, -5, -5};
        ASSERT_EQ(ParseAngleSetEntry(c.text, set), c.ok);
        if (!c.ok) {
            EXPECT_EQ(set.count, -5);
            continue;
        }
        EXPECT_EQ(set.count, c.count);
        EXPECT_EQ(set.first, c.first);
        EXPECT_DOUBLE_EQ(set.step, c.step);
    }
    AngleSet set;
    ASSERT_TRUE(ParseAngleSetEntry("37 : 0 degrees to 180", set));
    // Values expands the set again. Here it gives exactly the 37 angles of Range(0, 5, 180).
    EXPECT_EQ(set.Values(), Range(0, 5, 180));
    ASSERT_TRUE(ParseAngleSetEntry("1 : 0", set));
    EXPECT_EQ(set.Values(), std::vector<double>{0});
}

TEST(NewGrids, EveryEntryOfBothPacksIsAnAngleSet)
{
    // Every angle-set and plane-set entry of both systems must parse in both language packs.
    for (const char* code : {"ENG", "ESN"}) {
        SCOPED_TRACE(code);
        const std::string path =
            std::string(ORVANTA_SAMPLES_DIR) + "/../lang/" + code + "/pack/strings/transforms.txt";
        CMapStringTable table;
        std::string error;
        ASSERT_TRUE(table.Parse(ReadFileBytes(path), &error)) << error;
        for (int system : {0, 1})
            for (const auto& entries : {AngleSetEntries(system), PlaneSetEntries(system)})
                for (int id : entries) {
                    AngleSet set;
                    EXPECT_TRUE(ParseAngleSetEntry(table.Get(static_cast<unsigned>(id)), set))
                        << id << ": " << table.Get(static_cast<unsigned>(id));
                }
    }
    // The lists of the two systems, and the selection kept on a switch.
    EXPECT_EQ(AngleSetEntries(0).size(), 9u);
    EXPECT_EQ(PlaneSetEntries(0).size(), 13u);
    EXPECT_EQ(AngleSetEntries(1).size(), 6u);
    EXPECT_EQ(PlaneSetEntries(1).size(), 6u);
    EXPECT_TRUE(AngleSetEntries(2).empty());
    // A kept index is clamped into the new list: 12 becomes 5 in a list of 6, a negative index
    // becomes 0, and an empty list gives -1.
    EXPECT_EQ(KeptSelection(12, 6), 5);
    EXPECT_EQ(KeptSelection(-1, 6), 0);
    EXPECT_EQ(KeptSelection(3, 6), 3);
    EXPECT_EQ(KeptSelection(3, 0), -1);
}

TEST(NewGrids, AFinerGridKeepsTheFlux)
{
    // A cos^5 beam, defined on a coarse 30° by 10° grid. A finer 5° by 1° copy has 72 planes and
    // 181 gammas, and its flux must stay within 0.5%.
    auto cosn = [](double, double gamma) {
        return gamma <= 90 ? 300 * std::pow(std::cos(gamma * kDegToRad), 5) : 0.0;
    };
    auto source = MakeTable(Range(0, 30, 330), Range(0, 10, 180), cosn);
    const double flux = Flux(*source);
    AngleGrid fine{false, Range(0, 5, 355), Range(0, 1, 180)};
    auto copy = MakeRegriddedCopy(*source, fine);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_vC.Size(), 72);
    EXPECT_EQ(copy->m_vGamma.Size(), 181);
    EXPECT_NEAR(Flux(*copy), flux, 0.005 * flux);
}

TEST(NewGrids, TypeCToTypeBAndBackGivesTheSourceAgain)
{
    auto source = MakeTable(Range(0, 10, 350), Range(0, 5, 180), Lopsided);
    // The B grid covers -90..90 at 2.5° on both axes, which is the lower half of the sphere. The
    // photometric type changes to 2 here and back to 1 below.
    auto b = MakeRegriddedCopy(*source, {true, Range(-90, 2.5, 90), Range(-90, 2.5, 90)});
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->m_bTypeB);
    EXPECT_EQ(b->m_nPhotometricType, 2);
    // The B grid's values are the source's in the type-B directions.
    EXPECT_NEAR(b->GetIntensityB(20, 30), source->GetIntensityB(20, 30), 1e-9);
    auto c = MakeRegriddedCopy(*b, {false, Range(0, 10, 350), Range(0, 5, 180)});
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->m_bTypeB);
    EXPECT_EQ(c->m_nPhotometricType, 1);
    // The B grid covers the lower half of the sphere.
    for (int i = 0; i < 36; ++i)
        for (int j = 0; j <= 17; ++j)
            ASSERT_NEAR(c->m_mI.Get(i, j), source->m_mI.Get(i, j), 0.02 * 520)
                << source->m_vC[i] << ", " << source->m_vGamma[j];
}

// A symmetry-free EULUMDAT source is taken onto four grids. A quarter (0..90), a half (0..180), a
// single plane and a full circle give symmetries 4, 2, 1 and 0. The plane count is the full-circle
// count (72, 36, 1, 36) whatever range is stored, and the gamma count is the number of angles.
TEST(NewGrids, CountsSymmetryAndIesTypeFollowTheNewGrid)
{
    auto source = MakeTable(Range(0, 15, 345), Range(0, 5, 180), Lambert);
    source->m_nFormat = FORMAT_EULUMDAT;
    source->m_saHeader = {"Talmek", "R-1", "Luminaire", "L-1", "a.ldt", ""};
    source->DeriveSymmetry();
    source->UpdateEulumdatCounts();
    ASSERT_EQ(source->m_nIsym, 0);
    struct Case
    {
        std::vector<double> planes, angles;
        int isym, itypeMc, ng;
    } cases[] = {
        {Range(0, 5, 90), Range(0, 5, 90), 4, 72, 19},
        {Range(0, 10, 180), Range(0, 1, 180), 2, 36, 181},
        {{0}, Range(0, 2.5, 90), 1, 1, 37},
        {Range(0, 10, 350), Range(0, 5, 180), 0, 36, 37},
    };
    for (const Case& c : cases) {
        auto copy = MakeRegriddedCopy(*source, {false, c.planes, c.angles});
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->m_nIsym, c.isym);
        EXPECT_EQ(copy->m_dMc, c.itypeMc);
        EXPECT_EQ(copy->m_dNg, c.ng);

        // The EULUMDAT file of the copy reads back with the copy's grid.
        const std::unique_ptr<CFotometria> back = ReadBack(*copy, "copy.ldt");
        ASSERT_TRUE(back);
        EXPECT_EQ(Values(back->m_vC), Values(copy->m_vC));
        EXPECT_EQ(back->m_vGamma.Size(), copy->m_vGamma.Size());
        EXPECT_EQ(back->m_nIsym, c.isym);
    }
    // IES type A data stay type A on a B grid.
    auto typeA = MakeTable(Range(-90, 10, 90), Range(-90, 10, 90), Lambert, true);
    typeA->m_nPhotometricType = 3;
    EXPECT_EQ(MakeRegriddedCopy(*typeA, {true, Range(-90, 5, 90), Range(-90, 5, 90)})->m_nPhotometricType, 3);
}

// ---------------------------------------------------------------- the workspace commands

class TransformCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test table stands in for the string table while the test runs, and TearDown puts the
        // old one back. The checkpoint gives Snapshots a base to count from.
        old = GetStringTable();
        SetStringTable(strings);
        doc.CheckPoint();
    }
    void TearDown() override { SetStringTable(old); }

    // Adds the photometry to the document, then sets its tree item's check, which decides whether
    // the checked-item commands take it.
    CFotometria& Add(std::unique_ptr<CFotometria> p, bool checked)
    {
        CFotometria& added = doc.AddPhotometry(std::move(p));
        host.tree.SetCheck(FindTreeItem(host.tree, added.m_nId), checked);
        return added;
    }

    CFotometria* At(std::size_t i) { return doc.m_aPhotometries.at(i).get(); }
    std::size_t Count() const { return doc.m_aPhotometries.size(); }
    long Snapshots() const { return doc.CheckPointCount(); }

    // Every new photometry starts unchecked and modified, with its caption.
    void ExpectAddedAsACopy(const CFotometria& p)
    {
        EXPECT_TRUE(p.m_bModified) << p.m_strFileName;
        EXPECT_FALSE(host.tree.GetCheck(FindTreeItem(host.tree, p.m_nId))) << p.m_strFileName;
        EXPECT_EQ(host.WindowOf(p.m_nId)->caption, p.m_strFileName + "*");
        EXPECT_EQ(host.tree.GetItemText(FindTreeItem(host.tree, p.m_nId)), p.m_strFileName);
    }

    // host is declared before doc, so it is constructed first and doc can bind to it in its
    // initialiser.
    FakeHost host;
    COrvantaDoc doc{host};
    std::shared_ptr<CMapStringTable> strings = std::make_shared<CMapStringTable>();
    std::shared_ptr<const CStringTable> old;
};

// Two of the three photometries are checked. The 15°-spaced one has a single gamma, so tilting it
// is refused, as in the refused cases above.
TEST_F(TransformCommands, OrientationAddsATurnedCopyOfEachCheckedPhotometry)
{
    strings->Set(65500, "Cannot turn:\n%1");
    auto flat = MakeTable(Range(0, 15, 345), {0}, Lambert);
    flat->m_strFileName = "flat.ies";
    Add(MakeTable(Range(0, 10, 180), Range(0, 5, 90), Lopsided), true);
    Add(std::move(flat), true);
    Add(MakeTable({0}, Range(0, 5, 90), Lambert), false);
    const long before = Snapshots();

    // A tilt of a2 = 20 widens the gammas of the half table from 19 to 37. The copy is named after
    // its position and keeps the source's folder.
    doc.OrientChecked({0, 20, 0});
    ASSERT_EQ(Count(), 4u);
    CFotometria& copy = *At(3);
    EXPECT_EQ(copy.m_strFileName, "Fotomet4.ies");
    EXPECT_EQ(copy.m_strFolder, "/nowhere");
    EXPECT_EQ(copy.m_vGamma.Size(), 37);
    ExpectAddedAsACopy(copy);
    EXPECT_FALSE(At(0)->m_bModified);
    EXPECT_EQ(At(0)->m_vGamma.Size(), 19);
    // The flat one cannot be tilted: one message names it, one checkpoint.
    EXPECT_EQ(host.errors, std::vector<std::string>{"Cannot turn:\nflat.ies"});
    EXPECT_EQ(Snapshots(), before + 1);
}

TEST_F(TransformCommands, NewGridsAddACopyOnTheGridAndRefuseTypeBForEulumdat)
{
    strings->Set(65502, "Type C only:\n%1");
    auto ldt = MakeTable(Range(0, 15, 345), Range(0, 5, 180), Lambert);
    ldt->m_nFormat = FORMAT_EULUMDAT;
    ldt->m_strFileName = "a.ldt";
    Add(std::move(ldt), true);
    Add(MakeTable(Range(0, 15, 345), Range(0, 5, 180), Lambert), true);
    const long before = Snapshots();

    // A type-B grid is refused for the EULUMDAT source, so only the IES source gets a copy.
    doc.RegridChecked({true, Range(-90, 5, 90), Range(-90, 5, 90)});
    ASSERT_EQ(Count(), 3u);
    EXPECT_TRUE(At(2)->m_bTypeB);
    EXPECT_EQ(At(2)->m_strFileName, "Fotomet3.ies");
    ExpectAddedAsACopy(*At(2));
    EXPECT_EQ(host.errors, std::vector<std::string>{"Type C only:\na.ldt"});
    EXPECT_EQ(Snapshots(), before + 1);

    // A type-C grid with a single plane is taken by both sources. The copy of the EULUMDAT source
    // keeps its .ldt extension.
    doc.RegridChecked({false, {0}, Range(0, 5, 180)});
    ASSERT_EQ(Count(), 5u);
    EXPECT_EQ(At(3)->m_strFileName, "Fotomet4.ldt");
    EXPECT_EQ(At(3)->m_vC.Size(), 1);
}

TEST_F(TransformCommands, SubtractionFindsBothPhotometriesByTheirIds)
{
    auto a = MakeTable(Range(0, 15, 345), Range(0, 5, 180), Lambert);
    auto b = MakeTable(Range(0, 15, 345), Range(0, 5, 180),
                       [](double C, double g) { return 0.5 * Lambert(C, g); });
    // Photometries are found by id. Once the first one is closed, positions shift but the stored
    // ids still reach a and b.
    const int first = Add(MakeTable({0}, {0}, Lambert), false).m_nId;
    const int idA = Add(std::move(a), false).m_nId;
    const int idB = Add(std::move(b), false).m_nId;
    // Closing the first shifts every position, not the ids.
    host.answers.push_back(SaveAnswer::No);
    doc.ClosePhotometry(first);
    const long before = Snapshots();

    ASSERT_TRUE(doc.SubtractPhotometries(idA, idB));
    ASSERT_EQ(Count(), 3u);
    // 100 − 50 at the nadir.
    EXPECT_NEAR(At(2)->GetIntensityC(0, 0), 50, 1e-9);
    ExpectAddedAsACopy(*At(2));
    EXPECT_EQ(Snapshots(), before + 1);

    // An id that has been closed fails, with no copy and no checkpoint.
    EXPECT_FALSE(doc.SubtractPhotometries(idA, first));
    EXPECT_EQ(Count(), 3u);
    EXPECT_EQ(Snapshots(), before + 1);
}

// Code 5 converts to IES 2002, which here gives a.ies beside the source. Names already open or
// already on disk are skipped by counting up: a (2), then a (4) when a (3) exists as a file. The
// source keeps its format and check and is not marked modified.
TEST_F(TransformCommands, ConversionNamesCopiesThatCannotReplaceAFile)
{
    TempDir dir;
    // a.ldt converted to IES 2002: a.ies beside it, unless there is one.
    auto ldt = MakeTable(Range(0, 15, 345), Range(0, 5, 180), Lambert);
    ldt->m_nFormat = FORMAT_EULUMDAT;
    ldt->m_saHeader = {"Talmek", "R-1", "Luminaire", "L-1", "a.ldt", ""};
    ldt->m_strFolder = dir.path;
    ldt->m_strFileName = "a.ldt";
    CFotometria& source = Add(std::move(ldt), true);

    doc.ConvertChecked(5, false);
    ASSERT_EQ(Count(), 2u);
    EXPECT_EQ(At(1)->m_strFileName, "a.ies");
    EXPECT_EQ(At(1)->m_strFolder, dir.path);
    EXPECT_EQ(At(1)->m_nFormat, FORMAT_IES2002);
    ExpectAddedAsACopy(*At(1));
    EXPECT_EQ(source.m_nFormat, FORMAT_EULUMDAT);
    EXPECT_FALSE(source.m_bModified);
    EXPECT_TRUE(host.tree.GetCheck(FindTreeItem(host.tree, source.m_nId)));

    // Again: a.ies is open now; and once it lies on disk as well.
    doc.ConvertChecked(5, false);
    EXPECT_EQ(At(2)->m_strFileName, "a (2).ies");
    WriteFileBytes(dir.Path("a (3).ies"), "not a photometry");
    doc.ConvertChecked(2, false);
    EXPECT_EQ(At(3)->m_strFileName, "a (4).ies");
    ExpectAddedAsACopy(*At(3));
    // Saving it goes through Save As, which asks before replacing.
    host.saveAsPaths.push_back(std::nullopt);
    host.tree.SetCheck(FindTreeItem(host.tree, source.m_nId), false);
    host.tree.SetCheck(FindTreeItem(host.tree, At(3)->m_nId), true);
    doc.OnFileSave();
    EXPECT_EQ(host.saveAsAsked, std::vector<std::string>{"a (4).ies"});
    EXPECT_EQ(ReadFileBytes(dir.Path("a (3).ies")), "not a photometry");
}

// With the second argument true, code 3 (IES 91) also turns the copy by a1 = −90. The lampless
// source fails with one message, and the command goes on to the next one.
TEST_F(TransformCommands, ConversionTurnsIesCopiesOnlyAndGoesOnAfterAFailure)
{
    strings->Set(65501, "Not converted:\n%1");
    auto half = MakeTable(Range(0, 10, 180), Range(0, 5, 90), Lopsided);
    half->m_strFileName = "half.ies";
    auto bare = MakeTable(Range(0, 10, 180), Range(0, 5, 90), Lambert);
    bare->m_strFileName = "bare.ies";
    bare->m_aLamps.clear();   // no lamp set: no conversion takes it
    Add(std::move(bare), true);
    Add(std::move(half), true);
    const long before = Snapshots();

    doc.ConvertChecked(3, true);   // IES 91, turned by -90 degrees
    ASSERT_EQ(Count(), 3u);
    CFotometria& turned = *At(2);
    EXPECT_EQ(turned.m_strFileName, "Fotomet3.ies");
    EXPECT_EQ(turned.m_nFormat, FORMAT_IES91);
    // The half table 0..180 goes round to 0..360 at its 10° spacing, which is 37 planes.
    EXPECT_EQ(turned.m_vC.Size(), 37);   // the half table goes round
    // a1 = -90: plane C of the copy holds the source's plane C + 90.
    EXPECT_NEAR(turned.GetIntensityC(0, 40), At(1)->GetIntensityC(90, 40), 1e-9);
    ExpectAddedAsACopy(turned);
    EXPECT_EQ(host.errors, std::vector<std::string>{"Not converted:\nbare.ies"});
    EXPECT_EQ(Snapshots(), before + 1);

    // PHILLUM is never turned.
    host.errors.clear();
    // Only half stays checked. The PHILLUM copy takes its source name with the .phl extension and
    // the source's planes unchanged, even though the turn flag is set.
    host.tree.SetCheck(FindTreeItem(host.tree, At(0)->m_nId), false);
    doc.ConvertChecked(6, true);
    ASSERT_EQ(Count(), 4u);
    EXPECT_EQ(At(3)->m_strFileName, "half.phl");
    EXPECT_EQ(At(3)->m_nFormat, FORMAT_PHILLUM);
    EXPECT_EQ(Values(At(3)->m_vC), Values(At(1)->m_vC));
}

// The fixture is converted with codes 0, 5 and 6. The source's column 9 must hold a value rather
// than "-", and each copy's column must hold that same value.
TEST_F(TransformCommands, CopiesInEveryFormatShowTheGlareIndexOfTheirSource)
{
    // The comparison table's glare index needs the luminous area, which
    // every copy must carry in its own format's fields.
    ASSERT_EQ(doc.OpenFiles({FixturePath("ldt/downlight.ldt")}), 1);
    host.tree.SetCheck(FindTreeItem(host.tree, At(0)->m_nId), true);
    doc.ConvertChecked(0, false);   // TM14
    doc.ConvertChecked(5, false);   // IES 2002
    doc.ConvertChecked(6, false);   // PHILLUM
    ASSERT_EQ(Count(), 4u);
    const std::string glare = COrvantaDoc::ComparisonColumn(*At(0))[9];
    EXPECT_NE(glare, "-");
    for (std::size_t i = 1; i < Count(); ++i)
        EXPECT_EQ(COrvantaDoc::ComparisonColumn(*At(i))[9], glare) << At(i)->m_strFileName;
}

// A loaded Ostelux table, copied into the document. Code 1 gives planar19.ldt on a type-C grid of
// 144 planes by 73 gammas. The last plane is 357.5, since 144 × 2.5 = 360.
TEST_F(TransformCommands, OsteluxIsTakenOntoTheFixedTypeCGrid)
{
    CFotometria ost;
    ost.m_strFileName = "planar19.ost";
    ASSERT_TRUE(ost.LoadFromBytes("planar19.ost", ReadFileBytes(FixturePath("ostelux/planar19.ost"))));
    ASSERT_EQ(ost.m_nFormat, FORMAT_OSTELUX);
    ost.m_strFolder = "/nowhere";
    Add(std::make_unique<CFotometria>(ost), true);
    doc.ConvertChecked(1, false);
    ASSERT_EQ(Count(), 2u);
    EXPECT_EQ(At(1)->m_strFileName, "planar19.ldt");
    EXPECT_FALSE(At(1)->m_bTypeB);
    EXPECT_EQ(At(1)->m_vC.Size(), 144);
    EXPECT_EQ(At(1)->m_vGamma.Size(), 73);
    EXPECT_EQ(At(1)->m_vC[143], 357.5);
}

} // namespace
