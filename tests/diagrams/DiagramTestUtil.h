#pragma once
// Small photometries made to order for the diagram tests, and geometry
// helpers over what a recording canvas holds.

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "diagrams/RecordingCanvas.h"
#include "model/Fotometria.h"
#include "tests/core/PhotometryTestUtil.h"

namespace diag {

constexpr double kPi = 3.14159265358979323846;

inline double Rad(double deg)
{
    return deg * kPi / 180.0;
}

// A type-C photometry over C 0, 90, 180, 270 and gamma 0..180 in 5-degree
// steps with intensity value(C, gamma).
inline std::unique_ptr<CFotometria> MakePhotometry(const std::function<double(double, double)>& value,
                                                   int format = FORMAT_EULUMDAT)
{
    auto f = std::make_unique<CFotometria>();
    f->m_nFormat = format;
    SetTable(*f, Steps(0, 270, 90), Steps(0, 180, 5), value);
    return f;
}

// Cosine downlight of `peak` cd/klm with `up` times the peak as a cosine
// lobe above the horizontal.
inline std::unique_ptr<CFotometria> Downlight(double peak, double up = 0.0)
{
    return MakePhotometry([=](double, double g) {
        const double c = std::cos(Rad(g));
        return g <= 90 ? peak * c : up * peak * -c;
    });
}

// Forward throw: 100 cd/klm in C 0 and 20 elsewhere, up to gamma 60.
inline std::unique_ptr<CFotometria> ForwardThrow()
{
    return MakePhotometry([](double C, double g) { return g > 60 ? 0.0 : C == 0 ? 100.0 : 20.0; });
}

// The lines drawn with the grey grid pen.
inline std::vector<const RecordedPrimitive*> GreyLines(const CRecordingCanvas& dc)
{
    std::vector<const RecordedPrimitive*> lines;
    for (const RecordedPrimitive* p : dc.OfKind(RecordedPrimitive::Line))
        if (p->pen.colour == Rgb{128, 128, 128})
            lines.push_back(p);
    return lines;
}

inline double Distance(DrawPoint a, DrawPoint b)
{
    return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

} // namespace diag
