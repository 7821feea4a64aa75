#pragma once
// Small photometries made to order for the diagram tests, and geometry
// helpers over what a recording canvas holds.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "diagrams/LabelPlacer.h"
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

// The path a stroked primitive draws: lines and polylines as they are, the
// outline of a rectangle or polygon, arcs and ellipses every 2 degrees.
inline std::vector<std::vector<DrawPoint>> StrokePaths(const RecordedPrimitive& p)
{
    using K = RecordedPrimitive;
    if (p.pen.style == PenStyle::None)
        return {};
    switch (p.kind) {
    case K::Line:
    case K::Polyline:
        return {p.points};
    case K::Polygon: {
        std::vector<DrawPoint> closed = p.points;
        if (!closed.empty())
            closed.push_back(closed.front());
        return {closed};
    }
    case K::Rectangle: {
        const DrawRect& r = p.rect;
        return {{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}}};
    }
    case K::Arc:
    case K::Ellipse: {
        const double cx = (p.rect.left + p.rect.right) / 2.0, cy = (p.rect.top + p.rect.bottom) / 2.0;
        const double rx = p.rect.Width() / 2.0, ry = p.rect.Height() / 2.0;
        const double start = p.kind == K::Arc ? p.start : 0.0, sweep = p.kind == K::Arc ? p.sweep : 360.0;
        std::vector<DrawPoint> path;
        const int steps = std::max(1, int(std::ceil(std::fabs(sweep) / 2.0)));
        for (int k = 0; k <= steps; ++k) {
            const double a = Rad(start + sweep * k / steps);
            path.push_back({int(std::lround(cx + rx * std::cos(a))), int(std::lround(cy - ry * std::sin(a)))});
        }
        return {path};
    }
    default:
        return {};
    }
}

// Where the segment from a to b runs through the box (its edges
// included): false when it does not, else the ends of that part.
inline bool SegmentThrough(DrawPoint a, DrawPoint b, const DrawRect& box, DrawPoint& from, DrawPoint& to)
{
    double t0 = 0.0, t1 = 1.0;
    if (!SegmentMeetsBox(a, b, box, t0, t1))
        return false;
    const double dx = b.x - a.x, dy = b.y - a.y;
    from = {int(std::lround(a.x + t0 * dx)), int(std::lround(a.y + t0 * dy))};
    to = {int(std::lround(a.x + t1 * dx)), int(std::lround(a.y + t1 * dy))};
    return true;
}

inline bool Covers(const DrawRect& r, DrawPoint p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// The labels a stroke (a curve, a grid line, a ring) runs through: one
// drawn after the label, or one drawn before it whose crossing no white
// ground laid between the two covers (nor the label's own, opaque). A label's box is its ink in the
// canvas's metrics less a unit all round.
inline std::string StrokesThroughLabels(const CRecordingCanvas& dc)
{
    struct Stroke
    {
        std::size_t index;
        std::vector<std::vector<DrawPoint>> paths;
        DrawRect bounds;
    };
    const std::vector<RecordedPrimitive>& all = dc.Primitives();
    std::vector<Stroke> strokes;
    for (std::size_t k = 0; k < all.size(); ++k) {
        Stroke s{k, StrokePaths(all[k]), {}};
        bool any = false;
        for (const auto& path : s.paths)
            for (const DrawPoint& p : path) {
                s.bounds = any ? DrawRect{std::min(s.bounds.left, p.x), std::min(s.bounds.top, p.y),
                                          std::max(s.bounds.right, p.x), std::max(s.bounds.bottom, p.y)}
                               : DrawRect{p.x, p.y, p.x, p.y};
                any = true;
            }
        if (any)
            strokes.push_back(std::move(s));
    }
    std::string faults;
    for (std::size_t t = 0; t < all.size(); ++t) {
        if (all[t].kind != RecordedPrimitive::Text)
            continue;
        DrawRect box = dc.InkOf(all[t]);
        box = DrawRect{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
        if (box.IsEmpty())
            continue;
        for (const Stroke& stroke : strokes) {
            const RecordedPrimitive& s = all[stroke.index];
            const DrawRect& b = stroke.bounds;
            if (b.right < box.left || b.left > box.right || b.bottom < box.top || b.top > box.bottom)
                continue;
            DrawRect in = box;
            if (s.clipped)
                in = DrawRect{std::max(in.left, s.clip.left), std::max(in.top, s.clip.top),
                              std::min(in.right, s.clip.right), std::min(in.bottom, s.clip.bottom)};
            if (in.IsEmpty())
                continue;
            const bool later = stroke.index > t;
            bool crossed = false;
            for (const std::vector<DrawPoint>& path : stroke.paths)
                for (std::size_t i = 0; i + 1 < path.size() && !crossed; ++i) {
                    DrawPoint from, to;
                    if (!SegmentThrough(path[i], path[i + 1], in, from, to))
                        continue;
                    // An opaque text lays its own ground.
                    crossed = later || (!all[t].opaque && std::none_of(all.begin() + stroke.index + 1, all.begin() + t,
                                                    [&](const RecordedPrimitive& f) {
                                                        return f.kind == RecordedPrimitive::Fill && f.fill == kWhite &&
                                                               Covers(f.rect, from) && Covers(f.rect, to);
                                                    }));
                }
            if (crossed)
                faults += " \"" + all[t].text + "\" under " + (later ? "a later" : "an earlier") +
                          " stroke of kind " + std::to_string(int(s.kind)) + ";";
        }
    }
    return faults;
}

} // namespace diag
