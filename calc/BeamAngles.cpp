// Beam edges of floodlights: the intensity is sampled every 2.5 degrees
// along the horizontal line through the axis and along a vertical line, and
// the edges are the outermost crossings of the threshold, reached from the
// ends of the line. Between the two samples that bracket a crossing the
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

// Edges of a line from `first` to `last` (steps of 2.5 degrees). The peak
// is taken over the samples below `last` plus `last` itself when
// `peakIncludesLast`, the last of equal maxima counting.
stBeamEdges FindEdges(const LineSampler& sample, int steps, double first, bool peakIncludesLast,
                      double threshold)
{
    // Every angle of the line is sampled once; the searches below read the
    // samples again.
    std::vector<double> samples(static_cast<std::size_t>(steps) + 1);
    for (int n = 0; n <= steps; ++n)
        samples[static_cast<std::size_t>(n)] = sample(first + kStep * n);
    auto at = [&samples](int n) { return samples[static_cast<std::size_t>(n)]; };

    stBeamEdges edges;
    const int peakSteps = peakIncludesLast ? steps : steps - 1;
    double peak = 0.0;
    int peakAt = 0;
    for (int n = 0; n <= peakSteps; ++n) {
        const double I = at(n);
        if (n == 0 || I >= peak) {
            peak = I;
            peakAt = n;
        }
    }
    if (peak < threshold)
        return edges;

    // From the lower end up to the peak: the first sample above the
    // threshold. The peak sample itself counts, or a beam whose flank falls
    // below the threshold within one step of the peak (a narrow beam, or
    // the far end of a flat top) would get no edge on that side; a peak at
    // the end of the line has no crossing before it.
    // Beyond an end of the line the intensity counts as 0 and the crossing
    // lies on the straight line to it.
    for (int n = 0; peakAt > 0 && n <= peakAt; ++n) {
        const double x = first + kStep * n;
        const double I = at(n);
        if (I > threshold) {
            edges.dLow = n == 0 ? x - kStep * (I - threshold) / I
                                : RefineCrossing(sample, threshold, x, I, x - kStep, at(n - 1));
            break;
        }
    }
    // From the upper end down to the peak.
    for (int n = steps; peakAt < steps && n >= peakAt; --n) {
        const double x = first + kStep * n;
        const double I = at(n);
        if (I > threshold) {
            edges.dHigh = n == steps ? x + kStep * (I - threshold) / I
                                     : RefineCrossing(sample, threshold, x, I, x + kStep, at(n + 1));
            break;
        }
    }
    return edges;
}

std::string FormatEdges(const stBeamEdges& e) { return FormatC("%5.1lf x %5.1lf", e.dLow, e.dHigh); }

}  // namespace

std::string NemaType(double spread)
{
    const double s = std::trunc(std::fabs(spread));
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
    // and the plane C 270 at gamma -H for negative H.
    const LineSampler sample = [this](double H) {
        return H >= 0.0 ? GetIntensity(H, 0.0, 90.0, H) : GetIntensity(H, 0.0, 270.0, -H);
    };
    // H -180..180; the peak is sought below 180, which is the same
    // direction as -180.
    return FindEdges(sample, 144, -180.0, false, fraction * reference);
}

stBeamEdges CFotometria::GetBeamEdgesV(double fraction, double H, double reference) const
{
    const LineSampler sample = [this, H](double V) { return GetIntensityB(H, V); };
    return FindEdges(sample, 72, -90.0, true, fraction * reference);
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
