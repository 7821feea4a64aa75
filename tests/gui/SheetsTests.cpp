// The characteristic sheets in the running program: the characteristics
// command with its choice of sheet, each sheet's screen view, its pages
// printed into PDF files, the printout as a printing system drives it, and
// the print preview.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include "app/MainFrame.h"
#include "app/dialogs/DocFotDlg.h"
#include "calc/Orientacion.h"
#include "diagrams/SheetInterior.h"
#include "model/Modelo.h"
#include "platform/StringTable.h"
#include "platform/gui/WxText.h"
#include "res/ResourceSheets.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"
#include "views/DiagramArea.h"
#include "views/sheets/CaractOstelDlg.h"
#include "views/sheets/PdfPrintDriver.h"
#include "views/sheets/SheetPrintout.h"
#include "workspace/OrvantaDoc.h"

using namespace gui;
namespace fs = std::filesystem;

namespace {

const char* const kInteriorLdt = "corpus/123VincentB+eulumdat-ugr/data/input/sample_11.ldt";

std::unique_ptr<CModelo> LoadModel(const std::string& path)
{
    CFotometria f;
    const fs::path p(path);
    f.m_strFileName = p.filename().string();
    if (!f.Load(p.parent_path().string() + "/"))
        return nullptr;
    return std::make_unique<CModelo>(f);
}

std::unique_ptr<CModelo> SharedModel(const char* relative)
{
    const std::string path = SharedPath(relative);
    if (!fs::exists(path))
        return nullptr;
    return LoadModel(path);
}

// A cosine downlight with a luminous area, made here so that the figures are known.
std::unique_ptr<CModelo> Downlight()
{
    auto f = std::make_unique<CModelo>();
    f->m_nFormat = FORMAT_EULUMDAT;
    f->m_strFileName = "downlight.ldt";
    f->m_strLuminaire = "Analytic downlight";
    f->m_nAreaLength = 600;
    f->m_nAreaWidth = 600;
    f->m_nAreaHeightC0 = 0;
    auto lamp = std::make_unique<CLampara>();
    lamp->m_nCount = 1;
    lamp->m_dLampFlux = 3000;
    lamp->m_strType = "LED";
    f->m_aLamps.clear();
    f->m_aLamps.push_back(std::move(lamp));
    ColumnVector C(4);
    for (int i = 0; i < 4; ++i)
        C.Element(i) = 90.0 * i;
    RowVector G(37);
    for (int j = 0; j < 37; ++j)
        G.Element(j) = 5.0 * j;
    Matrix I(4, 37);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 37; ++j)
            I.Element(i, j) = j <= 18 ? 318.3 * std::cos(5.0 * j * 3.14159265358979 / 180.0) : 0.0;
    f->m_vC = C;
    f->m_vGamma = G;
    f->m_mI = I;
    return f;
}

// Pages of a PDF file: its page objects.
int PdfPageCount(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string pdf = ss.str();
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        if (at + 11 >= pdf.size() || pdf[at + 11] != 's')
            ++pages;
    return pages;
}

// Where the PDF files go: ORVANTA_SHEETS_OUT when set (to look at them),
// else a temporary folder.
std::string OutPath(const std::string& name)
{
    const char* out = std::getenv("ORVANTA_SHEETS_OUT");
    const fs::path folder = out && *out ? fs::path(out) : fs::temp_directory_path() / "orvanta-sheets";
    fs::create_directories(folder);
    return (folder / name).string();
}

int PrintToPdf(CCaractOstel& sheet, SheetPrintMode mode, const std::string& name)
{
    const std::string path = OutPath(name);
    CPdfPrintDriver driver(path, LandscapeA4(600));
    CSheetPrintJob job(sheet, mode);
    EXPECT_EQ(job.Run(driver, 1, job.MaxPage()), PrintOutcome::Printed) << name;
    return PdfPageCount(path);
}

} // namespace

TEST(InteriorSheet, EveryPagePrintsIntoAPdfFileWithItsPages)
{
    std::vector<std::pair<std::string, std::unique_ptr<CModelo>>> models;
    models.emplace_back("analytic", Downlight());
    if (auto corpus = SharedModel(kInteriorLdt))
        models.emplace_back("corpus", std::move(corpus));
    else
        std::cout << "corpus file absent: only the analytic photometry is printed\n";
    const stCalcSettings settings;
    for (auto& [name, model] : models) {
        CCaractInterior sheet;
        sheet.m_logo = LoadPackImage(res::IDB_SHEET_LOGO);
        sheet.SetModel(model.get());
        sheet.Open(settings);
        EXPECT_EQ(PrintToPdf(sheet, SheetPrintMode::Sheet, "interior-" + name + ".pdf"), 2) << name;
        EXPECT_EQ(PrintToPdf(sheet, SheetPrintMode::Table, "interior-" + name + "-table.pdf"), 1) << name;
    }
}
