#include "views/sheets/ComparaDlg.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/ResourceSheets.h"
#include "workspace/OrvantaDoc.h"

CComparaDlg::CComparaDlg(COrvantaDoc& doc, wxWindow* parent)
    : COstelDlg(res::IDD_COMPARE_TABLE, parent), m_doc(doc)
{
    m_grid = new wxGrid(this, res::IDC_GRID);
    if (!wxXmlResource::Get()->AttachUnknownControl(ResName(res::IDC_GRID), m_grid, this)) {
        if (!GetSizer())
            SetSizer(new wxBoxSizer(wxVERTICAL));
        GetSizer()->Insert(0, m_grid, 1, wxEXPAND);
    }
}

void CComparaDlg::ShowHelp()
{
    ShowHelpContext(res::HELP_COMPARE_TABLE);
}

bool CComparaDlg::OnInitDialog()
{
    COstelDlg::OnInitDialog();
    wxBusyCursor wait;
    const std::vector<CFotometria*> photometries = m_doc.CheckedPhotometries();
    const int columns = static_cast<int>(photometries.size()) + 1;
    m_grid->CreateGrid(COrvantaDoc::kComparisonRows, columns - 1);
    // The labels are the row headers (the fixed column), the file names the
    // column headers (the fixed row) as well as the first row.
    // At least 120 pixels, and as wide as the longest label of the pack.
    m_grid->SetRowLabelSize(FromDIP(120));
    m_grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->SetDefaultColSize(FromDIP(100), true);
    m_grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->SetDefaultCellOverflow(false);
    // All columns at once: a row of figures has one number of decimals.
    const std::vector<std::vector<std::string>> values =
        COrvantaDoc::ComparisonColumns(std::vector<const CFotometria*>(photometries.begin(), photometries.end()));
    for (std::size_t k = 0; k < values.size(); ++k)
        FillColumn(values[k], static_cast<int>(k) + 1);
    m_grid->EnableEditing(false);
    m_grid->DisableDragColSize();
    m_grid->DisableDragRowSize();
    m_grid->SetColLabelSize(FromDIP(22));
    // Labels and file names are drawn in the grid's bold label font: measure
    // them in it, or the longest are cut.
    m_grid->SetRowLabelSize(wxGRID_AUTOSIZE);
    m_grid->SetRowLabelSize(std::max(FromDIP(120), m_grid->GetRowLabelSize() + FromDIP(12)));
    for (int c = 0; c < m_grid->GetNumberCols(); ++c) {
        m_grid->AutoSizeColumn(c, false);
        m_grid->SetColSize(c, std::max(FromDIP(100), m_grid->GetColSize(c) + FromDIP(8)));
    }
    FitToGrid();
    return true;
}

void CComparaDlg::FitToGrid()
{
    // Every column and row in view, with the buttons below, as far as the
    // screen allows; beyond that the grid scrolls.
    int width = m_grid->GetRowLabelSize(), height = m_grid->GetColLabelSize();
    for (int c = 0; c < m_grid->GetNumberCols(); ++c)
        width += m_grid->GetColSize(c);
    for (int r = 0; r < m_grid->GetNumberRows(); ++r)
        height += m_grid->GetRowSize(r);
    // With room for a scroll bar each way: the grid shows one as soon as its
    // content comes near its edge.
    const wxSize content(width + FromDIP(4) + std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this)),
                         height + FromDIP(4) + std::max(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this)));
    m_grid->SetMinSize(content);
    wxSize size = GetSizer() ? GetSizer()->ComputeFittingWindowSize(this) : content;
    const int found = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
    const wxRect screen = wxDisplay(found == wxNOT_FOUND ? 0u : unsigned(found)).GetClientArea();
    // A scroll bar takes room from the other direction.
    if (size.x > screen.width)
        size.y += wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
    if (size.y > screen.height)
        size.x += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    size.x = std::min(size.x, screen.width);
    size.y = std::min(size.y, screen.height);
    // The grid may be made smaller again by hand.
    m_grid->SetMinSize(FromDIP(wxSize(100, 100)));
    SetMinSize(wxDefaultSize);
    SetSize(size);
    Layout();
    // Centred on the window it belongs to for the size it has now, not the
    // one it was made with.
    CentreOnParent();
    KeepOnScreen();
}

void CComparaDlg::KeepOnScreen()
{
    const int found = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
    const wxRect screen = wxDisplay(found == wxNOT_FOUND ? 0u : unsigned(found)).GetClientArea();
    const wxRect now = GetScreenRect();
    wxPoint place = now.GetTopLeft();
    place.x = std::max(screen.x, std::min(place.x, screen.GetRight() + 1 - now.width));
    place.y = std::max(screen.y, std::min(place.y, screen.GetBottom() + 1 - now.height));
    // Also where it stands already: a place of our own, else the toolkit
    // centres it once more when it shows.
    Move(place);
}

void CComparaDlg::FillColumn(const std::vector<std::string>& values, int column)
{
    const std::vector<std::string> labels = COrvantaDoc::ComparisonLabels();
    for (int r = 0; r < COrvantaDoc::kComparisonRows; ++r) {
        m_grid->SetRowLabelValue(r, ToWx(labels[r]));
        m_grid->SetCellValue(r, column - 1, ToWx(values[r]));
    }
    m_grid->SetColLabelValue(column - 1, ToWx(values[0]));
}
