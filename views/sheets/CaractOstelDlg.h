#pragma once
// The screen view of a characteristic sheet: a modal dialog on the sheet's
// layout (621 road, 622 interior, 623 floodlight) that shows the figures the
// sheet computed when it opened in its controls, paints the sheet's small
// drawings into their placeholders and prints the sheet, its preview or its
// table page from its buttons.

#include <map>

#include "widgets/OstelDlg.h"
#include "diagrams/Canvas.h"

class CCaractOstel;
class CDiagramArea;
struct stCalcSettings;

class CCaractOstelDlg : public COstelDlg
{
public:
    // `sheet` (with its model attached) must outlive the dialog.
    CCaractOstelDlg(CCaractOstel& sheet, const stCalcSettings& settings, wxWindow* parent = nullptr);

    void ShowHelp() override;
    CCaractOstel& Sheet() { return m_sheet; }
    // The drawing area of a placeholder control; null when the layout has
    // none.
    CDiagramArea* Area(int control) const;

    void OnPrintSheet();
    void OnPreviewSheet();
    void OnPrintTable();

protected:
    bool OnInitDialog() override;

private:
    CCaractOstel& m_sheet;
    std::map<int, CDiagramArea*> m_areas;
};

// An image of the language pack as the canvas draws it; empty when the
// pack has none.
RgbaImage LoadPackImage(int id);
