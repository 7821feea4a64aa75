// Menu, toolbar and update handlers of header editing: each shows its
// dialog and hands the work to the workspace library.

#include "app/MainFrame.h"
#include "res/ResourceHeaders.h"

void CMainFrame::BindHeaderCommands()
{
    // Not built yet: the menu items stay disabled.
    for (int id : res::headers::kCommandIds)
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, res::WxId(id));
}
