// Menu, toolbar and update handlers of the characteristic sheets and the comparison table: each shows its
// dialog and hands the work to the workspace library.

#include <memory>

#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/dialogs/DocFotDlg.h"
#include "diagrams/SheetFloodlight.h"
#include "diagrams/SheetInterior.h"
#include "diagrams/SheetRoad.h"
#include "model/Modelo.h"
#include "res/ResourceSheets.h"
#include "views/sheets/CaractOstelDlg.h"
#include "views/sheets/ComparaDlg.h"

void CMainFrame::BindSheetCommands()
{
    // The characteristics command asks the document whether it can run; the table needs only a
    // checked item while the document is not busy.
    Bind(wxEVT_UPDATE_UI,
         [this](wxUpdateUIEvent& event) { event.Enable(m_pDoc->CanShowCharacteristics()); },
         res::WxId(res::ID_CHARACTERISTICS));
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateNeedsChecked, this, res::WxId(res::ID_COMPARE_TABLE));

    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        // The update test is repeated here before any dialog opens.
        if (!m_pDoc->CanShowCharacteristics())
            return;
        CDocFotDlg chooser(this);
        // The chooser opens with choice 0 selected.
        chooser.m_nSheet = 0;
        if (chooser.ShowModal() != wxID_OK)
            return;
        std::unique_ptr<CModelo> model = m_pDoc->MakeCheckedModel();
        // When no model can be built from the checked items, nothing is shown.
        if (!model)
            return;
        std::unique_ptr<CCaractOstel> sheet;
        switch (COrvantaDoc::SheetKindFromChoice(chooser.m_nSheet)) {
        case COrvantaDoc::SheetKind::Interior: sheet = std::make_unique<CCaractInterior>(); break;
        case COrvantaDoc::SheetKind::Floodlight: sheet = std::make_unique<CCaractProyeccion>(); break;
        case COrvantaDoc::SheetKind::Road: sheet = std::make_unique<CCaractViario>(); break;
        }
        sheet->SetModel(model.get());
        // Only the road sheet gets road settings and the document's road class and Q0.
        const bool road = sheet->TemplateId() == res::IDD_SHEET_ROAD;
        const stCalcSettings settings = m_pDoc->GetCalcSettings(road, COrvantaApp::ResourceFolder());
        if (road)
            static_cast<CCaractViario&>(*sheet).SetRoadSurface(m_pDoc->m_nRoadClass, m_pDoc->m_dRoadQ0);
        std::unique_ptr<CCaractOstelDlg> view;
        {
            // The wait cursor covers only building the dialog and ends before ShowModal, so the
            // user works with the normal cursor.
            wxBusyCursor wait;
            view = std::make_unique<CCaractOstelDlg>(*sheet, settings, this);
        }
        view->ShowModal();
    }, res::WxId(res::ID_CHARACTERISTICS));

    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        // The comparison dialog reads the document itself; it needs at least one checked item.
        if (!AnyItemChecked())
            return;
        CComparaDlg dlg(*m_pDoc, this);
        dlg.ShowModal();
    }, res::WxId(res::ID_COMPARE_TABLE));
}
