#pragma once
// The characteristic sheet of a road lighting luminaire: cut-off
// intensities, specific luminaire index, throw, spread, control and cut-off
// classes, TM-15 rating and zone lumens, the plane and cone curves, the
// isocandela diagram on a perspective hemisphere, and in units of the
// mounting height h the isolux and isoluminance lines, the luminance yield
// and the utilisation factor curves. Three printed pages; its table page
// holds the intensities of the usual road angles.

#include <optional>
#include <string>
#include <vector>

#include "calc/Orientacion.h"
#include "calc/RoadClass.h"
#include "calc/ZoneLumens.h"
#include "diagrams/SheetBase.h"
#include "model/Array.h"

class CCaractViario : public CCaractOstel
{
public:
    CCaractViario();

    int PageCount() const override { return 3; }
    void DrawPage(CCanvas& dc, const SheetPageSetup& setup, int page) override;
    int PrintTablePage(CCanvas& dc, const SheetPageSetup& setup, const std::string& title) override;
    std::vector<SheetText> Texts() const override;
    std::vector<SheetDrawing> Drawings() override;
    void DrawInfoBlock(CCanvas& dc, DrawRect& box, int page) override;

    // The workspace's road surface: its class (calc/RoadTables.h) and Q0.
    void SetRoadSurface(int roadClass, double q0);

    // ---- screen view
    void DrawPlanePreview(CCanvas& dc, const DrawRect& area);
    void DrawOrientationSketch(CCanvas& dc, const DrawRect& area) const;

    // ---- page blocks
    void DrawPageTitles(CCanvas& dc, DrawRect& area, int page);
    void DrawPageLabels(CCanvas& dc, DrawRect& area, int page);
    void DrawRoadFigures(CCanvas& dc, DrawRect& box);
    void DrawClassBlock(CCanvas& dc, DrawRect& box);
    void DrawZoneFluxTable(CCanvas& dc, DrawRect& box);
    void DrawNotesBlock(CCanvas& dc, const DrawRect& band, int stripLeft, int stripRight);

    // ---- diagrams
    void DrawPlaneCurves(CCanvas& dc, int L, int left, int top, int right, int bottom);
    // Its legend and the cone of the maximum, then the grid's labels over it.
    void DrawConeCurves(CCanvas& dc, int L, int left, int top, int right, int bottom);
    void DrawIsocandelaGrid(CCanvas& dc, DrawRect& box);
    void DrawIsocandelaCurves(CCanvas& dc, const DrawRect& diagram);
    // The strip is labelled from 0 to `stripScale`, a line every tenth (or
    // every step of a wider scale).
    void DrawHeightAxes(CCanvas& dc, DrawRect& box, DrawRect& strip, double stripScale = 0.6);
    static void DrawLuminaireSymbol(CCanvas& dc, int size, bool labelled, int x, int y);
    void DrawIsoluxDiagram(CCanvas& dc, const DrawRect& lower, const DrawRect& upper,
                           const DrawRect& upperStrip);
    // Contour lines of a road grid (17 x 37) in the diagram; returns the
    // grid's maximum (0 when nothing is positive: no lines then).
    double DrawIsoCurves(CCanvas& dc, const Matrix& grid, const DrawRect& diagram);
    // One observer's yield curves; their letters wait for DrawYieldLetters.
    void DrawLuminanceYieldCurve(CCanvas& dc, const Matrix& luminance, int observer, const DrawRect& strip);
    // The letters of the yield curves drawn, once all of them are: each
    // beside its curve's end where no curve runs, else where no other
    // text is, on a clear ground inside the strip.
    void DrawYieldLetters(CCanvas& dc, const DrawRect& strip);
    void DrawUtilisationCurves(CCanvas& dc, const DrawRect& strip);

    // The value at the right edge of a strip of curves whose largest value
    // is `largest`: 0.6, or that value rounded up to a tenth when the
    // curve reaches further.
    static double StripScale(double largest);
    // The value between two lines of a strip of that scale.
    static double StripStep(double scale);
    // The right edge of the utilisation strip.
    double UtilisationScale() const { return StripScale(m_utilisation.Largest()); }
    // The values of a strip's curve pair, from the luminaire's line outward:
    // toward the houses and toward the road.
    struct StripCurves
    {
        std::vector<double> house, road;
        // The largest finite value, from 0.
        double Largest() const;
    };
    // The luminance yield of a road luminance grid, summed from the
    // luminaire's row outward: toward the houses to h, toward the road to 3h
    // (empty without lamp flux or luminances).
    StripCurves LuminanceYield(const Matrix& luminance) const;
    // The right edge of the yield strip: the scale of the largest yield of
    // the three observers.
    double YieldScale() const;

    // Where the perspective hemisphere puts the direction (gamma, c) in a
    // diagram of height R with its centre and top.
    static DrawPoint Hemisphere(double R, int centre, int top, double gamma, double c);
    // Mean lamp flux per lamp in klm; not available without lamps.
    double MeanLampFluxKlm() const;

    // The percentages of the isolines.
    static const int kIsoPercent[10];
    // The angles of the table page.
    static const double kTableGamma[25];
    static const double kTableC[26];

    // ---- figures, computed when the sheet opens
    std::string m_strControl;
    std::string m_strSpread;
    std::string m_strThrow;
    std::string m_strTitle;
    std::optional<double> m_dSLI;
    std::string m_strBUG;
    stZoneLumens m_zone;
    stRoadFigures m_road;
    stCutoffIntensities m_cutoff;   // I80, I88, I90 as the road figures take them
    bool m_bI88Substituted = false; // I88 was 0 in the photometry
    // Road grids of a luminaire at height 1: illuminance, and road
    // luminance for the observers at y = 0, 1 and -1 (empty when the
    // road-surface table is missing).
    Matrix m_mIlluminance;
    Matrix m_mLuminance[3];
    // The utilisation factors of the strip from the luminaire's line to
    // every 1/20 of the mounting height: up to h on the house side and 3h
    // on the road side.
    StripCurves m_utilisation;
    stCalcSettings m_settings;
    int m_nRoadClass = 9;
    double m_dRoadQ0 = 0.07;

protected:
    void Compute(const stCalcSettings& settings) override;

private:
    // Where page 2's labels go: unit u (one mounting height), the labels'
    // right edge x, the top line of the upper diagram and the bottom line
    // of the lower one.
    struct Page2Layout
    {
        int u = 0, x = 0, yA = 0, yB = 0;
    };
    Page2Layout Page2(CCanvas& dc, const DrawRect& area) const;
    // The upper and lower boxes of page 2's diagrams in the page's area.
    static void Page2Boxes(const DrawRect& area, DrawRect& upper, DrawRect& lower);
    // The axes in mounting heights laid out in a box, in the current font:
    // the text height h, one mounting height u, the diagram's top line a,
    // the diagram and the strip beside it.
    struct HeightGeometry
    {
        int h = 0, u = 0, a = 0;
        DrawRect diagram, strip;
    };
    static HeightGeometry HeightAxesGeometry(CCanvas& dc, const DrawRect& box);

    SheetPageSetup m_page;
    // The yield curves of the page being drawn and their letters to come:
    // the letter, the curve's end it names, its alignment there and the
    // side it moves to when that place is taken.
    struct YieldLetter
    {
        std::string text;
        DrawPoint at;
        TextHAlign h;
        TextVAlign v;
        int side;
    };
    std::vector<std::vector<DrawPoint>> m_yieldCurves;
    std::vector<YieldLetter> m_yieldLetters;
};
