#pragma once
// The intensity table page: the photometry's intensities with the angles as
// row and column labels, coloured in six bands, shown per 1000 lm of lamp
// flux or multiplied by the lamp flux in klm (check box 1178). Every edit
// goes straight into the photometry with one undo checkpoint; so does a
// whole paste or cut.

#include <wx/panel.h>

#include "workspace/IntensityTable.h"

class wxCheckBox;
class wxGrid;
class wxGridEvent;
class CFotometDlg;
class CGridTable;

class CGridDlg : public wxPanel
{
public:
    CGridDlg(CFotometDlg* owner, wxWindow* parent);

    // Rebuilds the table from the window's photometry.
    void Fill();
    // False while the cell being typed into holds no number.
    bool Validate() override;

    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    bool HasSelection() const;
    bool CanPaste() const;

    // Puts `text` into the table as a paste at (row, col) would: one
    // checkpoint when anything changed. Returns the cells changed.
    int PasteText(int row, int col, const std::string& text);
    // What a typed value does to cell (row, col): false when refused.
    bool EditCell(int row, int col, const std::string& text);

    // The selected cells; without a selected block, the cell the user put
    // the cursor on (none before the user has chosen one).
    CellSelection Selection() const;
    // Brings cell (row, col) into view and makes it current and the only
    // one selected.
    void ShowCell(int row, int col);

    wxGrid* Grid() const { return m_wndGrid; }
    const CIntensityTable& Table() const { return m_table; }
    bool PerKlm() const { return m_bPerKlm; }
    void SetPerKlm(bool perKlm);

private:
    friend class CGridTable;
    // The selection, or the cursor cell when nothing is selected.
    CellBlock SelectedBlock() const;
    // Whether the table still shows the document's photometry.
    bool IsCurrent() const;
    void Changed();
    void OnPerKlm(wxCommandEvent& event);
    void OnCellChanging(wxGridEvent& event);
    void OnContextMenu(wxGridEvent& event);

    CFotometDlg* m_pOwner;
    wxGrid* m_wndGrid = nullptr;
    wxCheckBox* m_pPerKlm = nullptr;
    CGridTable* m_pModel = nullptr;   // owned by the grid
    CIntensityTable m_table;
    bool m_bPerKlm = false;
    bool m_bCursorChosen = false;   // the current cell was chosen, not just the default
    bool m_bFilling = false;        // Fill is at work
};
