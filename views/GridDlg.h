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
class wxTextCtrl;
class CFotometDlg;
class CGridTable;
class CCellEditor;

class CGridDlg : public wxPanel
{
public:
    CGridDlg(CFotometDlg* owner, wxWindow* parent);
    ~CGridDlg() override;

    // Rebuilds the table from the window's photometry.
    void Fill();
    // The window's photometry was replaced by a copy holding the same values
    // (read back from an undo snapshot): the table follows it and shows
    // what it showed.
    void Rebind();
    // False while the cell being typed into holds no number.
    bool Validate() override;

    // The clipboard commands on the table's cells. Copy acts on the
    // selection (or the cursor's cell); cut and paste need a table that may
    // be edited, paste text in the table's format on the clipboard.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    bool HasSelection() const;
    bool CanCut() const;
    bool CanPaste() const;

    // While a cell is being typed into: the text control of its editor,
    // else null. The clipboard keys and undo then act on that text.
    wxTextCtrl* EditText() const;
    bool CanUndoText() const;
    bool CanRedoText() const;
    void UndoText();
    void RedoText();

    // Whether the clipboard holds text in the table's format (tab- and
    // line-separated numbers), as last looked at: after every copy or cut
    // of the program and whenever LookAtClipboard is called (the main
    // window does when it is activated). Reading the clipboard runs events,
    // so it is never done while menus and buttons are being updated.
    static bool ClipboardHoldsTable();
    static void LookAtClipboard();
    static bool IsTableText(const std::string& text);

    // Puts `text` into the table as a paste at (row, col) would: one
    // checkpoint when anything changed; a cell whose text is no number
    // keeps its value, and the user is told which numbers the table takes.
    // Numbers are read as every number entry reads them (ScanDoubleField:
    // the language's decimal separator or the point). Returns the cells
    // changed.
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
    // The table's values in `cells` were changed here.
    void Changed(const CellBlock& cells);
    // Widens the columns when the text of a huge value needs more than
    // their usual width, and narrows them back; true when they changed.
    bool FitColumns();
    void OnPerKlm(wxCommandEvent& event);
    void OnCellChanging(wxGridEvent& event);
    // The message of a number entry that does not read.
    void TellNotANumber();
    void OnContextMenu(wxGridEvent& event);

    CFotometDlg* m_pOwner;
    wxGrid* m_wndGrid = nullptr;
    wxCheckBox* m_pPerKlm = nullptr;
    CGridTable* m_pModel = nullptr;   // owned by the grid
    CCellEditor* m_pEditor = nullptr; // one reference held here
    CIntensityTable m_table;
    bool m_bPerKlm = false;
    bool m_bCursorChosen = false;   // the current cell was chosen, not just the default
    bool m_bFilling = false;        // Fill is at work
};
