// Menu, toolbar and update handlers of header editing: each shows its
// dialog and hands the work to the workspace library.

#include "app/MainFrame.h"

void CMainFrame::BindHeaderCommands()
{
}
