#include "diagrams/SheetPrint.h"

#include <algorithm>

#include "platform/StringTable.h"
#include "res/ResourceSheets.h"

CSheetPrintJob::CSheetPrintJob(CCaractOstel& sheet, SheetPrintMode mode)
    : m_sheet(sheet), m_mode(mode)
{
    m_sheet.m_nPages = MaxPage();
}

int CSheetPrintJob::MaxPage() const
{
    return m_mode == SheetPrintMode::Table ? 1 : m_sheet.PageCount();
}

std::string CSheetPrintJob::DocumentName() const
{
    return LoadResString(m_mode == SheetPrintMode::Table ? res::IDS_TABLE_DOC_NAME
                                                         : res::IDS_SHEET_DOC_NAME);
}

std::vector<int> CSheetPrintJob::PageOrder(int from, int to) const
{
    std::vector<int> pages;
    const int last = MaxPage();
    if (last < 1)
        return pages;
    from = std::clamp(from, 1, last);
    to = std::clamp(to, 1, last);
    const int step = to >= from ? 1 : -1;
    for (int p = from; p != to + step; p += step)
        pages.push_back(p);
    return pages;
}

void CSheetPrintJob::DrawPage(CCanvas& dc, const SheetPageSetup& setup, int page)
{
    if (!HasPage(page))
        return;
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    if (m_mode == SheetPrintMode::Table)
        m_sheet.DrawTablePage(dc, setup);
    else
        m_sheet.DrawPage(dc, setup, page);
    dc.ResetClip();
}

PrintOutcome CSheetPrintJob::Run(IPrintDriver& driver, int from, int to)
{
    m_nPrinted = 0;
    if (!driver.StartDoc(DocumentName()))
        return PrintOutcome::Failed;
    for (int page : PageOrder(from, to)) {
        if (!driver.StartPage()) {
            driver.AbortDoc();
            return PrintOutcome::Failed;
        }
        DrawPage(driver.Canvas(), driver.PageSetup(), page);
        if (!driver.EndPage()) {
            driver.AbortDoc();
            return PrintOutcome::Failed;
        }
        ++m_nPrinted;
    }
    return driver.EndDoc() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

unsigned CSheetPrintJob::FailureMessage()
{
    return res::IDS_PRINT_FAILED;
}
