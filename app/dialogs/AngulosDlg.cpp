/*
 * The dialog finds its radios, combo lists and grids by id in the layout loaded by COstelDlg. A
 * change of system refills both lists with the pack strings for that system. A change of list
 * entry parses the selected text into count, first and step, shows the angles in a one-row grid,
 * and enables OK only while both counts are positive. Each handler first runs UpdateData(true), so
 * m_nSystem follows the radios, and GetGrid builds the result from the stored fields.
 */
#include "app/dialogs/AngulosDlg.h"

#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/radiobut.h>

#include "platform/Numbers.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/ResourceTransforms.h"

CAngulosDlg::CAngulosDlg(wxWindow* parent) : COstelDlg(res::IDD_NEW_GRIDS, parent)
{
    // A control missing from the layout stays null, and every later use checks for it.
    m_rbSystem[0] = dynamic_cast<wxRadioButton*>(FindWindow(res::IDC_SYSTEM_C));
    m_rbSystem[1] = dynamic_cast<wxRadioButton*>(FindWindow(res::IDC_SYSTEM_B));
    m_cbGamma = dynamic_cast<wxComboBox*>(FindWindow(res::IDC_ANGLE_SETS));
    m_cbPlanes = dynamic_cast<wxComboBox*>(FindWindow(res::IDC_PLANE_SETS));
    m_gridGamma = dynamic_cast<wxGrid*>(FindWindow(res::IDC_ANGLE_GRID));
    m_gridPlanes = dynamic_cast<wxGrid*>(FindWindow(res::IDC_PLANE_GRID));

    for (wxRadioButton* radio : m_rbSystem)
        if (radio)
            radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnSystemChanged(); });
    if (m_cbGamma)
        m_cbGamma->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
            // Skip lets other handlers of the selection event run as well.
            e.Skip();
            OnAngleSetChanged();
        });
    if (m_cbPlanes)
        m_cbPlanes->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
            e.Skip();
            OnPlaneSetChanged();
        });

    // One row of angles under a header of their numbers, for reading only.
    for (wxGrid* grid : {m_gridGamma, m_gridPlanes}) {
        if (!grid)
            continue;
        // A table already made by the layout is kept; otherwise one row and no columns are made,
        // and the columns are added per set.
        if (!grid->GetTable())
            grid->CreateGrid(1, 0);
        grid->SetRowLabelSize(0);
        grid->EnableEditing(false);
        grid->EnableDragColSize(false);
        grid->EnableDragRowSize(false);
        grid->EnableDragGridSize(false);
        grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
        grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
        grid->SetDefaultCellFitMode(wxGridFitMode::Ellipsize(wxELLIPSIZE_END));
    }
}

bool CAngulosDlg::OnInitDialog()
{
    // The lists are filled before the sets are read, since UpdateSet reads their selections.
    COstelDlg::OnInitDialog();
    RefillLists();
    OnAngleSetChanged();
    OnPlaneSetChanged();
    return true;
}

bool CAngulosDlg::DoDataExchange(bool save)
{
    if (!COstelDlg::DoDataExchange(save))
        return false;
    // On save, a checked type B radio gives 1 and a checked type C radio gives 0; with neither
    // checked, m_nSystem keeps its value. On load, only 0 or 1 checks a radio.
    if (save) {
        if (m_rbSystem[1] && m_rbSystem[1]->GetValue())
            m_nSystem = 1;
        else if (m_rbSystem[0] && m_rbSystem[0]->GetValue())
            m_nSystem = 0;
    } else if (m_nSystem == 0 || m_nSystem == 1) {
        if (m_rbSystem[m_nSystem])
            m_rbSystem[m_nSystem]->SetValue(true);
    }
    return true;
}

void CAngulosDlg::OnSystemChanged()
{
    // When validation fails, the lists and sets are left as they were.
    if (!UpdateData(true))
        return;
    RefillLists();
    OnAngleSetChanged();
    OnPlaneSetChanged();
}

void CAngulosDlg::OnAngleSetChanged()
{
    if (!UpdateData(true))
        return;
    UpdateSet(m_cbGamma, m_gridGamma, m_nGammaCount, m_nGammaFirst, m_dGammaStep);
    UpdateOk();
}

void CAngulosDlg::OnPlaneSetChanged()
{
    if (!UpdateData(true))
        return;
    UpdateSet(m_cbPlanes, m_gridPlanes, m_nPlaneCount, m_nPlaneFirst, m_dPlaneStep);
    UpdateOk();
}

void CAngulosDlg::RefillLists()
{
    const std::pair<wxComboBox*, std::vector<int>> lists[] = {
        {m_cbGamma, AngleSetEntries(m_nSystem)}, {m_cbPlanes, PlaneSetEntries(m_nSystem)}};
    for (const auto& [list, entries] : lists) {
        if (!list)
            continue;
        const int previous = list->GetSelection();
        list->Clear();
        for (int id : entries)
            list->Append(ResString(static_cast<unsigned>(id)));
        // KeptSelection decides from the old index and the new entry count; a negative result
        // leaves the list without a selection, which UpdateSet reads as no set.
        const int kept = KeptSelection(previous, static_cast<int>(entries.size()));
        if (kept >= 0)
            list->SetSelection(kept);
    }
    Refresh();
}

void CAngulosDlg::UpdateSet(wxComboBox* list, wxGrid* grid, int& count, int& first, double& step)
{
    AngleSet set;
    const int selected = list ? list->GetSelection() : wxNOT_FOUND;
    // No selection or unparsable text gives a default AngleSet, so HasValidSets then keeps OK
    // disabled.
    if (selected == wxNOT_FOUND || !ParseAngleSetEntry(FromWx(list->GetString(selected)), set))
        set = AngleSet{};
    count = set.count;
    first = set.first;
    step = set.step;
    if (!grid)
        return;

    // Batched so the grid redraws once after all the columns are replaced.
    grid->BeginBatch();
    if (grid->GetNumberCols() > 0)
        grid->DeleteCols(0, grid->GetNumberCols());
    // A count of zero or less adds no columns, and the loop below does not run.
    if (count > 0)
        grid->AppendCols(count);
    const std::vector<double> values = set.Values();
    for (int k = 0; k < count; ++k) {
        grid->SetColLabelValue(k, wxString::Format("%d", k + 1));
        grid->SetColSize(k, 40);
        // With %g, 7.5 shows as "7.5" and 90 as "90".
        grid->SetCellValue(0, k, ToWx(FormatC("%g", values[static_cast<std::size_t>(k)])));
    }
    grid->EndBatch();
}

void CAngulosDlg::UpdateOk()
{
    if (m_btnOK)
        m_btnOK->Enable(HasValidSets());
}

AngleGrid CAngulosDlg::GetGrid() const
{
    AngleGrid grid;
    grid.typeB = m_nSystem == 1;
    // Built from the stored fields, so the result is what the last UpdateSet (or a caller) left,
    // not what the lists show now.
    grid.planes = AngleSet{m_nPlaneCount, m_nPlaneFirst, m_dPlaneStep}.Values();
    grid.angles = AngleSet{m_nGammaCount, m_nGammaFirst, m_dGammaStep}.Values();
    return grid;
}

void CAngulosDlg::ShowHelp()
{
    ShowHelpContext(res::HELP_NEW_GRIDS);
}
