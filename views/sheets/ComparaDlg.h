#pragma once
// The comparison table: the main figures of every checked photometry side
// by side in a grid that cannot be edited, one column per photometry.

#include <string>
#include <vector>

#include "widgets/OstelDlg.h"

class COrvantaDoc;
class CFotometria;
class wxGrid;

class CComparaDlg : public COstelDlg
{
public:
    explicit CComparaDlg(COrvantaDoc& doc, wxWindow* parent = nullptr);

    void ShowHelp() override;
    wxGrid* Grid() const { return m_grid; }

protected:
    bool OnInitDialog() override;

private:
    // Writes rows 0 to 24 of column `column` (and the labels again).
    void FillColumn(const std::vector<std::string>& values, int column);
    // Sized to show the whole grid, up to the screen's size.
    void FitToGrid();
    // Moved as little as it takes for the whole of it to be on the work
    // area of its display.
    void KeepOnScreen();

    COrvantaDoc& m_doc;
    wxGrid* m_grid = nullptr;
};
