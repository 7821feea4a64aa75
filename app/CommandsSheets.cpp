// Menu, toolbar and update handlers of the characteristic sheets and the comparison table: each shows its
// dialog and hands the work to the workspace library.

#include "app/MainFrame.h"
#include "res/ResourceSheets.h"

void CMainFrame::BindSheetCommands()
{
    // Not built yet: the menu items stay disabled.
    for (int id : res::sheets::kCommandIds)
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, res::WxId(id));
}
