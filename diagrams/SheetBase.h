#pragma once
// The common ground of the printable characteristic sheets (interior,
// floodlight, road): the model documented, the sheet font, the light output
// texts, the mapping of a printer page, the header of the table page, the
// logo, the identification block, text fitted to a box and the page footer.
//
// A sheet computes its figures once (Compute), shows them in the controls of
// its screen view (Texts, Drawings) and draws each printed page through the
// canvas (DrawPage, PrintTablePage), so that the same code serves the
// screen, the printer, the print preview, a PDF file and the tests.
// Coordinates of printed pages are device units of the printer page: one
// logical unit is one dot at the page's resolution.

#include <functional>
#include <string>
#include <vector>

#include "diagrams/Canvas.h"
#include "diagrams/GraphFotomet.h"
#include "diagrams/TextFit.h"
#include "platform/Settings.h"

class CFotometria;
class CIsolinea;
class CModelo;
class CPunto3D;
struct stCalcSettings;

// A printer page: the drawing rectangle (the printable area), the whole
// sheet of paper in the same coordinates (a printer that cannot print to the
// edges has its origin inside the paper, and the paper then starts left of
// and above it), the resolution in dots per inch and the page margins of the
// application in centimetres, which are measured from the paper's edges.
struct SheetPageSetup
{
    DrawRect drawing;
    DrawRect paper;
    int dpiX = 600;
    int dpiY = 600;
    double marginLeft = 1.0;
    double marginTop = 1.0;
    double marginRight = 1.0;
    double marginBottom = 1.0;
};

// A landscape A4 sheet at `dpi`, printable to its edges, 1 cm margins.
SheetPageSetup LandscapeA4(int dpi);
// The paper moved in by the margins, whatever the printer's printable area.
DrawRect MarginFrame(const SheetPageSetup& setup);

// A text of the screen view, by the control that shows it.
struct SheetText
{
    int control;
    std::string text;
};

// A drawing of the screen view: painted into the area of a placeholder
// control, given as (0, 0, width, height).
struct SheetDrawing
{
    int control;
    std::function<void(CCanvas& dc, const DrawRect& area)> draw;
};

// The texts of a page that must not fall on one another: each label is
// drawn at the first of its candidate places whose box lies within the
// allowed area (when one is set) and clear of every box taken before, or
// left out when none is.
class CLabelSpace
{
public:
    // Forgets every box taken: a new page.
    void Clear() { m_taken.clear(); }
    // The box a text covers drawn at (x, y) with this alignment.
    static DrawRect Box(CCanvas& dc, int x, int y, const std::string& text, TextHAlign h, TextVAlign v);
    // Marks a box as taken (a text drawn without looking for a place).
    void Take(const DrawRect& box) { m_taken.push_back(box); }
    // The boxes taken, in order.
    const std::vector<DrawRect>& Taken() const { return m_taken; }
    // Draws the text at (x, y) and takes its box.
    void Draw(CCanvas& dc, int x, int y, const std::string& text, TextHAlign h, TextVAlign v);
    // Whether the box lies within `allowed` (unless it is empty) and clear of
    // every box taken, with a gap of `gap` units.
    bool IsFree(const DrawRect& box, const DrawRect& allowed, int gap) const;
    // Draws the text at the first of `places` where it is free and takes
    // its box; false (and nothing drawn) when it fits nowhere.
    bool Place(CCanvas& dc, const std::string& text, const std::vector<DrawPoint>& places, TextHAlign h,
               TextVAlign v, const DrawRect& allowed = DrawRect{});

private:
    std::vector<DrawRect> m_taken;
};

// Windows' MulDiv: a x b / c rounded to the nearest, halves away from 0.
int MulDiv(int a, int b, int c);
// A LOGFONT as a canvas font of height `height` (lfHeight meaning).
DrawFont ToDrawFont(const LogFont& font, int height);

class CCaractOstel
{
public:
    // `templateId`: the layout of the sheet's screen view (621 road, 622
    // interior, 623 floodlight), also its help context.
    explicit CCaractOstel(int templateId);
    virtual ~CCaractOstel();
    CCaractOstel(const CCaractOstel&) = delete;
    CCaractOstel& operator=(const CCaractOstel&) = delete;

    int TemplateId() const { return m_nTemplateId; }

    // Attaches the model the sheet documents (not owned; it must outlive
    // the sheet) and takes its maxima into the drawer.
    void SetModel(CModelo* model);
    CModelo* Model() const { return m_pModel; }

    // When the sheet opens: reads the sheet font from the settings, then
    // runs the sheet's calculations with the workspace's settings.
    void Open(const stCalcSettings& settings);

    // Pages of the sheet as the print button prints them.
    virtual int PageCount() const = 0;
    // Page `page` of the sheet; a page the sheet does not have draws
    // nothing.
    virtual void DrawPage(CCanvas& dc, const SheetPageSetup& setup, int page) = 0;
    // The table page with its title: the base draws the header (logo,
    // identification, the title) and returns the y below it; a sheet
    // draws its table below that.
    virtual int PrintTablePage(CCanvas& dc, const SheetPageSetup& setup, const std::string& title);
    // The table page as the table-print button prints it.
    virtual void DrawTablePage(CCanvas& dc, const SheetPageSetup& setup);

    // The screen view: the texts of its controls and the drawings of its
    // placeholders.
    virtual std::vector<SheetText> Texts() const;
    // The title of the screen view ("luminaire - lamps") within `width` as
    // `measure` finds it: as it stands when it fits on one line; else the
    // luminaire's lines and then the lamps' from a line of their own, each
    // in at most kTitleTextLinesMost lines, ending in an ellipsis where a
    // text is cut, so that the lamps always show.
    std::string FittedTitle(const std::string& title, int width, const TextMeasure& measure) const;
    static constexpr std::size_t kTitleTextLinesMost = 3;
    virtual std::vector<SheetDrawing> Drawings();

    // ---- page building blocks
    // The sheet font at printer height for the page, times `factor`.
    DrawFont PrinterFont(const SheetPageSetup& setup, double factor) const;
    // The page frame: the paper moved in by the margins, whatever the
    // printer's printable area; it becomes the clip rectangle.
    DrawRect PageFrame(CCanvas& dc, const SheetPageSetup& setup);
    // The logo fitted into the rectangle, keeping its aspect, anchored at
    // the top-left corner; nothing without a logo or without room.
    void DrawLogo(CCanvas& dc, int left, int top, int right, int bottom) const;
    // The identification block (luminaire, lamps, file, light output
    // ratios); the box's top moves below it.
    virtual void DrawInfoBlock(CCanvas& dc, DrawRect& box, int page);
    // The luminaire name and the lamp list as the identification block
    // draws them: wrapped within `width`, in one line each plus `extra`
    // lines between them at the most (the name first), each at most
    // kInfoTextLinesMost lines; an ellipsis ends a text cut short.
    struct InfoTexts
    {
        std::vector<std::string> luminaire;
        std::vector<std::string> lamps;
    };
    InfoTexts FitInfoTexts(CCanvas& dc, int width, int extra) const;
    // The width the luminaire and lamp texts have in a block drawn into `box`.
    int InfoTextWidth(CCanvas& dc, const DrawRect& box) const;
    // The lines the two texts want beyond one each in a block drawn into
    // `box` in the current font, within the cap of each.
    int InfoLinesWanted(CCanvas& dc, const DrawRect& box) const;
    static constexpr int kInfoTextLinesMost = 4;
    // The lines each of those texts may take in the table page's header.
    static constexpr std::size_t kTableHeaderTextLines = 2;
    // The height of the identification block in the current font when its
    // luminaire and lamp texts take `textLines` lines together.
    int InfoBlockHeight(CCanvas& dc, int textLines) const;
    // The text in the bottom-left corner of the box, in the sheet font made
    // smaller until the text and "XXX" fit (height 1 at the least).
    void DrawFittedText(CCanvas& dc, const std::string& text, const DrawRect& box) const;
    // The text at (x, y) with the alignment given, in the current font made
    // smaller as far as needed for it to be at most `width` wide.
    void DrawTextInWidth(CCanvas& dc, int x, int y, const std::string& text, TextHAlign h, TextVAlign v,
                         int width) const;
    // A heading centred over the half of the page from `left` to `right`
    // (top- or bottom-aligned at y), made smaller where it would run past
    // the half, into what the other half holds.
    void DrawHalfPageHeading(CCanvas& dc, int left, int right, int y, const std::string& text, TextVAlign v) const;
    // "File: name" in the bottom-right corner, at most a third of the box
    // wide (height 1 at the least).
    void DrawPageFooter(CCanvas& dc, const DrawRect& box) const;

    // ---- data
    std::string m_strLorDown;     // light output ratio texts, "%5.1lf %%"
    std::string m_strLorUp;
    std::string m_strLorTotal;
    std::string m_strClassText;   // the sheet's further result text
    LogFont m_logFont;            // the sheet font
    CGraphFotomet m_graph;        // its photometry is the model
    int m_nPages = 0;             // pages of the coming print job
    // Lines the identification block may add to its one line of luminaire
    // and one of lamps on the page being drawn; each page sets it for the
    // room it has below the block.
    int m_nInfoExtraLines = 0;
    RgbaImage m_logo;             // the language pack's logo, empty when it has none

protected:
    // The sheet's own calculations, when it opens.
    virtual void Compute(const stCalcSettings& settings) = 0;

    // The font of the tables of the table page: the sheet font at 7/10 of
    // its printer height.
    DrawFont TableFont(const SheetPageSetup& setup) const;
    // A table of the model's intensities: the row angles down the first
    // column, the column angles across, each cell `intensity(row angle,
    // column angle)` rounded (0 without a model).
    struct IntensityTable
    {
        std::string columnTitle;
        std::string rowTitle;
        std::vector<double> columns;
        std::vector<double> rows;
        std::function<double(double row, double column)> intensity;
        bool closingRule = false;   // a rule below the last row
    };
    // Draws the table below `y` of the table page in the table font; the y
    // below its last row.
    int PrintIntensityTable(CCanvas& dc, const SheetPageSetup& setup, int y,
                            const IntensityTable& table);

    // The polar curves of three C-plane pairs into the grid rectangle, below
    // a legend band L high that names each on its own line beside a stroke
    // of its pen: black, then red and blue (dashed and dotted on paper);
    // then the grid's labels over them.
    void DrawPlaneCurvesWithLegend(CCanvas& dc, int L, int left, int top, int right, int bottom,
                                   const std::string (&labels)[3], const double (&planes)[3]);

    // The polar diagram of C-planes of a screen view: the area filled
    // white, then with a model the grid below a legend band four lines high
    // and `curves` (band height, grid rectangle) drawn into it.
    void DrawPlanesPreview(CCanvas& dc, const DrawRect& area,
                           const std::function<void(int L, const DrawRect& grid)>& curves);

    CModelo* m_pModel = nullptr;
    // Back to the page's own clip rectangle (none outside a page).
    void RestorePageClip(CCanvas& dc) const;

    DrawRect m_frame;             // the current page's frame
    CLabelSpace m_labels;         // the labels of the current page that others avoid
    DrawRect m_clip;              // its clip rectangle

private:
    int m_nTemplateId;
};

// ---- text helpers of the sheets
// printf of one value into a string.
std::string Fmt(const char* format, double value);
std::string FmtInt(const char* format, int value);
// A pack string used as printf format of one double (one conversion of
// e, f or g, with an optional 'l'); any other text is shown as it stands,
// followed by the value in "%.3f", so that a pack cannot make the program
// read arguments it does not pass.
std::string FormatPackDouble(unsigned id, double value);
// The same for one int (d or i).
std::string FormatPackInt(unsigned id, int value);
// Rounds half away from zero (negative values print right).
int RoundHalfAway(double value);
// Lamp flux of the photometry in klm: the sum of its lamp sets' flux / 1000.
double LampFluxKlm(const CFotometria& photometry);

// Whether the polyline touches the box (its edges included).
bool PolylineMeetsBox(const std::vector<DrawPoint>& points, const DrawRect& box);

// Traces `level` on the tracer and gives back each new line of that level
// smoothed as the sheets draw isolines (B-spline of degree 3, about 1000
// points, open when its ends differ, through the line without its doubled
// end points), cut at the first point off the level. Lines of other levels
// are left out.
std::vector<std::vector<CPunto3D>> TraceSmoothedIsolines(CIsolinea& tracer, double level);
// The smoothed isolines of the tracer at level(p) for each of the `count`
// percentages p, each point placed on the page by `place`. Every line
// carries its percentage once, but those of the first percentage (the line
// around the maximum): on the line, a quarter of the way along or, where
// that place is taken in `labels`, leaves `allowed` or has other lines near,
// at the nearest better place along the line. Lines break where they meet
// any text taken in `labels`; a line with no free place has no label.
void DrawIsolines(CCanvas& dc, CIsolinea& tracer, const int* percents, std::size_t count,
                  const std::function<double(int percent)>& level,
                  const std::function<DrawPoint(const CPunto3D&)>& place, CLabelSpace& labels,
                  const DrawRect& allowed);
