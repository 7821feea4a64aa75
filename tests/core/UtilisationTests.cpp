#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <tuple>

#include "calc/Availability.h"
#include "calc/DirectRatioTable.h"
#include "calc/Utilisation.h"
#include "calc/ZonalFlux.h"
#include "model/Modelo.h"
#include "tests/core/PhotometryTestUtil.h"
#include "tests/core/TestUtil.h"

namespace fs = std::filesystem;

namespace {

// A photometry whose zonal-flux cache holds the given figures (lm per klm):
// cones 41.4, 60 and 75.5 degrees, downward, upward.
void SetZonalFlux(CFotometria& f, double z0, double z1, double z2, double down, double up)
{
    f.m_vZonalFlux = MakeVector<ColumnVector>({z0, z1, z2, down, up});
}

// U of row r of the transfer for downward share eta and direct ratio DR.
double Surface(const stFluxTransfer& ft, int r, double eta, double DR)
{
    return ft.T.Get(r, 0) + ft.T.Get(r, 1) * eta + ft.T.Get(r, 2) * eta * DR;
}

}  // namespace

// ---------------------------------------------------------------- classes

TEST(UteClass, FluxCodeRangesNarrowedByN2ThenN3)
{
    const struct
    {
        double N1, N2, N3;
        char letter;
    } cases[] = {
        {85.0, 10.0, 10.0, 'A'},   // only A's N1 range: N2 and N3 do not matter
        {45.0, 70.0, 95.0, 'E'},   // E and F by N1; N2 70 only in E's range
        {45.0, 90.0, 95.0, 'F'},   // N2 90 only in F's range
        {45.0, 81.0, 92.0, 'E'},   // N2 in both; N3 92 only in E's range
        {45.0, 81.0, 95.0, 'F'},   // N3 in both: the last of them
        {45.0, 81.0, 50.0, 'F'},   // N3 in neither: the N2 pass's choice stands
        {45.0, 50.0, 95.0, 'F'},   // N2 in neither: the N1 pass's choice stands
        {10.0, 50.0, 50.0, 'J'},   // no class at all
        {0.0, 0.0, 0.0, 'J'},      // no downward flux
    };
    for (const auto& c : cases)
        EXPECT_EQ(UteClassLetter(c.N1, c.N2, c.N3), c.letter) << c.N1 << " " << c.N2 << " " << c.N3;
}

TEST(DirectRatioClass, BoundsOfTheRoomIndex)
{
    // Row k = 0.6: b0 0.562, b1 0.507, ..., b10 0.084.
    EXPECT_EQ(DirectRatioClass(0, 0.9), 1);
    EXPECT_EQ(DirectRatioClass(0, 0.562), 1);   // exactly b0
    EXPECT_EQ(DirectRatioClass(0, 0.5), 2);
    EXPECT_EQ(DirectRatioClass(0, 0.507), 2);
    EXPECT_EQ(DirectRatioClass(0, 0.1), 10);
    EXPECT_EQ(DirectRatioClass(0, 0.084), 10);  // exactly b10
    EXPECT_EQ(DirectRatioClass(0, 0.0), 10);
    // Row k = 5: b4 0.864 >= 0.85 > b5 0.844.
    EXPECT_EQ(DirectRatioClass(9, 0.85), 5);
}

// ---------------------------------------------------------------- coefficients

TEST(DirectRatioCoefficients, InterpolatedBetweenRoomIndices)
{
    const ColumnVector below = GetDirectRatioCoefficients(0.5);
    const ColumnVector first = GetDirectRatioCoefficients(0.6);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(below[i], kDirectRatioTable[0].c[i]);
        EXPECT_EQ(first[i], kDirectRatioTable[0].c[i]);
    }
    EXPECT_EQ(below.Size(), 5);
    EXPECT_EQ(below[4], 0.0);

    const ColumnVector quarter = GetDirectRatioCoefficients(12.5);
    const ColumnVector beyond = GetDirectRatioCoefficients(25.0);
    for (int i = 0; i < 4; ++i) {
        const double c10 = kDirectRatioTable[10].c[i], c20 = kDirectRatioTable[11].c[i];
        EXPECT_NEAR(quarter[i], c10 + 0.25 * (c20 - c10), 1e-12);
        EXPECT_EQ(beyond[i], c20);
    }
    EXPECT_EQ(GetDirectRatioCoefficients(3.0)[3], 0.016);
}

TEST(DirectRatioCoefficients, OneTableKeepsTheDirectRatiosMonotone)
{
    // All flux inside the 41.4-degree cone: N1 = N2 = N3 = N4 = 100. The
    // direct ratio must grow with the room index; with c4 = -0.016 at
    // k = 3 it would fall from k = 2.5 to k = 3.
    CFotometria f;
    SetZonalFlux(f, 800, 800, 800, 800, 0);
    const RowVector dr = f.GetDirectRatios();
    for (int k = 1; k < kDirectRatioCount; ++k)
        EXPECT_GT(dr[k], dr[k - 1]) << kDirectRatioRoomIndex[k];
    EXPECT_NEAR(dr[7], 0.282 + 0.118 + 0.562 + 0.016, 1e-12);
    // The table is the one the direct ratios and the interpolation share.
    for (int k = 0; k < kDirectRatioCount; ++k)
        EXPECT_EQ(kDirectRatioTable[k].k, kDirectRatioRoomIndex[k]);
}

// ---------------------------------------------------------------- flux transfer

TEST(FluxTransfer, AbsorbedFluxBalancesTheLuminaireFlux)
{
    // Whatever the reflectances, room and light distribution, the surfaces
    // absorb the whole luminaire flux: with U = E x A per unit flux,
    // (1 - rc) U_c + (1 - rw) (2 / k) U_w + (1 - rf) U_f = 1 when h1 = 0.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> rho(0.0, 0.95), unit(0.0, 1.0), side(1.0, 30.0);
    for (int n = 0; n < 200; ++n) {
        const stReflectances r{rho(random), rho(random), rho(random)};
        const double a = side(random), b = side(random), h2 = 0.5 + 5.0 * unit(random);
        const double eta = unit(random), DR = unit(random);
        const stFluxTransfer ft = ComputeRoomFluxTransfer(a * b, 0.0, h2, a, b, r);
        ASSERT_EQ(ft.T.Rows(), 3);
        const double k = ft.dRoomIndex;
        EXPECT_NEAR(k, a * b / (h2 * (a + b)), 1e-12);
        const double absorbed = (1 - r.dCeiling) * Surface(ft, 0, eta, DR)
                                + (1 - r.dWalls) * 2.0 / k * Surface(ft, 1, eta, DR)
                                + (1 - r.dFloor) * Surface(ft, 2, eta, DR);
        EXPECT_NEAR(absorbed, 1.0, 1e-9) << n;
    }
}

TEST(FluxTransfer, UpperWallsTakeTheirShareWhenSuspended)
{
    // With a suspension the upper walls, lit like the ceiling, absorb too:
    // their area over the floor's is 2 h1 (a + b) / (a b).
    const stReflectances r{0.7, 0.5, 0.2};
    const double a = 8, b = 5, h1 = 0.8, h2 = 2.2;
    const stFluxTransfer ft = ComputeRoomFluxTransfer(a * b, h1, h2, a, b, r);
    ASSERT_EQ(ft.T.Rows(), 3);
    const double k = ft.dRoomIndex;
    const double upper = 2 * h1 * (a + b) / (a * b);
    for (double eta : {0.0, 0.4, 1.0}) {
        const double U0 = Surface(ft, 0, eta, 0.6);
        const double absorbed = ((1 - r.dCeiling) + (1 - r.dWalls) * upper) * U0
                                + (1 - r.dWalls) * 2.0 / k * Surface(ft, 1, eta, 0.6)
                                + (1 - r.dFloor) * Surface(ft, 2, eta, 0.6);
        EXPECT_NEAR(absorbed, 1.0, 1e-9) << eta;
    }
}

TEST(FluxTransfer, BlackRoomHoldsOnlyTheDirectFlux)
{
    // No reflections: the ceiling gets the upward flux, the work plane eta
    // DR, the walls the rest of the downward flux over their area.
    const stFluxTransfer ft = ComputeRoomFluxTransfer(24.0, 0.0, 2.0, 6.0, 4.0, {0, 0, 0});
    ASSERT_EQ(ft.T.Rows(), 3);
    const double k = ft.dRoomIndex;   // 24 / (2 x 10)
    EXPECT_NEAR(k, 1.2, 1e-12);
    EXPECT_NEAR(Surface(ft, 0, 0.7, 0.4), 0.3, 1e-12);
    EXPECT_NEAR(Surface(ft, 1, 0.7, 0.4), 0.7 * 0.6 * k / 2, 1e-12);
    EXPECT_NEAR(Surface(ft, 2, 0.7, 0.4), 0.7 * 0.4, 1e-12);
}

TEST(FluxTransfer, SidesThatMissTheAreaAndRoomsWithoutHeight)
{
    // Length 0: the room becomes a square of the area.
    const stFluxTransfer square = ComputeRoomFluxTransfer(16.0, 0.0, 2.0, 0.0, 0.0, {0.7, 0.5, 0.2});
    EXPECT_NEAR(square.dRoomIndex, 16.0 / (2.0 * 8.0), 1e-12);
    // No floor or no height between luminaires and work plane: no transfer.
    EXPECT_EQ(ComputeRoomFluxTransfer(0.0, 0.0, 2.0, 4, 4, {0.7, 0.5, 0.2}).T.Rows(), 0);
    const stFluxTransfer flat = ComputeRoomFluxTransfer(16.0, 1.0, 0.0, 4, 4, {0.7, 0.5, 0.2});
    EXPECT_EQ(flat.T.Rows(), 0);
    EXPECT_FALSE(IsAvailable(flat.dRoomIndex));
}

// ---------------------------------------------------------------- tables and factors

TEST(UtilisationTables, GoldenRoomsMeetEachStandardIndex)
{
    CFotometria f;
    SetZonalFlux(f, 300, 480, 560, 600, 150);
    const double eta = 600.0 / 750.0;
    const RowVector dr = f.GetDirectRatios();
    const stUtilisationTables t = f.GetUtilisationTables();
    ASSERT_EQ(t.walls.Rows(), 10);
    ASSERT_EQ(t.walls.Cols(), 15);
    const double phi = (std::sqrt(5.0) + 1) / 2;
    for (int i = 0; i < kDirectRatioCount; ++i) {
        const double k = kDirectRatioRoomIndex[i];
        const double w = 2 * k * (phi + 1) / phi;
        const stFluxTransfer ft = ComputeRoomFluxTransfer(phi * w * w, 0, 2, phi * w, w, {0.7, 0.5, 0.1});
        EXPECT_NEAR(ft.dRoomIndex, k, 1e-12);
        // Column 5 is 0.7/0.5/0.1.
        EXPECT_NEAR(t.workPlane.Get(i, 5), Surface(ft, 2, eta, dr[i]), 1e-12);
        EXPECT_NEAR(t.walls.Get(i, 5), Surface(ft, 1, eta, dr[i]), 1e-12);
        EXPECT_NEAR(t.ceiling.Get(i, 5), Surface(ft, 0, eta, dr[i]), 1e-12);
        // The black room of the last column: direct light only.
        EXPECT_NEAR(t.workPlane.Get(i, 14), eta * dr[i], 1e-12);
        EXPECT_NEAR(t.ceiling.Get(i, 14), 1 - eta, 1e-12);
    }
}

TEST(UtilisationFactor, InterpolatedAtTheRoomsOwnIndex)
{
    CFotometria f;
    SetZonalFlux(f, 300, 480, 560, 600, 150);
    // A room of index exactly 2 (8 x 8, 2 high) reads row 5 of its matrix.
    const Matrix m = f.GetUtilisationMatrix(8, 8, 2);
    for (int c = 0; c < 6; ++c)
        EXPECT_NEAR(f.GetUtilisationFactor(8, 8, 2, c), m.Get(5, c), 1e-12) << c;
    // Index 1.5 (6 x 6) is a standard index itself: row 4.
    EXPECT_NEAR(f.GetUtilisationFactor(6, 6, 2, 0), f.GetUtilisationMatrix(6, 6, 2).Get(4, 0), 1e-12);
    // Index 1.75 (7 x 7): halfway between the rows of 1.5 and 2.
    const Matrix m7 = f.GetUtilisationMatrix(7, 7, 2);
    EXPECT_NEAR(f.GetUtilisationFactor(7, 7, 2, 1), (m7.Get(4, 1) + m7.Get(5, 1)) / 2, 1e-12);
    // Index 5 reads the last row; above it there is no interval.
    const Matrix m20 = f.GetUtilisationMatrix(20, 20, 2);
    EXPECT_NEAR(f.GetUtilisationFactor(20, 20, 2, 2), m20.Get(9, 2), 1e-12);
    EXPECT_FALSE(IsAvailable(f.GetUtilisationFactor(21, 21, 2, 2)));

    CFotometria dark;
    SetTable(dark, {0}, {0, 90, 180}, [](double, double) { return 0.0; });
    EXPECT_FALSE(IsAvailable(dark.GetUtilisationFactor(8, 8, 2, 0)));
}

TEST(UtilisationFactor, IndirectWallLightMatchesTheCie190TransferFactors)
{
    // The wall factors with and without reflections give the indirect wall
    // illuminance that the background of the glare rating needs. The CIE
    // 190 tabular method builds the same quantity from published transfer
    // factors: E_WID A_W / (n phi) = F_DF FT.FW + F_DW (FT.WW - 1) + F_DC FT.CW.
    const std::string folder = SharedPath("data/ugr");
    std::error_code ec;
    if (folder.empty() || !fs::exists(folder + "/cie190_FGL_FT_factors.txt", ec))
        GTEST_SKIP() << "no CIE 190 factors under " << ORVANTA_SHARED_DIR << "/data/ugr";
    CFotometria f;
    f.m_strFileName = "cie190_example_luminaire_sample_11.ldt";
    ASSERT_TRUE(f.Load(folder + "/"));

    std::map<double, std::array<double, 4>> floorShare;                     // k -> F_GL1..4
    std::map<std::tuple<int, int, std::string>, std::array<double, 3>> ft;  // X, Y, set -> FW, WW-1, CW
    std::ifstream in(folder + "/cie190_FGL_FT_factors.txt");
    std::string line;
    bool transfer = false;
    while (std::getline(in, line)) {
        if (line.rfind("## F_T", 0) == 0)
            transfer = true;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream w(line);
        if (transfer) {
            int room, X, Y;
            std::string set;
            std::array<double, 3> v;
            w >> room >> X >> Y >> set >> v[0] >> v[1] >> v[2];
            ft[{X, Y, set}] = v;
        } else {
            double k;
            std::array<double, 4> c;
            w >> k >> c[0] >> c[1] >> c[2] >> c[3];
            floorShare[k] = c;
        }
    }
    ASSERT_EQ(ft.size(), 95u);

    const ColumnVector z = f.GetZonalFlux();
    const std::array<double, 4> N = CieFluxCode(z, f.m_dFlux);
    const double dlor = z[ZONAL_DOWN] / 1000, ulor = z[ZONAL_UP] / 1000, lor = f.m_dFlux / 1000;
    const char* sets[5] = {"70/50/20", "70/30/20", "50/50/20", "50/30/20", "30/30/20"};
    const int rooms[19][2] = {{2, 2}, {2, 3}, {2, 4},  {2, 6}, {2, 8}, {2, 12}, {4, 2},
                              {4, 3}, {4, 4}, {4, 6},  {4, 8}, {4, 12}, {8, 4}, {8, 6},
                              {8, 8}, {8, 12}, {12, 4}, {12, 6}, {12, 8}};
    for (const auto& room : rooms) {
        const int X = room[0], Y = room[1];
        const double k = double(X) * Y / (X + Y);
        const auto share = floorShare.lower_bound(k - 0.01);
        ASSERT_NEAR(share->first, k, 0.01);
        double fgl = 0;
        for (int i = 0; i < 4; ++i)
            fgl += share->second[i] * N[i] / 100;
        const double toFloor = dlor * fgl, toWalls = dlor - toFloor, toCeiling = ulor;
        const double direct = f.GetUtilisationFactor(2 * X, 2 * Y, 2, 5);
        for (int c = 0; c < 5; ++c) {
            const auto& t = ft.at({X, Y, sets[c]});
            const double published = toFloor * t[0] + toWalls * t[1] + toCeiling * t[2];
            const double ours = (f.GetUtilisationFactor(2 * X, 2 * Y, 2, c) - direct) * lor * 2 / k;
            EXPECT_NEAR(ours / published, 1.0, 0.015) << X << "x" << Y << " " << sets[c];
        }
    }
}

// ---------------------------------------------------------------- luminaire count

TEST(LuminaireCount, FromTheWorkPlaneUtilance)
{
    CModelo m;
    SetZonalFlux(m, 500, 700, 780, 800, 0);   // a downlight: eta 1
    m.m_aLamps[0]->m_dLampFlux = 4000;
    const stReflectances black{0, 0, 0};
    // Black room: U = DR from the coefficients of the room's index.
    const double a = 8, b = 5, H = 3, E = 500;
    const double k = a * b / (H * (a + b));
    const ColumnVector c = GetDirectRatioCoefficients(k);
    const double DR = c[0] * 500 / 800 + c[1] * 700 / 800 + c[2] * 780 / 800 + c[3];
    const double expected = a * b * E / (4.0 * 800 * DR);
    EXPECT_NEAR(ComputeLuminaireCount(m, a, b, H, 0, a * b, black, E), expected, 1e-9);

    m.m_dFactor2 = 0.5;   // half the light: twice the luminaires
    EXPECT_NEAR(ComputeLuminaireCount(m, a, b, H, 0, a * b, black, E), 2 * expected, 1e-9);
}

TEST(LuminaireCount, NotAvailableWithoutLightOrFactors)
{
    CModelo m;
    SetZonalFlux(m, 500, 700, 780, 800, 0);
    const stReflectances r{0.7, 0.5, 0.2};
    m.m_dFactor1 = 0.0;
    EXPECT_FALSE(IsAvailable(ComputeLuminaireCount(m, 8, 5, 3, 0, 40, r, 500)));
    m.m_dFactor1 = 1.0;
    m.m_aLamps[0]->m_dLampFlux = 0.0;
    EXPECT_FALSE(IsAvailable(ComputeLuminaireCount(m, 8, 5, 3, 0, 40, r, 500)));
    m.m_aLamps[0]->m_dLampFlux = 1000.0;
    EXPECT_FALSE(IsAvailable(ComputeLuminaireCount(m, 8, 5, 3, 3, 40, r, 500)));   // no height left

    CModelo dark;
    SetTable(dark, {0}, {0, 90, 180}, [](double, double) { return 0.0; });
    EXPECT_FALSE(IsAvailable(ComputeLuminaireCount(dark, 8, 5, 3, 0, 40, r, 500)));
}

// ---------------------------------------------------------------- interior figures

TEST(InteriorFigures, FluxCodeUteClassAndTexts)
{
    CFotometria f;
    // N1 60 (C and D), N2 95 (C only): class C.
    SetZonalFlux(f, 372, 589, 613.8, 620, 4);
    stInteriorFigures r = f.GetInteriorFigures();
    EXPECT_EQ(r.cUteLetter, 'C');
    EXPECT_EQ(r.strUteClass, " 0.62 C");   // upward 0.004: no T part
    EXPECT_EQ(r.strDownwardLOR, " 62.0 %");
    EXPECT_EQ(r.strUpwardLOR, "  0.4 %");
    EXPECT_EQ(r.strTotalLOR, " 62.4 %");
    EXPECT_EQ(r.strFluxCode, "\t 60.0\t 95.0\t 99.0\t 99.4\t 62.4");
    EXPECT_EQ(r.strRoomIndices, "\t 0.60\t 0.80\t 1.00\t 1.25\t 1.50\t 2.00\t 2.50\t 3.00\t 4.00\t 5.00");
    for (int i = 0; i < kDirectRatioCount; ++i)
        EXPECT_EQ(r.classNumbers[i], DirectRatioClass(i, r.directRatios[i]));

    SetZonalFlux(f, 372, 589, 613.8, 620, 50);
    r = f.GetInteriorFigures();
    EXPECT_EQ(r.strUteClass, " 0.62 C + 0.05 T");

    // An uplighter: no letter, only the indirect part.
    SetZonalFlux(f, 0, 0, 0, 0, 700);
    r = f.GetInteriorFigures();
    EXPECT_EQ(r.strUteClass, "0.70 T");
    EXPECT_EQ(r.strFluxCode, "\t  0.0\t  0.0\t  0.0\t  0.0\t 70.0");
}

TEST(InteriorFigures, ATableAbove1000LumensKeepsItsFluxCodeClassAndDirectRatios)
{
    // The same shares at 1240 and at 620 lm downward: N1 60, N2 95, N3 99,
    // class C. Only the light output ratios are capped (at 100 %).
    CModelo f;
    SetZonalFlux(f, 372, 589, 613.8, 620, 0);
    const stInteriorFigures dim = f.GetInteriorFigures();
    CModelo g;
    SetZonalFlux(g, 744, 1178, 1227.6, 1240, 0);
    const stInteriorFigures bright = g.GetInteriorFigures();
    EXPECT_EQ(bright.strFluxCode, "\t 60.0\t 95.0\t 99.0\t100.0\t100.0");
    EXPECT_EQ(bright.cUteLetter, 'C');
    EXPECT_EQ(bright.strUteClass, " 1.00 C");
    EXPECT_EQ(bright.strDirectRatios, dim.strDirectRatios);
    EXPECT_EQ(bright.strClassNumbers, dim.strClassNumbers);
    for (int i = 0; i < kDirectRatioCount; ++i)
        EXPECT_NEAR(bright.directRatios[i], dim.directRatios[i], 1e-12) << i;
    // The luminaire count of a room uses the same shares.
    const stReflectances rho{0.7, 0.5, 0.2};
    const double nDim = ComputeLuminaireCount(f, 6, 4, 3, 0, 24, rho, 500);
    const double nBright = ComputeLuminaireCount(g, 6, 4, 3, 0, 24, rho, 500);
    ASSERT_TRUE(IsAvailable(nDim));
    EXPECT_NEAR(nBright, nDim * 620 / 1000, 1e-9 * nDim);
}

// ---------------------------------------------------------------- road utilisation

namespace {

constexpr double kPi = 3.14159265358979323846;

// A rotationally symmetric luminaire I = I0 cos^n(gamma) below the
// horizontal, with I0 = 1000 (n + 1) / (2 pi) cd/klm: it emits exactly the
// lamp flux, so that its factors are shares of the whole.
CFotometria CosinePower(int n)
{
    CFotometria f;
    f.m_nFormat = FORMAT_EULUMDAT;
    const double I0 = 1000.0 * (n + 1) / (2.0 * kPi);
    SetTable(f, Steps(0, 345, 15), Steps(0, 180, 0.5), [&](double, double g) {
        return g <= 90.0 ? I0 * std::pow(std::cos(g * kPi / 180.0), n) : 0.0;
    });
    return f;
}

}  // namespace

// With the road axis along C 0 - C 180 and the luminaire at height 1, the
// direction of type-B angles (r across, s along the road) meets the road at
// transverse distance tan r, so the strip from 0 to w collects
//   F(w) = integral_0^R dr integral_{-pi/2}^{pi/2} I(r, s) cos s ds,  R = atan w.
// For I = I0 cos^n(gamma) = I0 cos^n r cos^n s this is
//   I0 K_n(R) J_{n+1},  K_n(R) = integral_0^R cos^n r dr,
//   J_m = integral_{-pi/2}^{pi/2} cos^m s ds,
// and with I0 = 1000 (n + 1) / (2 pi) the factor F / 1000 is
//   n = 1 (Lambertian): J_2 = pi/2, K_1 = sin R          -> sin R / 2
//   n = 2:              J_3 = 4/3,  K_2 = R/2 + sin 2R/4  -> (R + sin R cos R) / pi
//   n = 3:              J_4 = 3pi/8, K_3 = sin R - sin^3 R / 3 -> 3/4 (sin R - sin^3 R / 3)
// the same on both sides, reaching 1/2 far out.
TEST(RoadUtilisation, ClosedFormsOfLambertianAndCosinePowerLuminairesOverStripsOfSeveralWidths)
{
    const struct
    {
        int n;
        double (*exact)(double R);
    } cases[] = {
        {1, [](double R) { return std::sin(R) / 2.0; }},
        {2, [](double R) { return (R + std::sin(R) * std::cos(R)) / kPi; }},
        {3, [](double R) { return 0.75 * (std::sin(R) - std::pow(std::sin(R), 3) / 3.0); }},
    };
    for (const auto& c : cases) {
        const CFotometria f = CosinePower(c.n);
        const CRoadUtilisation road(f);
        for (double w : {0.25, 0.5, 1.0, 2.0, 3.0, 1e6}) {
            const double exact = c.exact(std::atan(w));
            EXPECT_NEAR(road.Factor(w), exact, 1e-3) << "cos^" << c.n << " strip 0.." << w << "h";
            EXPECT_NEAR(road.Factor(-w), exact, 1e-3) << "cos^" << c.n << " strip 0..-" << w << "h";
        }
        EXPECT_EQ(road.Factor(0.0), 0.0);
    }
    // The Lambertian figures themselves: 0.354 at h, 0.447 at 2h, 0.474 at 3h.
    const CFotometria lambert = CosinePower(1);
    const CRoadUtilisation road(lambert);
    EXPECT_NEAR(road.Factor(1.0), 0.3536, 5e-4);
    EXPECT_NEAR(road.Factor(2.0), 0.4472, 5e-4);
    EXPECT_NEAR(road.Factor(3.0), 0.4743, 5e-4);
}

TEST(RoadUtilisation, TheRoadSideIsTheC90Side)
{
    // Light only toward C 0 to C 180: it lands on the C 90 side.
    CFotometria f;
    f.m_nFormat = FORMAT_EULUMDAT;
    SetTable(f, Steps(0, 359, 1), Steps(0, 180, 1), [](double C, double g) {
        return g <= 90.0 && C <= 180.0 ? 1000.0 / kPi * std::cos(g * kPi / 180.0) : 0.0;
    });
    const CRoadUtilisation road(f);
    EXPECT_NEAR(road.Factor(1.0), 0.3536, 2e-3);
    EXPECT_LT(road.Factor(-1.0), 0.01);
}

// A measured road luminaire of the corpus (type C, wide and symmetric
// across the road): its flux on strips of h, 2h and 3h on the road side
// and of h on the house side, summed anew here over cells of 0.1 degree in
// C and gamma (each cell's solid angle sin gamma dC dgamma, a direction
// meeting the road at transverse distance tan gamma sin C).
TEST(RoadUtilisation, MeasuredRoadLuminaireAgainstASumOverCAndGamma)
{
    const std::string path =
        SharedPath("corpus/holg+eulumdat-rs/tests/files/OutdoorRoadway IES OS 8988-2022 03 AM01 60W 4000K.ies");
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec))
        GTEST_SKIP() << "corpus road luminaire absent";
    CFotometria f;
    f.m_strFileName = fs::path(path).filename().string();
    ASSERT_TRUE(f.Load(fs::path(path).parent_path().string() + "/"));
    const CRoadUtilisation road(f);
    auto sum = [&](double w) {
        const double d = 0.1;
        double flux = 0.0;
        for (double g = d / 2; g < 90.0; g += d)
            for (double C = d / 2; C < 360.0; C += d) {
                const double y = std::tan(g * kPi / 180.0) * std::sin(C * kPi / 180.0);
                if (w > 0 ? (y > 0 && y < w) : (y < 0 && y > w))
                    flux += f.GetIntensityC(C, g) * std::sin(g * kPi / 180.0);
            }
        return flux * (d * kPi / 180.0) * (d * kPi / 180.0) / 1000.0;
    };
    const struct
    {
        double w, share;
    } cases[] = {{1.0, 0.309}, {2.0, 0.431}, {3.0, 0.480}, {-1.0, 0.309}};
    for (const auto& c : cases) {
        EXPECT_NEAR(road.Factor(c.w), c.share, 1e-3) << c.w << "h";
        EXPECT_NEAR(road.Factor(c.w), sum(c.w), 1e-4) << c.w << "h";
    }
}
