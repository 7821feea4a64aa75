// Summaries of the calculation grid's result matrices and the veiling
// luminance in the road observer's eye. A negative cell is a point that is
// not evaluated: it is skipped, never counted as a dark point.

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "calc/Zona.h"
#include "model/AngleSystems.h"

namespace {

// Observer positions closer than this to a grid row count as on it.
constexpr double kRowTolerance = 0.00001;

// Per row (byRows) or per column: min / max over the evaluated cells.
RowVector Uniformities(const Matrix& m, bool byRows)
{
    const int lines = byRows ? m.Rows() : m.Cols();
    std::vector<double> lo(static_cast<size_t>(lines), 10000.0);
    std::vector<double> hi(static_cast<size_t>(lines), -1.0);
    std::vector<bool> any(static_cast<size_t>(lines), false);
    for (int c = 0; c < m.Cols(); ++c) {
        for (int r = 0; r < m.Rows(); ++r) {
            const double x = m.Get(r, c);
            if (x < 0.0)
                continue;
            const size_t k = static_cast<size_t>(byRows ? r : c);
            any[k] = true;
            hi[k] = std::max(hi[k], x);
            lo[k] = std::min(lo[k], x);
        }
    }
    RowVector u(lines, kNotEvaluated);
    for (int k = 0; k < lines; ++k) {
        const size_t s = static_cast<size_t>(k);
        if (any[s] && hi[s] != 0.0)
            u.Element(k) = lo[s] / hi[s];
    }
    return u;
}

} // namespace

RowVector CZona::GetRowUniformity(const Matrix& m) const
{
    return Uniformities(m, true);
}

RowVector CZona::GetColumnUniformity(const Matrix& m) const
{
    return Uniformities(m, false);
}

void CZona::GetStatistics(const Matrix& m, double* max, double* min, double* average) const
{
    GetStatisticsInRange(m, 0, INT_MAX, 0, INT_MAX, max, min, average);
}

void CZona::GetStatisticsInRange(const Matrix& m, int firstCol, int colEnd, int firstRow,
                                 int rowEnd, double* max, double* min, double* average) const
{
    const int c0 = std::max(firstCol, 0);
    const int c1 = std::min(m.Cols(), colEnd);
    const int r0 = std::max(firstRow, 0);
    const int r1 = std::min(m.Rows(), rowEnd);
    double hi = 0.0;
    double lo = std::numeric_limits<double>::max();
    double sum = 0.0;
    int count = 0;
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c) {
            const double t = m.Get(r, c);
            if (t < 0.0)
                continue;
            hi = std::max(hi, t);
            lo = std::min(lo, t);
            sum += t;
            ++count;
        }
    }
    if (count == 0)
        hi = lo = sum = kNotEvaluated;
    else
        sum /= count;
    if (max)
        *max = hi;
    if (min)
        *min = lo;
    if (average)
        *average = sum;
}

double CZona::GetLongitudinalUniformityInRange(int firstStep, int stepEnd)
{
    firstStep = std::max(firstStep, 0);
    stepEnd = std::min(stepEnd, m_nPointsU);
    stGridResult& road = m_aResults[1];
    road.vLineValues = ColumnVector();
    if (!IsHorizontal())
        return kNotEvaluated;

    // The observer's line runs along U; find the first row at or beyond the
    // observer across V.
    const ColumnVector vs = m_vV * GetStepV();
    const double stepLength = vs.Length();
    const double oy = road.Observer.m_dY;
    CPunto3D p = GetFirstPoint();
    int i = 0;
    while (i < m_nPointsV && oy - kRowTolerance > p.m_dY) {
        ++i;
        p += vs;
    }
    if (i == m_nPointsV)
        return kNotEvaluated;

    const Matrix& m = road.mValues;
    const int n = std::max(m_nPointsU, 0);
    ColumnVector line(n);
    if (std::fabs(p.m_dY - oy) < kRowTolerance) {
        for (int j = 0; j < n; ++j)
            line.Element(j) = m.At(i, j);
    } else {
        // Between rows (or before the first): the straight line through the
        // two rows read at the observer's position.
        if (stepLength == 0.0)
            return kNotEvaluated;
        if (i == 0) {
            i = 1;
            p += vs;
        }
        for (int j = 0; j < n; ++j) {
            const double a = m.At(i - 1, j);
            const double b = m.At(i, j);
            line.Element(j) = (a < 0.0 || b < 0.0)
                ? kNotEvaluated
                : b + (b - a) / stepLength * (oy - p.m_dY);
        }
    }
    road.vLineValues = line;

    double hi = -1000000.0;
    double lo = 1000000.0;
    bool any = false;
    for (int j = firstStep; j < stepEnd; ++j) {
        const double x = line[j];
        if (x < 0.0)
            continue;
        any = true;
        hi = std::max(hi, x);
        lo = std::min(lo, x);
    }
    if (!any)
        return kNotEvaluated;
    if (hi == 0.0)
        hi = 1e-6;
    return lo / hi;
}

double CZona::GetLongitudinalUniformity()
{
    return GetLongitudinalUniformityInRange(0, INT_MAX);
}

void CZona::AddVeilingLuminance(COrientacion* placement, bool nearLineOfSight)
{
    if (!placement)
        return;
    stGridResult& road = m_aResults[1];
    const CObservador& o = road.Observer;
    const double lx = placement->m_dPosX, ly = placement->m_dPosY, lz = placement->m_dPosZ;
    // Only luminaires higher than the eye and ahead of it along x.
    if (!(o.m_dZ < lz && o.m_dX < lx))
        return;
    const double dx = lx - o.m_dX;
    // Above 20 degrees over the horizontal the car's roof screens the
    // luminaire; beyond 500 it is too far to matter.
    if ((lz - o.m_dZ) / dx > std::tan(20.0 * kDegToRad) || dx > 500.0)
        return;
    const double I = placement->GetIntensityToward(o.m_dX, o.m_dY, o.m_dZ);
    if (I <= 0.0)
        return;

    // Angle between the line of sight and the luminaire. Both vectors are
    // directions, so the frame they are expressed in does not matter.
    const double vx = o.m_dX - lx, vy = o.m_dY - ly, vz = o.m_dZ - lz;
    const double sx = 86.0, sy = 0.0, sz = -1.5;
    double lv = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (lv == 0.0)
        lv = 1e-6;
    const double ls = std::sqrt(sx * sx + sy * sy + sz * sz);
    const double cosTheta =
        std::clamp(std::fabs(sx * vx + sy * vy + sz * vz) / (ls * lv), -1.0, 1.0);
    const double theta = std::acos(cosTheta) * kRadToDeg;
    if (theta > 60.0)
        return;

    const double E = cosTheta * I / (lv * lv);
    if (theta > 1.5)
        road.dVeilingLuminance += 10.002 * E / (theta * theta);
    else if (nearLineOfSight && theta > 0.1)
        road.dVeilingLuminance += E * (10.0 / (theta * theta * theta) + 1.018 * 5.0 / (theta * theta));
    else
        return;

    const double flux = placement->GetStateFlux(SettingsOr(nullptr).m_nSwitchIndex);
    // Without lamp flux the flux-related term has no meaning.
    if (flux > 0.0)
        road.dVeilingPerFlux += 6500.0 * E / (flux * theta * theta);
}
