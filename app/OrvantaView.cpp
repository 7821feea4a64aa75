#include "app/OrvantaView.h"

#include <wx/menu.h>
#include <wx/print.h>
#include <wx/settings.h>
#include <wx/xrc/xmlres.h>

#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "workspace/OrvantaDoc.h"
#include "platform/Settings.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"

namespace {
// The view prints an empty page; the characteristic sheets bring their own.
class COrvantaPrintout : public wxPrintout
{
public:
    COrvantaPrintout() : wxPrintout(kAppTitle) {}
    bool OnPrintPage(int) override { return true; }
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override
    {
        *minPage = *maxPage = *from = *to = 1;
    }
};
} // namespace

COrvantaView::COrvantaView(CMainFrame* frame, wxWindow* parent)
    : wxPanel(parent, wxID_ANY), m_pFrame(frame)
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
    Bind(wxEVT_CONTEXT_MENU, &COrvantaView::OnContextMenu, this);
}

void COrvantaView::OnContextMenu(wxContextMenuEvent&)
{
    if (wxMenu* menu = wxXmlResource::Get()->LoadMenu(ResName(res::IDR_POPUP_EDIT))) {
        PopupMenu(menu);
        delete menu;
    }
}

void COrvantaView::OnClosePhotometry(int id)
{
    m_pFrame->GetDocument().RequestClosePhotometry(id);
}

void COrvantaView::OnFilePrint(wxCommandEvent& event)
{
    wxPrintDialogData data(wxGetApp().PrintData());
    wxPrinter printer(&data);
    COrvantaPrintout printout;
    // Print direct skips the dialog.
    if (printer.Print(m_pFrame, &printout, event.GetId() != res::WxId(res::ID_FILE_PRINT_DIRECT)))
        wxGetApp().PrintData() = printer.GetPrintDialogData().GetPrintData();
}

void COrvantaView::OnFilePrintPreview(wxCommandEvent&)
{
    wxPrintDialogData data(wxGetApp().PrintData());
    auto* preview = new wxPrintPreview(new COrvantaPrintout, new COrvantaPrintout, &data);
    if (!preview->IsOk()) {
        delete preview;
        return;
    }
    auto* frame = new wxPreviewFrame(preview, m_pFrame, kAppTitle);
    frame->Centre();
    frame->Initialize();
    frame->Show();
}
