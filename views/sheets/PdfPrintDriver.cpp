/*
 * Writes a print job into a PDF file through cairo. StartDoc makes the PDF surface in points from
 * the paper's size in dots, wraps it in a graphics device context scaled to one logical unit per
 * dot, and puts a canvas on it. StartPage only checks the context, EndPage emits the page, EndDoc
 * finishes the file and reports its status, and AbortDoc tears everything down and deletes the
 * file. Close undoes StartDoc in reverse order and is safe to call twice.
 */
#include "views/sheets/PdfPrintDriver.h"

#include <algorithm>
#include <cstdio>

#include <wx/dc.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include "views/DcCanvas.h"

namespace {

// A graphics context made on a cairo surface has no size of its own, and
// the device context would clip everything to it: clipping goes to the
// graphics context itself.
class CGcCanvas : public CDcCanvas
{
public:
    CGcCanvas(wxGCDC& dc) : CDcCanvas(dc, CanvasKind::Printer), m_gcdc(dc) {}

    void SetClipRect(const DrawRect& r) override
    {
        wxGraphicsContext* gc = m_gcdc.GetGraphicsContext();
        gc->ResetClip();
        // A negative width or height becomes zero, so an inverted rectangle clips everything away.
        gc->Clip(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
    }
    void ResetClip() override { m_gcdc.GetGraphicsContext()->ResetClip(); }

private:
    wxGCDC& m_gcdc;
};

} // namespace

CPdfPrintDriver::CPdfPrintDriver(const std::string& path, const SheetPageSetup& setup)
    : m_strPath(path), m_setup(setup)
{
}

CPdfPrintDriver::~CPdfPrintDriver()
{
    Close();
}

void CPdfPrintDriver::Close()
{
    // The canvas and device context use the cairo context, so they go first; the surface is
    // finished before it is destroyed so the file is flushed.
    m_pCanvas.reset();
    m_pDC.reset();
    if (m_pCairo) {
        cairo_destroy(m_pCairo);
        m_pCairo = nullptr;
    }
    if (m_pSurface) {
        cairo_surface_finish(m_pSurface);
        cairo_surface_destroy(m_pSurface);
        m_pSurface = nullptr;
    }
}

bool CPdfPrintDriver::StartDoc(const std::string&)
{
    Close();
    // Points are 1/72 inch: paper 4961 dots wide at 600 dpi gives 4961 * 72 / 600 = 595.3 points.
    const double w = m_setup.paper.Width() * 72.0 / m_setup.dpiX;
    const double h = m_setup.paper.Height() * 72.0 / m_setup.dpiY;
    m_pSurface = cairo_pdf_surface_create(m_strPath.c_str(), w, h);
    // Cairo returns a surface object even on failure and reports it in its status; Close still
    // destroys it.
    if (cairo_surface_status(m_pSurface) != CAIRO_STATUS_SUCCESS) {
        Close();
        return false;
    }
    m_pCairo = cairo_create(m_pSurface);
    wxGraphicsContext* gc = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(m_pCairo);
    if (!gc) {
        Close();
        return false;
    }
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    m_pDC = std::make_unique<wxGCDC>(gc);
    // One logical unit per dot of the page's resolution.
    m_pDC->SetUserScale(72.0 / m_setup.dpiX, 72.0 / m_setup.dpiY);
    // The file's pages are the paper: its corner is their origin.
    m_pDC->SetLogicalOrigin(m_setup.paper.left, m_setup.paper.top);
    m_pCanvas = std::make_unique<CGcCanvas>(*m_pDC);
    // Integer division: 600 dpi gives 3 dots, 3/600 inch; at 300 dpi it is 1 dot.
    m_pCanvas->SetMinimumPenWidth(m_setup.dpiY / 200);   // about 0.13 mm
    return cairo_status(m_pCairo) == CAIRO_STATUS_SUCCESS;
}

bool CPdfPrintDriver::StartPage()
{
    return m_pCairo && cairo_status(m_pCairo) == CAIRO_STATUS_SUCCESS;
}

bool CPdfPrintDriver::EndPage()
{
    if (!m_pCairo)
        return false;
    // The clip is cleared before the page goes out so it does not carry over to the next page.
    m_pCanvas->ResetClip();
    cairo_show_page(m_pCairo);
    return cairo_status(m_pCairo) == CAIRO_STATUS_SUCCESS;
}

bool CPdfPrintDriver::EndDoc()
{
    if (!m_pSurface)
        return false;
    m_pCanvas.reset();
    m_pDC.reset();
    cairo_destroy(m_pCairo);
    m_pCairo = nullptr;
    cairo_surface_finish(m_pSurface);
    // Read after finishing, when the file has been written, and before the surface is gone.
    const bool ok = cairo_surface_status(m_pSurface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(m_pSurface);
    m_pSurface = nullptr;
    return ok;
}

void CPdfPrintDriver::AbortDoc()
{
    Close();
    // Drops the partly written file; the result of the removal is not checked.
    std::remove(m_strPath.c_str());
}

CCanvas& CPdfPrintDriver::Canvas()
{
    return *m_pCanvas;
}
