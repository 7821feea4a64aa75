// Menu, toolbar and update handlers of header editing: the workspace
// library chooses the editor and writes what it holds; the frame shows the
// editor's dialog.

#include "app/MainFrame.h"
#include "app/dialogs/HeaderDlg.h"
#include "res/ResourceHeaders.h"

void CMainFrame::BindHeaderCommands()
{
    const int id = res::WxId(res::ID_EDIT_HEADER);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_pDoc->OnEditHeader(); }, id);
    // Enabled while photometries are checked and all share one format.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(m_pDoc->CanEditHeaders()); },
         id);
}

bool CMainFrame::RunHeaderEditor(CHeaderEditor& editor)
{
    return RunHeaderDialog(editor, this);
}
