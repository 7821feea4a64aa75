#include "calc/Orientacion.h"

#include <cmath>

#include "calc/Availability.h"
#include "model/AngleSystems.h"
#include "model/Modelo.h"
#include "platform/Exceptions.h"

ORV_IMPLEMENT_SERIAL(COrientacion, CObject, 1 | VERSIONABLE_SCHEMA)

namespace {

constexpr double kPi = 3.14159265358979323846;

double FactorProduct(const CModelo& model)
{
    return model.m_dFactor1 * model.m_dFactor2 * model.m_dFactor3;
}

} // namespace

std::string IntensityClassText(double max70, double max80, double max90, double max95)
{
    if (max70 <= 350 && max80 <= 100 && max90 <= 0)
        return "G6";
    if (max70 <= 350 && max80 <= 100 && max90 <= 10 && max95 <= 0)
        return "G5";
    if (max70 <= 500 && max80 <= 100 && max90 <= 10 && max95 <= 0)
        return "G4";
    if (max80 <= 100 && max90 <= 20)
        return "G3";
    if (max80 <= 150 && max90 <= 30)
        return "G2";
    if (max80 <= 200 && max90 <= 50)
        return "G1";
    return "--";
}

COrientacion::COrientacion() : m_aEncendido(1) {}

COrientacion::~COrientacion() = default;

Matrix COrientacion::GetTransform()
{
    UpdateTransform();
    return m_mTransform;
}

void COrientacion::UpdateTransform()
{
    // Grid calculations ask thousands of intensities of one placement, so
    // the transform is rebuilt only when the placement moved or turned.
    const CPunto3D pos(m_dPosX, m_dPosY, m_dPosZ);
    if (m_dAzimuth != m_dCacheAzimuth || m_dTilt != m_dCacheTilt
        || m_dRotation != m_dCacheRotation || pos != m_ptCachePos)
        BuildTransform();
}

void COrientacion::BuildTransform()
{
    m_dCacheAzimuth = m_dAzimuth;
    m_dCacheTilt = m_dTilt;
    m_dCacheRotation = m_dRotation;
    m_ptCachePos = CPunto3D(m_dPosX, m_dPosY, m_dPosZ);

    const double a1 = m_dAzimuth * kDegToRad;
    const double a2 = m_dRotation * kDegToRad;
    const double a3 = m_dTilt * kDegToRad;
    const double s1 = std::sin(a1), c1 = std::cos(a1);
    const double s2 = std::sin(a2), c2 = std::cos(a2);
    const double s3 = std::sin(a3), c3 = std::cos(a3);

    // Rows: the luminaire's axes u, v, w in world coordinates. With all
    // angles 0 the luminaire's x runs along world -y, its y along world x.
    const double axes[3][3] = {
        {s1 * c3, -c1 * c3, s3},
        {c2 * c1 - s2 * s3 * s1, s2 * s3 * c1 + c2 * s1, s2 * c3},
        {-c2 * s3 * s1 - s2 * c1, c2 * s3 * c1 - s2 * s1, c2 * c3},
    };
    Matrix m(4, 4);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            m.Element(r, c) = axes[r][c];
        // Summed in the order ToLocal sums a point, so that the luminaire's
        // own position maps to exactly (0, 0, 0).
        m.Element(r, 3) = -((axes[r][0] * m_dPosX + axes[r][1] * m_dPosY) + axes[r][2] * m_dPosZ);
    }
    m.Element(3, 0) = 0.0;
    m.Element(3, 1) = 0.0;
    m.Element(3, 2) = 0.0;
    m.Element(3, 3) = 1.0;
    m_mTransform = m;
}

void COrientacion::ToLocal(double x, double y, double z, double& lx, double& ly, double& lz)
{
    UpdateTransform();
    const Matrix& t = m_mTransform;
    lx = ((t.Get(0, 0) * x + t.Get(0, 1) * y) + t.Get(0, 2) * z) + t.Get(0, 3);
    ly = ((t.Get(1, 0) * x + t.Get(1, 1) * y) + t.Get(1, 2) * z) + t.Get(1, 3);
    lz = ((t.Get(2, 0) * x + t.Get(2, 1) * y) + t.Get(2, 2) * z) + t.Get(2, 3);
}

namespace {

// Only the luminaire's own position has no direction. A point level with
// the luminaire on one of its axes (lz = 0 and lx or ly = 0) is a real
// direction at gamma 90.
bool IsDegenerate(double lx, double ly, double lz)
{
    return lx == 0.0 && ly == 0.0 && lz == 0.0;
}

// (C, gamma) in radians of a local direction; gamma 0 along the
// luminaire's -z axis.
void LocalToCGamma(double lx, double ly, double lz, double& C, double& gamma)
{
    C = (lx == 0.0 && ly == 0.0) ? 0.0 : std::atan2(lx, ly);
    if (lz == 0.0) {
        gamma = kPi / 2;
    } else {
        gamma = std::atan2(std::sqrt(lx * lx + ly * ly), -lz);
        if (gamma < 0.0)
            gamma += kPi;
    }
}

} // namespace

bool COrientacion::GetDirectionTo(double& C, double& gamma, double x, double y, double z)
{
    double lx, ly, lz;
    ToLocal(x, y, z, lx, ly, lz);
    if (IsDegenerate(lx, ly, lz))
        return false;
    LocalToCGamma(lx, ly, lz, C, gamma);
    return true;
}

double COrientacion::GetRawIntensityToward(double x, double y, double z)
{
    if (!m_pModelo)
        return 0.0;
    double lx, ly, lz;
    ToLocal(x, y, z, lx, ly, lz);
    if (IsDegenerate(lx, ly, lz))
        return 0.0;
    double C, gamma;
    LocalToCGamma(lx, ly, lz, C, gamma);
    // The same direction as type-B angles, for tables stored in type B.
    const double B = (lx == 0.0 && lz == 0.0) ? 0.0 : std::atan2(lx, -lz);
    // atan(ly / |(lx, lz)|), which is +-90 degrees straight along the C0 axis.
    const double beta = std::atan2(ly, std::sqrt(lx * lx + lz * lz));
    return m_pModelo->GetIntensity(B * kRadToDeg, beta * kRadToDeg, C * kRadToDeg,
                                   gamma * kRadToDeg);
}

double COrientacion::GetIntensityToward(double x, double y, double z)
{
    if (!m_pModelo)
        return 0.0;
    return GetRawIntensityToward(x, y, z) * FactorProduct(*m_pModelo);
}

CPunto3D COrientacion::GetReferencePoint() const
{
    return CPunto3D(m_dRefX, m_dRefY, m_dRefZ);
}

CPunto3D COrientacion::GetPosition() const
{
    return CPunto3D(m_dPosX, m_dPosY, m_dPosZ);
}

stCutoffIntensities COrientacion::GetCutoffIntensities()
{
    stCutoffIntensities result;
    if (!m_pModelo) {
        result.dI80 = result.dI88 = 0.01;
        return result;
    }
    const double factor = FactorProduct(*m_pModelo);
    const double t80 = std::tan(80.0 * kDegToRad);
    const double t88 = std::tan(88.0 * kDegToRad);
    // Road points seen 80 and 88 degrees from the nadir, on the -x side.
    result.dI80 = GetRawIntensityToward(m_dPosX - t80 * m_dPosZ, m_dPosY, 0.0) * factor;
    result.dI88 = GetRawIntensityToward(m_dPosX - t88 * m_dPosZ, m_dPosY, 0.0) * factor;
    result.dI90 = GetRawIntensityToward(m_dPosX - 1.0, m_dPosY, m_dPosZ) * factor;
    if (result.dI80 == 0.0)
        result.dI80 = 0.01;
    if (result.dI88 == 0.0)
        result.dI88 = 0.01;
    return result;
}

stIntensityClass COrientacion::GetIntensityClass()
{
    double max70 = 0.0, max80 = 0.0, max90 = 0.0, max95 = 0.0;
    // Steps of 2.5 degrees counted in whole steps, so that 80, 90 and 95
    // are reached exactly: gamma 70..180 (45 cones), C 0..360 (145 planes).
    for (int ig = 0; ig <= 44; ++ig) {
        const double gammaDeg = 70.0 + 2.5 * ig;
        const double g = gammaDeg * kDegToRad;
        for (int ic = 0; ic <= 144; ++ic) {
            const double c = 2.5 * ic * kDegToRad;
            const double I = GetRawIntensityToward(m_dPosX + std::sin(c) * std::sin(g),
                                                   m_dPosY + std::cos(c) * std::sin(g),
                                                   m_dPosZ - std::cos(g));
            if (I > max70)
                max70 = I;
            if (gammaDeg >= 80.0 && I > max80)
                max80 = I;
            if (gammaDeg >= 90.0 && I > max90)
                max90 = I;
            if (gammaDeg >= 95.0 && I > max95)
                max95 = I;
        }
    }
    stIntensityClass result;
    // No light at all is no class, not the strictest one: a dark table would
    // pass for a perfect cut-off.
    result.strClass = m_pModelo && m_pModelo->EmitsLight() ? IntensityClassText(max70, max80, max90, max95)
                                                           : std::string(kNotAvailableText);
    result.dMax70 = max70;
    result.dMax80 = max80;
    result.dMax90 = max90;
    return result;
}

double COrientacion::GetStateFlux(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_aEncendido.size()))
        AfxThrowInvalidArgException("switching index outside the placement's switching array");
    double sum = 0.0;
    for (double flux : m_aEncendido[static_cast<size_t>(index)].m_aFlux)
        sum += flux;
    return sum;
}
