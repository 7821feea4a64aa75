// Menu, toolbar and update handlers of the table tools and the tree and workspace commands: each shows its
// dialog and hands the work to the workspace library.

#include "app/MainFrame.h"
#include "res/ResourceTools.h"

void CMainFrame::BindToolCommands()
{
    // Not built yet: the menu items stay disabled.
    for (int id : res::tools::kCommandIds)
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, res::WxId(id));
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); },
         res::WxId(res::ID_FILE_NEW));
}
