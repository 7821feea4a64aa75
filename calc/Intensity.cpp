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
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Planes that begin at neither 0 nor 90 degrees (180 to 360, -180 to 0,
// or -90 to 90 from a list that wraps past 360) stand for none of the
// symmetries the folds below read into the planes' ends: such a table is
// read in the directions its planes name, and in no other.
bool Unanchored(const TableView& t)
{
    return t.rows > 1 && t.FirstRow() != 0.0 && t.FirstRow() != 90.0;
}

// The plane c (0 up to 360) as the table names it: within the turn that
// begins at its first plane.
double IntoPlaneTurn(const TableView& t, double c)
{
    if (c < t.FirstRow())
        c += 360.0;
    else if (c >= t.FirstRow() + 360.0)
        c -= 360.0;
    return c;
}

// Where the plane c lands in the stored part of the table, for a gamma on
// the negative side of the nadir or not. `mirror`: the gamma is read
// negated there. Depends on the plane and the side only, so that loops over
// many directions can fold each plane once.
struct PlaneFold
{
    double row;
    bool mirror;
};

PlaneFold FoldPlane(const TableView& t, double c, bool negativeGamma)
{
    if (c < 0.0)
        c += 360.0;
    if (c >= 360.0)
        c -= 360.0;
    bool mirror = false;

    if (t.FirstCol() >= 0.0)
    {
        // Gamma measured from the nadir on one side only: a negative gamma
        // is the same direction in the opposite plane.
        if (negativeGamma)
        {
            mirror = true;
            c += 180.0;
            if (c >= 360.0)
                c -= 360.0;
        }
        if (t.rows == 1)
        {
            c = t.FirstRow();
        }
        else if (Unanchored(t))
        {
            c = IntoPlaneTurn(t, c);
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
        else if (Unanchored(t))
        {
            c = IntoPlaneTurn(t, c);
        }
        else if (t.LastRow() == 90.0 && c > 90.0)
        {
            if (c < 180.0)
                c = Degrees(std::asin(std::fabs(std::sin(Radians(c)))));
            else if (c <= 270.0)
                c = c - 180.0;
            else
                c = Degrees(std::asin(std::fabs(std::sin(Radians(c)))));
            mirror = true;
        }
        else if (t.LastRow() == 180.0 && c > 180.0)
        {
            c = c - 180.0;
            mirror = true;
        }
    }
    else if (Unanchored(t))
    {
        c = IntoPlaneTurn(t, c);
    }
    return {c, mirror};
}

// The gamma at which a folded plane is read (mirrored or not, as the fold
// says); false when the table, measured on one side of the nadir only, does
// not reach it.
bool FoldGamma(const TableView& t, bool mirror, double g, double& col)
{
    col = mirror ? -g : g;
    return !(t.FirstCol() >= 0.0 && col > t.LastCol());
}

// Folds (c, g) of a type-C direction into the stored part. False when the
// direction lies outside what the table describes.
bool FoldTypeC(const TableView& t, double c, double g, double& row, double& col)
{
    PlaneFold plane = FoldPlane(t, c, g < 0.0);
    row = plane.row;
    return FoldGamma(t, plane.mirror, g, col);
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
// Planes that begin elsewhere close the same way onto their first plane a
// turn on.
bool ClosesAt360(const TableView& t, double row)
{
    if (t.rows < 2 || !(t.FirstRow() == 0.0 || Unanchored(t)) || !(row > t.LastRow()))
        return false;
    double gap = t.FirstRow() + 360.0 - t.LastRow();
    double width = t.LastRow() - t.rowAngles[t.rows - 2];
    return gap > 0.0 && width > 0.0 && gap <= 3.0 * width;
}

// Where a value lies on one axis: its neighbours and the fraction between
// them; `inRange` false when it lies beyond what the table says.
struct AxisPoint
{
    int iLo;
    int iHi;
    double t;
    bool inRange;
};

// Values beyond the ends of an axis are extrapolated from the last two
// angles, but only up to three cell widths from the upper neighbour;
// further out the table says nothing.
AxisPoint Locate(const Bracket& b, double x, bool limited)
{
    if (limited && 3.0 * (b.hi - b.lo) < std::fabs(x - b.hi))
        return {b.iLo, b.iHi, 0.0, false};
    return {b.iLo, b.iHi, Fraction(x, b.lo, b.hi), true};
}

// Along the planes only EULUMDAT plane counts above 1 limit the distance
// (limitRows); planes that name their directions alone give nothing beyond
// them.
AxisPoint LocateRow(const TableView& t, double row, bool limitRows, bool closed)
{
    if (closed)
        return Locate(Bracket{t.LastRow(), t.FirstRow() + 360.0, t.rows - 1, 0}, row, limitRows);
    Bracket r = BracketAngle(t.rowAngles, t.rows, row, t.rowsIncreasing);
    if (Unanchored(t) && !(row >= t.FirstRow() && row <= t.LastRow()))
        return {r.iLo, r.iHi, 0.0, false};
    return Locate(r, row, limitRows);
}

AxisPoint LocateCol(const TableView& t, double col)
{
    return Locate(BracketAngle(t.colAngles, t.cols, col, t.colsIncreasing), col, true);
}

// Bilinear interpolation between four neighbours, given as (row, column):
// lo-lo, hi-lo, lo-hi, hi-hi; t along the rows, u along the columns. Never
// negative.
inline double Interpolate(double v00, double v10, double v01, double v11, double t, double u)
{
    double a = v00 + t * (v10 - v00);
    double b = v01 + t * (v11 - v01);
    double s = a + u * (b - a);
    return s < 0.0 ? 0.0 : s;
}

// The same between the neighbours on both axes.
inline double Blend(const TableView& t, const AxisPoint& r, const AxisPoint& g)
{
    if (!r.inRange || !g.inRange)
        return 0.0;
    return Interpolate(t.Value(r.iLo, g.iLo), t.Value(r.iHi, g.iLo), t.Value(r.iLo, g.iHi),
                       t.Value(r.iHi, g.iHi), r.t, g.t);
}

// The intensity of one direction in a non-empty table, given in both systems.
double IntensityAt(const TableView& t, bool typeB, bool limitRows, double H, double V, double C,
                   double gamma)
{
    double row = 0.0;
    double col = 0.0;
    bool covered = typeB ? FoldTypeB(t, H, V, row, col) : FoldTypeC(t, C, gamma, row, col);
    if (!covered)
        return 0.0;
    bool closed = !typeB && ClosesAt360(t, row);
    return Blend(t, LocateRow(t, row, limitRows, closed), LocateCol(t, col));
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

bool PlanesNameTheirDirections(const CFotometria& f)
{
    return !f.m_bTypeB && Unanchored(ViewOf(f));
}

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
    return IntensityAt(t, m_bTypeB, m_dMc > 1.0, H, V, C, gamma);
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

// ------------------------------------------------------------ cone sampler

struct CConeSampler::Impl
{
    // A type-C plane folded for a gamma on one side of the nadir, and its
    // place along the planes.
    struct FoldedPlane
    {
        PlaneFold fold;
        AxisPoint row;
    };

    TableView t;
    bool typeB;
    bool limitRows;
    std::vector<double> planes;
    std::vector<double> values;
    // The planes' rows as lists, for the common cone whose planes are all
    // read alike: every one within the table and on the same side
    // (`mirror`) of the nadir.
    struct RowLists
    {
        std::vector<int> lo;
        std::vector<int> hi;
        std::vector<double> t;
        bool alike = false;
        bool mirror = false;
        bool adjacent = false;   // every plane lies between a row and the next
    };

    std::vector<FoldedPlane> upper;   // type C, gamma >= 0 (or NaN)
    std::vector<FoldedPlane> lower;   // type C, gamma < 0; made when first needed
    RowLists upperRows;               // the same as lists
    RowLists lowerRows;
    std::vector<AngleTrig> trig;      // type B: sine and cosine of each plane

    const std::vector<FoldedPlane>& Folded(bool negativeGamma)
    {
        std::vector<FoldedPlane>& folded = negativeGamma ? lower : upper;
        if (folded.empty()) {
            folded.reserve(planes.size());
            for (double C : planes) {
                PlaneFold fold = FoldPlane(t, C, negativeGamma);
                bool closed = ClosesAt360(t, fold.row);
                folded.push_back({fold, LocateRow(t, fold.row, limitRows, closed)});
            }
            RowLists& rows = negativeGamma ? lowerRows : upperRows;
            rows = RowLists();
            rows.alike = !folded.empty();
            rows.mirror = !folded.empty() && folded[0].fold.mirror;
            rows.adjacent = true;
            for (const FoldedPlane& plane : folded) {
                rows.alike = rows.alike && plane.row.inRange && plane.fold.mirror == rows.mirror;
                rows.adjacent = rows.adjacent && plane.row.iHi == plane.row.iLo + 1;
                rows.lo.push_back(plane.row.iLo);
                rows.hi.push_back(plane.row.iHi);
                rows.t.push_back(plane.row.t);
            }
        }
        return folded;
    }

    // One of the two gammas a cone is read at (as it is, or mirrored): the
    // two columns around it, or none to read when the table does not reach
    // it.
    struct ColumnPair
    {
        const double* lo;   // the columns' values, one per row
        const double* hi;
        double u;
        bool read;
    };

    ColumnPair Columns(bool mirrored, double gamma) const
    {
        double col = 0.0;
        const bool covered = FoldGamma(t, mirrored, gamma, col);
        const AxisPoint g = LocateCol(t, col);
        return {t.values + static_cast<std::ptrdiff_t>(g.iLo) * t.stride,
                t.values + static_cast<std::ptrdiff_t>(g.iHi) * t.stride, g.t, covered && g.inRange};
    }

#if defined(__SSE2__)
    // Interpolate's arithmetic on two planes at once.
    static __m128d InterpolatePair(__m128d v00, __m128d v10, __m128d v01, __m128d v11,
                                   __m128d t, __m128d u)
    {
        const __m128d a = _mm_add_pd(v00, _mm_mul_pd(t, _mm_sub_pd(v10, v00)));
        const __m128d b = _mm_add_pd(v01, _mm_mul_pd(t, _mm_sub_pd(v11, v01)));
        const __m128d s = _mm_add_pd(a, _mm_mul_pd(u, _mm_sub_pd(b, a)));
        // s < 0 gives 0; -0 and NaN stay as they are.
        return _mm_andnot_pd(_mm_cmplt_pd(s, _mm_setzero_pd()), s);
    }
#endif

    // Every plane of `rows` between the columns of `c`, which the table
    // reaches: Interpolate's arithmetic, two planes at a time where the
    // processor allows (each lane rounds as one value alone would).
    static void InterpolateAll(const ColumnPair& c, const RowLists& rows, double* out)
    {
        const std::size_t n = rows.t.size();
        const int* lo = rows.lo.data();
        const int* hi = rows.hi.data();
        std::size_t j = 0;
#if defined(__SSE2__)
        const __m128d u = _mm_set1_pd(c.u);
        // Rows next to each other are next to each other in a column: one
        // load takes a plane's pair of values from it.
        for (; rows.adjacent && j + 2 <= n; j += 2) {
            const __m128d lo0 = _mm_loadu_pd(c.lo + lo[j]);
            const __m128d lo1 = _mm_loadu_pd(c.lo + lo[j + 1]);
            const __m128d hi0 = _mm_loadu_pd(c.hi + lo[j]);
            const __m128d hi1 = _mm_loadu_pd(c.hi + lo[j + 1]);
            const __m128d v00 = _mm_unpacklo_pd(lo0, lo1);
            const __m128d v10 = _mm_unpackhi_pd(lo0, lo1);
            const __m128d v01 = _mm_unpacklo_pd(hi0, hi1);
            const __m128d v11 = _mm_unpackhi_pd(hi0, hi1);
            const __m128d t = _mm_loadu_pd(rows.t.data() + j);
            _mm_storeu_pd(out + j, InterpolatePair(v00, v10, v01, v11, t, u));
        }
        for (; j + 2 <= n; j += 2) {
            const __m128d v00 = _mm_setr_pd(c.lo[lo[j]], c.lo[lo[j + 1]]);
            const __m128d v10 = _mm_setr_pd(c.lo[hi[j]], c.lo[hi[j + 1]]);
            const __m128d v01 = _mm_setr_pd(c.hi[lo[j]], c.hi[lo[j + 1]]);
            const __m128d v11 = _mm_setr_pd(c.hi[hi[j]], c.hi[hi[j + 1]]);
            const __m128d t = _mm_loadu_pd(rows.t.data() + j);
            _mm_storeu_pd(out + j, InterpolatePair(v00, v10, v01, v11, t, u));
        }
#endif
        for (; j < n; ++j)
            out[j] = Interpolate(c.lo[lo[j]], c.lo[hi[j]], c.hi[lo[j]], c.hi[hi[j]], rows.t[j], c.u);
    }

    void SampleTypeC(double gamma, double* out)
    {
        const bool negative = gamma < 0.0;
        const std::vector<FoldedPlane>& folded = Folded(negative);
        // The gamma is read as it is or mirrored, whichever the plane's fold
        // says; both are located once for the whole cone, so that a plane
        // costs no more than its interpolation.
        const ColumnPair columns[2] = {Columns(false, gamma), Columns(true, gamma)};
        const RowLists& rows = negative ? lowerRows : upperRows;
        if (rows.alike) {
            const ColumnPair& c = columns[rows.mirror ? 1 : 0];
            if (c.read)
                InterpolateAll(c, rows, out);
            else
                std::fill(out, out + folded.size(), 0.0);
            return;
        }
        for (std::size_t j = 0; j < folded.size(); ++j) {
            const ColumnPair& c = columns[folded[j].fold.mirror ? 1 : 0];
            const AxisPoint& r = folded[j].row;
            out[j] = c.read && r.inRange
                         ? Interpolate(c.lo[r.iLo], c.lo[r.iHi], c.hi[r.iLo], c.hi[r.iHi], r.t, c.u)
                         : 0.0;
        }
    }

    void SampleTypeB(double gamma, double* out)
    {
        if (trig.empty()) {
            trig.reserve(planes.size());
            for (double C : planes)
                trig.push_back(TrigOf(C));
        }
        const AngleTrig g = TrigOf(gamma);
        for (std::size_t j = 0; j < planes.size(); ++j) {
            double V = 0.0, H = 0.0;
            TypeCToTypeB(planes[j], gamma, trig[j], g, V, H);
            out[j] = IntensityAt(t, true, limitRows, H, V, planes[j], gamma);
        }
    }
};

CConeSampler::CConeSampler(const CFotometria& f, std::vector<double> planes)
    : m_p(new Impl{ViewOf(f), f.m_bTypeB, f.m_dMc > 1.0, std::move(planes), {}, {}, {}, {}, {}, {}})
{
    m_p->values.assign(m_p->planes.size(), 0.0);
}

CConeSampler::~CConeSampler() = default;

const std::vector<double>& CConeSampler::Sample(double gamma)
{
    Sample(gamma, m_p->values.data());
    return m_p->values;
}

void CConeSampler::Sample(double gamma, double* out)
{
    // A table without planes or without angles describes no direction.
    if (m_p->t.IsEmpty())
        std::fill(out, out + m_p->planes.size(), 0.0);
    else if (m_p->typeB)
        m_p->SampleTypeB(gamma, out);
    else
        m_p->SampleTypeC(gamma, out);
}
