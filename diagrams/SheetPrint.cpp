#include "diagrams/SheetPrint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/StringTable.h"
#include "res/ResourceSheets.h"

namespace {

// A canvas in front of another: it keeps a drawing state of its own, hands
// it to the target with every measurement (and, where it draws, with every
// primitive), and gives the target back the state it found when it goes.
class CFrontCanvas : public CCanvas
{
public:
    explicit CFrontCanvas(CCanvas& target)
        : CCanvas(target.Kind()), m_target(target), m_pen(target.GetPen()), m_brush(target.GetBrush()),
          m_font(target.GetFont()), m_textColour(target.GetTextColour()), m_background(target.GetBackgroundColour()),
          m_hAlign(target.GetTextHAlign()), m_vAlign(target.GetTextVAlign()), m_bOpaque(target.IsBackgroundOpaque())
    {
        SetPen(m_pen);
        SetBrush(m_brush);
        SetFont(m_font);
        SetTextColour(m_textColour);
        SetTextAlign(m_hAlign, m_vAlign);
        SetBackgroundOpaque(m_bOpaque);
        SetBackgroundColour(m_background);
    }
    // The target gets back the state it had when this canvas was made.
    ~CFrontCanvas() override
    {
        m_target.SetPen(m_pen);
        m_target.SetBrush(m_brush);
        m_target.SetFont(m_font);
        m_target.SetTextColour(m_textColour);
        m_target.SetTextAlign(m_hAlign, m_vAlign);
        m_target.SetBackgroundOpaque(m_bOpaque);
        m_target.SetBackgroundColour(m_background);
    }

    DrawSize GetTextExtent(const std::string& text) override
    {
        Sync();
        return m_target.GetTextExtent(text);
    }
    FontMetrics GetFontMetrics() override
    {
        Sync();
        return m_target.GetFontMetrics();
    }
    void SetScale(double sx, double sy) override { m_target.SetScale(sx, sy); }
    DrawSize DotsPerInch() const override { return m_target.DotsPerInch(); }

protected:
    // The target takes this canvas's state.
    void Sync()
    {
        m_target.SetPen(GetPen());
        m_target.SetBrush(GetBrush());
        m_target.SetFont(GetFont());
        m_target.SetTextColour(GetTextColour());
        m_target.SetTextAlign(GetTextHAlign(), GetTextVAlign());
        m_target.SetBackgroundOpaque(IsBackgroundOpaque());
        m_target.SetBackgroundColour(GetBackgroundColour());
    }

    CCanvas& m_target;

private:
    const DrawPen m_pen;
    const DrawBrush m_brush;
    const DrawFont m_font;
    const Rgb m_textColour, m_background;
    const TextHAlign m_hAlign;
    const TextVAlign m_vAlign;
    const bool m_bOpaque;
};

// Draws nothing: measures where a page puts ink, within its clip
// rectangles, in the target's text metrics.
class CInkCanvas : public CFrontCanvas
{
public:
    // `minPen`: the thinnest line the target draws, whatever the pen says.
    CInkCanvas(CCanvas& target, int minPen) : CFrontCanvas(target), m_nMinPen(std::max(1, minPen)) {}

    // The box of every ink drawn; empty when there was none.
    const DrawRect& Ink() const { return m_ink; }

    void DrawLine(int x1, int y1, int x2, int y2) override
    {
        const DrawPoint points[2] = {{x1, y1}, {x2, y2}};
        Stroke(points, 2);
    }
    void DrawPolyline(const DrawPoint* points, std::size_t count) override { Stroke(points, count); }
    void DrawPolygon(const DrawPoint* points, std::size_t count) override
    {
        if (GetBrush().style != BrushStyle::None && GetBrush().colour != kWhite)
            AddPoints(points, count, 0);
        Stroke(points, count);
    }
    void DrawRectangle(const DrawRect& r) override { Shape(r); }
    void FillRect(const DrawRect& r, Rgb colour) override
    {
        // White on white paper is no ink.
        if (colour != kWhite)
            Add(r);
    }
    void DrawEllipse(const DrawRect& box) override { Shape(box); }
    void DrawArc(const DrawRect& box, double startDeg, double sweepDeg) override
    {
        const std::vector<DrawPoint> points = ArcPoints(box, startDeg, sweepDeg);
        Stroke(points.data(), points.size());
    }
    void DrawPie(const DrawRect& box, double startDeg, double sweepDeg) override
    {
        std::vector<DrawPoint> points = ArcPoints(box, startDeg, sweepDeg);
        points.push_back({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
        DrawPolygon(points.data(), points.size());
    }
    void DrawText(int x, int y, const std::string& text) override
    {
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos)
            return;
        const DrawSize full = GetTextExtent(text);
        int left = x;
        if (GetTextHAlign() == TextHAlign::Centre)
            left -= full.cx / 2;
        else if (GetTextHAlign() == TextHAlign::Right)
            left -= full.cx;
        int top = y;
        if (GetTextVAlign() == TextVAlign::Baseline)
            top -= full.cy - GetFontMetrics().descent;
        else if (GetTextVAlign() == TextVAlign::Bottom)
            top -= full.cy;
        // The blanks a label is padded with are no ink; the accents of
        // capitals (the Spanish titles' "Í" and "É") rise above the line's
        // box by up to a quarter of its height.
        const std::size_t last = text.find_last_not_of(' ');
        const int lead = first ? GetTextExtent(text.substr(0, first)).cx : 0;
        const int trail = last + 1 < text.size() ? GetTextExtent(text.substr(last + 1)).cx : 0;
        Add(DrawRect{left + lead, top - (full.cy + 3) / 4, left + full.cx - trail, top + full.cy});
    }
    void DrawBitmap(const RgbaImage& image, const DrawRect& dest) override
    {
        if (!image.IsEmpty())
            Add(dest);
    }
    void SetClipRect(const DrawRect& r) override
    {
        m_bClipped = true;
        m_clip = r;
    }
    void ResetClip() override { m_bClipped = false; }

private:
    void Add(DrawRect r)
    {
        if (m_bClipped) {
            r.left = std::max(r.left, m_clip.left);
            r.top = std::max(r.top, m_clip.top);
            r.right = std::min(r.right, m_clip.right);
            r.bottom = std::min(r.bottom, m_clip.bottom);
        }
        if (r.right < r.left || r.bottom < r.top)
            return;
        if (!m_bAny) {
            m_ink = r;
            m_bAny = true;
            return;
        }
        m_ink.left = std::min(m_ink.left, r.left);
        m_ink.top = std::min(m_ink.top, r.top);
        m_ink.right = std::max(m_ink.right, r.right);
        m_ink.bottom = std::max(m_ink.bottom, r.bottom);
    }
    void AddPoints(const DrawPoint* points, std::size_t count, int pad)
    {
        if (count == 0)
            return;
        DrawRect r{points[0].x, points[0].y, points[0].x, points[0].y};
        for (std::size_t i = 1; i < count; ++i) {
            r.left = std::min(r.left, points[i].x);
            r.top = std::min(r.top, points[i].y);
            r.right = std::max(r.right, points[i].x);
            r.bottom = std::max(r.bottom, points[i].y);
        }
        Add(DrawRect{r.left - pad, r.top - pad, r.right + pad, r.bottom + pad});
    }
    void Stroke(const DrawPoint* points, std::size_t count)
    {
        if (GetPen().style != PenStyle::None)
            AddPoints(points, count, PenReach());
    }
    void Shape(const DrawRect& r)
    {
        const bool filled = GetBrush().style != BrushStyle::None && GetBrush().colour != kWhite;
        if (filled || GetPen().style != PenStyle::None) {
            const int pad = GetPen().style != PenStyle::None ? PenReach() : 0;
            Add(DrawRect{r.left - pad, r.top - pad, r.right + pad, r.bottom + pad});
        }
    }
    // How far a line's ink reaches beyond its points.
    int PenReach() const { return (std::max(m_nMinPen, GetPen().width) + 1) / 2; }
    static std::vector<DrawPoint> ArcPoints(const DrawRect& box, double startDeg, double sweepDeg)
    {
        std::vector<DrawPoint> points;
        const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
        const double rx = box.Width() / 2.0, ry = box.Height() / 2.0;
        const int steps = 64;
        for (int i = 0; i <= steps; ++i) {
            const double a = (startDeg + sweepDeg * i / steps) * 3.14159265358979323846 / 180.0;
            points.push_back({CanvasCoordNear(cx + rx * std::cos(a)), CanvasCoordNear(cy - ry * std::sin(a))});
        }
        return points;
    }

    int m_nMinPen;
    DrawRect m_ink;
    bool m_bAny = false;
    bool m_bClipped = false;
    DrawRect m_clip;
};

// Draws on the target moved by (dx, dy).
class CShiftedCanvas : public CFrontCanvas
{
public:
    CShiftedCanvas(CCanvas& target, int dx, int dy) : CFrontCanvas(target), m_dx(dx), m_dy(dy) {}

    void DrawLine(int x1, int y1, int x2, int y2) override
    {
        Sync();
        m_target.DrawLine(x1 + m_dx, y1 + m_dy, x2 + m_dx, y2 + m_dy);
    }
    void DrawPolyline(const DrawPoint* points, std::size_t count) override
    {
        Sync();
        const std::vector<DrawPoint> moved = Moved(points, count);
        m_target.DrawPolyline(moved.data(), moved.size());
    }
    void DrawPolygon(const DrawPoint* points, std::size_t count) override
    {
        Sync();
        const std::vector<DrawPoint> moved = Moved(points, count);
        m_target.DrawPolygon(moved.data(), moved.size());
    }
    void DrawRectangle(const DrawRect& r) override
    {
        Sync();
        m_target.DrawRectangle(Moved(r));
    }
    void FillRect(const DrawRect& r, Rgb colour) override
    {
        Sync();
        m_target.FillRect(Moved(r), colour);
    }
    void DrawEllipse(const DrawRect& box) override
    {
        Sync();
        m_target.DrawEllipse(Moved(box));
    }
    void DrawArc(const DrawRect& box, double startDeg, double sweepDeg) override
    {
        Sync();
        m_target.DrawArc(Moved(box), startDeg, sweepDeg);
    }
    void DrawPie(const DrawRect& box, double startDeg, double sweepDeg) override
    {
        Sync();
        m_target.DrawPie(Moved(box), startDeg, sweepDeg);
    }
    void DrawText(int x, int y, const std::string& text) override
    {
        Sync();
        m_target.DrawText(x + m_dx, y + m_dy, text);
    }
    void DrawBitmap(const RgbaImage& image, const DrawRect& dest) override
    {
        Sync();
        m_target.DrawBitmap(image, Moved(dest));
    }
    void SetClipRect(const DrawRect& r) override { m_target.SetClipRect(Moved(r)); }
    void ResetClip() override { m_target.ResetClip(); }

private:
    DrawRect Moved(const DrawRect& r) const
    {
        return DrawRect{r.left + m_dx, r.top + m_dy, r.right + m_dx, r.bottom + m_dy};
    }
    std::vector<DrawPoint> Moved(const DrawPoint* points, std::size_t count) const
    {
        std::vector<DrawPoint> moved(points, points + count);
        for (DrawPoint& p : moved) {
            p.x += m_dx;
            p.y += m_dy;
        }
        return moved;
    }

    int m_dx, m_dy;
};

} // namespace

CSheetPrintJob::CSheetPrintJob(CCaractOstel& sheet, SheetPrintMode mode)
    : m_sheet(sheet), m_mode(mode)
{
    m_sheet.m_nPages = MaxPage();
}

int CSheetPrintJob::MaxPage() const
{
    return m_mode == SheetPrintMode::Table ? 1 : m_sheet.PageCount();
}

std::string CSheetPrintJob::DocumentName() const
{
    return LoadResString(m_mode == SheetPrintMode::Table ? res::IDS_TABLE_DOC_NAME
                                                         : res::IDS_SHEET_DOC_NAME);
}

std::vector<int> CSheetPrintJob::PageOrder(int from, int to) const
{
    std::vector<int> pages;
    const int last = MaxPage();
    if (last < 1)
        return pages;
    from = std::clamp(from, 1, last);
    to = std::clamp(to, 1, last);
    const int step = to >= from ? 1 : -1;
    for (int p = from; p != to + step; p += step)
        pages.push_back(p);
    return pages;
}

void CSheetPrintJob::Draw(CCanvas& dc, const SheetPageSetup& setup, int page)
{
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    if (m_mode == SheetPrintMode::Table)
        m_sheet.DrawTablePage(dc, setup);
    else
        m_sheet.DrawPage(dc, setup, page);
    dc.ResetClip();
}

DrawRect CSheetPrintJob::PageInk(CCanvas& dc, const SheetPageSetup& setup, int page)
{
    if (!HasPage(page))
        return DrawRect{};
    // A printer's thinnest line is about 0.13 mm, as the printout draws it.
    CInkCanvas ink(dc, setup.dpiY / 200);
    Draw(ink, setup, page);
    return ink.Ink();
}

DrawPoint CSheetPrintJob::FitPage(CCanvas& dc, SheetPageSetup& setup, int page)
{
    const DrawRect frame = MarginFrame(setup);
    DrawRect ink = PageInk(dc, setup, page);
    if (ink.right <= ink.left || frame.IsEmpty())
        return DrawPoint{};
    // Ink beyond the frame (the accents of a title on its top line, a rule
    // as wide as the frame with its pen's width) has the page laid out again
    // in a frame smaller by as much; the sheets lay their pages out from the
    // frame, so it then keeps within.
    for (int pass = 0; pass < 2; ++pass) {
        const int wider = std::max(0, ink.Width() - frame.Width());
        const int above = std::max(0, frame.top - ink.top);
        const int below = std::max(0, ink.bottom - frame.bottom);
        if (wider == 0 && above == 0 && below == 0)
            break;
        const double cmX = 2.54 / std::max(1, setup.dpiX), cmY = 2.54 / std::max(1, setup.dpiY);
        setup.marginLeft += (wider + 1) / 2 * cmX;
        setup.marginRight += (wider + 1) / 2 * cmX;
        setup.marginTop += above * cmY;
        setup.marginBottom += below * cmY;
        ink = PageInk(dc, setup, page);
        if (ink.right <= ink.left)
            return DrawPoint{};
    }
    // Across: the middle of the ink on the middle of the frame, so that the
    // page has as much paper left of it as right of it.
    const int dx = ((frame.left + frame.right) - (ink.left + ink.right)) / 2;
    // Down: where it was, but within the frame's top and bottom (the top
    // first when it is still taller than the frame).
    int dy = 0;
    if (ink.bottom > frame.bottom)
        dy = frame.bottom - ink.bottom;
    if (ink.top + dy < frame.top)
        dy = frame.top - ink.top;
    return DrawPoint{dx, dy};
}

void CSheetPrintJob::DrawPage(CCanvas& dc, const SheetPageSetup& setup, int page)
{
    if (!HasPage(page))
        return;
    // Drawn first only to see where its ink goes, then moved there: the
    // sheets lay their pages out from the frame's top-left corner, and a page
    // whose drawings end short of the right margin had more paper on its
    // right than on its left.
    SheetPageSetup laid = setup;
    const DrawPoint offset = FitPage(dc, laid, page);
    CShiftedCanvas shifted(dc, offset.x, offset.y);
    Draw(shifted, laid, page);
}

PrintOutcome CSheetPrintJob::Run(IPrintDriver& driver, int from, int to)
{
    m_nPrinted = 0;
    if (!driver.StartDoc(DocumentName()))
        return PrintOutcome::Failed;
    for (int page : PageOrder(from, to)) {
        if (!driver.StartPage()) {
            driver.AbortDoc();
            return PrintOutcome::Failed;
        }
        DrawPage(driver.Canvas(), driver.PageSetup(), page);
        if (!driver.EndPage()) {
            driver.AbortDoc();
            return PrintOutcome::Failed;
        }
        ++m_nPrinted;
    }
    return driver.EndDoc() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

unsigned CSheetPrintJob::FailureMessage()
{
    return res::IDS_PRINT_FAILED;
}
