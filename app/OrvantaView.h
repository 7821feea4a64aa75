#pragma once
// The main view: the empty area beside the tree pane over which photometry
// windows cascade. It shows the edit context menu, receives the request of
// a photometry window to be closed, and prints (an empty page, for now).

#include <wx/panel.h>

class CMainFrame;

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
