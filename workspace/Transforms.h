#pragma once
// The photometric work behind orientation, subtraction, new angle grids and
// format conversion, apart from the workspace: each takes a photometry and
// gives a new one (the source is never changed), so that it can be tested
// and timed on its own. The workspace document adds what these return.

#include <memory>
#include <string>
#include <vector>

#include "model/Array.h"
#include "model/Fotometria.h"

// ---------------------------------------------------------------- orientation

// The three angles of an orientation, in degrees.
struct OrientationAngles
{
    double rotZ = 0.0;   // a1: turn about the vertical axis
    double rotY = 0.0;   // a2: tilt about the horizontal axis in the C0-C180 plane
    double rotX = 0.0;   // a3: tilt about the horizontal axis in the C90-C270 plane

    bool IsIdentity() const { return rotZ == 0.0 && rotY == 0.0 && rotX == 0.0; }
};

// R = Rx(-a3) Ry(a2) Rz(a1) as a 4 x 4 homogeneous matrix whose translation
// is zero; x points towards C90, y towards C0, z up.
Matrix GetRotationMatrix(const OrientationAngles& angles);

// Unit vectors of a type-C direction (C, gamma) and of a type-B direction
// (B, beta), degrees.
void TypeCDirection(double C, double gamma, double v[3]);
void TypeBDirection(double B, double beta, double v[3]);

// The grid a rotated copy of `source` gets. Type C: the gamma angles run
// 0..180 once the distribution is tilted (unless they already do), the
// planes 0..360 once it is turned or tilted (unless they already reach
// round), each at the source's spacing; a single plane stays single when
// the distribution is only turned. Type B: both axes run -90..90 once
// anything is turned (unless they already do). False when an axis that has
// to be regridded has no usable spacing (one angle, or angles that do not
// rise).
bool GetRotatedGrid(const CFotometria& source, const OrientationAngles& angles,
                    ColumnVector& planes, RowVector& gammas);

// A copy of `source` whose intensity in every direction v of its grid is
// the source's intensity in the direction R v; its EULUMDAT symmetry and
// counts follow the new planes. Null when GetRotatedGrid refuses. The copy
// has no file name.
std::unique_ptr<CFotometria> MakeRotatedCopy(const CFotometria& source,
                                             const OrientationAngles& angles);

// ---------------------------------------------------------------- subtraction

// A copy of `a` whose every cell is a's intensity minus b's in the same
// direction (b read through its own angle system); not clamped, so cells
// where b is brighter become negative. No file name.
std::unique_ptr<CFotometria> MakeDifference(const CFotometria& a, const CFotometria& b);

// The texts of the subtraction lists, one per photometry in workspace
// order: its file name, with its folder when another photometry has the
// same name, and a number in brackets when even that is shared.
std::vector<std::string> PhotometryListLabels(const CPhotometryArray& photometries);

// ---------------------------------------------------------------- new angle grids

// One set of the new-grid dialog's lists: `count` angles from `first`
// `step` apart.
struct AngleSet
{
    int count = 0;
    int first = 0;
    double step = 0.0;

    std::vector<double> Values() const;
};

// Reads an entry of the lists: "n : first word word last", all whole
// degrees; an entry whose number is 1 is the single angle 0, whatever
// follows. False (and `set` untouched) for any other form, for a number
// below 1, or for a last angle not above the first.
bool ParseAngleSetEntry(const std::string& text, AngleSet& set);

// String numbers of the entries of the angle list (1023) and of the plane
// list (1024) for system 0 (type C) or 1 (type B); empty for any other.
std::vector<int> AngleSetEntries(int system);
std::vector<int> PlaneSetEntries(int system);

// The index kept when a list is refilled with `count` entries: the
// previous one, raised to 0 and lowered to the last entry.
int KeptSelection(int previous, int count);

// The grid of the new-grid command.
struct AngleGrid
{
    bool typeB = false;
    std::vector<double> planes;   // C (or B) angles
    std::vector<double> angles;   // gamma (or beta) angles
};

// A copy of `source` on `grid`, each cell the source's intensity in that
// direction; the EULUMDAT symmetry and counts and the IES photometric type
// follow the new grid. No file name.
std::unique_ptr<CFotometria> MakeRegriddedCopy(const CFotometria& source, const AngleGrid& grid);

// ---------------------------------------------------------------- format conversion

// The targets of the conversion dialog, by the index of its radio group.
constexpr int kConversionTargets = 7;
// Format id set on the copy: TM14, EULUMDAT, IES, IES91, IES95, IES2002,
// PHILLUM.
int ConversionFormat(int target);
// Only the IES targets may be turned by -90 degrees as well.
bool ConversionMayReorient(int target);

// A converted copy of `source` (which stays as it is): OSTELUX data are
// first taken onto the 2.5-degree type-C grid, then the conversion of the
// target rewrites the header; the copy is named after the source with the
// target's extension. Throws what the conversion throws (a lamp set or a
// header line the source lacks).
std::unique_ptr<CFotometria> MakeConvertedCopy(const CFotometria& source, int target);
