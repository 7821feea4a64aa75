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
#include <functional>
#include <string>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/dialogs/DocFotDlg.h"
#include "calc/Orientacion.h"
#include "diagrams/SheetFloodlight.h"
#include "diagrams/SheetInterior.h"
#include "diagrams/SheetRoad.h"
#include "calc/RoadTables.h"
#include "model/Lampara.h"
#include "model/Modelo.h"
#include "platform/gui/LanguagePack.h"
#include "platform/StringTable.h"
#include "platform/gui/WxText.h"
#include "res/ResourceSheets.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"
#include "views/DiagramArea.h"
#include "views/sheets/CaractOstelDlg.h"
#include "views/sheets/ComparaDlg.h"
#include "views/sheets/PdfPrintDriver.h"
#include "views/sheets/SheetPrintout.h"
#include "workspace/OrvantaDoc.h"
#include "tests/core/PhotometryTestUtil.h"

using namespace gui;
namespace fs = std::filesystem;

namespace {

// Tests the characteristic sheets, from building photometries to printing and showing them.
// Photometries come from shared corpus files when those exist, or are built here so that their
// figures are known. Sheets are opened on these models and printed through a PDF driver, and the
// page count read back from each file is checked. One printout is driven by hand through the
// printing callbacks. The GUI tests issue the characteristics and comparison commands from the
// main frame. Because Command blocks inside a modal dialog, each test queues WhenModal (or
// CallAfter) before calling Command, so that its body runs inside that dialog's loop.
const char* const kInteriorLdt = "corpus/123VincentB+eulumdat-ugr/data/input/sample_11.ldt";
const char* const kRoadLdt = "corpus/holg+eulumdat-rs/crates/eulumdat-wasm/templates/road_luminaire.ldt";

// The path is split into the file name, kept on the photometry, and its folder with a trailing
// slash, which is what Load takes. A failed load yields null.
std::unique_ptr<CModelo> LoadModel(const std::string& path)
{
    CFotometria f;
    const fs::path p(path);
    f.m_strFileName = p.filename().string();
    if (!f.Load(p.parent_path().string() + "/"))
        return nullptr;
    return std::make_unique<CModelo>(f);
}

// A missing corpus file yields null rather than a failure, so callers can leave that model out and
// still run with the analytic ones.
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
    // The grid is four C planes (0, 90, 180, 270) by 37 gamma angles (0 to 180 in 5-degree steps).
    // The emitting area is 600 by 600 with no height, and there is one 3000-lumen lamp.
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

// A narrow cos^n floodlight (n = 60, about 17 degrees wide at half peak).
std::unique_ptr<CModelo> Floodlight()
{
    // Starting from Downlight keeps its lamp, area and format. Only the names and the intensity
    // grid are replaced: 24 C planes every 15 degrees, by 181 gamma angles one degree apart.
    auto f = Downlight();
    f->m_strFileName = "floodlight.ldt";
    f->m_strLuminaire = "Analytic floodlight";
    ColumnVector C(24);
    for (int i = 0; i < 24; ++i)
        C.Element(i) = 15.0 * i;
    RowVector G(181);
    for (int j = 0; j < 181; ++j)
        G.Element(j) = j;
    Matrix I(24, 181);
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 181; ++j)
            I.Element(i, j) = j <= 90 ? 20000.0 * std::pow(std::cos(j * 3.14159265358979 / 180.0), 60) : 0.0;
    f->m_vC = C;
    f->m_vGamma = G;
    f->m_mI = I;
    // Called once the new table is in place, as Dark also does after changing intensities.
    f->ResetZonalFlux();
    return f;
}

// A photometry with no light at all.
std::unique_ptr<CModelo> Dark()
{
    auto f = Downlight();
    f->m_strFileName = "dark.ldt";
    f->m_strLuminaire = "No light";
    // The new matrix has the same row and column counts, so it still matches the C and gamma
    // vectors taken over from Downlight.
    f->m_mI = Matrix(f->m_mI.Rows(), f->m_mI.Cols());
    f->ResetZonalFlux();
    return f;
}

// Pages of a PDF file: its page objects.
int PdfPageCount(const std::string& path)
{
    // The whole file is read into memory. Each "/Type /Page" token, which is 11 characters long,
    // is counted unless the character right after it is 's'. This leaves out the "/Type /Pages"
    // tree nodes.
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
// else this run's own work folder, so that two runs at once never write
// into each other's files.
std::string OutPath(const std::string& name)
{
    // An empty variable is treated as unset. create_directories does nothing when the folder is
    // already there, so every call can make it.
    const char* out = std::getenv("ORVANTA_SHEETS_OUT");
    const fs::path folder = out && *out ? fs::path(out) : fs::path(WorkFolder()) / "sheets";
    fs::create_directories(folder);
    return (folder / name).string();
}

// Runs `body` on the modal dialog of type T once it is up, looking again at
// each turn of the event loop (a dialog about to be shown is not up yet).
template <class T>
void WhenModal(std::function<void(T*)> body, int tries = 500)
{
    // The timer lives on the heap, and its deletion is deferred through CallAfter so it is not
    // destroyed while its own handler runs. Each miss starts a fresh timer 20 ms later, so the
    // default 500 tries wait about ten seconds. After the last try the body gets null, which the
    // bodies' ASSERT_NE turns into a failure.
    auto* timer = new wxTimer();
    timer->Bind(wxEVT_TIMER, [timer, body, tries](wxTimerEvent&) {
        wxTheApp->CallAfter([timer] { delete timer; });
        if (T* dlg = ShownDialog<T>())
            body(dlg);
        else if (tries > 0)
            WhenModal<T>(body, tries - 1);
        else
            body(nullptr);
    });
    timer->StartOnce(20);
}

// Some pixel of the bitmap is dark: something was drawn.
bool HasInk(const wxBitmap& bitmap)
{
    // The image data is three bytes per pixel. A pixel counts as ink only when all of red, green
    // and blue are below 100.
    const wxImage img = bitmap.ConvertToImage();
    const unsigned char* p = img.GetData();
    for (int i = 0; i < img.GetWidth() * img.GetHeight(); ++i)
        if (p[3 * i] < 100 && p[3 * i + 1] < 100 && p[3 * i + 2] < 100)
            return true;
    return false;
}

// Prints every page from 1 to MaxPage into the named file and expects the job to report Printed,
// with the file name in any failure message. Returns the number of pages read back from the PDF,
// so callers check the page count the driver really wrote.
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
    // Every sheet here follows the same order: logo, model, Open with the settings, then printing.
    // The default settings are shared by both languages and both models.
    const stCalcSettings settings;
    for (const char* code : {"ESN", "ENG"}) {
        InLanguage(code, [&] {
            for (auto& [name, model] : models) {
                CCaractInterior sheet;
                sheet.m_logo = LoadPackImage(res::IDB_SHEET_LOGO);
                sheet.SetModel(model.get());
                sheet.Open(settings);
                const std::string base = std::string("interior-") + code + "-" + name;
                // In sheet mode the interior sheet makes two pages; its table mode makes one.
                EXPECT_EQ(PrintToPdf(sheet, SheetPrintMode::Sheet, base + ".pdf"), 2) << base;
                EXPECT_EQ(PrintToPdf(sheet, SheetPrintMode::Table, base + "-table.pdf"), 1) << base;
            }
        });
    }
}

TEST(SheetPrintout, DrivenAsThePrintingSystemDrivesItDrawsTheSheetsPagesOnly)
{
    auto model = Downlight();
    CCaractInterior sheet;
    sheet.SetModel(model.get());
    sheet.Open(stCalcSettings());
    CSheetPrintout printout(sheet, SheetPrintMode::Sheet);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    // The page range offered to the print dialog must span exactly the sheet's pages, 1 to 2, with
    // the default selection ending at 2.
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 2);   // the print dialog offers no page beyond the sheet
    EXPECT_EQ(to, 2);

    // A printer page of 300 dpi shown on a bitmap a quarter of its size.
    wxBitmap bitmap(877, 620);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The DC, page size, paper rectangle and resolution are set before OnPreparePrinting, as a
    // printing system sets them. The calls then follow its order: prepare, begin printing, begin
    // document, pages, end document, end printing.
    printout.SetDC(&dc);
    printout.SetPageSizePixels(3508, 2480);
    printout.SetPaperRectPixels(wxRect(0, 0, 3508, 2480));
    printout.SetPPIPrinter(300, 300);
    printout.OnPreparePrinting();
    printout.OnBeginPrinting();
    ASSERT_TRUE(printout.OnBeginDocument(1, 2));
    int printed = 0;
    // Pages 1 to 4 are asked for, so HasPage must refuse 3 and 4, and only two pages get drawn.
    for (int page = 1; page <= 4; ++page)
        if (printout.HasPage(page)) {
            EXPECT_TRUE(printout.OnPrintPage(page));
            ++printed;
        }
    printout.OnEndDocument();
    printout.OnEndPrinting();
    EXPECT_EQ(printed, 2);
    EXPECT_FALSE(printout.Failed());
    // The bitmap is released from the DC before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    EXPECT_TRUE(HasInk(bitmap));
    // The page setup follows what was set above: the vertical resolution from SetPPIPrinter, and
    // the drawing rectangle covering the whole 3508 by 2480 paper.
    const SheetPageSetup setup = printout.PageSetup();
    EXPECT_EQ(setup.dpiY, 300);
    EXPECT_EQ(setup.drawing, (DrawRect{0, 0, 3508, 2480}));
}

TEST(SheetPrintout, PreviewOpensAndLeavesThePrinterSetupInLandscape)
{
    auto model = Downlight();
    CCaractInterior sheet;
    sheet.SetModel(model.get());
    sheet.Open(stCalcSettings());
    // Portrait is forced first, so finding landscape afterwards shows that opening the preview set
    // it.
    SheetPrintData().SetOrientation(wxPORTRAIT);
    ASSERT_TRUE(PreviewSheet(&Frame(), sheet, SheetPrintMode::Sheet));
    Pump();
    wxPreviewFrame* frame = nullptr;
    // Every top-level window is scanned, and the last preview frame found is kept.
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* f = dynamic_cast<wxPreviewFrame*>(w))
            frame = f;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(SheetPrintData().GetOrientation(), wxLANDSCAPE);
    // Closing the frame and pumping events lets it go away before the next test starts.
    frame->Close(true);
    Pump();
}

class SheetCommand : public ::testing::Test
{
protected:
    // Each test starts from an empty workspace holding two copied samples. OpenFiles must report
    // both as opened, and the pump lets the tree catch up before TopItem is used.
    void SetUp() override
    {
        ResetWorkspace();
        ASSERT_EQ(Doc().OpenFiles({CopySample("sheet-a.ldt"), CopySample("sheet-b.ldt")}), 2);
        Pump();
    }
    void TearDown() override { ResetWorkspace(); }
};

TEST_F(SheetCommand, IsEnabledWithExactlyOneCheckedPhotometry)
{
    CWorkspaceTree& tree = *Frame().GetTree();
    // The command is enabled only with one checked photometry: with none checked it is off, with
    // two it is off, and it comes on when one is unchecked again.
    EXPECT_FALSE(IsEnabled(res::ID_CHARACTERISTICS));
    tree.SetCheck(TopItem(0), true);
    tree.SetCheck(TopItem(1), true);
    EXPECT_FALSE(IsEnabled(res::ID_CHARACTERISTICS));
    tree.SetCheck(TopItem(0), false);
    EXPECT_TRUE(IsEnabled(res::ID_CHARACTERISTICS));
}

TEST_F(SheetCommand, CancellingTheChoiceShowsNoSheet)
{
    Frame().GetTree()->SetCheck(TopItem(1), true);
    int sheets = 0;
    // This runs once the chooser's modal loop handles queued calls. It checks that the interior
    // choice is preselected, and then cancels.
    wxTheApp->CallAfter([&sheets] {
        CDocFotDlg* chooser = ShownDialog<CDocFotDlg>();
        ASSERT_NE(chooser, nullptr);
        auto* interior = dynamic_cast<wxRadioButton*>(chooser->FindWindow(res::IDC_SHEET_INTERIOR));
        ASSERT_NE(interior, nullptr);
        EXPECT_TRUE(interior->GetValue());   // it opens on the interior sheet
        // Queued before the cancel. If a sheet dialog shows up anyway, it is counted and closed so
        // the test fails instead of hanging.
        wxTheApp->CallAfter([&sheets] {
            if (auto* sheet = ShownDialog<CCaractOstelDlg>()) {   // never hang the tests
                ++sheets;
                sheet->EndModal(wxID_OK);
            }
        });
        Click(*chooser, res::IDCANCEL);
    });
    Command(res::ID_CHARACTERISTICS);
    Pump();
    EXPECT_EQ(sheets, 0);
}

TEST_F(SheetCommand, TheInteriorSheetShowsItsFiguresAndLeavesTheWorkspaceAsItWas)
{
    Frame().GetTree()->SetCheck(TopItem(1), true);
    CFotometria& photometry = *Doc().m_aPhotometries[1];
    // The modified flag, undo and redo counts and the intensity table are recorded first, so that
    // the checks after the command can show the sheet view changed none of them.
    const bool modified = photometry.m_bModified;
    const std::size_t undo = Doc().UndoCount(), redo = Doc().RedoCount();
    const Matrix table = photometry.m_mI;
    int shown = 0;
    WhenModal<CDocFotDlg>([&](CDocFotDlg* chooser) {
        ASSERT_NE(chooser, nullptr);
        // Queued inside the chooser's body, before OK is clicked, because clicking OK is what
        // opens the sheet dialog modally.
        WhenModal<CCaractOstelDlg>([&](CCaractOstelDlg* view) {
            ASSERT_NE(view, nullptr);
            ++shown;
            auto* sheet = dynamic_cast<CCaractInterior*>(&view->Sheet());
            EXPECT_NE(sheet, nullptr);
            auto* lor = dynamic_cast<wxStaticText*>(view->FindWindow(res::IDC_SHEET_LOR_DOWN));
            ASSERT_NE(lor, nullptr);
            // The light output ratio label must show the sheet's own string, and that string must
            // not be empty.
            EXPECT_EQ(FromWx(lor->GetLabel()), view->Sheet().m_strLorDown);
            EXPECT_FALSE(view->Sheet().m_strLorDown.empty());
            // Each of these drawing areas must put some dark pixel on a screen rendering.
            for (int id : {res::IDC_SHEET_NOTES, res::IDC_SHEET_PREVIEW_AREA, res::IDC_SHEET_PICTURE}) {
                CDiagramArea* area = view->Area(id);
                ASSERT_NE(area, nullptr) << id;
                EXPECT_TRUE(HasInk(area->RenderBitmap(CanvasKind::Screen))) << id;
            }
            view->EndModal(wxID_OK);
        });
        Click(*chooser, res::IDOK);
    });
    Command(res::ID_CHARACTERISTICS);
    Pump();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(photometry.m_bModified, modified);
    EXPECT_EQ(Doc().UndoCount(), undo);
    EXPECT_EQ(Doc().RedoCount(), redo);
    EXPECT_EQ(Values(photometry.m_mI), Values(table));
}

TEST(FloodlightAndRoadSheets, EveryPagePrintsIntoAPdfFileWithItsPages)
{
    std::vector<std::pair<std::string, std::unique_ptr<CModelo>>> models;
    models.emplace_back("floodlight", Floodlight());
    // The all-zero photometry is included to check that both sheets still print their full page
    // counts when there is no light.
    models.emplace_back("dark", Dark());
    if (auto road = SharedModel(kRoadLdt))
        models.emplace_back("road", std::move(road));
    else
        std::cout << "corpus road luminaire absent: analytic photometries only\n";
    stCalcSettings settings;
    // The road table is loaded from the data folder beside the samples, for the default road
    // class, and is held in the settings that each Open uses.
    settings.m_mRoadTable = LoadRTable(std::string(ORVANTA_SAMPLES_DIR) + "/../data/rtables", kDefaultRoadClass);
    for (const char* code : {"ESN", "ENG"}) {
        InLanguage(code, [&] {
            for (auto& [name, model] : models) {
                const std::string base = std::string("-") + code + "-" + name;
                CCaractProyeccion flood;
                flood.m_logo = LoadPackImage(res::IDB_SHEET_LOGO);
                flood.SetModel(model.get());
                flood.Open(settings);
                EXPECT_EQ(PrintToPdf(flood, SheetPrintMode::Sheet, "floodlight" + base + ".pdf"), 1) << base;
                EXPECT_EQ(PrintToPdf(flood, SheetPrintMode::Table, "floodlight" + base + "-table.pdf"), 1) << base;
                CCaractViario road;
                road.m_logo = LoadPackImage(res::IDB_SHEET_LOGO);
                road.SetModel(model.get());
                // The road surface is set before Open, so the sheet is computed on that class and
                // its value from the road table.
                road.SetRoadSurface(kDefaultRoadClass, GetRTableQ0(kDefaultRoadClass));
                road.Open(settings);
                // In sheet mode the road sheet makes three pages; the floodlight sheet and both
                // table modes make one each.
                EXPECT_EQ(PrintToPdf(road, SheetPrintMode::Sheet, "road" + base + ".pdf"), 3) << base;
                EXPECT_EQ(PrintToPdf(road, SheetPrintMode::Table, "road" + base + "-table.pdf"), 1) << base;
            }
        });
    }
}

TEST_F(SheetCommand, TheComparisonTableShowsOneColumnPerCheckedPhotometry)
{
    CWorkspaceTree& tree = *Frame().GetTree();
    // With nothing checked the comparison command is off; with two photometries checked it is on.
    EXPECT_FALSE(IsEnabled(res::ID_COMPARE_TABLE));
    tree.SetCheck(TopItem(0), true);
    tree.SetCheck(TopItem(1), true);
    EXPECT_TRUE(IsEnabled(res::ID_COMPARE_TABLE));
    const std::size_t undo = Doc().UndoCount();
    int shown = 0;
    WhenModal<CComparaDlg>([&](CComparaDlg* dlg) {
        ASSERT_NE(dlg, nullptr);
        ++shown;
        wxGrid* grid = dlg->Grid();
        ASSERT_NE(grid, nullptr);
        // The grid must have the document's fixed row count, one column per checked photometry,
        // and no editable cells.
        EXPECT_EQ(grid->GetNumberRows(), COrvantaDoc::kComparisonRows);
        EXPECT_EQ(grid->GetNumberCols(), 2);
        EXPECT_FALSE(grid->IsEditable());
        const auto photometries = Doc().CheckedPhotometries();
        ASSERT_EQ(photometries.size(), 2u);
        // Column 1 must match the text the document builds for the second checked photometry,
        // sampled at rows 0, 4, 19 and 22.
        const auto column = COrvantaDoc::ComparisonColumn(*photometries[1]);
        for (int r : {0, 4, 19, 22})
            EXPECT_EQ(FromWx(grid->GetCellValue(r, 1)), column[r]) << r;
        Click(*dlg, res::IDOK);
    });
    Command(res::ID_COMPARE_TABLE);
    Pump();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Doc().UndoCount(), undo);
}

TEST_F(SheetCommand, TheFloodlightAndRoadSheetsShowTheirFiguresAndDrawings)
{
    Frame().GetTree()->SetCheck(TopItem(0), true);
    // Each case gives the radio button to choose in the chooser, a label that must not be empty,
    // and the drawing areas that must show ink.
    const struct
    {
        int radio;
        int text;
        std::vector<int> areas;
    } cases[] = {{res::IDC_SHEET_FLOODLIGHT, res::IDC_SHEET_BEAM_H, {res::IDC_SHEET_PREVIEW_AREA, res::IDC_SHEET_PICTURE}},
                 {res::IDC_SHEET_ROAD, res::IDC_SHEET_THROW, {res::IDC_SHEET_PLANES, res::IDC_SHEET_SKETCH_ROAD}}};
    for (const auto& c : cases) {
        int shown = 0;
        WhenModal<CDocFotDlg>([&](CDocFotDlg* chooser) {
            ASSERT_NE(chooser, nullptr);
            auto* radio = dynamic_cast<wxRadioButton*>(chooser->FindWindow(c.radio));
            ASSERT_NE(radio, nullptr);
            radio->SetValue(true);
            WhenModal<CCaractOstelDlg>([&](CCaractOstelDlg* view) {
                ASSERT_NE(view, nullptr);
                ++shown;
                // The road choice must open the road template, and the floodlight choice the
                // floodlight template.
                EXPECT_EQ(view->Sheet().TemplateId(),
                          c.radio == res::IDC_SHEET_ROAD ? res::IDD_SHEET_ROAD : res::IDD_SHEET_FLOODLIGHT);
                auto* text = dynamic_cast<wxStaticText*>(view->FindWindow(c.text));
                ASSERT_NE(text, nullptr);
                EXPECT_FALSE(text->GetLabel().empty());
                for (int id : c.areas) {
                    CDiagramArea* area = view->Area(id);
                    ASSERT_NE(area, nullptr) << id;
                    EXPECT_TRUE(HasInk(area->RenderBitmap(CanvasKind::Screen))) << id;
                }
                SaveDialogImage(*view, c.radio == res::IDC_SHEET_ROAD ? "sheet-road" : "sheet-floodlight");
                // Only the road sheet has luminance tables: the first must be filled and no
                // message may have been shown.
                if (auto* road = dynamic_cast<CCaractViario*>(&view->Sheet())) {
                    // The road-surface table beside the program was found.
                    EXPECT_FALSE(road->m_mLuminance[0].IsEmpty());
                    EXPECT_TRUE(Answers().shownMessages.empty());
                }
                view->EndModal(wxID_OK);
            });
            Click(*chooser, res::IDOK);
        });
        Command(res::ID_CHARACTERISTICS);
        Pump();
        EXPECT_EQ(shown, 1) << c.radio;
    }
}

// With two photometries the table opens large enough to show both columns
// and every row, the light output ratios at the bottom included: the
// screen (1280 x 1024) has room for it.
// The table kept the place it was centred at with its first small size and
// then grew to the right and down, past the edge of the screen. Wherever
// the main window stands, the whole dialog opens on the display.
TEST_F(SheetCommand, TheComparisonTableOpensWhollyInsideTheDisplay)
{
    CWorkspaceTree& tree = *Frame().GetTree();
    tree.SetCheck(TopItem(0), true);
    tree.SetCheck(TopItem(1), true);
    // The frame's rectangle is saved so it can be restored after the four placements.
    const wxRect before = Frame().GetRect();
    const wxRect area = wxDisplay(0u).GetClientArea();
    // The 400 by 300 frame is placed at the top-left of the work area, near its bottom-right, at
    // its top-right and at its bottom-left. The offsets of 200 and 150 keep part of the frame on
    // screen.
    const wxPoint places[] = {area.GetTopLeft(), area.GetBottomRight() - wxPoint(200, 150),
                              wxPoint(area.GetRight() - 200, area.y), wxPoint(area.x, area.GetBottom() - 150)};
    int shown = 0;
    for (const wxPoint& place : places) {
        Frame().SetSize(wxRect(place, wxSize(400, 300)));
        Pump();
        WhenModal<CComparaDlg>([&](CComparaDlg* dlg) {
            ASSERT_NE(dlg, nullptr);
            ++shown;
            const int found = wxDisplay::GetFromWindow(dlg);
            // When the dialog's display cannot be found, display 0 is used instead.
            const wxRect screen = wxDisplay(found == wxNOT_FOUND ? 0u : unsigned(found)).GetClientArea();
            EXPECT_TRUE(screen.Contains(dlg->GetScreenRect()))
                << "dialog at " << dlg->GetScreenRect().x << ", " << dlg->GetScreenRect().y << " of "
                << dlg->GetSize().x << " x " << dlg->GetSize().y << " on a work area of " << screen.width << " x "
                << screen.height << " at " << screen.x << ", " << screen.y;
            Click(*dlg, res::IDOK);
        });
        Command(res::ID_COMPARE_TABLE);
        Pump();
    }
    Frame().SetSize(before);
    Pump();
    EXPECT_EQ(shown, 4);
}

TEST_F(SheetCommand, TheComparisonTableOpensWithEveryColumnAndRowInView)
{
    CWorkspaceTree& tree = *Frame().GetTree();
    tree.SetCheck(TopItem(0), true);
    tree.SetCheck(TopItem(1), true);
    int shown = 0;
    WhenModal<CComparaDlg>([&](CComparaDlg* dlg) {
        ASSERT_NE(dlg, nullptr);
        ++shown;
        wxGrid* grid = dlg->Grid();
        ASSERT_NE(grid, nullptr);
        const int rows = grid->GetNumberRows(), cols = grid->GetNumberCols();
        ASSERT_EQ(cols, 2);
        SaveScreenshot("comparison-table");
        // For each column, the first row and the last three rows must be wholly visible, not just
        // partly.
        for (int c = 0; c < cols; ++c)
            for (int r : {0, rows - 3, rows - 2, rows - 1})
                EXPECT_TRUE(grid->IsVisible(r, c, true)) << "row " << r << ", column " << c << " in a dialog of "
                                                         << dlg->GetSize().x << " x " << dlg->GetSize().y;
        Click(*dlg, res::IDOK);
    });
    Command(res::ID_COMPARE_TABLE);
    Pump();
    EXPECT_EQ(shown, 1);
}

// A luminaire text of 240 characters and a lamp text of 230, as a real
// roadway file's [LUMCAT] and [LAMPCAT] hold them: the caption of each
// sheet's view shows the luminaire and then its lamps within its width, in
// both languages, each text whole or ending in an ellipsis, and the view
// stays on the display. The caption ran on one line past the dialog's
// edge, cut with no ellipsis, and the lamps were lost.
TEST_F(SheetCommand, TheCaptionShowsTheLuminaireAndItsLampsWithinItsWidth)
{
    const std::string& luminaire = kLongLuminaire;
    const std::string& lamp = kLongLamp;
    const int radios[] = {res::IDC_SHEET_INTERIOR, res::IDC_SHEET_FLOODLIGHT, res::IDC_SHEET_ROAD};
    for (const char* code : {"ESN", "ENG"}) {
        // The language pack is switched only when it differs from the current one, and the pump
        // lets the interface update.
        if (wxGetApp().LanguagePack().Code() != code) {
            ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" + CLanguagePack::FileName(code)));
        }
        Pump();
        CFotometria& photometry = *Doc().m_aPhotometries[1];
        photometry.m_strLuminaire = luminaire;
        ASSERT_FALSE(photometry.m_aLamps.empty());
        photometry.m_aLamps[0]->m_strType = lamp;
        photometry.m_aLamps[0]->m_strCode.clear();
        // The lamp list is read after the lamp's type and code are changed, so it is the text the
        // caption is expected to show.
        const std::string lamps = photometry.GetLampListText();
        Frame().GetTree()->SetCheck(TopItem(1), true);
        for (int radio : radios) {
            // The trace names the language and the radio button, so a failure shows which of the
            // six views it came from.
            SCOPED_TRACE(std::string(code) + " sheet " + std::to_string(radio));
            int shown = 0;
            WhenModal<CDocFotDlg>([&](CDocFotDlg* chooser) {
                ASSERT_NE(chooser, nullptr);
                auto* button = dynamic_cast<wxRadioButton*>(chooser->FindWindow(radio));
                ASSERT_NE(button, nullptr);
                button->SetValue(true);
                WhenModal<CCaractOstelDlg>([&](CCaractOstelDlg* view) {
                    ASSERT_NE(view, nullptr);
                    ++shown;
                    auto* caption = dynamic_cast<wxStaticText*>(view->FindWindow(res::IDC_SHEET_TITLE));
                    ASSERT_NE(caption, nullptr);
                    const std::string text = FromWx(caption->GetLabel());
                    std::vector<std::string> lines;
                    std::istringstream in(text);
                    for (std::string line; std::getline(in, line);)
                        lines.push_back(line);
                    // The caption needs at least one line for the luminaire and one for the lamps.
                    // It may have at most twice kTitleTextLinesMost lines.
                    ASSERT_GE(lines.size(), 2u) << text;
                    EXPECT_LE(lines.size(), 2 * CCaractOstel::kTitleTextLinesMost) << text;
                    const int width = caption->GetClientSize().x;
                    // The caption must be at least its best width, and no line may be wider than
                    // its client width.
                    EXPECT_GE(caption->GetSize().x, caption->GetBestSize().x);
                    for (const std::string& line : lines)
                        EXPECT_LE(caption->GetTextExtent(ToWx(line)).x, width) << line;
                    // The luminaire from its start, the lamps from theirs on
                    // a line of their own; each whole or with an ellipsis.
                    EXPECT_EQ(text.compare(0, 40, luminaire, 0, 40), 0) << text;
                    std::size_t lampLine = 0;
                    // This finds the first line that begins with the lamp list's first ten
                    // characters, which must exist.
                    while (lampLine < lines.size() && lines[lampLine].compare(0, 10, lamps, 0, 10) != 0)
                        ++lampLine;
                    ASSERT_LT(lampLine, lines.size()) << "no lamp text in\n" << text;
                    const std::string& last = lines.back();
                    // The last line counts as whole when it is the tail of the lamp list.
                    // Otherwise it must end in the three-byte sequence checked below.
                    const bool whole = lamps.size() >= last.size() &&
                                       lamps.compare(lamps.size() - last.size(), last.size(), last) == 0;
                    EXPECT_TRUE(whole || (last.size() >= 3 && last.compare(last.size() - 3, 3, "\xE2\x80\xA6") == 0))
                        << last;
                    // The whole caption on the display.
                    const wxRect screen = wxDisplay(0u).GetClientArea();
                    // The caption's screen rectangle must lie inside the work area of display 0.
                    const wxRect where(caption->GetScreenPosition(), caption->GetSize());
                    EXPECT_TRUE(screen.Contains(where)) << where.x << "," << where.y << " " << where.width << "x"
                                                        << where.height;
                    SaveDialogImage(*view, (std::string("sheet-caption-") + code + "-" + std::to_string(radio)).c_str());
                    view->EndModal(wxID_OK);
                });
                Click(*chooser, res::IDOK);
            });
            Command(res::ID_CHARACTERISTICS);
            Pump();
            EXPECT_EQ(shown, 1);
        }
    }
}
