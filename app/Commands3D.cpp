// Menu, toolbar and update handlers of the 3D comparison: each shows its
// dialog and hands the work to the workspace library.

#include "app/MainFrame.h"

void CMainFrame::Bind3DCommands()
{
}
