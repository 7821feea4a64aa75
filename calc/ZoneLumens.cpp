// IES TM-15 zone lumens and the backlight, uplight and glare (BUG) ratings,
// with the cell integration they rest on and the flux-balance test that
// chooses between the two glare tables.

#include "calc/ZoneLumens.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <utility>
#include <vector>

#include "calc/Availability.h"
#include "calc/Intensity.h"
#include "calc/ZonalFlux.h"
#include "model/AngleSystems.h"
#include "model/Fotometria.h"
#include "platform/Numbers.h"

namespace {

constexpr double kHalfCell = kFluxCell / 2;

constexpr int kRatingRows = 5;

// The middles of the cells from `from` to `to`: from + 0.625, from + 1.875,
// ... while below `to`. A cell belongs to a range when its middle does, so
// none is split at the range ends.
std::vector<double> CellMiddles(double from, double to)
{
    std::vector<double> middles;
    for (int i = 0;; ++i) {
        const double x = from + kHalfCell + kFluxCell * i;
        if (!(x < to))
            return middles;
        middles.push_back(x);
    }
}

// Limits per rating row, zones in the order of the struct members named.
constexpr double kBacklight[kRatingRows][3] = {   // BH, BM, BL
    {110, 220, 110}, {500, 1000, 500}, {1000, 2500, 1000}, {2500, 5000, 2500}, {5000, 8500, 5000},
};
constexpr double kUplight[kRatingRows][2] = {     // UH, UL
    {0, 0}, {10, 10}, {50, 50}, {500, 500}, {1000, 1000},
};
// FVH, BVH, FH, then BH for an unbalanced and for a balanced distribution.
constexpr double kGlare[kRatingRows][5] = {
    {10, 10, 660, 110, 660},
    {100, 100, 1800, 500, 1800},
    {225, 225, 5000, 1000, 5000},
    {500, 500, 7500, 2500, 7500},
    {750, 750, 12000, 5000, 12000},
};

// The first row whose limits every zone value meets, 5 when none does.
template <size_t N, class Fits>
int FirstFittingRow(const double (&limits)[kRatingRows][N], Fits fits)
{
    for (int row = 0; row < kRatingRows; ++row)
        if (fits(limits[row]))
            return row;
    return kRatingRows;
}

// The C angle at the middle of the forward half: the European formats put
// the road side at C 90, the IES ones at C 0.
double ForwardC(int format)
{
    return format == FORMAT_TM14 || format == FORMAT_EULUMDAT || format == FORMAT_PHILLUM ? 90.0
                                                                                          : 0.0;
}

}  // namespace

int GetBacklightRating(const stZoneLumens& z)
{
    return FirstFittingRow(kBacklight, [&](const double* lim) {
        return z.BH <= lim[0] && z.BM <= lim[1] && z.BL <= lim[2];
    });
}

int GetUplightRating(const stZoneLumens& z)
{
    return FirstFittingRow(kUplight, [&](const double* lim) {
        return z.UH <= lim[0] && z.UL <= lim[1];
    });
}

int GetGlareRating(const stZoneLumens& z, bool balanced)
{
    const int bhColumn = balanced ? 4 : 3;
    return FirstFittingRow(kGlare, [&](const double* lim) {
        return z.FVH <= lim[0] && z.BVH <= lim[1] && z.FH <= lim[2] && z.BH <= lim[bhColumn];
    });
}

std::string FormatLCSRating(const stZoneLumens& z, bool balanced)
{
    return FormatC("B%d - U%d - G%d", GetBacklightRating(z), GetUplightRating(z),
                   GetGlareRating(z, balanced));
}

double CFotometria::GetZoneFlux(double c1, double c2, double g1, double g2) const
{
    if (!(g2 > g1 + kHalfCell))
        return 0.0;
    CConeSampler sampler(*this, CellMiddles(c1, c2));
    double sum = 0.0;
    for (double gamma : CellMiddles(g1, g2)) {
        const double weight = std::sin(gamma * kDegToRad) * kFluxCellSolidAngle;
        for (double I : sampler.Sample(gamma))
            sum += I * weight;
    }
    return sum;
}

std::array<double, kBalanceSectors> GetBalanceSectorFlux(const CFotometria& f)
{
    // All sectors' planes in one sampler, so that each ring is located and
    // read once for the whole circle.
    std::vector<double> planes;
    std::array<std::size_t, kBalanceSectors + 1> first{};
    for (int s = 0; s < kBalanceSectors; ++s) {
        first[s] = planes.size();
        const double from = kBalanceSector * s;
        const std::vector<double> middles = CellMiddles(from, from + kBalanceSector);
        planes.insert(planes.end(), middles.begin(), middles.end());
    }
    first[kBalanceSectors] = planes.size();
    // Sectors of one width hold as many cells each (the middles are exact).
    const std::size_t width = first[1];
    bool sameWidth = true;
    for (int s = 0; s < kBalanceSectors; ++s)
        sameWidth = sameWidth && first[s + 1] - first[s] == width;

    CConeSampler sampler(f, std::move(planes));
    std::array<double, kBalanceSectors> flux{};
    for (double gamma : CellMiddles(0.0, 90.0)) {
        const double weight = std::sin(gamma * kDegToRad) * kFluxCellSolidAngle;
        const std::vector<double>& I = sampler.Sample(gamma);
        // Each sector sums its own cells ring by ring, plane by plane, as
        // GetZoneFlux sums a zone. The eight sums advance side by side, so
        // that none waits for another's additions.
        if (sameWidth) {
            for (std::size_t j = 0; j < width; ++j)
                for (int s = 0; s < kBalanceSectors; ++s)
                    flux[s] += I[first[s] + j] * weight;
        } else {
            for (int s = 0; s < kBalanceSectors; ++s)
                for (std::size_t j = first[s]; j < first[s + 1]; ++j)
                    flux[s] += I[j] * weight;
        }
    }
    return flux;
}

bool CFotometria::IsFluxBalanced() const
{
    const std::array<double, kBalanceSectors> sector = GetBalanceSectorFlux(*this);
    double total = 0.0;
    for (double flux : sector)
        total += flux;
    const double mean = total * 0.125;
    // Without downward light there is nothing uneven about it.
    if (!(mean > 0.0))
        return true;
    for (double flux : sector)
        if (std::fabs(flux - mean) / mean > 0.1)
            return false;
    return true;
}

// ------------------------------------------------------------ balance flag

// The members of a photometry that IsFluxBalanced reads (through the
// intensity lookup): the table, its angles, the angle system and the
// EULUMDAT plane count that limits reaching beyond the planes.
struct CFluxBalanceFlag::Table
{
    ColumnVector vC;
    RowVector vGamma;
    Matrix mI;
    bool typeB;
    double mc;
    // The verdict once worked out, for every copy of the photometry that
    // shares the table (-1 until then): a sheet works on a copy, each time
    // it opens.
    mutable int verdict = -1;
};

CFluxBalanceFlag& CFluxBalanceFlag::operator=(bool value)
{
    m_pTable.reset();
    m_bValue = value;
    return *this;
}

void CFluxBalanceFlag::SetFromTable(const CFotometria& f)
{
    m_pTable = std::make_shared<const Table>(Table{f.m_vC, f.m_vGamma, f.m_mI, f.m_bTypeB, f.m_dMc, -1});
}

CFluxBalanceFlag::operator bool() const
{
    if (m_pTable) {
        if (m_pTable->verdict < 0) {
            CFotometria table;
            table.m_vC = m_pTable->vC;
            table.m_vGamma = m_pTable->vGamma;
            table.m_mI = m_pTable->mI;
            table.m_bTypeB = m_pTable->typeB;
            table.m_dMc = m_pTable->mc;
            m_pTable->verdict = table.IsFluxBalanced() ? 1 : 0;
        }
        m_bValue = m_pTable->verdict == 1;
        m_pTable.reset();
    }
    return m_bValue;
}

void CFotometria::GetLCSZoneLumens(bool balanced, std::string& rating, double lampLumens,
                                   stZoneLumens& z) const
{
    double L = lampLumens;
    if (L == 0.0) {
        L = SumLampFlux(m_aLamps);
        if (L == 0.0)
            L = 1000.0;
    }
    const double scale = L / 1000.0;
    const double F = ForwardC(m_nFormat);

    z = stZoneLumens();
    z.LampLumens = L;
    z.FrontC = F;
    z.FL = GetZoneFlux(F - 90, F + 90, 0, 30) * scale;
    z.FM = GetZoneFlux(F - 90, F + 90, 30, 60) * scale;
    z.FH = GetZoneFlux(F - 90, F + 90, 60, 80) * scale;
    z.FVH = GetZoneFlux(F - 90, F + 90, 80, 90) * scale;
    z.BL = GetZoneFlux(F + 90, F + 270, 0, 30) * scale;
    z.BM = GetZoneFlux(F + 90, F + 270, 30, 60) * scale;
    z.BH = GetZoneFlux(F + 90, F + 270, 60, 80) * scale;
    z.BVH = GetZoneFlux(F + 90, F + 270, 80, 90) * scale;
    z.UL = GetZoneFlux(0, 360, 90, 100) * scale;
    z.UH = GetZoneFlux(0, 360, 100, 180) * scale;

    z.Up = z.UL + z.UH;
    z.Down = z.FL + z.FM + z.FH + z.FVH + z.BL + z.BM + z.BH + z.BVH;
    z.Total = z.Down + z.Up;
    const double zones[] = {z.FL, z.FM, z.FH, z.FVH, z.BL, z.BM, z.BH, z.BVH, z.UL, z.UH};
    z.MaxZone = std::max(*std::max_element(std::begin(zones), std::end(zones)), 1e-6);

    // Without light there is nothing to rate.
    rating = z.Total > 0.0 ? FormatLCSRating(z, balanced) : std::string(kNotAvailableText);
}
