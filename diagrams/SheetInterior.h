#pragma once
// The characteristic sheet of an interior luminaire: light output ratios,
// CIE flux code, direct ratios and their classes for the ten standard room
// indices, UTE class, the zonal flux and polar diagrams, the luminance
// limiting block, the UGR table and the chart of the number of luminaires
// needed for rooms of 10 to 100 m2; its table page holds the utilisation
// factors. Two printed pages.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "calc/Ugr.h"
#include "calc/Utilisation.h"
#include "diagrams/SheetBase.h"

class CCaractInterior : public CCaractOstel
{
public:
    CCaractInterior();

    int PageCount() const override { return 2; }
    void DrawPage(CCanvas& dc, const SheetPageSetup& setup, int page) override;
    int PrintTablePage(CCanvas& dc, const SheetPageSetup& setup, const std::string& title) override;
    void DrawTablePage(CCanvas& dc, const SheetPageSetup& setup) override;
    std::vector<SheetText> Texts() const override;
    std::vector<SheetDrawing> Drawings() override;

    // ---- screen view
    void DrawNotesPreview(CCanvas& dc, const DrawRect& area);
    void DrawPolarPreview(CCanvas& dc, const DrawRect& area);
    void DrawPicture(CCanvas& dc, const DrawRect& area) const;

    // ---- page blocks
    // Sets the lines the identification block in `box` may add for long
    // texts on page `page`, and how far the diagrams below it move for them.
    void FitInfoBlock(CCanvas& dc, const SheetPageSetup& setup, const DrawRect& box, int page);
    // Takes room from the zonal flux diagram's rectangle and the polar
    // diagram's (F: the notes font's height, selected) where the zonal
    // grid's labels would run into the polar heading above its legend.
    void FitZonalAndPolar(CCanvas& dc, const DrawFont& titleFont, int F, DrawRect& zonal, DrawRect& polar) const;
    void DrawPageTitles(CCanvas& dc, DrawRect& area);
    void DrawPageLabels(CCanvas& dc, DrawRect& area, int page);
    void DrawNotesBlock(CCanvas& dc, int left, int top, int right, int bottom);
    // Legend band L above the grid rectangle; the curves of C 0, C 45, C 90.
    void DrawPolarCurves(CCanvas& dc, int L, int left, int top, int right, int bottom);
    // A tab-separated line: each tab moves x to the next multiple of n
    // average character widths.
    static void DrawTabbedText(CCanvas& dc, const std::string& text, int n, int x, int y);
    void DrawZonalFluxGrid(CCanvas& dc, DrawRect& rect);
    void DrawZonalFluxCurve(CCanvas& dc, const DrawRect& grid);
    void DrawViewingPictograms(CCanvas& dc, const DrawRect& A, const DrawRect& B);
    void DrawLuminanceLimitDiagram(DrawRect& area, CCanvas& dc, int curveSet);
    void DrawLuminanceLimitTable(CCanvas& dc, const DrawRect& area);
    void DrawLuminanceCurve(CCanvas& dc, const DrawRect& grid1, const DrawRect& grid2);
    // The letters of the limit curves of the diagrams drawn, on a clear
    // ground, once the luminaire's curves are drawn over the diagrams.
    void DrawLimitCurveLetters(CCanvas& dc);
    void DrawUGRTable(CCanvas& dc, const DrawRect& area);
    void DrawLuminaireCountChart(CCanvas& dc, DrawRect& area);

    // The luminance of the C 0 (c0 = true) or C 90 curve at gamma, cd/m2;
    // false when the luminaire shows no luminous area in that direction.
    bool CurveLuminance(bool c0, double gamma, double& L) const;

    // ---- figures, computed when the sheet opens
    std::string m_strTitle;
    std::string m_strDirectRatios;
    std::string m_strFluxCode;
    std::string m_strRoomIndices;
    std::string m_strUteClass;
    stInteriorFigures m_figures;
    stUtilisationTables m_tables;
    bool m_bUgr = false;
    stUgrTable m_ugr;
    // Luminaires for 300 lx: the 100 m2 room 9 m high, then for heights 3,
    // 6 and 9 m the 10 m2 and the 100 m2 room; kNotAvailable when the
    // count cannot be computed.
    double m_dCountRef = 0.0;
    std::array<std::array<double, 2>, 3> m_aCounts{};
    // The reflectances of the count: ceiling 0.7, walls 0.5, floor 0.2.
    static const stReflectances kCountReflectances;

    int m_nUnit = 0;          // print unit of the current page
    int m_nInfoShift = 0;     // how far the identification block's extra lines push what is below it
    RgbaImage m_picture;      // the explanatory picture, empty when the pack has none

protected:
    void Compute(const stCalcSettings& settings) override;

private:
    SheetPageSetup m_page;    // the page being drawn
    // The limit curves' letters of each luminance-limiting grid drawn.
    std::vector<std::pair<DrawRect, std::vector<DeferredLabel>>> m_limitLetters;
};
