#pragma once
// What the 2D page and the LCS page of a photometry window draw and show,
// without their windows: the options of the 2D diagram and their rules, the
// LCS figures and their text lines, and the drawing of each page's diagram
// into its area.

#include <string>

#include "calc/ZoneLumens.h"
#include "diagrams/Canvas.h"
#include "diagrams/GraphFotomet.h"

class CFotometria;

// The diagram font of an area: Arial, height width / 30 but 20 when that is
// above 19.
int DiagramFontHeight(int areaWidth);
DrawFont DiagramFont(int areaWidth);

// ---- 2D page

struct C2DViewOptions
{
    static constexpr int kCurves = 4;
    static constexpr Rgb kDefaultColours[kCurves] = {{0, 0, 255}, {255, 0, 0}, {0, 128, 0}, {128, 0, 128}};

    // 0: C-plane pairs; 1: cones.
    int mode = 0;
    bool show[kCurves] = {true, true, true, false};
    Rgb colours[kCurves] = {kDefaultColours[0], kDefaultColours[1], kDefaultColours[2],
                            kDefaultColours[3]};
    // Curve 1 goes through the maximum: its angle is shown only.
    int firstAngle = 0;
    // Curves 2 to 4: the angle typed and its opposite (shown only).
    int angles[kCurves - 1] = {0, 90, 45};
    int opposite[kCurves - 1] = {180, 270, 225};

    // After an angle was typed: angles of 360 or more are taken down by 360
    // until below; each opposite angle is the angle + 180, taken down the
    // same way. Negative angles stay as they are.
    void NormaliseAngles();
    // After a change of mode: the angle pairs start again from 0/180,
    // 90/270, 45/225 and curve 1 takes the maximum's angle of the mode.
    void ResetAngles(const CGraphFotomet& graph);
    // Curve 1's angle: the maximum's C (planes) or gamma (cones), truncated.
    void TakeMaximum(const CGraphFotomet& graph);
};

// The 2D diagram into `area`: the area is filled white; with a photometry
// attached to the drawer, the polar grid and the curves shown follow. A
// picture (a copy) carries the caption at its top-left corner.
void Draw2DView(CCanvas& dc, CGraphFotomet& graph, const C2DViewOptions& options,
                const DrawRect& area);

// ---- LCS page

// The zone colour buttons (FL FM FH FVH BL BM BH BVH UL UH) and their places
// in the drawer's colour array.
constexpr int kLcsButtonToDrawer[10] = {4, 5, 6, 7, 0, 1, 2, 3, 8, 9};

struct CLcsFigures
{
    stZoneLumens zones;
    std::string rating;
    std::string forward;   // "FL=... - FM=... - FH=... - FVH=..."
    std::string back;      // "BL=... - BM=... - BH=... - BVH=..."
    std::string uplight;   // "UL=... - UH=..."
};

// The zone lumens of the photometry, scaled to its lamp lumens (1000 lm
// when its lamp sets carry none), with the rating and the three lines in
// the page's mode (0: per cent of lamp lumens, 1: per cent of the
// luminaire's lumens, 2: lumens).
CLcsFigures ComputeLCS(const CFotometria& photometry, int mode);
// The three lines of `figures.zones` in `mode`; a base of no lumens shows "-".
void FormatLCSLines(CLcsFigures& figures, int mode);

// The LCS diagram into `area`, filled white first; nothing more without a
// photometry. `colours` in the drawer's order. A picture carries the
// caption at its top-right corner.
void DrawLCSView(CCanvas& dc, bool hasPhotometry, const stZoneLumens& zones, int mode,
                 const Rgb* colours, const DrawRect& area);
