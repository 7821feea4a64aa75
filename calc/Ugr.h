#pragma once
// Unified glare rating table by the tabular method: 19 standard rooms, five
// reflectance sets, two orientations of the luminaires, the spread of the
// rating within regular arrays, and the reference table the luminaire's
// glare pattern resembles most.

#include "model/Array.h"

// Why a table could not be computed.
enum EUgrStatus
{
    UGR_OK = 0,
    UGR_NO_LAMP_FLUX,       // the lamp sets carry no flux
    UGR_NO_LUMINOUS_AREA,   // no projected luminous area (format or dimensions)
    UGR_NO_GLARE,           // no luminaire of the array is seen
    UGR_NO_BACKGROUND,      // no indirect light on the walls
    UGR_INCOMPLETE,         // a table, but some rooms see no luminaire: their cells are not available
};

constexpr int kUgrRooms = 19;
constexpr int kUgrColumns = 10;
// Spacings of the arrays, in mounting heights: 1.0, 1.5, 2.0.
constexpr int kUgrSpacings = 3;

// Rooms of the table, X across and Y along the line of sight, in mounting
// heights, in row order.
struct stUgrRoom
{
    int X;
    int Y;
};
extern const stUgrRoom kUgrRooms19[kUgrRooms];

struct stUgrTable
{
    EUgrStatus nStatus = UGR_NO_GLARE;
    // 19 x 10: columns 0..4 luminaires with C 0 along the line of sight
    // (crosswise for a linear luminaire whose C 0 plane is transverse),
    // 5..9 with C 0 across it; reflectances (ceiling/walls/floor)
    // 0.7/0.5/0.2, 0.7/0.3/0.2, 0.5/0.5/0.2, 0.5/0.3/0.2, 0.3/0.3/0.2.
    // kNotAvailable in a room that sees no luminaire (no glare at all);
    // nStatus is then UGR_INCOMPLETE. With UGR_OK every cell holds a rating.
    Matrix table;
    // Room terms before the background (6 x 6, rows X, columns Y over the
    // sizes 2, 3, 4, 6, 8, 12): along (C 0 along the line of sight), across.
    Matrix along;
    Matrix across;
    // Reference table matched (0..14, -1 for none) and the mean difference.
    int nRefAlong = -1;
    int nRefAcross = -1;
    double dRefDiffAlong = 100.0;
    double dRefDiffAcross = 100.0;
    // Per spacing S = 1.0, 1.5, 2.0 H: decrease and increase of the rating
    // as the observer moves within the array, along then across;
    // kNotAvailable where some position sees no luminaire.
    double spread[kUgrSpacings][4] = {};
};

// Position index of Guth at T/R (lateral over longitudinal distance) and
// H/R (height over longitudinal distance), from the published table: the
// nearest node, along the slope toward the next node up each axis (taken
// from the node below where the next one has no value). 0 where the
// nearest node has no value (hidden by the brow), above H/R 1.9 and beyond
// T/R 3.
double GetGuthPositionIndex(double TR, double HR);

// Best-matching reference table for a 6 x 6 matrix of room terms, -1 when
// none lies within a band of 1 UGR; `difference` the mean difference (100
// when none).
int MatchUGRReferenceTable(const Matrix& m, double& difference);

// Smallest and largest element; an empty matrix gives the largest double
// and the lowest.
void GetMatrixMinMax(const Matrix& m, double& min, double& max);
