#pragma once
// The characteristic sheet of a floodlight: beam edges at 50 % of the
// maximum in both directions, NEMA types, light output ratios, the
// intensity curves along the horizontal and vertical lines through the
// maximum, the isocandela diagram in type-B angles and the sketch of the
// floodlight axes. One printed page; its table page holds the intensities
// in type-B angles.

#include <string>

#include "calc/BeamAngles.h"
#include "diagrams/SheetBase.h"

class CCaractProyeccion : public CCaractOstel
{
public:
    CCaractProyeccion();

    int PageCount() const override { return 1; }
    void DrawPage(CCanvas& dc, const SheetPageSetup& setup, int page) override;
    int PrintTablePage(CCanvas& dc, const SheetPageSetup& setup, const std::string& title) override;
    std::vector<SheetText> Texts() const override;
    std::vector<SheetDrawing> Drawings() override;
    void DrawInfoBlock(CCanvas& dc, DrawRect& box, int page) override;

    // ---- screen view
    void DrawCurvePreview(CCanvas& dc, const DrawRect& area);
    void DrawAxesSketch(CCanvas& dc, const DrawRect& area) const;

    // ---- page blocks
    void DrawPageTitles(CCanvas& dc, DrawRect& area);
    // Where the identification block starts below the frame's top.
    int InfoBlockTop(CCanvas& dc, const SheetPageSetup& setup) const;
    // Legend band L above the grid; the horizontal and vertical curves, then
    // the grid's labels over them.
    void DrawBeamCurves(CCanvas& dc, int L, int left, int top, int right, int bottom);
    // The grid of the type-B diagram in the box; the box becomes its square.
    void DrawBetaAxes(CCanvas& dc, DrawRect& box);
    void DrawIsocandelaDiagram(CCanvas& dc, const DrawRect& square);
    void DrawFloodlightSymbols(CCanvas& dc, const DrawRect& box);

    // The percentages of the maximum the isocandela lines stand for.
    static const int kIsocandelaPercent[9];
    // The angles of the table page: columns (second type-B angle) and rows.
    static const double kTableColumns[21];
    static const double kTableRows[41];

    std::string m_strTitle;
    std::string m_strBeamV;
    std::string m_strBeamH;
    stFloodlightFigures m_figures;
    int m_nInfoShift = 0;   // how far the identification block's extra lines push the curves' heading

protected:
    void Compute(const stCalcSettings& settings) override;
};
