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
#include "platform/gui/Prompts.h"
#include "res/Resource.h"
#include "res/ResourceSheets.h"
#include "views/FotometDlg.h"

COrvantaPrintout::COrvantaPrintout() : wxPrintout(kAppTitle) {}

bool COrvantaPrintout::OnPrintPage(int)
{
    return GetDC() != nullptr;   // nothing is drawn on it
}

void COrvantaPrintout::GetPageInfo(int* minPage, int* maxPage, int* from, int* to)
{
    *minPage = *maxPage = *from = *to = 1;
}

COrvantaView::COrvantaView(CMainFrame* frame, wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN,
              CFotometDlg::kViewName),
      m_pFrame(frame)
{
    // The workspace grey behind the photometry windows, as frames within
    // a frame have it.
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
    if (GetBackgroundColour() == wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW))
        SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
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

void COrvantaView::OnFilePrint(wxCommandEvent&)
{
    // The view has nothing on its page: a print job would put out a blank
    // sheet of paper without a word. What prints are the characteristic
    // sheets; say how to get to them instead.
    ShowMessageBox(ResString(res::IDS_PRINT_NOTHING), wxOK | wxICON_INFORMATION, m_pFrame);
}

void COrvantaView::OnFilePrintPreview(wxCommandEvent&)
{
    wxGetApp().Preview(new COrvantaPrintout, new COrvantaPrintout, m_pFrame, kAppTitle);
}
