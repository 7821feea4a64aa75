#pragma once
// The two-dimensional diagrams of one photometry: the polar grid with the
// polar curves of C-plane pairs and of cones, the cartesian grid with the
// intensity curves along type-B lines, and the IES TM-15 zone diagram (LCS).
// The 2D and LCS pages, the file-open preview and the characteristic sheets
// each hold one drawer and call it from their painting, copying and
// printing.
//
// The drawer chooses no font and paints no background: the caller selects
// the font and prepares the area. It sets the text colour, alignment and
// background mode as it needs them and leaves them so; every pen and brush
// it selects is given back afterwards. Coordinates are logical units.
//
// Polar diagrams: a direction at angle a (gamma for plane curves, C for cone
// curves) with intensity I lies at (centre x + I scale sin a, centre y +
// I scale cos a): 0 points down, 90 to the right, 180 up, -90 to the left.

#include <functional>
#include <string>
#include <vector>

#include "diagrams/Canvas.h"
#include "diagrams/LabelPlacer.h"

class CFotometria;
struct stZoneLumens;

class CGraphFotomet
{
public:
    CGraphFotomet() = default;
    virtual ~CGraphFotomet() = default;

    // Stores the photometry (not owned; may be null). When it is set, the
    // maximum and its directions are taken from it again.
    void SetFotometria(const CFotometria* photometry);

    // The polar grid over `rect`: sets the scale and the centre for the
    // polar curves and gives back the inner grid rectangle through `rect`
    // (empty when the area has no room for the grid's margins).
    // planes = true: the C-plane diagram; false: the cone diagram.
    // Its labels wait for DrawGridLabels, as the cartesian grid's do.
    void DrawPolarGrid(CCanvas& dc, DrawRect& rect, bool planes);
    // The polar curve of the C-plane pair C and C + 180, in the current pen,
    // clipped to the rectangle (the one DrawPolarGrid gave back).
    void DrawPlaneCurve(CCanvas& dc, int left, int top, int right, int bottom, double C);
    // The polar curve of the cone at gamma.
    void DrawConeCurve(CCanvas& dc, int left, int top, int right, int bottom, double gamma);
    // The cartesian grid over `rect`; gives back the grid rectangle.
    void DrawCartesianGrid(CCanvas& dc, DrawRect& rect);
    // The labels of the grid drawn last (its values, angles, unit and
    // half-maximum), once its curves are drawn: each on a clear ground,
    // so that no curve runs through a label. A grid drawn again without
    // them drops them.
    void DrawGridLabels(CCanvas& dc);
    // The intensity along a type-B line into the grid rectangle:
    // vertical = true: H = H of the maximum, V from -90 to 90; false: V = 0,
    // H from 90 below to 90 above the maximum's H.
    void DrawCartesianCurve(CCanvas& dc, bool vertical, int left, int top, int right, int bottom);

    // The TM-15 zone diagram. mode 0: per cent of the lamp lumens; 1: per
    // cent of the luminaire's lumens; 2: lumens. `colours`: ten colours in
    // the order back low, mid, high, very high, forward low, mid, high, very
    // high, uplight low, high; null for the defaults.
    static void DrawLCSDiagram(CCanvas& dc, const stZoneLumens& zones, int mode,
                               const Rgb* colours, int left, int top, int right, int bottom);
    // A zone's lumens in the unit of `mode` (as DrawLCSDiagram's), a share
    // written with `shareFormat`; a figure of a million or more in three
    // significant digits; "-" when the mode's base has no lumens.
    static std::string ZoneText(double lumens, const stZoneLumens& zones, int mode,
                                const char* shareFormat);
    // A filled wedge from angle1 to angle2 (degrees of the polar convention
    // above, counter-clockwise on the page) around (cx, cy).
    static void DrawSector(CCanvas& dc, int radius, int angle1, int angle2, Rgb colour, int cx,
                           int cy);

    // The default zone colours, in the order DrawLCSDiagram takes them.
    static const Rgb kDefaultZoneColours[10];

    // Intensity step between the polar rings and between the cartesian grid
    // lines for a largest intensity (cd/klm), and the number of polar rings.
    static double PolarRingStep(double iMax);
    static int PolarRingCount(double iMax);
    static double CartesianValueStep(double iMax);

    const CFotometria* m_pFotometria = nullptr;
    double m_dScale = 0.0;       // pixels per cd/klm of the polar diagram
    double m_dCMax = 0.0;        // C of the largest intensity (type C)
    double m_dGammaMax = 0.0;    // gamma of the largest intensity
    double m_dIMax = 0.0;        // the largest intensity, cd/klm
    double m_dHMax = 0.0;        // type-B angles of the largest intensity
    double m_dVMax = 0.0;
    int m_nCentreX = 0;          // centre of the polar diagram
    int m_nCentreY = 0;

private:
    // The labels of the last grid and the rectangle its curves are drawn in.
    std::vector<DeferredLabel> m_gridLabels;
    DrawRect m_labelGround;

    // The label of the ring of radius r (units) whose right-hand point lies
    // at x = right, where it has room: inside the grid, out of the rows and
    // columns of the angles' labels (`angles`) around it.
    void PlaceRingLabel(CCanvas& dc, CLabelPlacer& labels, const std::vector<DrawRect>& angles,
                        const DrawRect& inner, double r, int right, const std::string& text) const;
    // The polar curve about the centre through steps + 1 directions, from
    // `first` every `step` degrees, the direction a at (centre x + r sin a,
    // centre y + r cos a) with r = intensity(a) x scale, rounded to the
    // nearest unit or cut toward zero; clipped to the box. Nothing without
    // a photometry, a scale or a box, nor when every point coincides (no
    // light).
    void DrawPolarCurve(CCanvas& dc, const DrawRect& clip, double first, double step, int steps,
                        bool nearest, const std::function<double(double)>& intensity) const;
};
