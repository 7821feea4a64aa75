#include "calc/Spline.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/Exceptions.h"

namespace {

struct Vec2
{
    double x = 0.0;
    double y = 0.0;
};

Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 operator*(double s, Vec2 a) { return {s * a.x, s * a.y}; }
double Length(Vec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// A repeated point has no direction: its unit vector is zero rather than
// a division by zero.
Vec2 Unit(Vec2 a)
{
    const double len = Length(a);
    return len > 0.0 ? (1.0 / len) * a : Vec2{};
}

Vec2 ToVec(const CPunto3D& p) { return {p.m_dX, p.m_dY}; }

// First derivatives of a uniform cubic spline through p over [0, 1] with
// the end derivatives fixed, one coordinate at a time: rows
// h D[i-1] + 4h D[i] + h D[i+1] = 3 (p[i+1] - p[i-1]). A zero pivot leaves
// the derivatives at 0.
std::vector<double> SolveDerivatives(const std::vector<double>& p, double h, double start, double end)
{
    const size_t m = p.size();
    std::vector<double> d(m, 0.0), cp(m, 0.0), dp(m, 0.0);
    dp[0] = start;
    for (size_t i = 1; i + 1 < m; ++i) {
        const double pivot = 4.0 * h - h * cp[i - 1];
        if (pivot == 0.0)
            return d;
        cp[i] = h / pivot;
        dp[i] = (3.0 * (p[i + 1] - p[i - 1]) - h * dp[i - 1]) / pivot;
    }
    dp[m - 1] = end;
    d[m - 1] = dp[m - 1];
    for (size_t i = m - 1; i-- > 0;)
        d[i] = dp[i] - cp[i] * d[i + 1];
    return d;
}

// A tangent longer than a third of the chord would make the segment loop.
Vec2 LimitTangent(Vec2 t, double chord)
{
    const double len = Length(t);
    if (3.0 * len > chord && len > 0.0)
        return (chord / 3.0 / len) * t;
    return t;
}

} // namespace

void CSpline::Compute()
{
    const int n = static_cast<int>(m_aInput.size());
    if (n == 0)
        return;
    m_aOutput.clear();
    // At most five points per segment or knot span keep a sheet near
    // m_nTotal points per line however long the traced line is.
    m_nSteps = std::clamp(m_nTotal / (m_bOpen ? n : n + 1), 1, 5);

    try {
        switch (m_nMode) {
        case SPLINE_COPY:
            m_aOutput = m_aInput;
            break;
        case SPLINE_CUBIC:
            BuildBasis();
            ComputeCubic();
            break;
        case SPLINE_BSPLINE:
            if (n >= 2) {
                if (m_nDegree > n - 1)
                    m_nDegree = n - 1;
                ComputeBSpline();
            }
            break;
        default:
            break;
        }
    } catch (const std::bad_alloc&) {
        m_aOutput.clear();
        AfxThrowUserException("no memory for the curve");
    }
}

void CSpline::BuildBasis()
{
    m_aBasis.assign(4 * static_cast<size_t>(m_nSteps + 1), 0.0);
    for (int i = 0; i <= m_nSteps; ++i) {
        const double s = static_cast<double>(i) / m_nSteps;
        double* b = &m_aBasis[4 * static_cast<size_t>(i)];
        b[0] = (s - 1) * (s - 1) * (2 * s + 1);   // h00
        b[1] = s * s * (3 - 2 * s);               // h01
        b[2] = s * (s - 1) * (s - 1);             // h10
        b[3] = s * s * (s - 1);                   // h11
    }
}

void CSpline::ComputeCubic()
{
    const size_t n = m_aInput.size();
    if (n < 2)
        return;
    std::vector<Vec2> p;
    p.reserve(n + 1);
    for (const CPunto3D& pt : m_aInput)
        p.push_back(ToVec(pt));

    Vec2 start, end;
    if (n == 2) {
        start = end = 0.3 * (p[1] - p[0]);
    } else {
        start = (0.1 * Length(p[1] - p[0])) * (Unit(p[1] - p[0]) - 0.1 * Unit(p[2] - p[1]));
        end = (0.1 * Length(p[n - 1] - p[n - 2])) * (Unit(p[n - 1] - p[n - 2]) - 0.1 * Unit(p[n - 2] - p[n - 3]));
    }
    if (!m_bOpen) {
        // A closed curve runs back to its first point with one tangent there.
        p.push_back(p[0]);
        start = end = 0.5 * (start + end);
    }

    const size_t m = p.size();
    const double h = 1.0 / static_cast<double>(m - 1);
    std::vector<double> px(m), py(m);
    for (size_t i = 0; i < m; ++i) {
        px[i] = p[i].x;
        py[i] = p[i].y;
    }
    const std::vector<double> dx = SolveDerivatives(px, h, start.x, end.x);
    const std::vector<double> dy = SolveDerivatives(py, h, start.y, end.y);

    m_aOutput.reserve(1 + (m - 1) * static_cast<size_t>(m_nSteps));
    m_aOutput.emplace_back(p[0].x, p[0].y, m_dLevel);
    for (size_t i = 0; i + 1 < m; ++i) {
        const double chord = Length(p[i + 1] - p[i]);
        const Vec2 t0 = LimitTangent(h * Vec2{dx[i], dy[i]}, chord);
        const Vec2 t1 = LimitTangent(h * Vec2{dx[i + 1], dy[i + 1]}, chord);
        for (int s = 1; s <= m_nSteps; ++s) {
            const double* b = &m_aBasis[4 * static_cast<size_t>(s)];
            const Vec2 q = b[0] * p[i] + b[1] * p[i + 1] + b[2] * t0 + b[3] * t1;
            m_aOutput.emplace_back(q.x, q.y, m_dLevel);
        }
    }
}

void CSpline::ComputeBSpline()
{
    const int n = static_cast<int>(m_aInput.size());
    const int k = std::max(1, m_nDegree);
    const bool open = m_bOpen != 0;
    // Open: clamped uniform knots, so the curve starts at the first and
    // ends at the last point. Closed: uniform knots over periodic points.
    const int a = open ? n : n + k;
    const double tStart = open ? 0.0 : k;
    const double tEnd = open ? n - k : n + k;
    auto knot = [&](int i) -> double {
        return open ? std::min(std::max(i - k, 0), n - k) : i;
    };
    auto control = [&](int i) -> Vec2 { return ToVec(m_aInput[static_cast<size_t>(i % n)]); };

    std::vector<Vec2> q(static_cast<size_t>(k + 1));
    // de Boor's algorithm on the control points L - k .. L of knot span L.
    auto evaluate = [&](double t, int L) -> Vec2 {
        for (int i = 0; i <= k; ++i)
            q[static_cast<size_t>(i)] = control(L - k + i);
        for (int j = 1; j <= k; ++j) {
            for (int i = L; i >= L - k + j; --i) {
                const double ta = knot(i);
                const double tb = knot(i + k - j + 1);
                if (ta != tb) {
                    Vec2& qi = q[static_cast<size_t>(i - (L - k))];
                    const Vec2& qPrev = q[static_cast<size_t>(i - 1 - (L - k))];
                    qi = (1.0 / (tb - ta)) * ((tb - t) * qPrev + (t - ta) * qi);
                }
            }
        }
        return q[static_cast<size_t>(k)];
    };

    // (a - k) spans of m_nSteps samples each, then the end of the curve.
    const int samples = (a - k) * m_nSteps;
    m_aOutput.reserve(static_cast<size_t>(samples) + 1);
    for (int j = 0; j < samples; ++j) {
        const double t = tStart + static_cast<double>(j) / m_nSteps;
        const Vec2 p = evaluate(t, k + j / m_nSteps);
        m_aOutput.emplace_back(p.x, p.y, m_dLevel);
    }
    const double tLast = tEnd - 1e-6;
    const int lastSpan = std::clamp(k + static_cast<int>(std::floor(tLast - tStart)), k, a - 1);
    const Vec2 p = evaluate(tLast, lastSpan);
    m_aOutput.emplace_back(p.x, p.y, m_dLevel);
}
