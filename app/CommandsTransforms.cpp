// Menu, toolbar and update handlers of orientation, subtraction, new angle grids and format conversion: each shows its
// dialog and hands the work to the workspace library.

#include "app/MainFrame.h"
#include "res/ResourceTransforms.h"

void CMainFrame::BindTransformCommands()
{
    // Not built yet: the menu items stay disabled.
    for (int id : res::transforms::kCommandIds)
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, res::WxId(id));
}
