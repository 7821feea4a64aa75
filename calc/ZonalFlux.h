#pragma once
// Zonal flux of a photometry (the entries of CFotometria's cache), the CIE
// flux code that follows from it and the light output ratios as printed.

#include <array>
#include <string>

class ColumnVector;

enum ZonalFluxEntry
{
    ZONAL_CONE_41 = 0,   // gamma 0 to 41.4 degrees
    ZONAL_CONE_60 = 1,   // gamma 0 to 60 degrees
    ZONAL_CONE_75 = 2,   // gamma 0 to 75.5 degrees
    ZONAL_DOWN = 3,      // gamma 0 to 90
    ZONAL_UP = 4,        // gamma 90 to 180
    ZONAL_COUNT = 5,
};

// The integrations over the sphere (zonal flux, zone lumens) use cells of
// 1.25 x 1.25 degrees; a cell at gamma spans kFluxCellSolidAngle sin(gamma)
// steradians.
constexpr double kFluxCell = 1.25;                               // degrees
constexpr double kFluxCellSolidAngle = 0.00047596471841673214;   // (1.25 degrees in radians)^2

// The half-angles of the cones of the flux code, in degrees: the cones of
// pi/2, pi and 3 pi/2 steradians around the nadir (entries ZONAL_CONE_41
// to ZONAL_CONE_75).
extern const double kFluxCodeCone[3];
// The share of the ring of the integration around `gamma` (a ring middle)
// that lies within the cone from the nadir to `limit`, by solid angle: 1
// for a ring wholly inside, 0 for one wholly outside.
double ConeShareOfRing(double gamma, double limit);

// Number of standard room indices of the direct ratios.
constexpr int kDirectRatioCount = 10;
// The standard room indices, in the order of the direct ratios.
extern const double kDirectRatioRoomIndex[kDirectRatioCount];

// CIE flux code N1..N4 in percent from a zonal-flux vector z (as
// GetZonalFlux returns it) and the luminaire flux: N1..N3 the cones' shares
// of the downward flux (at most 100, which only a table with negative
// values could pass), whatever the luminaire flux; N4 the downward share of
// the luminaire flux. All zeros without downward flux or without flux.
std::array<double, 4> CieFluxCode(const ColumnVector& zonal, double flux);

// The downward, upward and total light output ratios of a zonal-flux
// vector (as GetZonalFlux gives it) as the sheets print them, in percent:
// "%5.1lf %%".
void FormatLightOutputRatios(const ColumnVector& zonal, std::string& downward,
                             std::string& upward, std::string& total);
