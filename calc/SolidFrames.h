#pragma once
// The two reference frames drawn around the photometric solid, as geometry:
// the C-gamma frame (the horizontal circle with the C 0-180 and C 90-270
// lines, the gamma arc and the angle labels) and the V/H frame of type-B
// photometries. Radius 0.75, in the solid's axes (C 0 along +y, C 90 along
// +x, the nadir along -z), so each label sits beside the direction of the
// solid it names.

#include <string>
#include <vector>

#include "calc/Camera.h"
#include "calc/DrawSink.h"
#include "model/Punto3D.h"

constexpr double kFrameRadius = 0.75;

struct FramePolyline
{
    std::vector<CPunto3D> points;
    bool closed = false;     // the last point joins the first
    bool stippled = false;   // drawn dashed
    COLORREF colour = 0;
};

struct FrameLabel
{
    std::string text;   // UTF-8
    CPunto3D anchor;    // where the text is centred
};

struct ReferenceFrame
{
    std::vector<FramePolyline> lines;
    std::vector<FrameLabel> labels;
};

ReferenceFrame CGammaFrame();
ReferenceFrame VHFrame();

// Where a label stands in the view: the centre of its text in window
// pixels (x to the right, y upward from the bottom-left corner, as
// OpenGL's window coordinates), and where its anchor lies.
struct PlacedFrameLabel
{
    double x = 0.0, y = 0.0;
    double anchorX = 0.0, anchorY = 0.0;
    int width = 0, height = 0;   // of its text, pixels
    bool visible = false;        // the anchor lies in front of the eye
};

struct LabelSize
{
    int width = 0, height = 0;
};

// The labels of `frame` (sizes in pixels, one per label) in a view of
// width x height pixels seen through those matrices (OpenGL's order):
// each centred on its anchor, unless it would cover a label placed before
// it, as the labels of both ends of an axis seen end-on would (C 0 and
// C 180 in the front view, C 90 and C 270 in the side view, the nadir and
// the zenith from above); such a label moves to the nearest place beside
// its anchor where it is clear of the others by a third of its height.
std::vector<PlacedFrameLabel> PlaceFrameLabels(const ReferenceFrame& frame, const std::vector<LabelSize>& sizes,
                                               const GLMatrix& projection, const GLMatrix& modelview,
                                               int width, int height);
