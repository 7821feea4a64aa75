/*
 * Edits a photometry's intensity table m_mI together with its C-planes m_vC (one per row) and
 * gamma angles m_vGamma (one per column). The table tools delete selected rows or columns, insert
 * an angle, zero values past a cut-off and extend tables to gamma 180, while ChangeSymmetry and
 * MakeSymmetryCopy resample a table onto the planes of a symmetry through the photometry's own
 * intensity lookup. Most edits build a new table and vector and then assign both, so that rows and
 * columns keep matching the angles. KeepCountsTrue brings the EULUMDAT counts, symmetry and
 * spacings in line with a changed table.
 */
#include "workspace/TableOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/Grids.h"
#include "model/AngleSystems.h"
#include "model/Fotometria.h"
#include "res/ResourceTools.h"

namespace {

// The table without the rows (planes) or columns (angles) not in `keep`.
Matrix KeepRows(const Matrix& m, const std::vector<int>& keep)
{
    // Row i of the result is row keep[i] of m, so `keep` gives both the choice and the order; e.g.
    // keep {0,2} of a 3-row table gives rows 0 and 2.
    Matrix out(static_cast<int>(keep.size()), m.Cols());
    for (int j = 0; j < m.Cols(); ++j)
        for (std::size_t i = 0; i < keep.size(); ++i)
            out.Element(static_cast<int>(i), j) = m.Get(keep[i], j);
    return out;
}

Matrix KeepCols(const Matrix& m, const std::vector<int>& keep)
{
    Matrix out(m.Rows(), static_cast<int>(keep.size()));
    for (std::size_t j = 0; j < keep.size(); ++j)
        for (int i = 0; i < m.Rows(); ++i)
            out.Element(i, static_cast<int>(j)) = m.Get(i, keep[j]);
    return out;
}

// Vector is the row or column vector type, so one template serves both the gamma angles and the
// C-planes.
template <class Vector>
Vector KeepElements(const Array& v, const std::vector<int>& keep)
{
    Vector out(static_cast<int>(keep.size()));
    for (std::size_t i = 0; i < keep.size(); ++i)
        out.Element(static_cast<int>(i)) = v[keep[i]];
    return out;
}

// The indices 0..n-1 for which `selected` is false; `removed` counts the
// others.
template <class Selected>
std::vector<int> Survivors(int n, Selected selected, int& removed)
{
    std::vector<int> keep;
    keep.reserve(static_cast<std::size_t>(n));
    removed = 0;
    // E.g. n 5 with indices 1 and 2 selected: keep {0,3,4}, removed 2.
    for (int i = 0; i < n; ++i) {
        if (selected(i))
            ++removed;
        else
            keep.push_back(i);
    }
    return keep;
}

// Where angle x goes into an ascending vector: in front of the first angle
// not below it. The search for the angle below stops 720 degrees above the
// first one (it serves lookups that wrap around); an angle that far up
// still belongs at the end.
int InsertionIndex(const Array& angles, double x)
{
    const int below = FindAngleIndexBelow(angles, x);
    // A negative `below` with x above the first angle means the search stopped at its 720-degree
    // limit, so x goes at the end; with x at or below the first angle, -1 + 1 puts it in front.
    if (below < 0 && angles.Size() > 0 && x > angles[0])
        return angles.Size();
    return below + 1;
}

} // namespace

bool TableMatchesAngles(const CFotometria& p)
{
    // The table tools check this before editing, since every edit indexes planes by row and gamma
    // angles by column.
    return p.m_mI.Rows() == p.m_vC.Size() && p.m_mI.Cols() == p.m_vGamma.Size();
}

bool HasAngleNear(const Array& angles, double x)
{
    for (int i = 0; i < angles.Size(); ++i)
        if (std::fabs(angles[i] - x) <= kSameAngle)
            return true;
    return false;
}

double EvenSpacing(const Array& angles, double unchanged)
{
    const int n = angles.Size();
    if (n < 2)
        return unchanged;
    // The step is taken from the two ends; e.g. {0,5,10,20} gives 20/3, and the first gap of 5
    // differs from it, so the result is 0, which stands for uneven spacing.
    const double step = (angles[n - 1] - angles[0]) / (n - 1);
    for (int i = 1; i < n; ++i)
        if (std::fabs(angles[i] - angles[i - 1] - step) > kSameAngle)
            return 0.0;
    return step;
}

void KeepCountsTrue(CFotometria& p, bool planesChanged, bool anglesChanged)
{
    // The type and both spacings are saved first: the type is put back after UpdateEulumdatCounts,
    // and each spacing is recomputed only when its axis changed, else restored.
    const int ityp = p.m_nItyp;
    const double dc = p.m_dDc, dg = p.m_dDg;
    // The EULUMDAT writer lays the planes out by the symmetry indicator: it
    // must describe the planes the table now has.
    if (planesChanged && !p.m_vC.IsEmpty())
        p.DeriveSymmetry();
    p.UpdateEulumdatCounts();
    p.m_nItyp = ityp;
    p.m_dDc = planesChanged ? EvenSpacing(p.m_vC, dc) : dc;
    p.m_dDg = anglesChanged ? EvenSpacing(p.m_vGamma, dg) : dg;
    p.ResetZonalFlux();
}

int McOfStoredPlanes(int isym, int planes)
{
    // E.g. isym 4 with 19 stored planes (0 to 90 by 5) gives 4 x 19 - 4 = 72 planes round the
    // circle; the max keeps a single stored plane at 1 rather than 0 or below.
    switch (isym) {
    case 1: return 0;
    case 2:
    case 3: return std::max(2 * planes - 2, planes);
    case 4: return std::max(4 * planes - 4, planes);
    default: return planes;
    }
}

namespace {

// An angle taken into [0, 360).
double OnCircle(double a)
{
    double c = std::fmod(a, 360.0);
    if (c < 0)
        c += 360.0;
    // E.g. -30 gives 330; a value just under 360 folds to 0 so that 0 and 360 do not become two
    // planes.
    return c >= 360.0 - kSameAngle ? 0.0 : c;
}

// Adds `a` to the ascending list unless an angle within kSameAngle is there.
void AddAngle(std::vector<double>& angles, double a)
{
    for (double b : angles)
        if (std::fabs(a - b) <= kSameAngle)
            return;
    // upper_bound keeps the list ascending.
    angles.insert(std::upper_bound(angles.begin(), angles.end(), a), a);
}

// The planes of the whole circle that the stored planes stand for under
// the table's own symmetry indicator.
std::vector<double> PlanesOfCircle(const CFotometria& p)
{
    std::vector<double> circle;
    const int n = p.m_vC.Size();
    if (p.m_nIsym == 1 && n == 1) {
        // Every plane alike: the file's own plane distance when it divides
        // the circle, else a 15-degree grid.
        double step = p.m_dDc;
        // E.g. a plane distance of 10 gives 36 parts and planes 0, 10 ... 350; a distance of 7
        // gives 51.4 parts, not whole, so the 15-degree grid (24 planes) is used.
        const double parts = step > 0 ? 360.0 / step : 0.0;
        if (!(parts >= 2 && parts <= 3600 && std::fabs(parts - std::round(parts)) < 1e-9))
            step = 15.0;
        for (double a = 0; a < 360.0 - kSameAngle; a += step)
            AddAngle(circle, a);
        return circle;
    }
    // Each stored plane is mirrored as its indicator says; e.g. isym 4 with plane 30 yields 30,
    // 330, 150 and 210.
    for (int i = 0; i < n; ++i) {
        const double a = p.m_vC[i];
        AddAngle(circle, OnCircle(a));
        if (p.m_nIsym == 2 || p.m_nIsym == 4)
            AddAngle(circle, OnCircle(-a));
        if (p.m_nIsym == 3 || p.m_nIsym == 4)
            AddAngle(circle, OnCircle(180.0 - a));
        if (p.m_nIsym == 4)
            AddAngle(circle, OnCircle(180.0 + a));
    }
    return circle;
}

} // namespace

ColumnVector PlanesForSymmetry(const CFotometria& p, int isym)
{
    std::vector<double> planes;
    // Symmetry 1 keeps plane 0 alone; 2 to 4 keep both ends of their range and the circle's planes
    // inside it; any other value keeps the whole circle.
    if (isym == 1) {
        planes.push_back(0.0);
    } else if (isym >= 2 && isym <= 4) {
        double first = 0, last = 0;
        SymmetryPlaneRange(isym, first, last);
        AddAngle(planes, first);
        AddAngle(planes, last);
        for (double a : PlanesOfCircle(p)) {
            // The range of isym 3 runs over C 90 .. 270; the others from 0.
            if (a >= first - kSameAngle && a <= last + kSameAngle)
                AddAngle(planes, std::min(std::max(a, first), last));
        }
    } else {
        planes = PlanesOfCircle(p);
    }
    ColumnVector out(static_cast<int>(planes.size()));
    for (std::size_t i = 0; i < planes.size(); ++i)
        out.Element(static_cast<int>(i)) = planes[i];
    return out;
}

void ChangeSymmetry(CFotometria& p, int isym)
{
    const ColumnVector planes = PlanesForSymmetry(p, isym);
    const std::vector<double> circle = PlanesOfCircle(p);
    const int rows = planes.Size(), cols = p.m_vGamma.Size();
    auto I = [&p](double c, double g) { return p.GetIntensity(0, 0, c, g); };
    Matrix table(rows, cols);
    for (int j = 0; j < cols; ++j) {
        const double g = p.m_vGamma[j];
        // Rotational symmetry: the mean over the planes of the circle.
        double mean = 0.0;
        // For rotational symmetry the mean does not depend on the plane, so it is computed once
        // per gamma angle.
        if (isym == 1 && !circle.empty()) {
            for (double c : circle)
                mean += I(c, g);
            mean /= static_cast<double>(circle.size());
        }
        for (int i = 0; i < rows; ++i) {
            const double C = planes[i];
            double v = 0.0;
            switch (isym) {
            case 1: v = circle.empty() ? I(C, g) : mean; break;
            case 2: v = (I(C, g) + I(-C, g)) * 0.5; break;
            case 3: v = (I(C, g) + I(180.0 - C, g)) * 0.5; break;
            case 4: v = (I(C, g) + I(-C, g) + I(180.0 - C, g) + I(180.0 + C, g)) * 0.25; break;
            default: v = I(C, g); break;
            }
            table.Element(i, j) = v;
        }
    }
    p.m_vC = planes;
    p.m_mI = table;
    p.m_nIsym = isym;
    // Symmetry 1 keeps its plane count when it is at least 1; the negated test also replaces a
    // NaN.
    if (isym != 1)
        p.m_dMc = McOfStoredPlanes(isym, rows);
    else if (!(p.m_dMc >= 1))
        p.m_dMc = 1;
    // Uneven planes give a spacing of 0.
    p.m_dDc = EvenSpacing(p.m_vC, p.m_dDc);
    p.ResetZonalFlux();
}

int DeleteSelectedGammaAngles(CFotometria& p, const CellSelection& selection)
{
    const CellBlock range = selection.Bounds();
    // An empty selection returns before anything is copied, so the photometry is left untouched.
    if (range.Empty())
        return 0;
    int removed = 0;
    // A column counts as selected when it lies within the bounds and its cell in row 0 is
    // selected.
    const std::vector<int> keep = Survivors(
        p.m_vGamma.Size(),
        [&](int c) { return c >= range.left && c <= range.right && selection.Contains(0, c); },
        removed);
    if (removed == 0)
        return 0;
    // Selecting every column leaves a table with no columns and an empty gamma vector, still
    // matched.
    Matrix table = KeepCols(p.m_mI, keep);
    RowVector gammas = KeepElements<RowVector>(p.m_vGamma, keep);
    p.m_mI = table;
    p.m_vGamma = gammas;
    return removed;
}

int DeleteSelectedCPlanes(CFotometria& p, const CellSelection& selection)
{
    const CellBlock range = selection.Bounds();
    if (range.Empty())
        return 0;
    int removed = 0;
    const std::vector<int> keep = Survivors(
        p.m_vC.Size(),
        [&](int r) { return r >= range.top && r <= range.bottom && selection.Contains(r, 0); },
        removed);
    if (removed == 0)
        return 0;
    Matrix table = KeepRows(p.m_mI, keep);
    ColumnVector planes = KeepElements<ColumnVector>(p.m_vC, keep);
    p.m_mI = table;
    p.m_vC = planes;
    return removed;
}

AngleLimits InsertAngleLimits(const CFotometria& p, bool gammaAngle)
{
    auto limits = [](double lo, double hi, int prompt) {
        return AngleLimits{lo, hi, static_cast<unsigned>(prompt)};
    };
    // Type B planes and angles both run from -90 to 90; type C gamma angles run 0 to 180 and
    // C-planes 0 to 360. The third field is the resource id of the message naming the range.
    if (p.m_bTypeB)
        return limits(-90.0, 90.0, gammaAngle ? res::IDS_BETA_RANGE : res::IDS_BPLANE_RANGE);
    return gammaAngle ? limits(0.0, 180.0, res::IDS_GAMMA_RANGE) : limits(0.0, 360.0, res::IDS_CPLANE_RANGE);
}

AngleLimits CutOffLimits()
{
    return {0.0, 180.0, static_cast<unsigned>(res::IDS_CUTOFF_RANGE)};
}

double PlaneOnTablesTurn(const CFotometria& p, double angle)
{
    const int n = p.m_vC.Size();
    // Only type C tables whose planes start below 0 are considered; e.g. planes -90 to 90 and
    // angle 270: 270 lies past 90 and 270 - 360 = -90 is not below the first plane, so -90 is
    // returned.
    if (p.m_bTypeB || n == 0 || !(p.m_vC[0] < 0.0))
        return angle;
    const double turned = angle - 360.0;
    return angle > p.m_vC[n - 1] && turned >= p.m_vC[0] - kSameAngle ? turned : angle;
}

void InsertGammaAngle(CFotometria& p, double x, bool interpolate)
{
    // `a` is the index of the angle before x, -1 when x goes first; e.g. gammas {0,10,20} and x 15
    // give a = 1, so without interpolation the column of gamma 10 is copied and the new one lands
    // at index 2.
    const int a = InsertionIndex(p.m_vGamma, x) - 1;
    const int planes = p.m_vC.Size();
    // With no columns and no interpolation the new column stays all zeros.
    ColumnVector column(planes, 0.0);
    for (int d = 0; d < planes; ++d) {
        if (interpolate) {
            const double c = p.m_vC[d];
            // Both angle pairs alike: the lookup reads the table's own system.
            column.Element(d) = p.GetIntensity(c, x, c, x);
        } else if (p.m_mI.Cols() > 0) {
            column.Element(d) = p.m_mI.Get(d, a < 0 ? 0 : a);
        }
    }
    Matrix table = p.m_mI;
    RowVector gammas = p.m_vGamma;
    // Table and vector take the new entry at the same index a + 1, so columns and angles stay
    // matched.
    table.InsertAt(-1, a + 1, column);
    gammas.InsertAt(a + 1, x);
    p.m_mI = table;
    p.m_vGamma = gammas;
}

void InsertCPlaneAngle(CFotometria& p, double x, bool interpolate)
{
    const int a = InsertionIndex(p.m_vC, x) - 1;
    const int angles = p.m_vGamma.Size();
    RowVector row(angles, 0.0);
    for (int u = 0; u < angles; ++u) {
        if (interpolate) {
            const double g = p.m_vGamma[u];
            // Both angle pairs alike: the lookup reads the table's own system.
            row.Element(u) = p.GetIntensity(x, g, x, g);
        } else if (p.m_mI.Rows() > 0) {
            row.Element(u) = p.m_mI.Get(a < 0 ? 0 : a, u);
        }
    }
    Matrix table = p.m_mI;
    ColumnVector planes = p.m_vC;
    table.InsertAt(a + 1, 0, row);
    planes.InsertAt(a + 1, x);
    p.m_mI = table;
    p.m_vC = planes;
}

int CutOffTable(CFotometria& p, double angle)
{
    int zeroed = 0;
    Matrix& m = p.m_mI;
    for (int a = 0; a < m.Rows(); ++a) {
        const double plane = p.m_vC[a];
        for (int c = 0; c < m.Cols(); ++c) {
            double gamma = p.m_vGamma[c];
            if (p.m_bTypeB)
                gamma = std::acos(std::cos(gamma * kDegToRad) * std::cos(plane * kDegToRad)) * kRadToDeg;
            if (gamma >= angle && m.Get(a, c) != 0.0) {
                // Only positive values are counted; negative ones are zeroed without being
                // counted.
                if (m.Get(a, c) > 0.0)
                    ++zeroed;
                m.Element(a, c) = 0.0;
            }
        }
    }
    return zeroed;
}

bool ExtendTo180(CFotometria& p)
{
    const int n = p.m_vGamma.Size();
    // The last angle must be exactly 90, with no tolerance.
    if (n == 0 || p.m_vGamma[n - 1] != 90.0)
        return false;
    // The step is that of angles running evenly from 0 to 90; e.g. 7 angles (0 to 90 by 15) become
    // 13, the new ones 105 to 180.
    const double step = n > 1 ? 90.0 / (n - 1) : 90.0;
    RowVector gammas = p.m_vGamma;
    gammas.Resize(2 * n - 1, 0.0);
    for (int k = n; k <= 2 * n - 2; ++k)
        gammas.Element(k) = 90.0 + (k - n + 1) * step;
    Matrix table = p.m_mI;
    // The new columns are filled with 0.
    table.Resize(table.Rows(), 2 * n - 1, 0.0);
    p.m_vGamma = gammas;
    p.m_mI = table;
    return true;
}

void SymmetryPlaneRange(int isym, double& first, double& last)
{
    switch (isym) {
    case 1: first = 0; last = 0; break;
    case 2: first = 0; last = 180; break;
    case 3: first = 90; last = 270; break;
    case 4: first = 0; last = 90; break;
    // Any other indicator covers the whole circle, 0 to 355.
    default: first = 0; last = 355; break;
    }
}

std::unique_ptr<CFotometria> MakeSymmetryCopy(const CFotometria& source, int isym, bool average)
{
    double first = 0, last = 0;
    SymmetryPlaneRange(isym, first, last);
    // Planes are 5 degrees apart: isym 1 gives 1, isym 4 gives 19, isym 2 and 3 give 37, any other
    // value 72.
    const int planes = static_cast<int>((last - first) / 5 + 1);
    const int angles = source.m_vGamma.Size();

    // The source's value at plane angle a and gamma g, in its own system.
    auto I = [&source](double a, double g) {
        // Type B tables are read through GetIntensityB, so `a` is a B-plane there.
        return source.m_bTypeB ? source.GetIntensityB(a, g) : source.GetIntensity(0, 0, a, g);
    };
    const int sourcePlanes = source.m_vC.Size();
    // Averaging applies to symmetries 1 to 4 only; for others each new plane is sampled directly.
    const bool averaged = average && isym >= 1 && isym <= 4;

    ColumnVector planeAngles(planes, 0.0);
    Matrix table(planes, angles);
    for (int i = 0; i < planes; ++i) {
        const double C = first + 5.0 * i;
        planeAngles.Element(i) = C;
        for (int j = 0; j < angles; ++j) {
            const double g = source.m_vGamma[j];
            double v = 0.0;
            if (!averaged) {
                v = I(C, g);
            } else if (isym == 1) {
                // A plane listed twice (0 and 360) counts twice.
                for (int k = 0; k < sourcePlanes; ++k)
                    v += I(source.m_vC[k], g);
                v = sourcePlanes > 0 ? v / sourcePlanes : 0.0;
            } else if (isym == 2) {
                v = (I(C, g) + I(-C, g)) * 0.5;
            } else if (isym == 3) {
                v = (I(C, g) + I(180 - C, g)) * 0.5;
            } else {
                v = (I(C, g) + I(-C, g) + I(180 - C, g) + I(C + 180, g)) * 0.25;
            }
            table.Element(i, j) = v;
        }
    }

    // The copy keeps every other field of the source; only the symmetry, planes and table are
    // replaced before the counts and zonal flux are brought in line.
    auto copy = std::make_unique<CFotometria>(source);
    copy->m_nIsym = isym;
    copy->m_vC = planeAngles;
    copy->m_mI = table;
    copy->UpdateEulumdatCounts();
    copy->ResetZonalFlux();
    return copy;
}

std::unique_ptr<CFotometria> MakeBlankPhotometry()
{
    // One plane 0, one gamma 0, a 1 x 1 table of zero, no file name and eight empty header lines.
    auto p = std::make_unique<CFotometria>();
    p->m_strFileName.clear();
    p->m_nFormat = FORMAT_TM14;
    p->m_vC.Resize(1, 0.0);
    p->m_vGamma.Resize(1, 0.0);
    p->m_mI.Resize(1, 1, 0.0);
    p->m_saHeader.assign(8, std::string());
    return p;
}
