// Menu, toolbar and update handlers of the table tools and the tree and workspace commands: each shows its
// dialog and hands the work to the workspace library.

#include "app/MainFrame.h"

void CMainFrame::BindToolCommands()
{
}
