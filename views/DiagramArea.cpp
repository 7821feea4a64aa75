/*
 * A window that paints itself by passing a canvas over its paint DC and its client rectangle to
 * the stored drawing function, and repaints in full on every resize. The same function renders
 * into a white 24-bit memory bitmap at physical pixel size, and into SVG through a temporary file
 * that is read back and then removed. Copying puts both results on the clipboard in one composite
 * object. PlaceDiagramArea puts a new area into a layout placeholder or, failing that, makes it
 * fill the page.
 */
#include "views/DiagramArea.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include "platform/gui/WxText.h"
#include "views/DcCanvas.h"

const char* const kSvgClipboardFormat = "image/svg+xml";

CDiagramArea::CDiagramArea(wxWindow* parent, wxWindowID id, DrawFunction draw, const wxSize& minSize)
    : wxWindow(parent, id, wxDefaultPosition, minSize, wxFULL_REPAINT_ON_RESIZE),
      m_draw(std::move(draw))
{
    // Every pixel is painted by the drawing: no background erase to flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (minSize != wxDefaultSize)
        SetMinSize(minSize);
    Bind(wxEVT_PAINT, &CDiagramArea::OnPaint, this);
    // A resize repaints the whole area without erasing; Skip lets the default size handling still
    // run.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Refresh(false);
        event.Skip();
    });
}

DrawRect CDiagramArea::Area() const
{
    const wxSize size = GetClientSize();
    return DrawRect{0, 0, size.x, size.y};
}

void CDiagramArea::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    CDcCanvas canvas(dc, CanvasKind::Screen);
    if (m_draw)
        m_draw(canvas, Area());
}

wxBitmap CDiagramArea::RenderBitmap(CanvasKind kind) const
{
    const DrawRect area = Area();
    const double scale = GetContentScaleFactor();
    // Example: a 300x200 client area at scale 1.5 gives a 450x300 bitmap; max keeps a zero-size
    // area at 1 pixel.
    const int w = std::max(1, static_cast<int>(std::lround(area.Width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(area.Height() * scale)));
    wxBitmap bitmap(w, h, 24);
    {
        // The inner block ends the memory DC before the bitmap is returned, so the drawing is
        // finished in it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        CDcCanvas canvas(dc, kind);
        // Drawn in the area's own units, rendered at every physical pixel.
        canvas.SetScale(scale, scale);
        if (m_draw)
            m_draw(canvas, area);
    }
    return bitmap;
}

std::string CDiagramArea::RenderSvg() const
{
    const DrawRect area = Area();
    const wxString path = wxFileName::CreateTempFileName("orvanta-svg");
    // Without a temporary file there is nothing to draw into, so the result is empty.
    if (path.empty())
        return std::string();
    {
        // Units of the SVG are the area's: 96 per inch, as on the screen.
        wxSVGFileDC dc(path, std::max(1, area.Width()), std::max(1, area.Height()), 96.0);
        if (dc.IsOk()) {
            CDcCanvas canvas(dc, CanvasKind::Picture);
            if (m_draw)
                m_draw(canvas, area);
        }
    }   // the file is written when the DC goes
    std::string svg;
    {
        std::ifstream in(path.fn_str(), std::ios::binary);
        // Reads the whole file as raw bytes.
        svg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    wxRemoveFile(path);
    return svg;
}

bool CDiagramArea::CopyToClipboard() const
{
    // Both renderings are made before the clipboard is opened, so it stays open only while the
    // data is set.
    const wxBitmap bitmap = RenderBitmap(CanvasKind::Picture);
    const std::string svg = RenderSvg();
    wxLogNull quiet;   // a clipboard that cannot be opened drops the copy silently
    if (!wxTheClipboard->Open())
        return false;
    auto* data = new wxDataObjectComposite;
    // True makes the bitmap the preferred format.
    data->Add(new wxBitmapDataObject(bitmap), true);
    if (!svg.empty()) {
        auto* svgData = new wxCustomDataObject(wxDataFormat(kSvgClipboardFormat));
        svgData->SetData(svg.size(), svg.data());
        data->Add(svgData);
    }
    // The clipboard takes ownership of the composite object.
    const bool done = wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
    return done;
}

CDiagramArea* PlaceDiagramArea(wxWindow* page, int id, CDiagramArea::DrawFunction draw)
{
    auto* area = new CDiagramArea(page, id, std::move(draw), page->FromDIP(wxSize(200, 150)));
    // With no placeholder in the layout, a horizontal sizer gives the whole page to the area.
    if (!wxXmlResource::Get()->AttachUnknownControl(ResName(id), area, page)) {
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(area, 1, wxEXPAND);
        page->SetSizer(sizer);
    }
    return area;
}
