// Menu, toolbar and update handlers of orientation, subtraction, new angle grids and format conversion: each shows its
// dialog and hands the work to the workspace library.

#include "app/MainFrame.h"

void CMainFrame::BindTransformCommands()
{
}
