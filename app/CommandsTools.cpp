// Menu, toolbar and update handlers of the table tools and the tree and
// workspace commands: each shows its dialog and hands the work to the
// workspace library.

#include <functional>

#include <wx/utils.h>

#include "app/MainFrame.h"
#include "app/dialogs/CorteDlg.h"
#include "app/dialogs/EditLotesDlg.h"
#include "app/dialogs/InsertAnguloDlg.h"
#include "app/dialogs/SimetriaDlg.h"
#include "res/ResourceTools.h"

void CMainFrame::BindToolCommands()
{
    // Binds a menu id to work on the document, and the work is skipped while the document is busy;
    // each binding keeps its own copy of `work`.
    auto command = [this](int id, std::function<void(COrvantaDoc&)> work) {
        Bind(wxEVT_MENU, [this, work](wxCommandEvent&) {
            if (!m_pDoc->IsBusy())
                work(*m_pDoc);
        }, res::WxId(id));
    };
    // A command whose work is long enough to be seen shows the wait cursor.
    auto longCommand = [command](int id, std::function<void(COrvantaDoc&)> work) {
        // The busy check in `command` runs first, so a busy document never shows the wait cursor.
        command(id, [work](COrvantaDoc& doc) {
            wxBusyCursor wait;
            work(doc);
        });
    };

    // These commands run without a wait cursor.
    command(res::ID_FILE_NEW, [](COrvantaDoc& doc) { doc.OnFileNew(); });
    command(res::ID_TOGGLE_CHECK, [](COrvantaDoc& doc) { doc.OnToggleCheck(); });
    command(res::ID_ACTIVATE_SELECTED, [](COrvantaDoc& doc) { doc.OnActivateSelected(); });
    command(res::ID_CHECK_ALL, [](COrvantaDoc& doc) { doc.OnCheckAll(); });
    command(res::ID_UNCHECK_ALL, [](COrvantaDoc& doc) { doc.OnUncheckAll(); });
    command(res::ID_DUPLICATE_SELECTED, [](COrvantaDoc& doc) { doc.OnDuplicateSelected(); });
    command(res::ID_DUPLICATE_CHECKED, [](COrvantaDoc& doc) { doc.OnDuplicateChecked(); });
    longCommand(res::ID_EXTEND_TO_180, [](COrvantaDoc& doc) { doc.OnExtendTo180(); });
    command(res::ID_GO_TO_MAXIMUM, [](COrvantaDoc& doc) { doc.OnGoToMaximum(); });
    longCommand(res::ID_DELETE_GAMMAS, [](COrvantaDoc& doc) { doc.OnDeleteColumns(); });
    longCommand(res::ID_DELETE_CPLANES, [](COrvantaDoc& doc) { doc.OnDeleteRows(); });

    // One pass binds gamma insertion and one binds C-plane insertion; the flag picks the id, the
    // dialog's mode and the document call.
    for (bool gamma : {true, false}) {
        command(gamma ? res::ID_INSERT_GAMMA : res::ID_INSERT_CPLANE, [gamma](COrvantaDoc& doc) {
            CInsertAnguloDlg dlg(gamma);
            // The dialog asks the document about each angle before it can close with OK; the
            // reference to `doc` lasts as long as the modal dialog.
            dlg.m_check = [&doc, gamma](double angle) { return doc.CheckInsertAngle(angle, gamma); };
            if (dlg.ShowModal() != wxID_OK)
                return;
            // The wait cursor starts only after OK, so it never shows over the dialog.
            wxBusyCursor wait;
            if (gamma)
                doc.OnInsertGammaAngle(dlg.m_dAngle, dlg.m_bInterpolate);
            else
                doc.OnInsertCPlane(dlg.m_dAngle, dlg.m_bInterpolate);
        });
    }
    command(res::ID_CUTOFF, [](COrvantaDoc& doc) {
        CCorteDlg dlg;
        // The cut-off angle is checked by the document in the same way before OK is accepted.
        dlg.m_check = [&doc](double angle) { return doc.CheckCutOffAngle(angle); };
        if (dlg.ShowModal() != wxID_OK)
            return;
        wxBusyCursor wait;
        doc.OnCutOff(dlg.m_dAngle);
    });
    command(res::ID_SYMMETRY, [](COrvantaDoc& doc) {
        CSimetriaDlg dlg;
        // Nothing changes unless the dialog closes with OK.
        if (dlg.ShowModal() == wxID_OK)
            doc.OnSymmetry(dlg.m_nSymmetry, dlg.m_bAverage);
    });
    command(res::ID_BATCH_EDIT, [](COrvantaDoc& doc) {
        // The batch dialog gets the document and runs its edits itself.
        CEditLotesDlg dlg(doc);
        dlg.ShowModal();
    });

    // File New and the commands on the selected tree item or on every item
    // are always there; the others need a checked photometry.
    for (int id : {res::ID_FILE_NEW, res::ID_TOGGLE_CHECK, res::ID_ACTIVATE_SELECTED,
                   res::ID_CHECK_ALL, res::ID_UNCHECK_ALL})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(!m_pDoc->IsBusy()); },
             res::WxId(id));
    // These commands are enabled by the document's own CanRunOnChecked test, not by the frame's
    // check of the tree.
    for (int id : {res::ID_GO_TO_MAXIMUM, res::ID_DELETE_CPLANES, res::ID_DELETE_GAMMAS,
                   res::ID_INSERT_CPLANE, res::ID_INSERT_GAMMA, res::ID_CUTOFF, res::ID_SYMMETRY,
                   res::ID_BATCH_EDIT, res::ID_DUPLICATE_CHECKED, res::ID_DUPLICATE_SELECTED,
                   res::ID_EXTEND_TO_180})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(m_pDoc->CanRunOnChecked()); },
             res::WxId(id));
}
