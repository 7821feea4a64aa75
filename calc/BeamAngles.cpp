// Beam edges of floodlights: the intensity is sampled every 2.5 degrees
// along the horizontal line through the axis and along a vertical line,
// each a great circle of directions, and the edges are the outermost
// crossings of the threshold, reached from the direction opposite to the
// line's peak. Between the two samples that bracket a crossing the
// intensity is looked up again, halving the interval down to 0.01 degrees:
// a narrow beam curves too much within 2.5 degrees for a straight line
// between samples (a cos^80 spot would be off by 0.4 degrees).
//
// NEMA classes a floodlight by its field angle, between the directions where
// the intensity falls to 10 % of the maximum, and names the horizontal type
// first ("6 X 5": 6 horizontally, 5 vertically).

#include "calc/BeamAngles.h"

#include <cmath>
#include <functional>
#include <vector>

#include "calc/Availability.h"
#include "calc/ZonalFlux.h"
#include "model/Fotometria.h"
#include "platform/Numbers.h"

namespace {

constexpr double kStep = 2.5;        // degrees between samples
constexpr double kResolution = 0.01; // degrees: how closely a crossing is bracketed

// Intensity at an angle of the line.
using LineSampler = std::function<double(double)>;

// The crossing of `threshold` between `inside` (above it) and `outside`
// (not above it), found by halving the interval until it is below
// kResolution, then along the straight line between its ends.
double RefineCrossing(const LineSampler& sample, double threshold, double inside, double Iinside,
                      double outside, double Ioutside)
{
    while (std::fabs(inside - outside) > kResolution) {
        const double mid = (inside + outside) / 2.0;
        const double I = sample(mid);
        if (I > threshold) {
            inside = mid;
            Iinside = I;
        } else {
            outside = mid;
            Ioutside = I;
        }
    }
    return inside + (outside - inside) * (Iinside - threshold) / (Iinside - Ioutside);
}

// An angle brought into [-180, 180).
double Wrap(double a)
{
    const double w = std::fmod(a + 180.0, 360.0);
    return (w < 0.0 ? w + 360.0 : w) - 180.0;
}

// Edges of a line that closes on itself (a great circle of directions),
// read at any angle. The peak is the largest sample of the line's own span
// (`steps` samples from `first`), the last of equal maxima counting. The
// edges are then sought on the circle centred on the peak, whose two ends
// meet in the direction opposite to it: a beam whose peak lies at the end
// of the span (an uplight) or that reaches past it (light beyond a pole)
// is measured whole, and no edge lies more than half a turn from the peak.
stBeamEdges FindEdges(const LineSampler& sample, int steps, double first, double threshold)
{
    stBeamEdges edges;
    double peak = 0.0;
    double P = first;
    for (int n = 0; n < steps; ++n) {
        const double x = first + kStep * n;
        const double I = sample(x);
        if (n == 0 || I >= peak) {
            peak = I;
            P = x;
        }
    }
    if (peak < threshold)
        return edges;

    // 145 samples from P - 180 to P + 180; both ends are the same
    // direction.
    constexpr int kHalf = 72, kLast = 2 * kHalf;
    std::vector<double> samples(kLast + 1);
    for (int n = 0; n <= kLast; ++n)
        samples[static_cast<std::size_t>(n)] = n == kHalf ? peak : sample(P + kStep * (n - kHalf));
    auto at = [&samples](int n) { return samples[static_cast<std::size_t>(n)]; };
    auto angle = [P](int n) { return P + kStep * (n - kHalf); };
    edges.dLow = edges.dHigh = P;

    if (!(at(0) > threshold)) {
        // The outermost crossings, reached from the ends: a second lobe
        // outside the main beam widens the result.
        for (int n = 1; n <= kHalf; ++n)
            if (at(n) > threshold) {
                edges.dLow = RefineCrossing(sample, threshold, angle(n), at(n), angle(n - 1), at(n - 1));
                break;
            }
        for (int n = kLast - 1; n >= kHalf; --n)
            if (at(n) > threshold) {
                edges.dHigh = RefineCrossing(sample, threshold, angle(n), at(n), angle(n + 1), at(n + 1));
                break;
            }
        return edges;
    }
    // The light goes round the back: the crossings nearest the peak, each
    // way round, past the opposite direction where need be; a line that
    // nowhere falls to the threshold has none.
    int low = kHalf;
    while (low > 0 && at(low - 1) > threshold)
        --low;
    int high = kHalf;
    while (high < kLast && at(high + 1) > threshold)
        ++high;
    if (low == 0 && high == kLast) {
        edges.bBounded = false;
        edges.dLow = P - 180.0;
        edges.dHigh = P + 180.0;
        return edges;
    }
    auto crossing = [&](int inside, int outside, double shift) {
        return RefineCrossing(sample, threshold, angle(inside) + shift, at(inside),
                              angle(outside) + shift, at(outside)) ;
    };
    if (low > 0) {
        edges.dLow = crossing(low, low - 1, 0.0);
    } else {
        // Down past the opposite direction: on from the upper end.
        int n = kLast;
        while (at(n - 1) > threshold)
            --n;
        edges.dLow = crossing(n, n - 1, -360.0);
    }
    if (high < kLast) {
        edges.dHigh = crossing(high, high + 1, 0.0);
    } else {
        int n = 0;
        while (at(n + 1) > threshold)
            ++n;
        edges.dHigh = crossing(n, n + 1, 360.0);
    }
    return edges;
}

// "left x right"; a line that never falls to the threshold has no edges
// to show.
std::string FormatEdges(const stBeamEdges& e)
{
    return e.bBounded ? FormatC("%5.1lf x %5.1lf", e.dLow, e.dHigh) : std::string(kNotAvailableText);
}

}  // namespace

std::string NemaType(double spread)
{
    // NEMA's bins hold the angle itself: 70.7 degrees is past type 4's 70.
    const double s = std::fabs(spread);
    if (s <= 4)
        return "NN";
    if (s <= 10)
        return "N";
    if (s <= 18)
        return "1";
    if (s <= 29)
        return "2";
    if (s <= 46)
        return "3";
    if (s <= 70)
        return "4";
    if (s <= 100)
        return "5";
    if (s <= 130)
        return "6";
    if (s <= 180)
        return "7";
    return "*";
}

stBeamEdges CFotometria::GetBeamEdgesH(double fraction, double reference) const
{
    // The type-B direction (H, 0) is the plane C 90 at gamma H for H >= 0
    // and the plane C 270 at gamma -H for negative H; the line closes on
    // itself at H = +-180.
    const LineSampler sample = [this](double x) {
        const double H = Wrap(x);
        return H >= 0.0 ? GetIntensity(H, 0.0, 90.0, H) : GetIntensity(H, 0.0, 270.0, -H);
    };
    // The peak is sought over H -180..177.5: 180 is the same direction as
    // -180.
    return FindEdges(sample, 144, -180.0, fraction * reference);
}

stBeamEdges CFotometria::GetBeamEdgesV(double fraction, double H, double reference) const
{
    // Past a pole (V = +-90) the line goes on in the opposite B-plane, back
    // down to the direction opposite to (H, 0).
    const LineSampler sample = [this, H](double x) {
        double V = Wrap(x), h = H;
        if (V > 90.0) {
            V = 180.0 - V;
            h += 180.0;
        } else if (V < -90.0) {
            V = -180.0 - V;
            h += 180.0;
        }
        return GetIntensityB(Wrap(h), V);
    };
    // The peak is sought over V -90..90.
    return FindEdges(sample, 73, -90.0, fraction * reference);
}

void CFotometria::GetBeamText10(std::string& vertical, std::string& horizontal) const
{
    if (!EmitsLight()) {
        vertical = horizontal = kNotAvailableText;
        return;
    }
    double H = 0.0, V = 0.0;
    const double Imax = GetMaxIntensityB(H, V);
    horizontal = FormatEdges(GetBeamEdgesH(0.1, Imax));
    vertical = FormatEdges(GetBeamEdgesV(0.1, H, Imax));
}

stFloodlightFigures CFotometria::GetFloodlightFigures()
{
    stFloodlightFigures r;
    r.dMaxIntensity = GetMaxIntensityB(r.dMaxH, r.dMaxV);

    r.horizontal50 = GetBeamEdgesH(0.5, r.dMaxIntensity);
    r.strHorizontal50 = FormatEdges(r.horizontal50);

    r.vertical50 = GetBeamEdgesV(0.5, r.dMaxH, r.dMaxIntensity);
    r.strVertical50 = FormatEdges(r.vertical50);

    // The NEMA types from the field angles, horizontal first.
    r.horizontal10 = GetBeamEdgesH(0.1, r.dMaxIntensity);
    r.vertical10 = GetBeamEdgesV(0.1, r.dMaxH, r.dMaxIntensity);
    r.strNemaHorizontal = NemaType(r.horizontal10.dHigh - r.horizontal10.dLow);
    r.strNemaVertical = NemaType(r.vertical10.dHigh - r.vertical10.dLow);
    r.strNema = r.strNemaHorizontal + " X " + r.strNemaVertical;

    FormatLightOutputRatios(GetZonalFlux(), r.strDownwardLOR, r.strUpwardLOR, r.strTotalLOR);
    if (!EmitsLight()) {
        // No beam: no edges and no type.
        r.strHorizontal50 = r.strVertical50 = r.strNema = kNotAvailableText;
        r.strNemaHorizontal = r.strNemaVertical = kNotAvailableText;
    }
    return r;
}
