#include "calc/SolidFrames.h"

#include <cmath>

#include "calc/Solid.h"
#include "model/AngleSystems.h"

namespace {

constexpr COLORREF kRed = MakeColour(255, 0, 0);
constexpr COLORREF kGreen = MakeColour(0, 255, 0);
// Labels stand a little outside the circle so that they do not sit on it.
constexpr double kLabelRadius = 0.85;

// Points f(a) for a = from, from + 5, ..., to degrees.
template <class F>
std::vector<CPunto3D> Arc(int from, int to, F f)
{
    std::vector<CPunto3D> points;
    for (int a = from; a <= to; a += 5) {
        const double r = a * kDegToRad;
        points.push_back(f(std::sin(r), std::cos(r)));
    }
    return points;
}

FramePolyline Line(CPunto3D a, CPunto3D b, COLORREF colour, bool stippled = false)
{
    FramePolyline line;
    line.points = {a, b};
    line.colour = colour;
    line.stippled = stippled;
    return line;
}

CPunto3D Scaled(const CPunto3D& p, double s)
{
    return CPunto3D(p.m_dX * s, p.m_dY * s, p.m_dZ * s);
}

} // namespace

ReferenceFrame CGammaFrame()
{
    const double R = kFrameRadius;
    ReferenceFrame frame;
    FramePolyline circle;
    circle.points = Arc(0, 355, [R](double s, double c) { return CPunto3D(R * s, R * c, 0.0); });
    circle.closed = true;
    circle.colour = kRed;
    frame.lines.push_back(circle);
    frame.lines.push_back(Line(CPunto3D(0, R, 0), CPunto3D(0, -R, 0), kRed));
    frame.lines.push_back(Line(CPunto3D(R, 0, 0), CPunto3D(-R, 0, 0), kRed, true));
    FramePolyline gamma;
    gamma.points = Arc(0, 180, [R](double s, double c) { return CPunto3D(0.0, -R * s, R * c); });
    gamma.colour = kGreen;
    frame.lines.push_back(gamma);

    // The C labels beside the planes they name on the circle; the gamma
    // labels at the two ends of the gamma arc.
    for (int C : {0, 90, 180, 270})
        frame.labels.push_back(
            {std::to_string(C) + "\xC2\xBA", Scaled(SolidDirection(C, 90.0), kLabelRadius)});
    frame.labels.push_back({"V0\xC2\xBA", Scaled(SolidDirection(0.0, 0.0), kLabelRadius)});
    frame.labels.push_back({"180\xC2\xBA", Scaled(SolidDirection(0.0, 180.0), kLabelRadius)});
    return frame;
}

ReferenceFrame VHFrame()
{
    const double R = kFrameRadius;
    ReferenceFrame frame;
    FramePolyline h;
    h.points = Arc(90, 270, [R](double s, double c) { return CPunto3D(-R * s, 0.0, R * c); });
    h.colour = kRed;
    frame.lines.push_back(h);
    frame.lines.push_back(Line(CPunto3D(R, 0, 0), CPunto3D(-R, 0, 0), kRed, true));
    FramePolyline v;
    v.points = Arc(90, 270, [R](double s, double c) { return CPunto3D(0.0, -R * s, R * c); });
    v.colour = kGreen;
    frame.lines.push_back(v);
    frame.lines.push_back(Line(CPunto3D(0, R, 0), CPunto3D(0, -R, 0), kGreen));

    // V = 90 lies along C 0 and H = 90 along C 90 (the type-B axes of the
    // solid); each -90 opposite.
    frame.labels.push_back({"V90\xC2\xBA", Scaled(SolidDirection(0.0, 90.0), kLabelRadius)});
    frame.labels.push_back({"H90\xC2\xBA", Scaled(SolidDirection(90.0, 90.0), kLabelRadius)});
    frame.labels.push_back({"-90\xC2\xBA", Scaled(SolidDirection(180.0, 90.0), kLabelRadius)});
    frame.labels.push_back({"-90\xC2\xBA", Scaled(SolidDirection(270.0, 90.0), kLabelRadius)});
    return frame;
}
