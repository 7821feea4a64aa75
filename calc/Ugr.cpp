// Unified glare rating table by the tabular method.
//
// Lengths are in units in which the luminaires hang H = 2 above the
// observer's eye. The eye sits at (12, 0, 0) and looks along +y; candidate
// luminaires form a 48 x 48 lattice of step H / 4 in the plane z = 2, which
// covers 12 H by 12 H centred across on the eye. Each lattice position gets
// its glare term I^2 / (A_p D^2 P^2) once per orientation; every room, and
// every array spacing, is a sum over part of the lattice:
//
//   UGR = 8 log10(0.25 / Lb x sum L^2 omega / P^2)
//
// with L = I phi / A_p, omega = A_p / D^2 (phi the lamp flux in klm, I in
// cd/klm) and Lb = E_ind / pi, E_ind being the indirect illuminance of the
// walls. A room of X by Y mounting heights holds 16 X Y luminaires on a
// floor of 4 X Y, so E_ind = 4 (U - U0) phi F, with U and U0 the wall
// factors (wall illuminance x floor area per unit luminaire flux) with and
// without reflections and F the luminaire flux per klm of lamp flux. Hence
//
//   UGR = 8 log10(sum) + 8 log10(pi / 1600) + 8 log10(phi)
//         - 8 log10((U - U0) F / 100),
//
// the first three terms being the room term of the reference tables and
// the last the background. The indirect wall illuminance so found agrees
// with the transfer factors of the CIE 190 tabular method within 0.04 UGR
// in every room of the table.

#include "calc/Ugr.h"

#include <cmath>
#include <limits>
#include <vector>

#include "calc/Availability.h"
#include "calc/Orientacion.h"
#include "calc/RoadClass.h"
#include "calc/Utilisation.h"
#include "model/Modelo.h"

namespace {

// ---- position index of Guth (CIE 117), rows H/R 0.0..1.9, columns T/R 0.0..3.0
constexpr double kVoid = -1.0;   // no published value: the brow hides the position
constexpr int kGuthRows = 20;    // H/R
constexpr int kGuthCols = 31;    // T/R
constexpr double kGuthIndex[kGuthRows][kGuthCols] = {
    {1, 1.05, 1.12, 1.22, 1.32, 1.43, 1.55, 1.7, 1.82, 1.96, 2.11, 2.3, 2.4, 2.55, 2.7, 2.85, 2.95, 3.1, 3.25, 3.43, 3.5, 3.6, 3.75, 3.85, 3.95, 4, 4.07, 4.1, 4.15, 4.2, 4.22},  // H/R 0.0
    {1.26, 1.22, 1.3, 1.38, 1.47, 1.6, 1.72, 1.88, 2, 2.2, 2.4, 2.55, 2.75, 2.9, 3.1, 3.15, 3.4, 3.55, 3.7, 3.86, 4, 4.17, 4.25, 4.35, 4.4, 4.5, 4.55, 4.6, 4.62, 4.65, 4.67},  // H/R 0.1
    {1.53, 1.46, 1.5, 1.6, 1.7, 1.82, 1.98, 2.12, 2.32, 2.54, 2.75, 2.92, 3.12, 3.3, 3.5, 3.65, 3.8, 4, 4.2, 4.3, 4.5, 4.65, 4.72, 4.8, 4.9, 4.96, 5.05, 5.1, 5.15, 5.17, 5.2},  // H/R 0.2
    {1.9, 1.8, 1.8, 1.97, 1.96, 2.1, 2.3, 2.48, 2.7, 2.9, 3.1, 3.3, 3.5, 3.7, 3.9, 4.1, 4.25, 4.5, 4.65, 4.75, 4.9, 5.05, 5.2, 5.25, 5.35, 5.4, 5.47, 5.53, 5.56, 5.6, 5.65},  // H/R 0.3
    {2.35, 2.2, 2.2, 2.25, 2.35, 2.48, 2.65, 2.87, 3.08, 3.3, 3.5, 3.72, 3.9, 4.2, 4.35, 4.55, 4.75, 4.9, 5.1, 5.2, 5.35, 5.5, 5.6, 5.7, 5.8, 5.85, 5.95, 6, 6.05, 6.07, 6.12},  // H/R 0.4
    {2.86, 2.75, 2.66, 2.7, 2.8, 2.91, 3.1, 3.3, 3.5, 3.7, 3.91, 4.2, 4.35, 4.65, 4.85, 5, 5.2, 5.4, 5.6, 5.7, 5.8, 6, 6.1, 6.22, 6.3, 6.4, 6.46, 6.5, 6.55, 6.57, 6.6},  // H/R 0.5
    {3.5, 3.4, 3.18, 3.25, 3.3, 3.4, 3.6, 3.78, 3.92, 4.2, 4.4, 4.7, 4.85, 5.2, 5.35, 5.5, 5.75, 5.95, 6.1, 6.3, 6.4, 6.6, 6.7, 6.8, 6.9, 6.95, 7, 7.5, 7.08, 7.12, 7.15},  // H/R 0.6
    {4.2, 4.1, 3.88, 3.9, 3.9, 3.98, 4.1, 4.3, 4.5, 4.75, 5, 5.25, 5.5, 5.7, 5.85, 6.2, 6.3, 6.5, 6.75, 6.9, 7.1, 7.2, 7.35, 7.4, 7.5, 7.55, 7.65, 7.7, 7.73, 7.75, 7.8},  // H/R 0.7
    {5, 4.8, 4.6, 4.6, 4.6, 4.7, 4.8, 4.88, 5.1, 5.3, 5.6, 5.8, 6.05, 6.3, 6.5, 6.8, 7, 7.2, 7.4, 7.5, 7.7, 7.82, 8, 8.1, 8.2, 8.25, 8.35, 8.4, 8.45, 8.5, 8.55},  // H/R 0.8
    {6, 5.8, 5.5, 5.45, 5.4, 5.5, 5.5, 5.6, 5.75, 6, 6.2, 6.55, 6.7, 7, 7.25, 7.5, 7.65, 7.8, 8, 8.17, 8.3, 8.45, 8.55, 8.65, 8.8, 8.85, 8.95, 9, 9.05, 9.1, 9.12},  // H/R 0.9
    {7, 6.8, 6.5, 6.45, 6.4, 6.4, 6.4, 6.5, 6.6, 6.75, 7, 7.2, 7.5, 7.7, 8, 8.2, 8.4, 8.5, 8.65, 8.8, 8.9, 9, 9.15, 9.3, 9.4, 9.5, 9.55, 9.6, 9.65, 9.7, 9.7},  // H/R 1.0
    {8.1, 8, 7.6, 7.4, 7.3, 7.3, 7.35, 7.4, 7.5, 7.7, 7.9, 8.15, 8.3, 8.55, 8.7, 8.85, 9, 9.2, 9.35, 9.5, 9.6, 9.75, 9.85, 9.9, 10, 10.05, 10.1, 10.16, 10.2, 10.23, 10.23},  // H/R 1.1
    {9.25, 9.1, 8.75, 8.4, 8.3, 8.3, 8.4, 8.5, 8.6, 8.7, 8.8, 9, 9.2, 9.35, 9.5, 9.7, 9.8, 10, 10.1, 10.2, 10.4, 10.5, 10.6, 10.7, 10.8, 10.85, 10.9, 10.92, 10.95, 10.95, 10.95},  // H/R 1.2
    {10.35, 10.3, 9.85, 9.5, 9.4, 9.4, 9.4, 9.5, 9.5, 9.65, 9.75, 9.9, 10, 10.2, 10.4, 10.55, 10.8, 10.85, 11, 11, 11.1, 11.2, 11.3, 11.4, 11.5, 11.55, 11.6, 11.63, 11.65, 11.65, 11.65},  // H/R 1.3
    {11.7, 11.6, 11.2, 10.85, 10.6, 10.5, 10.5, 10.5, 10.6, 10.75, 10.8, 10.95, 11.02, 11.2, 11.4, 11.5, 11.75, 11.85, 11.9, 12, 12, 12.1, 12.1, 12.2, 12.25, 12.3, 12.32, 12.35, 12.35, 12.35, 12.35},  // H/R 1.4
    {13.15, 13, 12.7, 12.1, 11.9, 11.75, 11.7, 11.7, 11.75, 11.8, 11.9, 12, 12.1, 12.25, 12.4, 12.5, 12.6, 12.75, 12.8, 12.82, 12.85, 12.9, 12.9, 12.95, 13, 13, 13, 13, 13, 13, 13},  // H/R 1.5
    {14.7, 14.6, 14, 13.7, 13.2, 13, 13, 12.85, 12.8, 12.9, 12.95, 13, 13.1, 13.2, 13.25, 13.3, 13.4, 13.45, 13.5, 13.55, 13.6, 13.7, 13.7, 13.7, 13.75, 13.8, 13.8, 13.8, 13.8, 13.8, 13.8},  // H/R 1.6
    {16.2, 16.1, 15.7, 15, 14.6, 14.4, 14.1, 14, 14, 14, 14, 14, 14, 14, 14.05, 14.05, 14.2, 14.2, 14.2, 14.2, 14.3, 14.35, 14.4, 14.4, 14.45, 14.5, 14.5, 14.5, 14.5, 14.5, 14.5},  // H/R 1.7
    {kVoid, kVoid, kVoid, kVoid, 16, 15.7, 15.4, 15.2, 15.1, 15, 15, 15, 15, 15, 15, 15.02, 15.1, 15.1, 15.1, 15.1, 15.1, 15.1, 15.15, 15.2, 15.2, 15.25, 15.25, 15.25, 15.25, 15.25, 15.25},  // H/R 1.8
    {kVoid, kVoid, kVoid, kVoid, kVoid, kVoid, kVoid, kVoid, kVoid, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16},  // H/R 1.9
};
// The index does not reach this; a larger result is not an index.
constexpr double kMaxIndex = 17.0;
constexpr double kNodeStep = 0.1;

// Node (T/R index, H/R index) of the table; false where it gives none.
bool GuthNode(int tr, int hr, double& p)
{
    if (tr < 0 || tr >= kGuthCols || hr < 0 || hr >= kGuthRows || kGuthIndex[hr][tr] == kVoid)
        return false;
    p = kGuthIndex[hr][tr];
    return true;
}

// The index at offset u (H/R) from node (d, e), along the slope toward the
// next node up, or, where that one has no value, from the node below.
// False when the node itself has none.
bool AlongHR(int d, int e, double u, double& value)
{
    double p, q;
    if (!GuthNode(d, e, p))
        return false;
    double slope = 0.0;
    if (GuthNode(d, e + 1, q))
        slope = q - p;
    else if (GuthNode(d, e - 1, q))
        slope = p - q;
    value = p + u * slope / kNodeStep;
    return true;
}

// ---- reference glare tables, rows X and columns Y over the room sizes
constexpr int kReferenceTables = 15;
constexpr double kReference[kReferenceTables][6][6] = {
    {{20.0, 20.0, 20.0, 20.0, 20.0, 20.0}, {20.0, 20.0, 20.0, 20.0, 20.0, 20.0}, {20.0, 20.0, 20.0, 20.0, 20.0, 20.0}, {20.0, 20.0, 20.0, 20.0, 20.0, 20.0}, {20.0, 20.0, 20.0, 20.0, 20.0, 20.0}, {20.0, 20.0, 20.0, 20.0, 20.0, 20.0}},
    {{19.0, 19.4, 19.5, 19.5, 19.5, 19.5},
     {19.3, 19.7, 19.9, 19.9, 19.9, 19.9},
     {19.4, 19.8, 19.9, 20.0, 20.0, 20.0},
     {19.4, 19.8, 19.9, 20.0, 20.0, 20.0},
     {19.4, 19.8, 19.9, 20.0, 20.0, 20.0},
     {19.4, 19.8, 19.9, 20.0, 20.0, 20.0}},  // 1
    {{18.0, 18.5, 18.7, 18.8, 18.8, 18.8},
     {18.7, 19.2, 19.5, 19.6, 19.6, 19.6},
     {18.8, 19.4, 19.7, 19.8, 19.9, 19.9},
     {18.9, 19.5, 19.8, 19.9, 20.0, 20.0},
     {18.9, 19.5, 19.8, 20.0, 20.0, 20.0},
     {18.9, 19.5, 19.8, 20.0, 20.0, 20.0}},  // 2
    {{17.0, 17.6, 17.9, 18.0, 18.0, 18.0},
     {17.9, 18.6, 18.9, 19.1, 19.1, 19.2},
     {18.2, 18.9, 19.3, 19.5, 19.6, 19.6},
     {18.4, 19.1, 19.5, 19.8, 19.8, 19.9},
     {18.4, 19.1, 19.6, 19.8, 19.9, 19.9},
     {18.5, 19.2, 19.6, 19.9, 19.9, 20.0}},  // 3
    {{16.0, 16.6, 17.0, 17.1, 17.2, 17.2},
     {17.2, 17.9, 18.4, 18.6, 18.7, 18.7},
     {17.6, 18.4, 18.9, 19.2, 19.2, 19.3},
     {17.9, 18.7, 19.2, 19.6, 19.7, 19.7},
     {18.0, 18.8, 19.3, 19.7, 19.8, 19.9},
     {18.0, 18.8, 19.4, 19.8, 19.9, 20.0}},  // 4
    {{15.0, 15.7, 16.1, 16.3, 16.3, 16.3},
     {16.5, 17.3, 17.8, 18.0, 18.1, 18.2},
     {17.0, 17.8, 18.4, 18.8, 18.9, 18.9},
     {17.4, 18.3, 18.9, 19.3, 19.5, 19.6},
     {17.5, 18.4, 19.1, 19.5, 19.7, 19.8},
     {17.6, 18.5, 19.2, 19.6, 19.8, 20.0}},  // 5
    {{14.0, 14.7, 15.2, 15.4, 15.5, 15.5},
     {15.7, 16.5, 17.1, 17.4, 17.5, 17.6},
     {16.4, 17.3, 17.9, 18.3, 18.4, 18.5},
     {16.9, 17.8, 18.5, 19.0, 19.2, 19.4},
     {17.1, 18.0, 18.8, 19.3, 19.5, 19.7},
     {17.2, 18.2, 18.9, 19.5, 19.8, 20.0}},  // 6
    {{13.0, 13.8, 14.3, 14.6, 14.6, 14.6},
     {14.9, 15.8, 16.4, 16.8, 16.9, 17.0},
     {15.7, 16.7, 17.4, 17.8, 18.0, 18.1},
     {16.4, 17.4, 18.2, 18.7, 19.0, 19.1},
     {16.6, 17.7, 18.5, 19.1, 19.4, 19.6},
     {16.8, 17.9, 18.7, 19.4, 19.7, 20.0}},  // 7
    {{12.0, 12.8, 13.4, 13.7, 13.7, 13.8},
     {14.1, 15.0, 15.7, 16.1, 16.3, 16.3},
     {15.0, 16.0, 16.8, 17.3, 17.5, 17.6},
     {15.9, 16.9, 17.8, 18.4, 18.7, 18.9},
     {16.2, 17.3, 18.2, 18.9, 19.2, 19.5},
     {16.5, 17.6, 18.5, 19.3, 19.6, 20.0}},  // 8
    {{11.0, 11.9, 12.5, 12.8, 12.9, 12.9},
     {13.3, 14.3, 15.0, 15.4, 15.6, 15.7},
     {14.4, 15.4, 16.2, 16.8, 17.0, 17.1},
     {15.3, 16.4, 17.3, 18.0, 18.4, 18.6},
     {15.8, 16.9, 17.8, 18.6, 19.0, 19.3},
     {16.1, 17.3, 18.3, 19.1, 19.6, 20.0}},  // 9
    {{10.0, 10.9, 11.5, 11.9, 12.0, 12.0},
     {12.5, 13.5, 14.2, 14.8, 14.9, 15.0},
     {13.7, 14.7, 15.6, 16.2, 16.5, 16.6},
     {14.8, 15.9, 16.9, 17.7, 18.0, 18.3},
     {15.3, 16.5, 17.5, 18.4, 18.8, 19.2},
     {15.8, 17.0, 18.1, 19.0, 19.5, 20.0}},  // 10
    {{9.0, 9.9, 10.6, 11.0, 11.1, 11.1},
     {11.6, 12.7, 13.5, 14.0, 14.2, 14.3},
     {12.9, 14.0, 14.9, 15.6, 15.9, 16.1},
     {14.2, 15.4, 16.4, 17.2, 17.6, 18.0},
     {14.9, 16.1, 17.1, 18.1, 18.5, 19.0},
     {15.5, 16.7, 17.8, 18.9, 19.4, 20.0}},  // 11
    {{8.0, 8.9, 9.6, 10.1, 10.2, 10.2},
     {10.8, 11.8, 12.7, 13.2, 13.5, 13.6},
     {12.2, 13.3, 14.2, 15.0, 15.3, 15.5},
     {13.7, 14.9, 15.9, 16.8, 17.2, 17.6},
     {14.4, 15.7, 16.8, 17.7, 18.3, 18.8},
     {15.2, 16.5, 17.6, 18.7, 19.4, 20.0}},  // 12
    {{11.9, 13.0, 13.6, 14.1, 14.3, 14.4},
     {13.4, 14.7, 15.4, 16.1, 16.5, 16.7},
     {14.0, 15.4, 16.2, 17.1, 17.5, 17.9},
     {14.4, 15.9, 16.8, 17.9, 18.4, 19.0},
     {14.6, 16.0, 17.0, 18.1, 18.8, 19.5},
     {14.7, 16.2, 17.1, 18.4, 19.1, 20.0}},  // 13
    {{12.7, 13.6, 14.1, 14.5, 14.6, 14.7},
     {14.3, 15.4, 15.9, 16.5, 16.7, 16.9},
     {15.0, 16.1, 16.8, 17.5, 17.8, 18.0},
     {15.5, 16.7, 17.4, 18.3, 18.7, 19.1},
     {15.7, 16.9, 17.7, 18.6, 19.1, 19.6},
     {15.8, 17.1, 17.8, 18.8, 19.4, 20.0}},  // 14
};

// ---- geometry
constexpr int kLattice = 48;
constexpr double kEyeX = 12.0;
constexpr double kHeight = 2.0;   // luminaires above the eye
constexpr double kMaxTR = 3.0;    // the index is published up to T/R 3
constexpr int kSizes = 6;
constexpr int kSize[kSizes] = {2, 3, 4, 6, 8, 12};   // room sides, in H
// pi / 1600: the 0.25 and pi of the rating with the lattice's density of
// luminaires, less the 1 / 100 of the background term.
constexpr double kRoomConstant = 0.001963495408493621;
constexpr int kStride[kUgrSpacings] = {4, 6, 8};        // S = 1.0, 1.5, 2.0 H
constexpr int kWallFactorDirect = kWallFactorSets - 1;  // reflectances 0/0/0

enum Orientation
{
    ALONG = 0,    // azimuth 90: C 0 along the line of sight
    ACROSS = 1,   // azimuth 0: C 0 across it
};
constexpr double kAzimuth[2] = {90.0, 0.0};

using Lattice = std::vector<double>;   // kLattice x kLattice, row i (along y), column j (across)
double& Cell(Lattice& l, int i, int j) { return l[static_cast<size_t>(i * kLattice + j)]; }
double Cell(const Lattice& l, int i, int j) { return l[static_cast<size_t>(i * kLattice + j)]; }

struct Areas
{
    double B = 0.0, E = 0.0, S = 0.0;
};

// Glare terms of both orientations over the lattice. False when a
// luminaire is seen with light but without luminous area.
bool FillLattices(CModelo& model, const stCalcSettings& settings, const Areas& area, Lattice lattice[2])
{
    COrientacion placement[2];
    for (int o = 0; o < 2; ++o) {
        lattice[o].assign(kLattice * kLattice, 0.0);
        placement[o].m_pModelo = &model;
        placement[o].m_pSettings = &settings;
        placement[o].m_aEncendido[0].SetFromFotometria(model);
        placement[o].m_dAzimuth = kAzimuth[o];
        placement[o].m_dPosZ = kHeight;
    }
    for (int i = 0; i < kLattice; ++i) {
        const double R = (2 * i + 1) / 4.0;
        for (int j = 0; j < kLattice; ++j) {
            const double x = (2 * j + 1) / 4.0;
            const double T = std::fabs(x - kEyeX);
            if (T / R > kMaxTR)
                continue;
            const double P = GetGuthPositionIndex(T / R, kHeight / R);
            if (!(P > 0.0))
                continue;
            const double D2 = T * T + R * R + kHeight * kHeight;
            for (int o = 0; o < 2; ++o) {
                COrientacion& lum = placement[o];
                lum.m_dPosX = x;
                lum.m_dPosY = R;
                const double I = lum.GetRawIntensityToward(kEyeX, 0.0, 0.0);
                if (!(I > 0.0))
                    continue;
                double C = 0.0, gamma = 0.0;
                lum.GetDirectionTo(C, gamma, kEyeX, 0.0, 0.0);
                const double Ap = std::fabs(std::sin(C)) * std::sin(gamma) * area.S
                                  + std::cos(gamma) * area.B
                                  + std::fabs(std::cos(C)) * std::sin(gamma) * area.E;
                if (!(Ap > 0.0))
                    return false;
                Cell(lattice[o], i, j) = I * I / (Ap * D2 * P * P);
            }
        }
    }
    return true;
}

// Lattice sums of the rooms: rows X, columns Y over the sizes.
Matrix RoomSums(const Lattice& lattice)
{
    Matrix m(kSizes, kSizes);
    for (int a = 0; a < kSizes; ++a)
        for (int b = 0; b < kSizes; ++b) {
            const int X = kSize[a], Y = kSize[b];
            double sum = 0.0;
            for (int i = 0; i < 4 * Y; ++i)
                for (int j = kLattice / 2 - 2 * X; j < kLattice / 2 + 2 * X; ++j)
                    sum += Cell(lattice, i, j);
            m.Element(a, b) = sum;
        }
    return m;
}

// Room terms 8 log10(sum x pi / 1600 x lamp flux). A room that sees no
// luminaire has no rating; its term is left 0 and `complete` cleared.
Matrix RoomTerms(const Matrix& sums, double lampFluxKlm, bool& complete)
{
    Matrix m(kSizes, kSizes);
    complete = true;
    for (int a = 0; a < kSizes; ++a)
        for (int b = 0; b < kSizes; ++b) {
            const double sum = sums.Get(a, b);
            if (sum > 0.0)
                m.Element(a, b) = 8.0 * std::log10(sum) + 8.0 * std::log10(kRoomConstant)
                                  + 8.0 * std::log10(lampFluxKlm);
            else
                complete = false;
        }
    return m;
}

// Mean over the observer's offsets within an array of the given stride,
// and the decrease and increase of the rating against it.
struct SpacingSpread
{
    double mean = 0.0;
    double decrease = kNotAvailable;
    double increase = kNotAvailable;
};

SpacingSpread ComputeSpacingSpread(const Lattice& lattice, int stride)
{
    SpacingSpread s;
    double total = 0.0;
    double min = std::numeric_limits<double>::max();
    double max = 0.0;
    for (int a = 0; a < stride; ++a)
        for (int b = 0; b < stride; ++b) {
            double sum = 0.0;
            for (int i = a; i < kLattice; i += stride)
                for (int j = b; j < kLattice; j += stride)
                    sum += Cell(lattice, i, j);
            total += sum;
            if (sum < min)
                min = sum;
            if (sum > max)
                max = sum;
        }
    s.mean = total / (stride * stride);
    if (!(s.mean > 0.0))
        return s;
    if (min > 0.0)
        s.decrease = -8.0 * std::log10(min / s.mean);
    s.increase = 8.0 * std::log10(max / s.mean);
    return s;
}

int SizeIndex(int size)
{
    for (int a = 0; a < kSizes; ++a)
        if (kSize[a] == size)
            return a;
    return -1;
}

}  // namespace

const stUgrRoom kUgrRooms19[kUgrRooms] = {
    {2, 2}, {2, 3}, {2, 4}, {2, 6}, {2, 8}, {2, 12}, {4, 2}, {4, 3}, {4, 4}, {4, 6},
    {4, 8}, {4, 12}, {8, 4}, {8, 6}, {8, 8}, {8, 12}, {12, 4}, {12, 6}, {12, 8},
};

double GetGuthPositionIndex(double TR, double HR)
{
    // Beyond the published range (and for positions behind the eye, which
    // no caller asks for) there is no index.
    if (!(HR <= 1.9) || !(TR <= kMaxTR) || !(TR >= 0.0) || !(HR >= 0.0))
        return 0.0;
    // The nearest node, and the slope toward the next node up each axis;
    // an offset below the node reads that slope backwards. Next to a void
    // entry the slope comes from the defined side, so that positions whose
    // nearest node has a value keep it.
    const int d = static_cast<int>(TR / kNodeStep + 0.5);
    const int e = static_cast<int>(HR / kNodeStep + 0.5);
    const double u = HR - kNodeStep * e;
    const double v = TR - kNodeStep * d;
    double A, B;
    if (!AlongHR(d, e, u, A))
        return 0.0;   // hidden by the brow
    double P = A;
    if (AlongHR(d + 1, e, u, B))
        P = A + v * (B - A) / kNodeStep;
    else if (AlongHR(d - 1, e, u, B))
        P = A + v * (A - B) / kNodeStep;
    if (P > kMaxIndex || !(P > 0.0))
        return 0.0;
    return P;
}

void GetMatrixMinMax(const Matrix& m, double& min, double& max)
{
    min = std::numeric_limits<double>::max();
    max = std::numeric_limits<double>::lowest();
    const double* p = m.Data();
    for (int i = 0; i < m.Size(); ++i) {
        if (p[i] < min)
            min = p[i];
        if (p[i] > max)
            max = p[i];
    }
}

int MatchUGRReferenceTable(const Matrix& m, double& difference)
{
    int index = -1;
    difference = 100.0;
    for (int k = 0; k < kReferenceTables; ++k) {
        double lo = std::numeric_limits<double>::max();
        double hi = std::numeric_limits<double>::lowest();
        for (int a = 0; a < kSizes; ++a)
            for (int b = 0; b < kSizes; ++b) {
                const double d = m.At(a, b) - kReference[k][a][b];
                if (d < lo)
                    lo = d;
                if (d > hi)
                    hi = d;
            }
        // A table matches when the luminaire differs from it by about the
        // same amount in every room. The flat table 0 sets the first match;
        // a later table replaces it only when strictly closer.
        const bool parallel = std::fabs(lo - hi) <= 1.0;
        const double mid = (lo + hi) / 2.0;
        if (parallel && (k == 0 || std::fabs(mid) < std::fabs(difference))) {
            index = k;
            difference = mid;
        }
    }
    return index;
}

bool CFotometria::ComputeUGRTable(CModelo& model, const stCalcSettings& settings, stUgrTable& result)
{
    result = stUgrTable{};
    const double lampFlux = SumLampFlux(model.m_aLamps) / 1000.0;   // klm
    if (!(lampFlux > 0.0)) {
        result.nStatus = UGR_NO_LAMP_FLUX;
        return false;
    }
    Areas area;
    model.GetLuminousAreas(area.B, area.E, area.S);
    if (!(area.B > kNoLuminousArea || area.E > kNoLuminousArea || area.S > kNoLuminousArea)) {
        result.nStatus = UGR_NO_LUMINOUS_AREA;
        return false;
    }

    Lattice lattice[2];
    if (!FillLattices(model, settings, area, lattice)) {
        result.nStatus = UGR_NO_LUMINOUS_AREA;
        return false;
    }

    SpacingSpread spread[kUgrSpacings][2];
    for (int s = 0; s < kUgrSpacings; ++s)
        for (int o = 0; o < 2; ++o)
            spread[s][o] = ComputeSpacingSpread(lattice[o], kStride[s]);
    if (!(spread[0][ALONG].mean > 0.0) || !(spread[0][ACROSS].mean > 0.0)) {
        result.nStatus = UGR_NO_GLARE;
        return false;
    }
    for (int s = 0; s < kUgrSpacings; ++s) {
        result.spread[s][0] = spread[s][ALONG].decrease;
        result.spread[s][1] = spread[s][ALONG].increase;
        result.spread[s][2] = spread[s][ACROSS].decrease;
        result.spread[s][3] = spread[s][ACROSS].increase;
    }

    Matrix sums[2];
    bool complete[2];
    for (int o = 0; o < 2; ++o)
        sums[o] = RoomSums(lattice[o]);
    result.along = RoomTerms(sums[ALONG], lampFlux, complete[ALONG]);
    result.across = RoomTerms(sums[ACROSS], lampFlux, complete[ACROSS]);
    // A room without glare leaves a hole that no reference shape matches.
    if (complete[ALONG])
        result.nRefAlong = MatchUGRReferenceTable(result.along, result.dRefDiffAlong);
    if (complete[ACROSS])
        result.nRefAcross = MatchUGRReferenceTable(result.across, result.dRefDiffAcross);

    // The background: indirect light on the walls of each room, 2X by 2Y
    // and H high, the wall factor with reflections less the one without.
    model.GetZonalFlux();
    const double luminaireFlux = model.m_dFlux;   // lm per klm of lamp flux
    result.table.Resize(kUgrRooms, kUgrColumns, kNotAvailable);
    bool anyBackground = false;
    for (int r = 0; r < kUgrRooms; ++r) {
        const int X = kUgrRooms19[r].X, Y = kUgrRooms19[r].Y;
        const int a = SizeIndex(X), b = SizeIndex(Y);
        const double direct = model.GetUtilisationFactor(2.0 * X, 2.0 * Y, kHeight, kWallFactorDirect);
        for (int c = 0; c < kWallFactorDirect; ++c) {
            const double total = model.GetUtilisationFactor(2.0 * X, 2.0 * Y, kHeight, c);
            if (!IsAvailable(direct) || !IsAvailable(total))
                continue;
            const double w = (total - direct) * luminaireFlux / 100.0;
            if (!(w > 0.0))
                continue;
            anyBackground = true;
            const double background = 8.0 * std::log10(w);
            if (sums[ALONG].Get(a, b) > 0.0)
                result.table.Element(r, c) = result.along.Get(a, b) - background;
            if (sums[ACROSS].Get(a, b) > 0.0)
                result.table.Element(r, c + kUgrColumns / 2) = result.across.Get(a, b) - background;
        }
    }
    if (!anyBackground) {
        result.nStatus = UGR_NO_BACKGROUND;
        return false;
    }
    // A good status promises a rating in every cell.
    result.nStatus = UGR_OK;
    for (int i = 0; i < result.table.Size(); ++i) {
        if (!std::isfinite(result.table[i]))
            result.table.Element(i) = kNotAvailable;
        if (result.table[i] == kNotAvailable)
            result.nStatus = UGR_INCOMPLETE;
    }
    return true;
}
