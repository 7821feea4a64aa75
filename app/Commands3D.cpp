// Menu, toolbar and update handlers of the 3D comparison: each shows its
// dialog and hands the work to the workspace library.

#include "app/MainFrame.h"
#include "res/Resource3D.h"

void CMainFrame::Bind3DCommands()
{
    // Not built yet: the menu items stay disabled.
    for (int id : res::view3d::kCommandIds)
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, res::WxId(id));
}
