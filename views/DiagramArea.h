#pragma once
// The drawing area of a diagram page or of the open dialog's preview: a
// window that paints itself through a drawing function on the canvas, and
// renders the same drawing into a bitmap of its physical size or into SVG,
// which it can put on the clipboard together.

#include <functional>
#include <string>

#include <wx/bitmap.h>
#include <wx/window.h>

#include "diagrams/Canvas.h"

// The clipboard format under which the SVG copy is offered.
extern const char* const kSvgClipboardFormat;   // "image/svg+xml"

class CDiagramArea : public wxWindow
{
public:
    // Draws the whole area, given as (0, 0, width, height) in the window's
    // logical units.
    using DrawFunction = std::function<void(CCanvas& dc, const DrawRect& area)>;

    CDiagramArea(wxWindow* parent, wxWindowID id, DrawFunction draw,
                 const wxSize& minSize = wxDefaultSize);

    // The drawing at the area's physical size (its client size times the
    // display's scale factor), as a picture or as the screen shows it.
    wxBitmap RenderBitmap(CanvasKind kind = CanvasKind::Picture) const;
    // The drawing as an SVG document of the area's size; empty on failure.
    std::string RenderSvg() const;
    // Puts the drawing on the clipboard as a bitmap and as SVG (both
    // pictures). False when the clipboard cannot be opened.
    bool CopyToClipboard() const;

private:
    void OnPaint(wxPaintEvent& event);
    DrawRect Area() const;

    DrawFunction m_draw;
};

// The drawing area of a diagram page, put in the placeholder `id` of the
// page's layout; a layout without one gives the page to the area.
CDiagramArea* PlaceDiagramArea(wxWindow* page, int id, CDiagramArea::DrawFunction draw);
