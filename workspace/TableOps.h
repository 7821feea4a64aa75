#pragma once
// What the table tools do to one photometry: delete and insert planes and
// angles, cut off the light beyond an angle, extend a half-space table to
// 180 degrees, and make a copy reduced to one of the EULUMDAT symmetries.
// Each works on a photometry whose table matches its angles
// (TableMatchesAngles) and either changes it whole or not at all; the
// workspace document walks the checked photometries, marks them and records
// the undo checkpoint.

#include <memory>

#include "workspace/IntensityTable.h"

class Array;
class CFotometria;

// Two angles this close are one: inserting another would give the table a
// plane or angle of zero width.
constexpr double kSameAngle = 1e-6;

// The table has one row per C-plane and one column per gamma angle.
bool TableMatchesAngles(const CFotometria& photometry);
// Some angle of `angles` lies within kSameAngle of x.
bool HasAngleNear(const Array& angles, double x);

// After the grid changed: the symmetry indicator from the C-planes (when
// `planesChanged` and there are any), the EULUMDAT counts from the angles,
// and the zonal flux to be integrated again.
void KeepCountsTrue(CFotometria& photometry, bool planesChanged);

// Deletes every gamma column whose cell in the first C-plane row is
// selected (a whole column picked by its label is); every C-plane row whose
// cell in the first gamma column is selected. Returns how many went.
int DeleteSelectedGammaAngles(CFotometria& photometry, const CellSelection& selection);
int DeleteSelectedCPlanes(CFotometria& photometry, const CellSelection& selection);

// Inserts gamma angle (C-plane) x in front of the first angle not below
// it. Its values are looked up at the new angle (`interpolate`) or copied
// from the angle before it (the first one when x lies below all; zeros in
// a table without any). The caller has made sure x is not there already.
void InsertGammaAngle(CFotometria& photometry, double x, bool interpolate);
void InsertCPlaneAngle(CFotometria& photometry, double x, bool interpolate);

// Sets to 0 every value whose direction lies at or beyond gamma `angle`
// (for type-B data the gamma of the cell's direction). Returns how many
// values were above 0 before.
int CutOffTable(CFotometria& photometry, double angle);

// A table whose last gamma angle is exactly 90 gets as many angles again,
// evenly spaced up to 180, with zero values. False (and nothing changed)
// for any other table.
bool ExtendTo180(CFotometria& photometry);

// The C-planes the symmetry indicator keeps: first, last (5-degree steps).
void SymmetryPlaneRange(int isym, double& first, double& last);
// A copy of `source` with the planes of symmetry `isym` (0 to 4) every 5
// degrees and the source's gamma angles, each value looked up in the
// source, or with `average` (isym 1 to 4) the mean over the directions the
// symmetry makes equal. The copy keeps the source's id and name.
std::unique_ptr<CFotometria> MakeSymmetryCopy(const CFotometria& source, int isym, bool average);

// A blank CIBSE TM14 photometry: C-plane 0, gamma 0, value 0, eight empty
// header lines.
std::unique_ptr<CFotometria> MakeBlankPhotometry();
