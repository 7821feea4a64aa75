// Interior figures and utilisation factors.
//
// The flux transfer treats a rectangular room as four surfaces: ceiling,
// upper walls (between ceiling and luminaire plane), lower walls (between
// luminaire plane and work plane) and the work plane. With E the
// illuminances per unit luminaire flux, the balance of each surface is
// K E = direct flux / A, where K = R - X P / A holds the relative areas R,
// the exchange areas X (area times form factor) and the reflectances P.
// Ceiling and upper walls receive the upward flux together and share one
// unknown; the three equations kept are the totals over all surfaces, over
// lower walls and work plane, and over the work plane alone, whose direct
// parts are 1, eta and eta DR. T inverts that system, so row r of T applied
// to (1, eta, eta DR) gives E_r x A: ceiling, lower walls, work plane.

#include "calc/Utilisation.h"

#include <algorithm>
#include <cmath>

#include "calc/Availability.h"
#include "calc/DirectRatioTable.h"
#include "calc/ZonalFlux.h"
#include "model/Modelo.h"
#include "platform/Exceptions.h"
#include "platform/Numbers.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Flux-code ranges of the UTE classes A..J, in tenths of a percent, inclusive.
struct UteRange
{
    char letter;
    double n1[2], n2[2], n3[2];
};
constexpr UteRange kUteClasses[10] = {
    {'A', {830, 970}, {897, 1000}, {930, 1000}},
    {'B', {697, 837}, {863, 1000}, {930, 1000}},
    {'C', {563, 703}, {830, 970}, {897, 1000}},
    {'D', {463, 603}, {763, 903}, {897, 1000}},
    {'E', {363, 503}, {697, 837}, {897, 1000}},
    {'F', {330, 470}, {797, 937}, {930, 1000}},
    {'G', {297, 437}, {597, 737}, {830, 970}},
    {'H', {263, 403}, {530, 670}, {793, 903}},
    {'I', {197, 337}, {597, 737}, {863, 1000}},
    {'J', {163, 303}, {430, 570}, {663, 803}},
};

// Descending bounds b0..b10 of the direct-ratio classes, one row per
// standard room index.
constexpr double kDirectRatioBounds[kDirectRatioCount][11] = {
    {0.562, 0.507, 0.45, 0.395, 0.339, 0.284, 0.247, 0.212, 0.177, 0.134, 0.084},
    {0.634, 0.581, 0.526, 0.437, 0.419, 0.365, 0.325, 0.281, 0.237, 0.19, 0.136},
    {0.699, 0.647, 0.594, 0.542, 0.489, 0.437, 0.394, 0.343, 0.293, 0.242, 0.185},
    {0.753, 0.704, 0.655, 0.607, 0.558, 0.509, 0.465, 0.408, 0.353, 0.3, 0.241},
    {0.792, 0.747, 0.701, 0.656, 0.611, 0.566, 0.521, 0.461, 0.402, 0.349, 0.29},
    {0.85, 0.81, 0.771, 0.732, 0.692, 0.653, 0.609, 0.545, 0.483, 0.43, 0.373},
    {0.885, 0.851, 0.816, 0.781, 0.746, 0.712, 0.669, 0.606, 0.543, 0.492, 0.437},
    {0.91, 0.88, 0.848, 0.818, 0.786, 0.756, 0.715, 0.652, 0.59, 0.541, 0.488},
    {0.933, 0.909, 0.883, 0.859, 0.834, 0.809, 0.773, 0.714, 0.655, 0.61, 0.563},
    {0.946, 0.926, 0.905, 0.885, 0.864, 0.844, 0.811, 0.755, 0.7, 0.66, 0.617},
};

bool InRange(const double range[2], double value) { return value >= range[0] && value <= range[1]; }

// A times the form factor between two parallel a x b rectangles d apart
// (d > 0).
double ParallelExchange(double A, double a, double b, double d)
{
    const double d2 = d * d, a2 = a * a, b2 = b * b;
    const double da = std::sqrt(d2 + a2), db = std::sqrt(d2 + b2);
    return 2.0 * A / kPi
           * (std::atan(b / da) * da / a + std::atan(a / db) * db / b - std::atan(a / d) * d / b
              - std::atan(b / d) * d / a
              + d2 / (2.0 * A) * std::log((d2 + a2) * (d2 + b2) / (d2 * (a2 + b2 + d2))));
}

// Value of surface row `row` of T for a luminaire with downward share eta
// and direct ratio DR.
double SurfaceValue(const Matrix& T, int row, double eta, double DR)
{
    return T.Get(row, 0) + T.Get(row, 1) * eta + T.Get(row, 2) * eta * DR;
}

enum TransferRow
{
    ROW_CEILING = 0,
    ROW_WALLS = 1,
    ROW_WORKPLANE = 2,
};

// Downward share of the luminaire flux from the zonal flux; false without flux.
bool DownwardShare(CFotometria& f, double& eta)
{
    const ColumnVector z = f.GetZonalFlux();
    if (!(f.m_dFlux > 0.0))
        return false;
    eta = z[ZONAL_DOWN] / f.m_dFlux;
    return true;
}

}  // namespace

const stReflectances kUtilisationReflectances[kUtilisationSets] = {
    {0.8, 0.7, 0.3}, {0.8, 0.7, 0.1}, {0.7, 0.7, 0.3}, {0.7, 0.7, 0.1}, {0.7, 0.5, 0.3},
    {0.7, 0.5, 0.1}, {0.7, 0.3, 0.1}, {0.7, 0.1, 0.1}, {0.5, 0.5, 0.1}, {0.5, 0.3, 0.1},
    {0.5, 0.1, 0.1}, {0.3, 0.3, 0.1}, {0.3, 0.1, 0.1}, {0.1, 0.1, 0.1}, {0.0, 0.0, 0.0},
};

const stReflectances kWallFactorReflectances[kWallFactorSets] = {
    {0.7, 0.5, 0.2}, {0.7, 0.3, 0.2}, {0.5, 0.5, 0.2}, {0.5, 0.3, 0.2}, {0.3, 0.3, 0.2}, {0.0, 0.0, 0.0},
};

stFluxTransfer ComputeRoomFluxTransfer(double A, double h1, double h2, double a, double b,
                                       const stReflectances& rho)
{
    stFluxTransfer result;
    result.dRoomIndex = kNotAvailable;
    // A room needs a floor and a height between luminaires and work plane.
    if (!(A > 0.0) || !(h2 > 0.0) || !(h1 >= 0.0))
        return result;
    // Sides that do not make up the area give way to a square or to the area.
    if (a <= 0.0 || std::fabs(a * b - A) > 1e-6)
        a = std::sqrt(A);
    if (b <= 0.0 || std::fabs(a * b - A) > 1e-6)
        b = A / a;

    const double j = h1 / (h1 + h2);
    const double k = a * b / (h2 * (a + b));
    result.dRoomIndex = k;

    const double G1 = h1 == 0.0 ? A : ParallelExchange(A, a, b, h1);
    const double G2 = ParallelExchange(A, a, b, h2);
    const double G3 = ParallelExchange(A, a, b, h1 + h2);

    // Surfaces: 0 ceiling, 1 upper walls, 2 lower walls, 3 work plane.
    // h1 / h2 = j / (1 - j): the upper walls' area over A.
    const double upper = 2.0 * h1 / h2 / k;
    Matrix R(4, 4);
    R.Element(0, 0) = 1.0;
    R.Element(1, 1) = upper;
    R.Element(2, 2) = 2.0 / k;
    R.Element(3, 3) = 1.0;

    double X[4][4] = {};
    X[0][1] = A - G1;
    X[0][2] = G1 - G3;
    X[0][3] = G3;
    X[1][1] = 2.0 * (A * upper / 2.0 - A + G1);
    X[1][2] = A + G3 - G1 - G2;
    X[1][3] = G2 - G3;
    X[2][2] = 2.0 * (A / k - A + G2);
    X[2][3] = A - G2;
    const double P[4] = {rho.dCeiling, j > 0.0 ? rho.dWalls : 0.0, rho.dWalls, rho.dFloor};

    Matrix K(4, 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const double x = r <= c ? X[r][c] : X[c][r];
            K.Element(r, c) = R.Get(r, c) - x * P[c] / A;
        }

    const double m[3 * 4] = {1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 1};   // column-major 3 x 4
    const double n[4 * 3] = {1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};   // column-major 4 x 3
    const Matrix M(3, 4, m);
    const Matrix N(4, 3, n);
    int status = 0;
    Matrix T = (M * K * N).Inverse(status);
    if (status == 1)
        result.T = T;
    else
        result.dRoomIndex = kNotAvailable;
    return result;
}

ColumnVector GetDirectRatioCoefficients(double k)
{
    ColumnVector c(5);
    const stDirectRatioRow* lo = &kDirectRatioTable[0];
    const stDirectRatioRow* hi = lo;
    double t = 0.0;
    if (k >= kDirectRatioTable[kDirectRatioTableRows - 1].k) {
        lo = hi = &kDirectRatioTable[kDirectRatioTableRows - 1];
    } else if (k > kDirectRatioTable[0].k) {
        int i = 0;
        while (kDirectRatioTable[i + 1].k <= k)
            ++i;
        lo = &kDirectRatioTable[i];
        hi = &kDirectRatioTable[i + 1];
        t = (k - lo->k) / (hi->k - lo->k);
    }
    for (int i = 0; i < 4; ++i)
        c.Element(i) = lo->c[i] + t * (hi->c[i] - lo->c[i]);
    return c;
}

char UteClassLetter(double N1, double N2, double N3)
{
    // Each pass narrows the candidates of the one before and names the last
    // of them; a pass that leaves none keeps the earlier choice.
    bool candidate[10];
    int count = 0;
    char letter = 'J';
    for (int i = 0; i < 10; ++i) {
        candidate[i] = InRange(kUteClasses[i].n1, N1 * 10.0);
        if (candidate[i]) {
            ++count;
            letter = kUteClasses[i].letter;
        }
    }
    for (int pass = 0; pass < 2 && count >= 2; ++pass) {
        int kept = 0;
        char last = letter;
        bool next[10];
        for (int i = 0; i < 10; ++i) {
            const UteRange& u = kUteClasses[i];
            next[i] = candidate[i] && InRange(pass == 0 ? u.n2 : u.n3, (pass == 0 ? N2 : N3) * 10.0);
            if (next[i]) {
                ++kept;
                last = u.letter;
            }
        }
        if (kept == 0)
            break;
        letter = last;
        count = kept;
        for (int i = 0; i < 10; ++i)
            candidate[i] = next[i];
    }
    return letter;
}

int DirectRatioClass(int roomIndex, double directRatio)
{
    const double* b = kDirectRatioBounds[roomIndex];
    if (directRatio > b[0])
        return 1;
    for (int n = 1; n <= 10; ++n)
        if (directRatio > b[n])
            return n;
    return 10;
}

stInteriorFigures CFotometria::GetInteriorFigures()
{
    stInteriorFigures r;
    const ColumnVector z = GetZonalFlux();
    const double down = z[ZONAL_DOWN];
    const double up = z[ZONAL_UP];
    FormatLightOutputRatios(z, r.strDownwardLOR, r.strUpwardLOR, r.strTotalLOR);

    r.N = CieFluxCode(z, m_dFlux);
    for (double n : r.N)
        r.strFluxCode += FormatC("\t%5.1lf", n);
    r.strFluxCode += FormatC("\t%5.1lf", m_dFlux / 10.0);

    r.cUteLetter = UteClassLetter(r.N[0], r.N[1], r.N[2]);
    const bool indirect = up / 1000.0 > 0.005;
    if (down / 1000.0 > 0.0) {
        r.strUteClass = FormatC("%5.2lf %c", down / 1000.0, r.cUteLetter);
        if (indirect)
            r.strUteClass += " + ";
    }
    if (indirect)
        r.strUteClass += FormatC("%.2f T", up / 1000.0);

    r.directRatios = GetDirectRatios();
    // A table without light has no flux to share out: its flux code, direct
    // ratios and their classes are not available.
    const bool downward = down + up > 0.0;
    for (int i = 0; i < kDirectRatioCount; ++i) {
        r.classNumbers[i] = downward ? DirectRatioClass(i, r.directRatios[i]) : 0;
        r.strClassNumbers += downward ? FormatC("\t%5d", r.classNumbers[i]) : "\t    -";
        r.strDirectRatios += downward ? FormatC("\t%5.2lf", r.directRatios[i]) : "\t    -";
        r.strRoomIndices += FormatC("\t%5.2lf", kDirectRatioRoomIndex[i]);
    }
    if (!downward) {
        r.strFluxCode.clear();
        for (int i = 0; i < 5; ++i)
            r.strFluxCode += "\t    -";
    }
    return r;
}

stUtilisationTables CFotometria::GetUtilisationTables()
{
    stUtilisationTables t;
    t.walls = Matrix(kDirectRatioCount, kUtilisationSets);
    t.workPlane = Matrix(kDirectRatioCount, kUtilisationSets);
    t.ceiling = Matrix(kDirectRatioCount, kUtilisationSets);
    double eta = 0.0;
    const bool hasFlux = DownwardShare(*this, eta);
    const RowVector DR = GetDirectRatios();
    // Rooms 2 m high of golden proportion meet each standard index exactly.
    const double phi = (std::sqrt(5.0) + 1.0) / 2.0;
    for (int i = 0; i < kDirectRatioCount; ++i) {
        const double k = kDirectRatioRoomIndex[i];
        const double width = 2.0 * k * (phi + 1.0) / phi;
        const double length = phi * width;
        for (int c = 0; c < kUtilisationSets; ++c) {
            const stFluxTransfer ft =
                ComputeRoomFluxTransfer(width * length, 0.0, 2.0, length, width, kUtilisationReflectances[c]);
            const bool ok = hasFlux && ft.T.Rows() == 3;
            t.walls.Element(i, c) = ok ? SurfaceValue(ft.T, ROW_WALLS, eta, DR[i]) : kNotAvailable;
            t.workPlane.Element(i, c) = ok ? SurfaceValue(ft.T, ROW_WORKPLANE, eta, DR[i]) : kNotAvailable;
            t.ceiling.Element(i, c) = ok ? SurfaceValue(ft.T, ROW_CEILING, eta, DR[i]) : kNotAvailable;
        }
    }
    return t;
}

Matrix CFotometria::GetUtilisationMatrix(double length, double width, double height)
{
    Matrix m;
    m.Resize(kDirectRatioCount, kWallFactorSets, kNotAvailable);
    double eta = 0.0;
    if (!DownwardShare(*this, eta))
        return m;
    const RowVector DR = GetDirectRatios();
    for (int c = 0; c < kWallFactorSets; ++c) {
        const stFluxTransfer ft =
            ComputeRoomFluxTransfer(length * width, 0.0, height, length, width, kWallFactorReflectances[c]);
        if (ft.T.Rows() != 3)
            continue;
        for (int i = 0; i < kDirectRatioCount; ++i)
            m.Element(i, c) = SurfaceValue(ft.T, ROW_WALLS, eta, DR[i]);
    }
    return m;
}

double CFotometria::GetUtilisationFactor(double length, double width, double height, int set)
{
    if (set < 0 || set >= kWallFactorSets)
        AfxThrowInvalidArgException("wall-factor reflectance set outside 0..5");
    double eta = 0.0;
    if (!DownwardShare(*this, eta))
        return kNotAvailable;
    const stFluxTransfer ft =
        ComputeRoomFluxTransfer(length * width, 0.0, height, length, width, kWallFactorReflectances[set]);
    const double k = ft.dRoomIndex;
    // The standard indices end at 5: a larger room has no interval to read.
    if (ft.T.Rows() != 3 || k > kDirectRatioRoomIndex[kDirectRatioCount - 1])
        return kNotAvailable;
    int i = 0;
    while (i < kDirectRatioCount - 2 && !(k < kDirectRatioRoomIndex[i + 1]))
        ++i;
    // The wall value is linear in the direct ratio: the line through the two
    // standard indices around k (below 0.6 the first interval, extended).
    const RowVector DR = GetDirectRatios();
    const double u0 = SurfaceValue(ft.T, ROW_WALLS, eta, DR[i]);
    const double u1 = SurfaceValue(ft.T, ROW_WALLS, eta, DR[i + 1]);
    const double k0 = kDirectRatioRoomIndex[i], k1 = kDirectRatioRoomIndex[i + 1];
    return u0 + (k - k0) * (u1 - u0) / (k1 - k0);
}

double ComputeLuminaireCount(CModelo& model, double a, double b, double H, double h1, double A,
                             const stReflectances& rho, double E)
{
    const stFluxTransfer ft = ComputeRoomFluxTransfer(A, h1, H - h1, a, b, rho);
    if (ft.T.Rows() != 3)
        return kNotAvailable;
    const ColumnVector z = model.GetZonalFlux();
    const double lampFlux = SumLampFlux(model.m_aLamps) / 1000.0;   // klm
    const double down = z[ZONAL_DOWN], up = z[ZONAL_UP];
    const double luminaireFlux = lampFlux * (down + up);   // lm
    const double factors = model.m_dFactor1 * model.m_dFactor2 * model.m_dFactor3;
    if (!(luminaireFlux > 0.0) || !(factors > 0.0))
        return kNotAvailable;

    double DR = 0.0;
    if (down > 0.0) {
        // The cones' shares of the downward flux (at most all of it); the
        // ratio itself is a share of the downward flux too.
        const ColumnVector c = GetDirectRatioCoefficients(ft.dRoomIndex);
        for (int i = 0; i < 3; ++i)
            DR += c[i] * std::min(1.0, z[i] / down);
        DR = std::clamp(DR + c[3], 0.0, 1.0);
    }
    const double eta = down / (down + up);
    const double U = SurfaceValue(ft.T, ROW_WORKPLANE, eta, DR);
    if (!(U > 0.0))
        return kNotAvailable;
    return A * E / (factors * luminaireFlux * U);
}

// ---------------------------------------------------------------- road
//
// Seen from a luminaire at height 1, a direction with type-B angles (r, s)
// about the road axis (r across the road, s along it) runs
// (sin s, cos s sin r, -cos s cos r) and meets the road at transverse
// distance tan r, whatever s. The strip from 0 to w therefore receives
// exactly the directions with r between 0 and atan w, and its flux is
//
//   F(w) = integral over r from 0 to atan w, over s from -90 to 90 degrees,
//          of I(r, s) cos s ds dr,
//
// cos s dr ds being the solid angle of a cell in these angles (weighting by
// sin gamma instead, as for C-planes and gamma, gives a cell the solid
// angle of another one and the factor comes out low). The sums use the
// midpoints of cells of 0.5 by 0.5 degrees.

namespace {

constexpr double kSliceDeg = 0.5;
constexpr double kDegRad = kPi / 180.0;

} // namespace

CRoadUtilisation::CRoadUtilisation(const CFotometria& photometry) : m_photometry(photometry) {}

double CRoadUtilisation::SliceFlux(int side, std::size_t slice) const
{
    std::vector<double>& slices = m_slices[side];
    while (slices.size() <= slice) {
        const double r = (side == 0 ? 1.0 : -1.0) * (slices.size() + 0.5) * kSliceDeg;
        const double sr = std::sin(r * kDegRad), cr = std::cos(r * kDegRad);
        double sum = 0.0;
        const int cells = static_cast<int>(180.0 / kSliceDeg);
        for (int k = 0; k < cells; ++k) {
            const double s = -90.0 + (k + 0.5) * kSliceDeg;
            const double ss = std::sin(s * kDegRad), cs = std::cos(s * kDegRad);
            const double gamma = std::acos(std::clamp(cs * cr, -1.0, 1.0)) / kDegRad;
            double C = std::atan2(sr * cs, ss) / kDegRad;
            if (C < 0.0)
                C += 360.0;
            sum += m_photometry.GetIntensity(r, s, C, gamma) * cs;
        }
        slices.push_back(sum * kSliceDeg * kDegRad * kSliceDeg * kDegRad);
    }
    return slices[slice];
}

double CRoadUtilisation::Factor(double w) const
{
    if (!(w != 0.0) || !std::isfinite(w))
        return 0.0;
    const int side = w > 0.0 ? 0 : 1;
    const double angle = std::atan(std::fabs(w)) / kDegRad;
    const std::size_t whole = static_cast<std::size_t>(angle / kSliceDeg);
    double flux = 0.0;
    for (std::size_t i = 0; i < whole; ++i)
        flux += SliceFlux(side, i);
    // The part of the last slice that lies on the strip.
    const double rest = angle / kSliceDeg - static_cast<double>(whole);
    if (rest > 0.0)
        flux += rest * SliceFlux(side, whole);
    return flux / 1000.0;
}
