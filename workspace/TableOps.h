#pragma once
// What the table tools do to one photometry: delete and insert planes and
// angles, cut off the light beyond an angle, extend a half-space table to
// 180 degrees, and make a copy reduced to one of the EULUMDAT symmetries.
// Each works on a photometry whose table matches its angles
// (TableMatchesAngles) and either changes it whole or not at all; the
// workspace document walks the checked photometries, marks them and records
// the undo checkpoint.

#include <memory>

#include "model/Array.h"
#include "workspace/IntensityTable.h"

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
// the distances Dc and Dg the spacing of the planes and angles changed (0
// once it is no longer even), and the zonal flux to be integrated again.
// The type indicator says what kind of luminaire it is: it stays.
void KeepCountsTrue(CFotometria& photometry, bool planesChanged, bool anglesChanged);

// The step of evenly spaced angles; `unchanged` for fewer than two angles,
// 0 when the steps differ.
double EvenSpacing(const Array& angles, double unchanged);

// The EULUMDAT number of C-planes Mc of a file with symmetry `isym` that
// stores `planes` planes, as its writer gives it; 0 for a symmetry that
// leaves Mc free (1, rotationally symmetric: any count of the same plane).
int McOfStoredPlanes(int isym, int planes);
// The C-planes a table stores under symmetry `isym` (0 to 4): every plane
// of the whole circle that its own planes stand for under its own symmetry
// indicator, inside the range of the new symmetry, with the ends of that
// range (C 0 alone for isym 1).
ColumnVector PlanesForSymmetry(const CFotometria& photometry, int isym);
// Gives an EULUMDAT table another symmetry indicator without losing light:
// the planes of PlanesForSymmetry hold the table's intensities, mirrored
// where the new symmetry needs more planes and averaged over the directions
// it makes alike where it needs fewer. Mc and Dc follow; the type
// indicator, Ng and Dg stay.
void ChangeSymmetry(CFotometria& photometry, int isym);

// Deletes every gamma column whose cell in the first C-plane row is
// selected (a whole column picked by its label is); every C-plane row whose
// cell in the first gamma column is selected. Returns how many went.
int DeleteSelectedGammaAngles(CFotometria& photometry, const CellSelection& selection);
int DeleteSelectedCPlanes(CFotometria& photometry, const CellSelection& selection);

// The angles a table takes: gamma 0 to 180 and C 0 to 360 in type C,
// beta and B -90 to 90 in type B; `prompt` is the message that names the
// field and its range.
struct AngleLimits
{
    double lo;
    double hi;
    unsigned prompt;
    bool Contains(double angle) const { return angle >= lo && angle <= hi; }
};
AngleLimits InsertAngleLimits(const CFotometria& photometry, bool gammaAngle);
// The cut-off angle is a gamma angle in either system: 0 to 180.
AngleLimits CutOffLimits();
// A C-plane angle of the circle taken onto the turn of a table whose planes
// run from below 0 (as files whose planes pass C 360 are read): C 300 is
// -60 there. Any other angle as it is.
double PlaneOnTablesTurn(const CFotometria& photometry, double angle);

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
