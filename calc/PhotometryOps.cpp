// Small operations on a photometry that several figures and commands share:
// projected luminous areas, the EULUMDAT symmetry code, inserting an
// interpolated C-plane, the maxima of the two half spaces, the upward-light
// test and the reset of the zonal-flux cache.

#include <algorithm>
#include <cmath>

#include "calc/Grids.h"
#include "calc/HeaderFields.h"
#include "model/AngleSystems.h"
#include "model/Fotometria.h"
#include "platform/Exceptions.h"

namespace {

constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kMm2PerM2 = 1000000.0;
// Two C-plane angles closer than this are the same plane.
constexpr double kSameAngle = 1e-6;

struct Areas
{
    double B, E, S;   // mm2
};

// The areas of an internal luminous-area shape code; false for the codes
// without a rule (8, 9 and everything outside 1..17).
bool ShapeAreas(int shape, double L, double W, double H0, Areas& a)
{
    switch (shape) {
    case 1: a = {1, 1, 1}; return true;   // no dimensions: a nominal 1 mm2
    case 2:
    case 12: a = {W * L, H0 * L, H0 * W}; return true;
    case 3:
    case 5: a = {kQuarterPi * W * W, W * H0, W * H0}; return true;
    case 4: a = {kQuarterPi * L * L, kQuarterPi * L * L, kQuarterPi * L * L}; return true;
    case 6: a = {H0 * L, H0 * L, kQuarterPi * H0 * H0}; return true;
    case 7: a = {H0 * H0, kQuarterPi * H0 * H0, W * H0}; return true;
    case 10: a = {W * L, H0 * L, kQuarterPi * W * H0}; return true;
    case 11: a = {W * L, kQuarterPi * L * H0, H0 * W}; return true;
    case 13:
    case 14: a = {kQuarterPi * W * L, W * H0, L * H0}; return true;
    case 15: a = {kQuarterPi * W * L, kQuarterPi * W * H0, kQuarterPi * L * H0}; return true;
    case 16:
    case 17: a = {0, 0, kQuarterPi * W * H0}; return true;
    default: return false;
    }
}

}  // namespace

bool CFotometria::GetLuminousAreas(double& B, double& E, double& S) const
{
    B = E = S = 0.0;
    const double L = m_nAreaLength;
    const double W = m_nAreaWidth;
    Areas a{};
    switch (m_nFormat) {
    case FORMAT_EULUMDAT: {
        // The height is the mean of the four side heights, in whole
        // millimetres, once any side besides C0 is given. Summed in 64 bits:
        // four heights of an int each do not fit one.
        long long height = m_nAreaHeightC0;
        const long long sides =
            static_cast<long long>(m_nAreaHeightC90) + m_nAreaHeightC180 + m_nAreaHeightC270;
        if (sides > 0)
            height = (m_nAreaHeightC0 + sides) / 4;
        const double Hm = height;
        if (m_nAreaWidth == 0)   // circular opening of diameter L
            a = {kQuarterPi * L * L, L * Hm, L * Hm};
        else
            a = {L * W, L * Hm, W * Hm};
        break;
    }
    case FORMAT_TM14:
    case FORMAT_IES:
    case FORMAT_IES91:
    case FORMAT_IES95:
    case FORMAT_IES2002:
    case FORMAT_PHILLUM:
        if (!ShapeAreas(m_nAreaShape, L, W, m_nAreaHeightC0, a))
            return false;
        break;
    default:
        return false;
    }
    B = a.B / kMm2PerM2;
    E = a.E / kMm2PerM2;
    S = a.S / kMm2PerM2;
    return true;
}

void CFotometria::DeriveSymmetry()
{
    const ColumnVector& planes = m_vC;   // read only: no copy of shared storage
    const int n = planes.Size();
    const double first = planes.At(0);   // an empty vector raises the index error
    const double last = planes.At(n - 1);
    if (n == 1)
        m_nIsym = 1;
    else if (first == 0.0 && last == 180.0)
        m_nIsym = 2;
    else if (first == 90.0 && last == 270.0)
        m_nIsym = 3;
    else if (last - first == 90.0)
        m_nIsym = 4;
    else
        m_nIsym = 0;
    SetEulumdatTypeAndPlanes(m_nIsym, n, m_nItyp, m_dMc);
}

void CFotometria::InsertCPlane(double x)
{
    // A plane that is already there is not added again: two rows with the
    // same angle would give the lookup a zero-width bracket.
    for (int i = 0; i < m_vC.Size(); ++i)
        if (std::fabs(m_vC[i] - x) <= kSameAngle)
            return;

    const int at = FindAngleIndexBelow(m_vC, x) + 1;
    // Interpolated from the table as it stands before the insertion; x
    // serves as C-plane angle or, for type-B data, as B-plane angle.
    const int n = m_vGamma.Size();
    RowVector row(n);
    for (int j = 0; j < n; ++j)
        row.Element(j) = GetIntensity(x, m_vGamma[j], x, m_vGamma[j]);

    m_mI.InsertAt(at, 0, row);
    m_vC.InsertAt(at, x);
    ResetZonalFlux();
}

double CFotometria::GetMaxIntensityBHalves(double& C, double& gamma, double& upperMax,
                                           double& lowerMax) const
{
    double best = 0.0, a = 0.0, b = 0.0;
    const int rows = std::min(m_mI.Rows(), m_vC.Size());
    const int cols = std::min(m_mI.Cols(), m_vGamma.Size());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const double v = m_mI.Get(r, c);
            if (v > best) {
                best = v;
                a = m_vC[r];
                b = m_vGamma[c];
            }
            // Which half a value lies in: gamma for type C; for type B the
            // B-plane angle, whose magnitude passes 90 above the horizontal.
            const double side = std::fabs(m_bTypeB ? m_vC[r] : m_vGamma[c]);
            if (side >= 90.0 && v > upperMax)
                upperMax = v;
            if (side <= 90.0 && v > lowerMax)
                lowerMax = v;
        }
    }
    C = a;
    gamma = b;
    if (m_bTypeB)
        TypeBToTypeC(a, b, gamma, C);
    return best;
}

bool CFotometria::HasUpwardLight() const
{
    // A table without angles (all of them deleted) holds no light at all.
    if (!m_bTypeB)
        return m_vGamma.Size() > 0 && m_vGamma.At(m_vGamma.Size() - 1) > 90.0;
    return m_vC.Size() > 0 && (m_vC.At(0) < -90.0 || m_vC.At(m_vC.Size() - 1) > 90.0);
}

void CFotometria::ResetZonalFlux()
{
    m_vZonalFlux = ColumnVector(5, 0.0);
}
