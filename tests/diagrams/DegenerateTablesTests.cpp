// Tables a user can make by deleting every gamma angle or every C-plane
// (and what duplicate, symmetry or conversion make of them): every sheet,
// its screen view, its printed pages and the diagram pages draw them
// without throwing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "diagrams/DiagramPages.h"
#include "diagrams/SheetFloodlight.h"
#include "diagrams/SheetInterior.h"
#include "diagrams/SheetPrint.h"
#include "diagrams/SheetRoad.h"
#include "model/Lampara.h"
#include "model/Modelo.h"
#include "tests/diagrams/DiagramTestUtil.h"

using namespace diag;

namespace {

// The C-planes and gamma angles of a table, either of which may be empty.
struct Shape
{
    const char* what;
    std::vector<double> planes;
    std::vector<double> gammas;
};

const Shape kShapes[] = {
    {"no gamma angles", {0, 90, 180, 270}, {}},
    {"no C-planes", {}, {0, 30, 60, 90}},
    {"neither", {}, {}},
    {"one plane, no gamma", {0}, {}},
};

// A model of the given format whose every cell is 100, lit by a single lamp of 1000 lm, over a
// 600-by-600 area. Only the table's shape differs between models.
std::unique_ptr<CModelo> ModelOf(const Shape& shape, int format)
{
    CFotometria f;
    f.m_nFormat = format;
    f.m_strFileName = "empty.ldt";
    SetTable(f, shape.planes, shape.gammas, [](double, double) { return 100.0; });
    auto m = std::make_unique<CModelo>(f);
    auto lamp = std::make_unique<CLampara>();
    lamp->m_nCount = 1;
    lamp->m_dLampFlux = 1000;
    // The model is cleared of any lamps it held first, so this lamp is its only one.
    m->m_aLamps.clear();
    m->m_aLamps.push_back(std::move(lamp));
    m->m_nAreaLength = 600;
    m->m_nAreaWidth = 600;
    return m;
}

// Everything a sheet shows or prints: its texts, the drawings of its screen
// view, each page and the table page.
void ShowAndPrint(CCaractOstel& sheet)
{
    // The sheet is opened before its texts and drawings are asked for, since they come from what
    // the opening computes.
    sheet.Open(stCalcSettings());
    (void)sheet.Texts();
    for (const SheetDrawing& drawing : sheet.Drawings()) {
        CRecordingCanvas dc;
        drawing.draw(dc, DrawRect{0, 0, 240, 180});
    }
    const SheetPageSetup page = LandscapeA4(150);
    // Each print mode is a job of its own. A job with no pages skips the loop, because pages run
    // from 1 to MaxPage inclusive.
    for (SheetPrintMode mode : {SheetPrintMode::Sheet, SheetPrintMode::Table}) {
        CSheetPrintJob job(sheet, mode);
        for (int p = 1; p <= job.MaxPage(); ++p) {
            CRecordingCanvas dc(CanvasKind::Printer);
            job.DrawPage(dc, page, p);
        }
    }
}

} // namespace

TEST(DegenerateTables, EverySheetShowsAndPrintsThem)
{
    for (const Shape& shape : kShapes)
        for (int format : {FORMAT_EULUMDAT, FORMAT_IES2002, FORMAT_TM14, FORMAT_PHILLUM}) {
            // Names the shape and the format in any failure raised inside this loop.
            SCOPED_TRACE(std::string(shape.what) + ", format " + std::to_string(format));
            const std::function<std::unique_ptr<CCaractOstel>()> sheets[] = {
                [] { return std::make_unique<CCaractInterior>(); },
                [] { return std::make_unique<CCaractProyeccion>(); },
                [] { return std::make_unique<CCaractViario>(); },
            };
            for (const auto& make : sheets) {
                // A fresh model for each sheet. Declared before the sheet, the model is destroyed
                // after it, so the pointer the sheet holds never outlives it.
                std::unique_ptr<CModelo> model = ModelOf(shape, format);
                std::unique_ptr<CCaractOstel> sheet = make();
                sheet->SetModel(model.get());
                EXPECT_NO_THROW(ShowAndPrint(*sheet)) << "sheet " << sheet->TemplateId();
            }
        }
}

TEST(DegenerateTables, TheDiagramPagesDrawThem)
{
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.what);
        std::unique_ptr<CModelo> model = ModelOf(shape, FORMAT_EULUMDAT);
        CGraphFotomet graph;
        // Taking the photometry must not throw either, not only drawing it.
        EXPECT_NO_THROW(graph.SetFotometria(model.get()));
        for (int mode : {0, 1}) {
            C2DViewOptions options;
            options.mode = mode;
            CRecordingCanvas dc;
            // ResetAngles reads the table to find its maximum, so it runs inside the guarded block
            // too.
            EXPECT_NO_THROW({
                options.ResetAngles(graph);
                Draw2DView(dc, graph, options, DrawRect{0, 0, 300, 300});
            });
        }
        // Each of the three LCS modes computes its figures from the same degenerate table before
        // drawing them.
        for (int mode : {0, 1, 2}) {
            CRecordingCanvas dc;
            const Rgb colours[10] = {};
            EXPECT_NO_THROW({
                const CLcsFigures figures = ComputeLCS(*model, mode);
                DrawLCSView(dc, true, figures.zones, mode, colours, DrawRect{0, 0, 300, 300});
            });
        }
    }
}
