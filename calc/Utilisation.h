#pragma once
// Interior figures of a luminaire: light output ratios, CIE flux code, UTE
// class, direct-ratio classes, and the utilisation factors of rooms from a
// flux-transfer calculation between ceiling, upper walls, lower walls and
// work plane.

#include <array>
#include <string>
#include <vector>

#include "model/Array.h"

class CFotometria;
class CModelo;

// Reflectances as fractions.
struct stReflectances
{
    double dCeiling = 0.0;
    double dWalls = 0.0;
    double dFloor = 0.0;
};

// The fifteen reflectance triples of the utilisation tables, in column order.
constexpr int kUtilisationSets = 15;
extern const stReflectances kUtilisationReflectances[kUtilisationSets];
// The six sets of the wall factor; the last (all 0) gives the direct part.
constexpr int kWallFactorSets = 6;
extern const stReflectances kWallFactorReflectances[kWallFactorSets];

// Result of the flux transfer of one room: row r of T turns the direct flux
// (1, eta, eta DR) into the value of surface r per unit luminaire flux:
// r = 0 ceiling, 1 lower walls, 2 work plane (illuminance x floor area / flux).
struct stFluxTransfer
{
    Matrix T;                  // 3 x 3
    double dRoomIndex = 0.0;   // a b / (h2 (a + b))
};

// Flux transfer of a room of floor area A (m2), length a and width b (made
// to fit A when they do not), suspension h1 and luminaire height above the
// work plane h2 (m). A room without floor or without height between
// luminaires and work plane, or a singular system, gives an empty T and a
// room index kNotAvailable.
stFluxTransfer ComputeRoomFluxTransfer(double A, double h1, double h2, double a, double b,
                                       const stReflectances& rho);

// c1..c4 for a room index, interpolated between the rows of the table, and 0.
ColumnVector GetDirectRatioCoefficients(double k);

// UTE class letter 'A'..'J' from the flux code N1..N3 in percent.
char UteClassLetter(double N1, double N2, double N3);
// Class number 1..10 of a direct ratio against the bounds of standard room
// index `roomIndex` (0..9).
int DirectRatioClass(int roomIndex, double directRatio);

// The figures of the interior sheet.
struct stInteriorFigures
{
    std::string strDownwardLOR;   // "%5.1lf %%"
    std::string strUpwardLOR;
    std::string strTotalLOR;
    // Without any light the class numbers (then 0), direct ratios and flux
    // code are "-", each in the width of its figure.
    std::string strClassNumbers;  // ten times "\t%5d"
    std::string strDirectRatios;  // ten times "\t%5.2lf"
    std::string strRoomIndices;   // ten times "\t%5.2lf"
    std::string strFluxCode;      // N1..N4 and the flux / 10, each "\t%5.1lf"
    std::string strUteClass;      // "0.62 C + 0.05 T"

    std::array<double, 4> N{};    // CIE flux code, percent
    char cUteLetter = 'J';
    std::array<int, 10> classNumbers{};
    RowVector directRatios;       // fractions, one per standard room index
};

// Utilisation tables: 10 rows (standard room indices) by 15 columns (the
// reflectance triples), per unit luminaire flux.
struct stUtilisationTables
{
    Matrix walls;       // lower walls
    Matrix workPlane;   // utilance of the work plane
    Matrix ceiling;
};

// Number of luminaires for a mean illuminance E (lx) on the work plane of a
// room of length a, width b, height H, suspension h1 and floor area A (m);
// kNotAvailable when the model carries no flux, a factor is 0 or no light
// reaches the work plane.
double ComputeLuminaireCount(CModelo& model, double a, double b, double H, double h1, double A,
                             const stReflectances& rho, double E);

// Utilisation factors of a road: the share of the lamp flux of a luminaire
// hung at height 1 over the road, with its C 0 - C 180 plane along the road,
// that falls on the strip between the line below the luminaire and the
// parallel line at transverse distance w (in mounting heights; positive on
// the C 90 side, negative on the C 270 side). The strip runs the whole
// length of the road. Intensities are taken per klm of lamp flux.
class CRoadUtilisation
{
public:
    explicit CRoadUtilisation(const CFotometria& photometry);
    // The factor of the strip from 0 to w (0 for w = 0; |w| up to any
    // distance, the flux toward the horizon included as w grows).
    double Factor(double w) const;

private:
    // Flux per klm of lamp flux of the slices of transverse angle, 0.5
    // degrees each, from the nadir outward on each side.
    double SliceFlux(int side, std::size_t slice) const;

    const CFotometria& m_photometry;
    mutable std::vector<double> m_slices[2];
};
