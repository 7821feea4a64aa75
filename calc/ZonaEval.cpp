// Evaluations of the calculation grid for one placed luminaire.

#include <algorithm>
#include <cmath>

#include "calc/RoadTables.h"
#include "calc/Zona.h"
#include "model/AngleSystems.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Semi-cylindrical illuminance is taken at eye height above the grid.
constexpr double kEyeHeight = 1.5;
// Beyond this tan gamma the r-tables hold no values.
constexpr double kMaxTanGamma = 12.0;

struct Vec3
{
    double x, y, z;
};

double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const Vec3& a) { return std::sqrt(Dot(a, a)); }

Vec3 ToVec3(const ColumnVector& v) { return {v[0], v[1], v[2]}; }

// Walks the grid points row by row. Each point is the first point plus
// (j sU) U + (i sV) V.
class CGridPoints
{
public:
    explicit CGridPoints(const CZona& zona)
        : m_p1(zona.GetFirstPoint()), m_u(ToVec3(zona.m_vU)), m_v(ToVec3(zona.m_vV)),
          m_sU(zona.GetStepU()), m_sV(zona.GetStepV())
    {
    }

    Vec3 At(int i, int j) const
    {
        const double a = j * m_sU;
        const double b = i * m_sV;
        return {m_p1.m_dX + a * m_u.x + b * m_v.x, m_p1.m_dY + a * m_u.y + b * m_v.y,
                m_p1.m_dZ + a * m_u.z + b * m_v.z};
    }

private:
    CPunto3D m_p1;
    Vec3 m_u, m_v;
    double m_sU, m_sV;
};

bool HasNormal(const ColumnVector& n)
{
    return n.SquaredLength() > 0.0;
}

// Point (x, y, z) in the placed luminaire's frame.
Vec3 ToLocal(COrientacion& placement, double x, double y, double z)
{
    Vec3 l{};
    placement.ToLocal(x, y, z, l.x, l.y, l.z);
    return l;
}

// Angle in degrees at the point between the directions toward the luminaire
// and toward the observer, seen from above, as the r-tables count it: 0 when
// the luminaire lies beyond the point as seen from the observer.
double RoadBeta(const Vec3& lum, const Vec3& point, const CObservador& observer)
{
    const Vec3 a{lum.x - point.x, lum.y - point.y, 0.0};
    const Vec3 b{observer.m_dX - point.x, observer.m_dY - point.y, 0.0};
    double la = Length(a);
    double lb = Length(b);
    if (la <= 0.0)
        la = 1e-6;
    if (lb <= 0.0)
        lb = 1e-6;
    const double c = std::clamp(Dot(a, b) / (la * lb), -1.0, 1.0);
    return 180.0 - std::acos(c) * kRadToDeg;
}

} // namespace

ColumnVector CZona::FacingNormal(const stCalcSettings& settings) const
{
    ColumnVector n = GetNormal();
    const CPunto3D p1 = GetFirstPoint();
    // An upward-facing grid at or above the ceiling height is a ceiling: it
    // is lit from below.
    if (n[2] > 0.0 && p1.m_dZ >= settings.m_dCeilingHeight && p1.m_dZ > 1e-6)
        n = n * -1.0;
    return n;
}

Matrix CZona::PlaneIlluminance(COrientacion* placement, const stCalcSettings* settings,
                               bool hemispherical) const
{
    const ColumnVector normal = FacingNormal(SettingsOr(settings));
    if (!placement || !HasNormal(normal))
        return NotEvaluatedGrid();
    const Vec3 n = ToVec3(normal);
    const Vec3 lum{placement->m_dPosX, placement->m_dPosY, placement->m_dPosZ};
    const CGridPoints points(*this);

    Matrix e(m_nPointsV, m_nPointsU);
    for (int i = 0; i < m_nPointsV; ++i) {
        for (int j = 0; j < m_nPointsU; ++j) {
            const Vec3 p = points.At(i, j);
            const Vec3 d{lum.x - p.x, lum.y - p.y, lum.z - p.z};
            const double I = placement->GetIntensityToward(p.x, p.y, p.z);
            if (I <= 0.0)
                continue;
            const double nd = Dot(n, d);
            if (nd <= 0.0 || IsObstructed(lum.x, lum.y, lum.z, p.x, p.y, p.z))
                continue;
            const double dist2 = Dot(d, d);
            const double cosine = nd / std::sqrt(dist2);
            e.Element(i, j) = hemispherical ? (cosine + 1.0) * I / (4.0 * dist2)
                                            : cosine * I / dist2;
        }
    }
    return e;
}

Matrix CZona::ComputeIlluminance(COrientacion* placement, const stCalcSettings* settings) const
{
    return PlaneIlluminance(placement, settings, false);
}

Matrix CZona::ComputeHemisphericalIlluminance(COrientacion* placement,
                                              const stCalcSettings* settings) const
{
    return PlaneIlluminance(placement, settings, true);
}

Matrix CZona::ComputeSemiCylindricalIlluminance(COrientacion* placement,
                                                const stCalcSettings* settings) const
{
    const ColumnVector normal = FacingNormal(SettingsOr(settings));
    const ColumnVector& dir = m_Observer.m_vDirection;
    const double horizontal = dir.Size() >= 2 ? std::hypot(dir[0], dir[1]) : 0.0;
    // The semi-cylinder faces the observer's horizontal viewing direction;
    // without one there is nothing to evaluate.
    if (!placement || !HasNormal(normal) || horizontal == 0.0)
        return NotEvaluatedGrid();
    const Vec3 n = ToVec3(normal);
    const Vec3 c{dir[0] / horizontal, dir[1] / horizontal, 0.0};
    const Vec3 lum{placement->m_dPosX, placement->m_dPosY, placement->m_dPosZ};
    const CGridPoints points(*this);

    Matrix e(m_nPointsV, m_nPointsU);
    for (int i = 0; i < m_nPointsV; ++i) {
        for (int j = 0; j < m_nPointsU; ++j) {
            Vec3 p = points.At(i, j);
            p.z += kEyeHeight;
            const Vec3 d{lum.x - p.x, lum.y - p.y, lum.z - p.z};
            const double I = placement->GetIntensityToward(p.x, p.y, p.z);
            if (I <= 0.0)
                continue;
            const double nd = Dot(n, d);
            const double cd = Dot(c, d);
            // A luminaire level with the eye (dz = 0) adds nothing.
            if (nd <= 0.0 || cd <= 0.0 || d.z == 0.0
                || IsObstructed(lum.x, lum.y, lum.z, p.x, p.y, p.z))
                continue;
            const double dist = Length(d);
            const double cos1 = nd / dist;
            const double cos2 = cd / dist;
            const double sin1 = std::sqrt(std::max(0.0, 1.0 - cos1 * cos1));
            e.Element(i, j) = I * (1.0 + cos2) * cos1 * cos1 * sin1 / (kPi * d.z * d.z);
        }
    }
    return e;
}

Matrix CZona::ComputeDiffuseLuminance(double reflectance, const Matrix& illuminance) const
{
    Matrix l(illuminance.Rows(), illuminance.Cols());
    const double k = reflectance / kPi;
    for (int i = 0; i < illuminance.Size(); ++i) {
        const double e = illuminance[i];
        l.Element(i) = e < 0.0 ? kNotEvaluated : e * k;
    }
    return l;
}

Matrix CZona::ComputeRoadLuminance(const Matrix& table, double factor, const Matrix& illuminance,
                                   COrientacion* placement) const
{
    const ColumnVector normal = GetNormal();
    if (!placement || !HasNormal(normal))
        return NotEvaluatedGrid();
    const Vec3 n = ToVec3(normal);
    const Vec3 obs = ToLocal(*placement, m_Observer.m_dX, m_Observer.m_dY, m_Observer.m_dZ);
    const Vec3 lum{placement->m_dPosX, placement->m_dPosY, placement->m_dPosZ};
    const Matrix& mask = m_aResults[1].mValues;
    const CGridPoints points(*this);

    Matrix result(m_nPointsV, m_nPointsU);
    for (int j = 0; j < m_nPointsU; ++j) {
        for (int i = 0; i < m_nPointsV; ++i) {
            const double e = illuminance.At(i, j);
            // A masked point, or one without illuminance, has no luminance
            // either; it must not count as a dark point.
            if (mask.At(i, j) < 0.0 || e < 0.0) {
                result.Element(i, j) = kNotEvaluated;
                continue;
            }
            if (e == 0.0)
                continue;
            const Vec3 p = points.At(i, j);
            const Vec3 l = ToLocal(*placement, p.x, p.y, p.z);
            if (l.x == obs.x && l.y == obs.y)
                continue;
            const double ll = Length(l);
            if (ll == 0.0)
                continue;
            double cosGamma = std::fabs(Dot(n, l)) / ll;
            if (cosGamma > 1.0)
                cosGamma = 1.0;
            if (cosGamma == 0.0)
                cosGamma = 1e-6;
            const double tanGamma = std::fabs(std::tan(std::acos(cosGamma)));
            if (tanGamma > kMaxTanGamma)
                continue;
            const double beta = RoadBeta(lum, p, m_Observer);
            const double r = InterpolateRTable(table, tanGamma, beta);
            if (r <= 0.0)
                continue;
            result.Element(i, j) = e * r / (10000.0 * cosGamma * cosGamma * cosGamma) * factor;
        }
    }
    return result;
}

RowVector CZona::ComputeObserverLineValues(COrientacion* placement) const
{
    RowVector values(std::max(m_nPointsU, 0));
    if (!placement) {
        for (int j = 0; j < values.Size(); ++j)
            values.Element(j) = kNotEvaluated;
        return values;
    }
    const double lx = placement->m_dPosX;
    const double ly = placement->m_dPosY;
    const double h2 = placement->m_dPosZ * placement->m_dPosZ;
    const CGridPoints points(*this);

    for (int j = 0; j < m_nPointsU; ++j) {
        const Vec3 p = points.At(0, j);
        if (m_Observer.m_dZ <= 0.0 || p.x > lx)
            continue;
        const double I = placement->GetIntensityToward(p.x, ly, 0.0);
        if (I <= 0.0)
            continue;
        const double dx = p.x - lx;
        double D = dx * dx + h2;
        if (D == 0.0)
            D = 1e-6;
        // On a plane square to x the cosine of incidence is |dx| / sqrt(D),
        // whatever the luminaire's orientation.
        values.Element(j) = std::fabs(dx) / std::sqrt(D) * I / D;
    }
    return values;
}

bool CZona::IsObstructed(double, double, double, double, double, double) const
{
    return false;
}
