// Menu, toolbar and update handlers of the 3D comparison: the dialog shows
// the solids of the first three checked photometries; the workspace does
// not change and no checkpoint is recorded.

#include "app/MainFrame.h"
#include "app/dialogs/Compara3DDlg.h"
#include "res/Resource3D.h"

void CMainFrame::Bind3DCommands()
{
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateNeedsChecked, this, res::WxId(res::ID_COMPARE_3D));
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            if (m_pDoc->IsBusy() || !AnyItemChecked())
                return;
            CCompara3DDlg dlg(GetTree(), this);
            dlg.ShowModal();
        },
        res::WxId(res::ID_COMPARE_3D));
}
