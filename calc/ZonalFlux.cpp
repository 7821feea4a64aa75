// Zonal flux, CIE flux code and direct ratios: the sphere around the
// luminaire is integrated in cells of 1.25 x 1.25 degrees, sampled at the
// middle of each gamma ring and at the start of each C sector.
//
// The cones of the flux code hold a quarter, a half and three quarters of
// the lower hemisphere's solid angle: they end at 41.4, 60 and 75.5
// degrees. 41.4 and 75.5 fall inside rings; such a ring counts towards the
// cone with the part of its solid angle that lies within it, so that a
// uniform distribution splits 25 / 50 / 75 and a cosine one 44 / 75 / 94.
//
// The cache m_vZonalFlux holds the figures as integrated. GetZonalFlux
// scales every figure alike when the luminaire flux exceeds 1000, so that
// downward and upward flux sum to 1000 and the cones keep their shares of
// the downward flux; both entry points give the same answer whichever of
// them filled the cache, and m_dFlux always follows the cache.

#include "calc/ZonalFlux.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "calc/DirectRatioTable.h"
#include "calc/Intensity.h"
#include "model/AngleSystems.h"
#include "model/Fotometria.h"
#include "platform/Numbers.h"

namespace
{

constexpr double kMaxFlux = 1000.0;   // lm per 1000 lm of lamp flux

// The C angle at the start of each sector: 0, 1.25, ..., 358.75.
std::vector<double> SectorStarts()
{
    std::vector<double> planes;
    for (double C = 0.0; C < 360.0; C += kFluxCell)
        planes.push_back(C);
    return planes;
}

// Flux of gamma rings: for each, the sum over the C sectors of
// I sin(gamma) dC dgamma, added sector after sector. Rings are summed four
// side by side, each in its own order: one ring's additions wait on one
// another, four rings' do not.
std::vector<double> RingFluxes(CConeSampler& sampler, std::size_t planes,
                               const std::vector<double>& gammas)
{
    constexpr std::size_t kSideBySide = 4;
    std::vector<double> flux(gammas.size());
    std::vector<double> values(kSideBySide * planes, 0.0);
    for (std::size_t first = 0; first < gammas.size(); first += kSideBySide) {
        const std::size_t rings = std::min(kSideBySide, gammas.size() - first);
        double weight[kSideBySide] = {};
        for (std::size_t k = 0; k < rings; ++k) {
            sampler.Sample(gammas[first + k], values.data() + k * planes);
            weight[k] = std::sin(gammas[first + k] * kDegToRad) * kFluxCellSolidAngle;
        }
        // The sums are named one by one so that they stay in registers: as
        // an array the compiler kept them in memory, and every addition
        // then waited on the store of the one before.
        const double* v0 = values.data();
        const double* v1 = v0 + planes;
        const double* v2 = v1 + planes;
        const double* v3 = v2 + planes;
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
        for (std::size_t j = 0; j < planes; ++j) {
            s0 += v0[j] * weight[0];
            s1 += v1[j] * weight[1];
            s2 += v2[j] * weight[2];
            s3 += v3[j] * weight[3];
        }
        const double sum[kSideBySide] = {s0, s1, s2, s3};
        std::copy(sum, sum + rings, flux.begin() + static_cast<std::ptrdiff_t>(first));
    }
    return flux;
}

ColumnVector Integrate(const CFotometria& f)
{
    const std::vector<double> planes = SectorStarts();
    std::vector<double> gammas;
    for (double gamma = kFluxCell / 2; gamma <= 90.0; gamma += kFluxCell)
        gammas.push_back(gamma);
    const std::size_t downward = gammas.size();
    for (double gamma = 90.0 + kFluxCell / 2; gamma < 180.0; gamma += kFluxCell)
        gammas.push_back(gamma);

    CConeSampler sampler(f, planes);
    const std::vector<double> ring = RingFluxes(sampler, planes.size(), gammas);
    ColumnVector z(ZONAL_COUNT);
    double* e = &z.Element(0);   // a new vector: nothing shared to detach
    for (std::size_t i = 0; i < downward; ++i) {
        const double gamma = gammas[i];
        e[ZONAL_DOWN] += ring[i];
        for (int cone = ZONAL_CONE_41; cone <= ZONAL_CONE_75; ++cone) {
            const double share = ConeShareOfRing(gamma, kFluxCodeCone[cone]);
            if (share > 0.0)
                e[cone] += ring[i] * share;
        }
    }
    for (std::size_t i = downward; i < gammas.size(); ++i)
        e[ZONAL_UP] += ring[i];
    return z;
}

// Checked reads: a cache shorter than five entries raises the containers'
// user exception.
double CachedTotal(const ColumnVector& cache)
{
    return cache.At(ZONAL_DOWN) + cache.At(ZONAL_UP);
}

// The luminaire flux that the figures of GetZonalFlux sum to.
double NormalisedTotal(double total) { return total > kMaxFlux ? kMaxFlux : total; }

// A light output ratio in percent as the sheets print it.
std::string FormatLorPercent(double percent) { return FormatC("%5.1lf %%", percent); }

} // namespace

const double kFluxCodeCone[3] = {41.4, 60.0, 75.5};

double ConeShareOfRing(double gamma, double limit)
{
    const double lower = gamma - kFluxCell / 2, upper = gamma + kFluxCell / 2;
    if (upper <= limit)
        return 1.0;
    if (lower >= limit)
        return 0.0;
    const double top = std::cos(lower * kDegToRad);
    return (top - std::cos(limit * kDegToRad)) / (top - std::cos(upper * kDegToRad));
}

const double kDirectRatioRoomIndex[kDirectRatioCount] = {0.6, 0.8, 1.0, 1.25, 1.5,
                                                         2.0, 2.5, 3.0, 4.0, 5.0};

std::array<double, 4> CieFluxCode(const ColumnVector& zonal, double flux)
{
    std::array<double, 4> N{0.0, 0.0, 0.0, 0.0};
    double down = zonal.At(ZONAL_DOWN);
    if (!(down > 0.0) || !(flux > 0.0))
        return N;
    for (int i = 0; i < 3; ++i)
        N[i] = std::min(100.0 * zonal.At(i) / down, 100.0);
    N[3] = 100.0 * down / flux;
    return N;
}

ColumnVector CFotometria::IntegrateZonalFlux()
{
    // The cache counts as empty until it holds some flux.
    if (!(CachedTotal(std::as_const(m_vZonalFlux)) > 0.0))
    {
        m_vZonalFlux = Integrate(*this);
        m_dFlux = NormalisedTotal(CachedTotal(std::as_const(m_vZonalFlux)));
    }
    return m_vZonalFlux;
}

ColumnVector CFotometria::GetZonalFlux()
{
    ColumnVector z = IntegrateZonalFlux();
    double total = CachedTotal(z);
    if (total > kMaxFlux)
    {
        // More light than the lamps give (an absolute or faulty table):
        // the total is capped, and every figure scaled alike keeps the
        // split and the cones' shares of the downward flux.
        double k = kMaxFlux / total;
        for (int i = 0; i < ZONAL_COUNT; ++i)
            z.Element(i) *= k;
    }
    m_dFlux = NormalisedTotal(total);
    return z;
}

void FormatLightOutputRatios(const ColumnVector& zonal, std::string& downward,
                             std::string& upward, std::string& total)
{
    downward = FormatLorPercent(zonal[ZONAL_DOWN] / 10.0);
    upward = FormatLorPercent(zonal[ZONAL_UP] / 10.0);
    total = FormatLorPercent((zonal[ZONAL_DOWN] + zonal[ZONAL_UP]) / 10.0);
}

RowVector CFotometria::GetDirectRatios()
{
    ColumnVector z = GetZonalFlux();
    std::array<double, 4> N = CieFluxCode(z, m_dFlux);
    RowVector ratios(kDirectRatioCount);
    for (int k = 0; k < kDirectRatioCount; ++k)
    {
        double sum = 0.0;
        for (int i = 0; i < 4; ++i)
            sum += N[i] * kDirectRatioTable[k].c[i];
        // A share of the downward flux: the fitted coefficients give a
        // little more than all of it (1.003 at room index 5) for a beam
        // that keeps its flux within the narrowest cone, which would leave
        // the lower walls less than no direct light.
        ratios.Element(k) = std::clamp(sum / 100.0, 0.0, 1.0);
    }
    return ratios;
}
