// Menu, toolbar and update handlers of the characteristic sheets and the comparison table: each shows its
// dialog and hands the work to the workspace library.

#include "app/MainFrame.h"

void CMainFrame::BindSheetCommands()
{
}
