#pragma once
// A printer that writes the pages of a print job into a PDF file through
// cairo, with the device-context canvas on a graphics context: the same
// drawing path as a printer page, without a printer or a print dialog.

#include <memory>
#include <string>

#include "diagrams/SheetPrint.h"

class CDcCanvas;
class wxGCDC;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

class CPdfPrintDriver : public IPrintDriver
{
public:
    // Pages of `setup`'s paper size at its resolution (dots per inch).
    CPdfPrintDriver(const std::string& path, const SheetPageSetup& setup);
    ~CPdfPrintDriver() override;

    bool StartDoc(const std::string& name) override;
    bool StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;
    void AbortDoc() override;
    CCanvas& Canvas() override;
    SheetPageSetup PageSetup() override { return m_setup; }

private:
    void Close();

    std::string m_strPath;
    SheetPageSetup m_setup;
    cairo_surface_t* m_pSurface = nullptr;
    cairo_t* m_pCairo = nullptr;
    std::unique_ptr<wxGCDC> m_pDC;
    std::unique_ptr<CDcCanvas> m_pCanvas;
};
