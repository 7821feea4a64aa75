#pragma once
// IES TM-15 luminaire classification: the lumens of the ten solid-angle
// zones and the backlight, uplight and glare ratings derived from them.

#include <array>
#include <string>

class CFotometria;

// Zone lumens of one photometry; every field but FrontC in lumens.
struct stZoneLumens
{
    double FL = 0.0;          // forward low, gamma 0..30
    double FM = 0.0;          // forward mid, gamma 30..60
    double FH = 0.0;          // forward high, gamma 60..80
    double FVH = 0.0;         // forward very high, gamma 80..90
    double BL = 0.0;          // back low
    double BM = 0.0;          // back mid
    double BH = 0.0;          // back high
    double BVH = 0.0;         // back very high
    double UL = 0.0;          // uplight low, gamma 90..100
    double UH = 0.0;          // uplight high, gamma 100..180
    double Up = 0.0;          // UL + UH
    double Down = 0.0;        // the eight forward and back zones
    double Total = 0.0;       // Down + Up
    double LampLumens = 0.0;  // lamp lumens the zones are scaled to
    double MaxZone = 0.0;     // largest of the ten zones, at least 1e-6
    double FrontC = 0.0;      // C angle at the middle of the forward half, degrees
};

// Ratings 0..5: the first table row in which every zone of the rating fits
// (value <= limit), 5 when none does.
int GetBacklightRating(const stZoneLumens& zone);
int GetUplightRating(const stZoneLumens& zone);
// The balanced table allows more back-high light than the unbalanced one.
int GetGlareRating(const stZoneLumens& zone, bool balanced);
// "B%d - U%d - G%d".
std::string FormatLCSRating(const stZoneLumens& zone, bool balanced);

// The flux-balance test compares the downward flux of the eight 45-degree C
// sectors, C 0 to 45, 45 to 90, ..., 315 to 360.
constexpr int kBalanceSectors = 8;
constexpr double kBalanceSector = 45.0;   // degrees
// The downward flux of each sector, each the same sum as
// GetZoneFlux(45 s, 45 s + 45, 0, 90) to the bit, taken in one pass.
std::array<double, kBalanceSectors> GetBalanceSectorFlux(const CFotometria& f);
