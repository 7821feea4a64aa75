#pragma once
// Printing a characteristic sheet through the printing system: the
// printout that draws the job's pages on the printer's (or the preview's)
// device context, printing with the print dialog (where the GTK dialog
// offers printing to a PDF file), and the print preview.

#include <wx/print.h>

#include "diagrams/SheetPrint.h"

class wxPrintData;

class CSheetPrintout : public wxPrintout
{
public:
    CSheetPrintout(CCaractOstel& sheet, SheetPrintMode mode);

    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnBeginDocument(int startPage, int endPage) override;
    bool OnPrintPage(int page) override;

    // The page as the device context gives it, in device pixels of the
    // printer, with the application's margins.
    SheetPageSetup PageSetup() const;
    // A page or the document could not be started.
    bool Failed() const { return m_bFailed; }
    CSheetPrintJob& Job() { return m_job; }

private:
    CSheetPrintJob m_job;
    bool m_bFailed = false;
};

// The printer setup of the sheets: the application's own; a sheet's
// print job leaves it in landscape.
wxPrintData& SheetPrintData();

// Prints through the print dialog, which starts on pages 1 to the job's
// last page. A failure is reported (message 61702); a cancelled dialog
// prints nothing and says nothing. True when the job printed. Without
// `prompt` the job goes to the printer of the printer setup as the dialog
// would have sent it there.
bool PrintSheet(wxWindow* parent, CCaractOstel& sheet, SheetPrintMode mode, bool prompt = true);
// Opens the print preview of the job in a window of its own; false when the
// preview cannot be built.
bool PreviewSheet(wxWindow* parent, CCaractOstel& sheet, SheetPrintMode mode);
