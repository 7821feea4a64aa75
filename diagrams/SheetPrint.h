#pragma once
// The print job of a characteristic sheet, apart from any printing system:
// the pages it has, the order in which a range of them prints, and the
// loop over a printer that starts the document, each page and ends them,
// reporting a failure instead of claiming success.

#include <string>
#include <vector>

#include "diagrams/SheetBase.h"

// What a print job prints: the sheet's pages, or its one table page.
enum class SheetPrintMode
{
    Sheet,
    Table
};

enum class PrintOutcome
{
    Printed,
    Failed   // the document or a page could not be started or ended
};

// The printer side of a job. Each call reports whether the printer took
// it; a page is drawn through Canvas() between StartPage and EndPage.
class IPrintDriver
{
public:
    virtual ~IPrintDriver() = default;
    virtual bool StartDoc(const std::string& name) = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual bool EndDoc() = 0;
    virtual void AbortDoc() = 0;
    virtual CCanvas& Canvas() = 0;
    virtual SheetPageSetup PageSetup() = 0;
};

class CSheetPrintJob
{
public:
    CSheetPrintJob(CCaractOstel& sheet, SheetPrintMode mode);

    SheetPrintMode Mode() const { return m_mode; }
    // The highest page a print dialog offers: the sheet's page count, or 1
    // for the table page. No job prints a page the sheet does not have.
    int MaxPage() const;
    bool HasPage(int page) const { return page >= 1 && page <= MaxPage(); }
    // The print job's name (string 65027 for the sheet, 65073 for the table).
    std::string DocumentName() const;
    // Pages `from` to `to`, each taken into 1..MaxPage(), in that order:
    // a range typed backwards prints backwards.
    std::vector<int> PageOrder(int from, int to) const;
    // Draws one page of the job, its ink centred across the paper between
    // the margins and kept within them top and bottom.
    void DrawPage(CCanvas& dc, const SheetPageSetup& setup, int page);
    // Where the page puts ink, drawn as the sheet lays it out (measured in
    // the canvas's text metrics, nothing drawn); empty for no page.
    DrawRect PageInk(CCanvas& dc, const SheetPageSetup& setup, int page);
    // The page fitted to the paper: `setup`'s margins grow where the ink
    // the sheet lays out in them leaves them, and the offset returned moves
    // that page's ink to the middle across, within the margins.
    DrawPoint FitPage(CCanvas& dc, SheetPageSetup& setup, int page);

    // The whole job on a printer: the document, then each page of the
    // range. A document that cannot be started leaves nothing to end; a
    // page that cannot be started or ended aborts the document. Either way
    // the outcome is Failed and FailureMessage() tells the user why.
    PrintOutcome Run(IPrintDriver& driver, int from, int to);
    // The message id a failed job shows (61702).
    static unsigned FailureMessage();
    // Pages drawn by the last Run.
    int PagesPrinted() const { return m_nPrinted; }

private:
    // The page as the sheet lays it out.
    void Draw(CCanvas& dc, const SheetPageSetup& setup, int page);

    CCaractOstel& m_sheet;
    SheetPrintMode m_mode;
    int m_nPrinted = 0;
};
