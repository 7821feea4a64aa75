#include "workspace/Transforms.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "model/AngleSystems.h"
#include "model/Conversions.h"
#include "platform/Numbers.h"
#include "workspace/OrvantaDoc.h"

namespace {

// A grid derived from a spacing finer than a tenth of a degree would take
// more memory than the table is worth; such a spacing counts as unusable.
constexpr double kMaxAnglesPer180 = 1801.0;

// `n` angles evenly from `low` to `high`, both included.
template <class V>
V EvenAngles(int n, double low, double high)
{
    V v(n);
    for (int i = 0; i < n; ++i)
        v.Element(i) = n > 1 ? i * (high - low) / (n - 1) + low : low;
    return v;
}

// The number of angles over `span` degrees at `spacing`: the integer part of
// span / spacing + 1.5. False for a spacing that gives no usable grid.
bool CountFor(double span, double spacing, int& n)
{
    if (!(spacing > 0.0))
        return false;
    const double count = span / spacing + 1.5;
    if (!(count <= kMaxAnglesPer180 * span / 180.0))
        return false;
    n = static_cast<int>(count);
    return n >= 2;
}

// Mean spacing of an axis; false unless it holds two or more rising angles.
bool MeanSpacing(const Array& angles, double& spacing)
{
    const int n = angles.Size();
    if (n < 2 || !angles.IsStrictlyIncreasing())
        return false;
    spacing = (angles[n - 1] - angles[0]) / (n - 1);
    return true;
}

// Smallest spacing between neighbours i, i + 1 for i < `pairs`.
bool SmallestSpacing(const Array& angles, int pairs, double& spacing)
{
    if (angles.Size() < 2 || !angles.IsStrictlyIncreasing())
        return false;
    spacing = std::numeric_limits<double>::infinity();
    for (int i = 0; i < pairs && i + 1 < angles.Size(); ++i)
        spacing = std::min(spacing, angles[i + 1] - angles[i]);
    return std::isfinite(spacing);
}

bool GetRotatedGridC(const CFotometria& f, const OrientationAngles& a, ColumnVector& planes,
                     RowVector& gammas)
{
    const ColumnVector& c = f.m_vC;
    const RowVector& g = f.m_vGamma;
    const int nc = c.Size();
    const int ng = g.Size();
    const bool tilted = a.rotY != 0.0 || a.rotX != 0.0;
    planes = c;
    gammas = g;

    // A tilt sends light to every gamma: the copy's angles reach the zenith.
    if (tilted && !(g[0] <= 0.0 && g[ng - 1] >= 180.0)) {
        double s = 0.0;
        int n = 0;
        if (!MeanSpacing(g, s) || !CountFor(180.0, s, n))
            return false;
        gammas = EvenAngles<RowVector>(n, 0.0, 180.0);
    }
    if (a.IsIdentity())
        return true;

    // Turning or tilting breaks the symmetry a partial set of planes stands
    // for: the copy's planes go round the whole circle. A tilt about the
    // C0-C180 axis breaks it as much as the other tilt does, and it makes a
    // rotationally symmetric distribution lopsided: a single plane is then
    // spread round at the spacing of its gamma angles.
    double r = 0.0;
    if (nc == 1) {
        if (!tilted)
            return true;
        if (!MeanSpacing(g, r))
            return false;
    } else {
        // The spacing between the last two planes does not count: tables
        // such as 0, 20, 40, 45 end on a short step.
        if (!SmallestSpacing(c, nc == 2 ? 1 : nc - 2, r))
            return false;
        if (!(c[nc - 1] < 360.0 - r))
            return true;
    }
    int n = 0;
    if (!CountFor(360.0, r, n))
        return false;
    planes = EvenAngles<ColumnVector>(n, 0.0, 360.0);
    return true;
}

bool GetRotatedGridB(const CFotometria& f, const OrientationAngles& a, ColumnVector& planes,
                     RowVector& betas)
{
    const ColumnVector& h = f.m_vC;
    const RowVector& v = f.m_vGamma;
    planes = h;
    betas = v;
    if (a.IsIdentity())
        return true;

    // Both axes take in the whole front half of the sphere, -90..90, where
    // a turned distribution may land; each keeps the source's spacing.
    double s = 0.0;
    int n = 0;
    if (!(v[0] <= -90.0 && v[v.Size() - 1] >= 90.0)) {
        if (!MeanSpacing(v, s) || !CountFor(180.0, s, n))
            return false;
        betas = EvenAngles<RowVector>(n, -90.0, 90.0);
    }
    if (!(h[0] <= -90.0 && h[h.Size() - 1] >= 90.0)) {
        const bool spaced = h.Size() == 1 ? MeanSpacing(v, s) : SmallestSpacing(h, h.Size() - 1, s);
        if (!spaced || !CountFor(180.0, s, n))
            return false;
        planes = EvenAngles<ColumnVector>(n, -90.0, 90.0);
    }
    return true;
}

// What every copy whose table was built anew needs: no stale zonal flux,
// and the flux balance its format's reader would find in it.
void TableChanged(CFotometria& f)
{
    f.ResetZonalFlux();
    if (f.m_nFormat != FORMAT_OSTELUX)
        f.m_bFluxBalanced = f.IsFluxBalanced();
}

// The EULUMDAT symmetry and counts of a copy follow its planes and angles.
void CountsFollowGrid(CFotometria& f)
{
    f.DeriveSymmetry();
    f.UpdateEulumdatCounts();
}

// The unit vector of a type-C (type-B) direction from the sine and cosine
// of its plane angle and of its gamma (beta) angle.
void DirectionOf(bool typeB, const AngleTrig& plane, const AngleTrig& angle, double v[3])
{
    if (typeB) {
        v[0] = angle.cos * plane.sin;
        v[1] = angle.sin;
        v[2] = -angle.cos * plane.cos;
    } else {
        v[0] = angle.sin * plane.sin;
        v[1] = angle.sin * plane.cos;
        v[2] = -angle.cos;
    }
}

std::unique_ptr<CFotometria> CopyWithoutName(const CFotometria& source)
{
    auto copy = std::make_unique<CFotometria>(source);
    copy->m_strFileName.clear();
    return copy;
}

} // namespace

// ---------------------------------------------------------------- orientation

Matrix GetRotationMatrix(const OrientationAngles& angles)
{
    const double a1 = angles.rotZ * kDegToRad;
    const double a2 = angles.rotY * kDegToRad;
    const double a3 = -angles.rotX * kDegToRad;
    const double c1 = std::cos(a1), s1 = std::sin(a1);
    const double c2 = std::cos(a2), s2 = std::sin(a2);
    const double c3 = std::cos(a3), s3 = std::sin(a3);
    // Column-major 4 x 4: Rx(-a3) Ry(a2) Rz(a1).
    const double rz[16] = {c1, s1, 0, 0, -s1, c1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const double ry[16] = {c2, 0, -s2, 0, 0, 1, 0, 0, s2, 0, c2, 0, 0, 0, 0, 1};
    const double rx[16] = {1, 0, 0, 0, 0, c3, s3, 0, 0, -s3, c3, 0, 0, 0, 0, 1};
    return Matrix(4, 4, rx) * Matrix(4, 4, ry) * Matrix(4, 4, rz);
}

void TypeCDirection(double C, double gamma, double v[3])
{
    DirectionOf(false, TrigOf(C), TrigOf(gamma), v);
}

void TypeBDirection(double B, double beta, double v[3])
{
    DirectionOf(true, TrigOf(B), TrigOf(beta), v);
}

bool GetRotatedGrid(const CFotometria& source, const OrientationAngles& angles,
                    ColumnVector& planes, RowVector& gammas)
{
    if (source.m_vC.IsEmpty() || source.m_vGamma.IsEmpty())
        return false;
    return source.m_bTypeB ? GetRotatedGridB(source, angles, planes, gammas)
                           : GetRotatedGridC(source, angles, planes, gammas);
}

std::unique_ptr<CFotometria> MakeRotatedCopy(const CFotometria& source,
                                             const OrientationAngles& angles)
{
    ColumnVector planes;
    RowVector gammas;
    if (!GetRotatedGrid(source, angles, planes, gammas))
        return nullptr;

    const Matrix m = GetRotationMatrix(angles);
    double r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = m.Get(i, j);

    const int rows = planes.Size();
    const int cols = gammas.Size();
    const bool typeB = source.m_bTypeB;
    // The sines and cosines of the cells' directions are taken once per
    // angle.
    std::vector<AngleTrig> planeTrig(static_cast<std::size_t>(rows));
    std::vector<AngleTrig> angleTrig(static_cast<std::size_t>(cols));
    for (int i = 0; i < rows; ++i)
        planeTrig[static_cast<std::size_t>(i)] = TrigOf(planes[i]);
    for (int j = 0; j < cols; ++j)
        angleTrig[static_cast<std::size_t>(j)] = TrigOf(gammas[j]);

    Matrix table(rows, cols);
    for (int j = 0; j < cols; ++j) {
        const AngleTrig& g = angleTrig[static_cast<std::size_t>(j)];
        for (int i = 0; i < rows; ++i) {
            const AngleTrig& p = planeTrig[static_cast<std::size_t>(i)];
            double v[3];
            DirectionOf(typeB, p, g, v);
            const double x = r[0][0] * v[0] + r[0][1] * v[1] + r[0][2] * v[2];
            const double y = r[1][0] * v[0] + r[1][1] * v[1] + r[1][2] * v[2];
            const double z = r[2][0] * v[0] + r[2][1] * v[1] + r[2][2] * v[2];
            // The source is read in its own system; atan2 gives every
            // direction, the poles and the horizon included, its angles.
            double value;
            if (typeB) {
                const double B = std::atan2(x, -z) * kRadToDeg;
                const double beta = std::atan2(y, std::hypot(x, z)) * kRadToDeg;
                value = source.GetIntensity(B, beta, 0.0, 0.0);
            } else {
                const double C = std::atan2(x, y) * kRadToDeg;
                const double gamma = std::atan2(std::hypot(x, y), -z) * kRadToDeg;
                value = source.GetIntensity(0.0, 0.0, C, gamma);
            }
            table.Element(i, j) = value;
        }
    }

    std::unique_ptr<CFotometria> copy = CopyWithoutName(source);
    copy->m_vC = planes;
    copy->m_vGamma = gammas;
    copy->m_mI = table;
    CountsFollowGrid(*copy);
    TableChanged(*copy);
    return copy;
}

// ---------------------------------------------------------------- subtraction

std::unique_ptr<CFotometria> MakeDifference(const CFotometria& a, const CFotometria& b)
{
    std::unique_ptr<CFotometria> copy = CopyWithoutName(a);
    const int rows = a.m_vC.Size();
    const int cols = a.m_vGamma.Size();
    Matrix table(rows, cols);
    for (int i = 0; i < rows; ++i) {
        const double P = a.m_vC[i];
        for (int j = 0; j < cols; ++j) {
            const double G = a.m_vGamma[j];
            table.Element(i, j) = a.m_bTypeB ? a.GetIntensityB(P, G) - b.GetIntensityB(P, G)
                                             : a.GetIntensity(0.0, 0.0, P, G) - b.GetIntensityC(P, G);
        }
    }
    copy->m_mI = table;
    TableChanged(*copy);
    return copy;
}

std::vector<std::string> PhotometryListLabels(const CPhotometryArray& photometries)
{
    std::vector<std::string> labels;
    std::map<std::string, int> names;
    for (const auto& p : photometries)
        ++names[p->m_strFileName];
    for (const auto& p : photometries) {
        std::string label = p->m_strFileName;
        if (names[label] > 1 && !p->m_strFolder.empty())
            label += " (" + p->m_strFolder + ")";
        labels.push_back(label);
    }
    // Name and folder alike: numbered in workspace order.
    std::map<std::string, int> count, seen;
    for (const std::string& l : labels)
        ++count[l];
    for (std::string& l : labels)
        if (count[l] > 1) {
            const std::string plain = l;
            l += " [" + std::to_string(++seen[plain]) + "]";
        }
    return labels;
}

// ---------------------------------------------------------------- new angle grids

std::vector<double> AngleSet::Values() const
{
    std::vector<double> values;
    for (int k = 0; k < count; ++k)
        values.push_back(k * step + first);
    return values;
}

namespace {

void SkipBlanks(const char*& p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
}

bool ReadWord(const char*& p)
{
    SkipBlanks(p);
    const char* start = p;
    while (*p && *p != ' ' && *p != '\t')
        ++p;
    return p != start;
}

} // namespace

bool ParseAngleSetEntry(const std::string& text, AngleSet& set)
{
    const char* p = text.c_str();
    const char* const end = p + text.size();
    int count = 0;
    if (!ParseInt(p, end, count) || count < 1)
        return false;
    if (count == 1) {
        set = AngleSet{1, 0, 0.0};
        return true;
    }
    int first = 0, last = 0;
    SkipBlanks(p);
    if (*p++ != ':')
        return false;
    if (!ParseInt(p, end, first) || !ReadWord(p) || !ReadWord(p) || !ParseInt(p, end, last))
        return false;
    if (last <= first)
        return false;
    set = AngleSet{count, first, (static_cast<double>(last) - first) / (count - 1)};
    return true;
}

std::vector<int> AngleSetEntries(int system)
{
    if (system == 0)
        return {57101, 57102, 57103, 57104, 57105, 57106, 57107, 57108, 57109};
    if (system == 1)
        return {57101, 57102, 57103, 57110, 57111, 57112};
    return {};
}

std::vector<int> PlaneSetEntries(int system)
{
    if (system == 0)
        return {57113, 57114, 57101, 57102, 57103, 57115, 57104,
                57105, 57106, 57116, 57117, 57118, 57119};
    if (system == 1)
        return {57101, 57102, 57103, 57110, 57111, 57112};
    return {};
}

int KeptSelection(int previous, int count)
{
    if (count <= 0)
        return -1;
    return std::clamp(previous, 0, count - 1);
}

std::unique_ptr<CFotometria> MakeRegriddedCopy(const CFotometria& source, const AngleGrid& grid)
{
    if (grid.planes.empty() || grid.angles.empty())
        return nullptr;
    const int rows = static_cast<int>(grid.planes.size());
    const int cols = static_cast<int>(grid.angles.size());
    ColumnVector planes(rows);
    RowVector angles(cols);
    Matrix table(rows, cols);
    for (int i = 0; i < rows; ++i)
        planes.Element(i) = grid.planes[static_cast<std::size_t>(i)];
    for (int j = 0; j < cols; ++j)
        angles.Element(j) = grid.angles[static_cast<std::size_t>(j)];
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            table.Element(i, j) = grid.typeB ? source.GetIntensityB(planes[i], angles[j])
                                             : source.GetIntensityC(planes[i], angles[j]);

    std::unique_ptr<CFotometria> copy = CopyWithoutName(source);
    copy->m_bTypeB = grid.typeB;
    copy->m_vC = planes;
    copy->m_vGamma = angles;
    copy->m_mI = table;
    CountsFollowGrid(*copy);
    // An IES file says its angle system by the photometric type: type A
    // data stay type A while they stay in the B-plane system.
    if (!grid.typeB)
        copy->m_nPhotometricType = 1;
    else if (!(source.m_bTypeB && (source.m_nPhotometricType == 2 || source.m_nPhotometricType == 3)))
        copy->m_nPhotometricType = 2;
    TableChanged(*copy);
    return copy;
}

// ---------------------------------------------------------------- format conversion

int ConversionFormat(int target)
{
    static const int formats[kConversionTargets] = {FORMAT_TM14,   FORMAT_EULUMDAT, FORMAT_IES,
                                                    FORMAT_IES91,  FORMAT_IES95,    FORMAT_IES2002,
                                                    FORMAT_PHILLUM};
    return target >= 0 && target < kConversionTargets ? formats[target] : -1;
}

bool ConversionMayReorient(int target)
{
    return IsIesFormat(ConversionFormat(target));
}

std::unique_ptr<CFotometria> MakeConvertedCopy(const CFotometria& source, int target)
{
    const int format = ConversionFormat(target);
    if (format < 0)
        AfxThrowInvalidArgException("no such conversion target");
    auto copy = std::make_unique<CFotometria>(source);
    if (source.m_nFormat == FORMAT_OSTELUX)
        ResampleToTypeC(*copy);

    // The source's name without its extension, then the target's.
    std::string name = source.m_strFileName;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    copy->m_strFileName = name;

    if (format == FORMAT_TM14)
        copy->ConvertToTM14();
    else if (format == FORMAT_EULUMDAT)
        copy->ConvertToEulumdat();
    else if (format == FORMAT_PHILLUM)
        copy->ConvertToPhillum();
    else {
        copy->ConvertToIes(format);
        copy->m_nFormat = format;
    }
    copy->m_strFileName += "." + FormatExtension(copy->m_nFormat);
    return copy;
}
