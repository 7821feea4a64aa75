#include "views/sheets/SheetPrintout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <wx/dcprint.h>
#ifdef __WXGTK__
#include <cairo.h>
#endif

#include <wx/dc.h>

#include "platform/gui/Prompts.h"
#include "platform/gui/WxText.h"
#include "res/ResourceSheets.h"
#include "views/DcCanvas.h"
#include "widgets/PrintSettings.h"

CSheetPrintout::CSheetPrintout(CCaractOstel& sheet, SheetPrintMode mode)
    : wxPrintout(ToWx(CSheetPrintJob(sheet, mode).DocumentName())), m_job(sheet, mode)
{
}

void CSheetPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    // The sheet's own pages only: a range beyond them would print blank
    // sheets.
    *minPage = 1;
    *maxPage = m_job.MaxPage();
    *pageFrom = 1;
    *pageTo = m_job.MaxPage();
}

bool CSheetPrintout::HasPage(int page)
{
    return m_job.HasPage(page);
}

bool CSheetPrintout::OnBeginDocument(int startPage, int endPage)
{
    if (!wxPrintout::OnBeginDocument(startPage, endPage)) {
        m_bFailed = true;
        return false;
    }
    return true;
}

namespace {

// Where the paper's top-left corner lies in the coordinates of a printer
// page (device pixels of the printer), for a printer whose page starts at
// its printable area. GTK's printer device context says the page is the
// whole paper but moves its origin into the paper's margins: the drawing's
// transformation tells where the paper's corner went.
wxPoint PaperCorner(wxDC* dc)
{
#ifdef __WXGTK__
    if (auto* printer = dynamic_cast<wxPrinterDC*>(dc)) {
        if (auto* cr = static_cast<cairo_t*>(printer->GetHandle())) {
            double x = 0.0, y = 0.0;
            cairo_device_to_user(cr, &x, &y);
            if (std::isfinite(x) && std::isfinite(y))
                return wxPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        }
    }
#else
    (void)dc;
#endif
    return wxPoint(0, 0);
}

} // namespace

SheetPageSetup CSheetPrintout::PageSetup() const
{
    SheetPageSetup setup;
    int w = 0, h = 0;
    GetPageSizePixels(&w, &h);
    setup.drawing = DrawRect{0, 0, w, h};
    // The paper relative to the page's origin: the printing system gives it
    // (left of and above the origin when the printer has margins of its
    // own), or, for GTK, the device context's transformation.
    wxRect paper = GetPaperRectPixels();
    if (paper.width <= 0 || paper.height <= 0)
        paper = wxRect(0, 0, w, h);
    const wxPoint corner = PaperCorner(GetDC());
    if (corner != wxPoint(0, 0) && paper.GetPosition() == wxPoint(0, 0)) {
        paper.SetPosition(corner);
        // The printable area is what lies on the paper.
        setup.drawing = DrawRect{0, 0, std::min(w, paper.GetRight() + 1), std::min(h, paper.GetBottom() + 1)};
    }
    setup.paper = DrawRect{paper.x, paper.y, paper.x + paper.width, paper.y + paper.height};
    int px = 0, py = 0;
    GetPPIPrinter(&px, &py);
    setup.dpiX = px > 0 ? px : 600;
    setup.dpiY = py > 0 ? py : 600;
    if (const CPrintSettings* settings = GetPrintSettings()) {
        const PageMargins margins = settings->SheetMargins();
        setup.marginLeft = margins.left;
        setup.marginTop = margins.top;
        setup.marginRight = margins.right;
        setup.marginBottom = margins.bottom;
    }
    return setup;
}

bool CSheetPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !dc->IsOk()) {
        m_bFailed = true;
        return false;
    }
    // One logical unit per printer dot, on paper and in the preview alike.
    int w = 0, h = 0;
    GetPageSizePixels(&w, &h);
    int dw = 0, dh = 0;
    dc->GetSize(&dw, &dh);
    if (w > 0 && h > 0 && dw > 0 && dh > 0)
        dc->SetUserScale(double(dw) / w, double(dh) / h);
    else
        dc->SetUserScale(1.0, 1.0);
    dc->SetDeviceOrigin(0, 0);
    CDcCanvas canvas(*dc, CanvasKind::Printer);
    const SheetPageSetup setup = PageSetup();
    canvas.SetMinimumPenWidth(setup.dpiY / 200);   // about 0.13 mm
    m_job.DrawPage(canvas, setup, page);
    return true;
}

wxPrintData& SheetPrintData()
{
    // The application's printer setup (registered as the program starts,
    // before any sheet exists): what File > Print Setup chose is what a
    // sheet prints on, and a sheet leaves its landscape there.
    return GetPrintSettings()->PrintData();
}

namespace {

wxPrintDialogData DialogData(const CSheetPrintJob& job)
{
    wxPrintData& data = SheetPrintData();
    data.SetOrientation(wxLANDSCAPE);
    wxPrintDialogData dialog(data);
    dialog.SetMinPage(1);
    dialog.SetMaxPage(job.MaxPage());
    dialog.SetFromPage(1);
    dialog.SetToPage(job.MaxPage());
    dialog.EnablePageNumbers(true);
    return dialog;
}

} // namespace

bool PrintSheet(wxWindow* parent, CCaractOstel& sheet, SheetPrintMode mode, bool prompt)
{
    CSheetPrintout printout(sheet, mode);
    wxPrintDialogData dialog = DialogData(printout.Job());
    wxPrinter printer(&dialog);
    const bool printed = printer.Print(parent, &printout, prompt);
    if (printed || wxPrinter::GetLastError() != wxPRINTER_CANCELLED) {
        // Whatever printer was chosen, the next print starts from it, in
        // landscape.
        wxPrintData data = printer.GetPrintDialogData().GetPrintData();
        data.SetOrientation(wxLANDSCAPE);
        SheetPrintData() = data;
    }
    if (printed && !printout.Failed())
        return true;
    if (wxPrinter::GetLastError() == wxPRINTER_CANCELLED && !printout.Failed())
        return false;
    ShowMessageBox(ResString(CSheetPrintJob::FailureMessage()), wxOK | wxICON_ERROR, parent);
    return false;
}

bool PreviewSheet(wxWindow* parent, CCaractOstel& sheet, SheetPrintMode mode)
{
    auto* shown = new CSheetPrintout(sheet, mode);
    auto* printing = new CSheetPrintout(sheet, mode);
    wxPrintDialogData dialog = DialogData(shown->Job());
    auto* preview = new wxPrintPreview(shown, printing, &dialog);
    if (!preview->IsOk()) {
        delete preview;
        ShowMessageBox(ResString(CSheetPrintJob::FailureMessage()), wxOK | wxICON_ERROR, parent);
        return false;
    }
    auto* frame = new wxPreviewFrame(preview, parent, ResString(res::IDS_SHEET_DOC_NAME),
                                     wxDefaultPosition, wxSize(1000, 760));
    frame->InitializeWithModality(wxPreviewFrame_AppModal);
    frame->Centre(wxBOTH);
    frame->Show();
    return true;
}
