// Menu and update handlers of orientation, subtraction, new angle grids and
// format conversion: each shows its dialog and hands the work to the
// workspace library.

#include "app/MainFrame.h"
#include "app/dialogs/AngulosDlg.h"
#include "app/dialogs/CambioDlg.h"
#include "app/dialogs/OrientarDlg.h"
#include "app/dialogs/RestaDlg.h"
#include "res/ResourceTransforms.h"

void CMainFrame::BindTransformCommands()
{
    auto command = [this](int id, auto handler) {
        Bind(wxEVT_MENU, [this, handler](wxCommandEvent&) {
            if (!m_pDoc->IsBusy())
                handler();
        }, res::WxId(id));
    };
    command(res::ID_ORIENTATION, [this] {
        COrientarDlg dlg(this);
        if (dlg.ShowModal() == wxID_OK)
            m_pDoc->OrientChecked(dlg.GetAngles());
    });
    command(res::ID_NEW_GRIDS, [this] {
        CAngulosDlg dlg(this);
        if (dlg.ShowModal() == wxID_OK && dlg.HasValidSets())
            m_pDoc->RegridChecked(dlg.GetGrid());
    });
    command(res::ID_SUBTRACTION, [this] {
        CRestaDlg dlg(this);
        if (dlg.ShowModal() == wxID_OK)
            m_pDoc->SubtractPhotometries(dlg.m_nFirst, dlg.m_nSecond);
    });
    command(res::ID_CONVERT_FORMAT, [this] {
        CCambioDlg dlg(this);
        if (dlg.ShowModal() == wxID_OK)
            m_pDoc->ConvertChecked(dlg.m_nTarget, dlg.m_bReorient);
    });

    for (int id : {res::ID_ORIENTATION, res::ID_NEW_GRIDS, res::ID_CONVERT_FORMAT})
        Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateNeedsChecked, this, res::WxId(id));
    // Subtraction picks its two photometries in its dialog, whatever is
    // checked.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
        event.Enable(!m_pDoc->IsBusy() && m_pDoc->m_aPhotometries.size() > 1);
    }, res::WxId(res::ID_SUBTRACTION));
}
