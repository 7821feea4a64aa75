#pragma once
// The main view: the area beside the tree pane in which the photometry
// windows cascade. It shows the edit context menu, receives the request of
// a photometry window to be closed, and previews its page: one empty page,
// in the application's printer setup. File > Print says how to print a
// characteristic sheet instead of printing that blank page.

#include <wx/panel.h>
#include <wx/print.h>

class CMainFrame;

// What the view prints: one page with nothing on it, as large as the paper
// of the printer setup.
class COrvantaPrintout : public wxPrintout
{
public:
    COrvantaPrintout();
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override;
};

class COrvantaView : public wxPanel
{
public:
    COrvantaView(CMainFrame* frame, wxWindow* parent);

    // A photometry window asked to be closed.
    void OnClosePhotometry(int id);

    void OnFilePrint(wxCommandEvent& event);
    void OnFilePrintPreview(wxCommandEvent& event);

private:
    void OnContextMenu(wxContextMenuEvent& event);

    CMainFrame* m_pFrame;
};
