// Intensity of a photometry in any direction. A stored table often covers
// only part of the sphere (a quarter, a half, a range of B-planes); the
// requested direction is folded into the stored part according to the
// planes present, bracketed in the angle vectors and interpolated
// bilinearly. Directions the table does not cover give 0.
//
// The lookup runs tens of thousands of times per figure: it allocates
// nothing and reads the containers only through their non-detaching
// accessors, so shared tables are never copied.

#include "calc/Intensity.h"

#include <algorithm>
#include <cmath>

#include "model/AngleSystems.h"
#include "model/Fotometria.h"

namespace
{

// The part of the table that can be read safely. A file may give angle
// vectors that disagree with the table's shape; only the cells that have
// both angles are used.
struct TableView
{
    const double* rowAngles;   // m_vC (B-planes for type-B data)
    int rows;
    const double* colAngles;   // m_vGamma (beta angles for type-B data)
    int cols;
    const double* values;      // column-major
    int stride;                // rows of the matrix
    bool rowsIncreasing;       // the angle lists as files nearly always give
    bool colsIncreasing;       // them: bracketing can then bisect

    bool IsEmpty() const { return rows <= 0 || cols <= 0; }
    double FirstRow() const { return rowAngles[0]; }
    double LastRow() const { return rowAngles[rows - 1]; }
    double FirstCol() const { return colAngles[0]; }
    double LastCol() const { return colAngles[cols - 1]; }
    double Value(int r, int c) const { return values[r + c * stride]; }
};

TableView ViewOf(const CFotometria& f)
{
    TableView t;
    t.rowAngles = f.m_vC.Data();
    t.colAngles = f.m_vGamma.Data();
    t.values = f.m_mI.Data();
    t.stride = f.m_mI.Rows();
    t.rows = std::min(f.m_vC.Size(), f.m_mI.Rows());
    t.cols = std::min(f.m_vGamma.Size(), f.m_mI.Cols());
    t.rowsIncreasing = f.m_vC.IsStrictlyIncreasing();
    t.colsIncreasing = f.m_vGamma.IsStrictlyIncreasing();
    return t;
}

// The walk from the first angle: the last index whose angle is not above x,
// stopping early where the list stops rising (so a list out of order is
// read only up to its first step down).
int FindIndex(const double* angles, int count, double x)
{
    double best = 720.0;
    int result = -1;
    for (int i = 0; i < count; ++i)
    {
        double d = x - angles[i];
        if (d < 0.0 || !(d < best))
            break;
        best = d;
        result = i;
    }
    return result;
}

// The same answer by bisection, for a list known to be strictly increasing,
// where the walk ends exactly at the last angle not above x.
int FindIndexIncreasing(const double* angles, int count, double x)
{
    if (count <= 0 || !(x - angles[0] >= 0.0 && x - angles[0] < 720.0))
        return -1;
    return static_cast<int>(std::upper_bound(angles, angles + count, x) - angles) - 1;
}

int FindIndex(const double* angles, int count, double x, bool increasing)
{
    return increasing ? FindIndexIncreasing(angles, count, x) : FindIndex(angles, count, x);
}

// Lower and upper neighbours of x on one axis; both are valid indices of a
// non-empty axis, equal when the axis holds one angle.
struct Bracket
{
    double lo;
    double hi;
    int iLo;
    int iHi;
};

Bracket BracketAngle(const double* angles, int count, double x, bool increasing)
{
    int i = FindIndex(angles, count, x, increasing);
    if (i >= count - 1)
        i = i - 1;
    if (i < 0)
        i = 0;
    int j = std::min(i + 1, count - 1);
    return {angles[i], angles[j], i, j};
}

double Degrees(double radians) { return radians * kRadToDeg; }
double Radians(double degrees) { return degrees * kDegToRad; }

// Folds (c, g) of a type-C direction into the stored part. False when the
// direction lies outside what the table describes.
bool FoldTypeC(const TableView& t, double c, double g, double& row, double& col)
{
    if (c < 0.0)
        c += 360.0;
    if (c >= 360.0)
        c -= 360.0;

    if (t.FirstCol() >= 0.0)
    {
        // Gamma measured from the nadir on one side only: a negative gamma
        // is the same direction in the opposite plane.
        if (g < 0.0)
        {
            g = -g;
            c += 180.0;
            if (c >= 360.0)
                c -= 360.0;
        }
        if (g > t.LastCol())
            return false;
        if (t.rows == 1)
        {
            c = t.FirstRow();
        }
        else
        {
            if (t.LastRow() == 90.0 && c > 90.0)
                c = Degrees(std::asin(std::fabs(std::sin(Radians(c)))));
            if (t.LastRow() == 180.0 && c > 180.0)
                c = Degrees(std::acos(std::cos(Radians(c))));
            if (t.FirstRow() == 90.0 && c < 90.0)
                c = 180.0 - c;
            if (t.LastRow() == 270.0 && c > 270.0)
                c = 540.0 - c;
        }
    }
    else if (t.LastCol() == 90.0)
    {
        // Gamma on both sides of the nadir (-90..90): the opposite half of
        // the sphere is read with gamma mirrored.
        if (t.rows == 1)
        {
            c = t.FirstRow();
        }
        else if (t.LastRow() == 90.0 && c > 90.0)
        {
            if (c < 180.0)
                c = Degrees(std::asin(std::fabs(std::sin(Radians(c)))));
            else if (c <= 270.0)
                c = c - 180.0;
            else
                c = Degrees(std::asin(std::fabs(std::sin(Radians(c)))));
            g = -g;
        }
        else if (t.LastRow() == 180.0 && c > 180.0)
        {
            c = c - 180.0;
            g = -g;
        }
    }
    row = c;
    col = g;
    return true;
}

// Folds (h, v) of a type-B direction into the stored part.
bool FoldTypeB(const TableView& t, double h, double v, double& row, double& col)
{
    if (t.FirstRow() == 0.0 && h < 0.0)
        h = -h;
    if (h < -180.0)
        h += 360.0;
    if (h < t.FirstRow() || h > t.LastRow())
        return false;
    if (v > 180.0)
        v -= 360.0;
    if (t.FirstCol() == 0.0 && v < 0.0)
        v = -v;
    if (v < t.FirstCol() || v > t.LastCol())
        return false;
    row = h;
    col = v;
    return true;
}

// Position of x between lo and hi; 0.5 between two equal angles.
double Fraction(double x, double lo, double hi)
{
    double d = hi - lo;
    return d == 0.0 ? 0.5 : (x - lo) / d;
}

// A table of planes from 0 that stops short of 360 (0..345, 0..315) covers
// the whole circle: past its last plane it continues towards plane 0, which
// is also plane 360. Extrapolating from the last two planes instead gave
// floodlights with eight planes several percent more flux than their light
// output ratio. The gap must be within the reach the distance rule allows
// (three widths of the last cell); a table such as 0..60 stays partial.
bool ClosesAt360(const TableView& t, double row)
{
    if (t.rows < 2 || t.FirstRow() != 0.0 || !(row > t.LastRow()))
        return false;
    double gap = 360.0 - t.LastRow();
    double width = t.LastRow() - t.rowAngles[t.rows - 2];
    return gap > 0.0 && width > 0.0 && gap <= 3.0 * width;
}

// Interpolates at (row, col). Values beyond the ends of an axis are
// extrapolated from the last two angles, but only up to three cell widths
// from the upper neighbour; further out the table says nothing.
double Interpolate(const TableView& t, double row, double col, bool limitRows, bool closed)
{
    Bracket r = closed ? Bracket{t.LastRow(), 360.0, t.rows - 1, 0}
                       : BracketAngle(t.rowAngles, t.rows, row, t.rowsIncreasing);
    Bracket g = BracketAngle(t.colAngles, t.cols, col, t.colsIncreasing);
    if (limitRows && 3.0 * (r.hi - r.lo) < std::fabs(row - r.hi))
        return 0.0;
    if (3.0 * (g.hi - g.lo) < std::fabs(col - g.hi))
        return 0.0;

    double tr = Fraction(row, r.lo, r.hi);
    double tg = Fraction(col, g.lo, g.hi);
    double a = t.Value(r.iLo, g.iLo) + tr * (t.Value(r.iHi, g.iLo) - t.Value(r.iLo, g.iLo));
    double b = t.Value(r.iLo, g.iHi) + tr * (t.Value(r.iHi, g.iHi) - t.Value(r.iLo, g.iHi));
    double s = a + tg * (b - a);
    return s < 0.0 ? 0.0 : s;
}

void Widen(double x, double y, double& xMin, double& xMax, double& yMin, double& yMax)
{
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
}

void StartExtents(double& xMin, double& xMax, double& yMin, double& yMax)
{
    xMin = yMin = 1000000.0;
    xMax = yMax = -1000000.0;
}

} // namespace

int FindAngleIndex(const Array& angles, double x)
{
    return FindIndex(angles.Data(), angles.Size(), x, angles.IsStrictlyIncreasing());
}

double CFotometria::GetIntensity(double H, double V, double C, double gamma) const
{
    TableView t = ViewOf(*this);
    // A table without planes or without angles describes no direction.
    if (t.IsEmpty())
        return 0.0;
    double row = 0.0;
    double col = 0.0;
    bool covered = m_bTypeB ? FoldTypeB(t, H, V, row, col) : FoldTypeC(t, C, gamma, row, col);
    if (!covered)
        return 0.0;
    // Only EULUMDAT plane counts above 1 limit the distance along the planes.
    bool closed = !m_bTypeB && ClosesAt360(t, row);
    return Interpolate(t, row, col, m_dMc > 1.0, closed);
}

double CFotometria::GetIntensityC(double C, double gamma) const
{
    if (!m_bTypeB)
        return GetIntensity(0.0, 0.0, C, gamma);
    double V = 0.0;
    double H = 0.0;
    TypeCToTypeB(C, gamma, V, H);
    return GetIntensity(H, V, C, gamma);
}

void CFotometria::GetConeCurveExtents(double gamma, double& xMin, double& xMax, double& yMin,
                                      double& yMax) const
{
    StartExtents(xMin, xMax, yMin, yMax);
    for (int k = 0; k <= 72; ++k)
    {
        double C = 5.0 * k;
        double I = GetIntensityC(C, gamma);
        Widen(I * std::sin(Radians(C)), I * std::cos(Radians(C)), xMin, xMax, yMin, yMax);
    }
}

void CFotometria::AddPlaneCurveExtents(double C, double& xMin, double& xMax, double& yMin,
                                       double& yMax) const
{
    for (int k = 0; k <= 144; ++k)
    {
        double gamma = -180.0 + 2.5 * k;
        double I = GetIntensityC(C, gamma);
        Widen(I * std::sin(Radians(gamma)), I * std::cos(Radians(gamma)), xMin, xMax, yMin, yMax);
    }
}

void CFotometria::GetPlaneCurveExtents(double C, double& xMin, double& xMax, double& yMin,
                                       double& yMax) const
{
    StartExtents(xMin, xMax, yMin, yMax);
    AddPlaneCurveExtents(0.0, xMin, xMax, yMin, yMax);
    AddPlaneCurveExtents(90.0, xMin, xMax, yMin, yMax);
    AddPlaneCurveExtents(C, xMin, xMax, yMin, yMax);
}
