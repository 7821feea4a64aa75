/*
 * Builds the line and label geometry of the two reference frames around the photometric solid and
 * places their labels in the window. CGammaFrame and VHFrame sample arcs every 5 degrees through
 * Arc and anchor each label at 0.85 of the unit direction SolidDirection gives, in the solid's own
 * axes. PlaceFrameLabels projects each anchor to window pixels and, taking labels in order, moves
 * each one until its box is clear of the earlier ones. The sizes vector must follow the order of
 * frame.labels.
 */
#include "calc/SolidFrames.h"

#include <algorithm>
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
    // Both ends are inclusive: Arc(0, 355) yields 72 points and Arc(0, 180) yields 37. Each lambda
    // receives the sine and cosine of the angle.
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
    // Angle a maps to (R sin a, R cos a, 0), so a = 0 lies on +y (C 0) and a = 90 on +x (C 90), as
    // in SolidDirection with gamma 90.
    circle.points = Arc(0, 355, [R](double s, double c) { return CPunto3D(R * s, R * c, 0.0); });
    circle.closed = true;
    circle.colour = kRed;
    frame.lines.push_back(circle);
    frame.lines.push_back(Line(CPunto3D(0, R, 0), CPunto3D(0, -R, 0), kRed));
    frame.lines.push_back(Line(CPunto3D(R, 0, 0), CPunto3D(-R, 0, 0), kRed, true));
    FramePolyline gamma;
    // At a = 0 the arc is at (0, 0, R), the zenith; at a = 90 at (0, -R, 0), C 180; at a = 180 at
    // (0, 0, -R), the nadir. It therefore spans the C 180 half-plane.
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
    // Both half circles run from a = 90 to 270 through the nadir at a = 180: h lies in the plane y
    // = 0 from -x to +x, and v lies in x = 0 from -y to +y.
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

namespace {

struct Box
{
    double left, bottom, right, top;
};

Box BoxAt(double x, double y, const LabelSize& size)
{
    return Box{x - size.width / 2.0, y - size.height / 2.0, x + size.width / 2.0, y + size.height / 2.0};
}

// Boxes clash when they overlap or come closer than gap on both axes; exactly gap apart is clear.
// With gap 4, right edge 10 against left edge 14 is clear, but left edge 13 clashes.
bool Clash(const Box& a, const Box& b, double gap)
{
    return a.left < b.right + gap && b.left < a.right + gap && a.bottom < b.top + gap && b.bottom < a.top + gap;
}

} // namespace

std::vector<PlacedFrameLabel> PlaceFrameLabels(const ReferenceFrame& frame, const std::vector<LabelSize>& sizes,
                                               const GLMatrix& projection, const GLMatrix& modelview,
                                               int width, int height)
{
    std::vector<PlacedFrameLabel> placed(frame.labels.size());
    std::vector<Box> taken;
    for (std::size_t i = 0; i < frame.labels.size(); ++i) {
        const CPunto3D& p = frame.labels[i].anchor;
        const GLMatrix& m = modelview;
        // The matrices are column-major as OpenGL stores them, with element (row r, column c) at
        // index 4c + r. Here e is the anchor in eye coordinates with w = 1, and clip below is
        // projection times e.
        const double e[4] = {m[0] * p.m_dX + m[4] * p.m_dY + m[8] * p.m_dZ + m[12],
                             m[1] * p.m_dX + m[5] * p.m_dY + m[9] * p.m_dZ + m[13],
                             m[2] * p.m_dX + m[6] * p.m_dY + m[10] * p.m_dZ + m[14],
                             m[3] * p.m_dX + m[7] * p.m_dY + m[11] * p.m_dZ + m[15]};
        const GLMatrix& q = projection;
        double clip[4];
        for (int k = 0; k < 4; ++k)
            clip[k] = q[k] * e[0] + q[4 + k] * e[1] + q[8 + k] * e[2] + q[12 + k] * e[3];
        PlacedFrameLabel& label = placed[i];
        // A skipped label keeps its defaults, stays invisible and adds no box to taken.
        if (!(clip[3] > 0.0))
            continue;   // behind the eye: OpenGL draws it nowhere
        label.visible = true;
        // Normalised coordinates -1..1 map to 0..width; with width 800, clip x / w = 0.5 gives
        // (0.5 + 1) x 400 = 600.
        label.anchorX = (clip[0] / clip[3] + 1.0) * width / 2.0;
        label.anchorY = (clip[1] / clip[3] + 1.0) * height / 2.0;
        const LabelSize size = i < sizes.size() ? sizes[i] : LabelSize{};
        label.width = size.width;
        label.height = size.height;
        const double gap = std::max(1.0, size.height / 3.0);
        auto clear = [&](double x, double y) {
            const Box box = BoxAt(x, y, size);
            return std::none_of(taken.begin(), taken.end(), [&](const Box& b) { return Clash(box, b, gap); });
        };
        // Outward from the anchor one pixel at a time, beside it rather
        // than above or below it (a move up or down counts double): side
        // by side, "0º 180º" reads as the two ends of one axis.
        double x = label.anchorX, y = label.anchorY;
        // Far enough to pass every label placed before.
        int reach = size.width + size.height;
        // Each earlier label adds twice its width plus height, plus four gaps and 2 pixels. Two 20
        // x 12 labels with gap 4 let the second search 32 + 64 + 16 + 2 = 114 pixels.
        for (std::size_t k = 0; k < i && k < sizes.size(); ++k)
            reach += 2 * (sizes[k].width + sizes[k].height) + static_cast<int>(4 * gap) + 2;
        bool found = clear(x, y);
        for (int d = 1; d <= reach && !found; ++d) {
            // Vertical moves occur only on even d and reach d / 2. At d = 1 only one pixel right,
            // then left, is tried; at d = 2, two pixels sideways, then one up and one down. The
            // (0, 0) offsets of odd d are skipped.
            const double v = d % 2 == 0 ? d / 2 : 0;
            const double offsets[4][2] = {{double(d), 0.0}, {-double(d), 0.0}, {0.0, v}, {0.0, -v}};
            for (const auto& o : offsets)
                if (!found && (o[0] != 0.0 || o[1] != 0.0) && clear(label.anchorX + o[0], label.anchorY + o[1])) {
                    x = label.anchorX + o[0];
                    y = label.anchorY + o[1];
                    found = true;
                }
        }
        // With no clear place within reach, the label stays centred on its anchor. Its box is
        // still recorded, so later labels avoid it.
        label.x = x;
        label.y = y;
        taken.push_back(BoxAt(x, y, size));
    }
    return placed;
}
