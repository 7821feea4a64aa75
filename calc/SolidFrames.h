#pragma once
// The two reference frames drawn around the photometric solid, as geometry:
// the C-gamma frame (the horizontal circle with the C 0-180 and C 90-270
// lines, the gamma arc and the angle labels) and the V/H frame of type-B
// photometries. Radius 0.75, in the solid's axes (C 0 along +y, C 90 along
// +x, the nadir along -z), so each label sits beside the direction of the
// solid it names.

#include <string>
#include <vector>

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
