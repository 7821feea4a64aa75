// The characteristic sheets of the largest corpus photometries: opening a
// sheet (all its calculations, as the dialog runs them) and printing its
// pages into a PDF file through the device-context canvas (needs a display
// for the fonts).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "calc/Orientacion.h"
#include "calc/RoadTables.h"
#include "diagrams/SheetInterior.h"
#include "diagrams/SheetRoad.h"
#include "diagrams/RecordingCanvas.h"
#include "diagrams/SheetPrint.h"
#include "model/Modelo.h"
#include "tests/bench/BenchCorpus.h"
#include "tests/bench/BenchWx.h"
#include "views/sheets/PdfPrintDriver.h"

namespace
{

using bench::kLargeIes;
using bench::StartWx;

std::unique_ptr<CModelo> Load(const std::string& relative)
{
    const std::filesystem::path path = std::string(ORVANTA_SHARED_DIR) + relative;
    CFotometria f;
    f.m_strFileName = path.filename().string();
    if (!f.Load(path.parent_path().string() + "/"))
        return nullptr;
    return std::make_unique<CModelo>(f);
}

// An interior luminaire with a luminous area, whose UGR table is computed
// in full.
const char* const kInterior = "/corpus/123VincentB+eulumdat-ugr/data/input/sample_11.ldt";

void OpenInteriorSheet(benchmark::State& state, const std::string& relative)
{
    auto model = Load(relative);
    if (!model) {
        state.SkipWithError("the corpus photometry is absent");
        return;
    }
    const stCalcSettings settings;
    for (auto _ : state) {
        CModelo copy(static_cast<const CFotometria&>(*model));   // as the command builds it
        CCaractInterior sheet;
        sheet.SetModel(&copy);
        sheet.Open(settings);
        benchmark::DoNotOptimize(sheet.m_strFluxCode);
    }
}
void BM_OpenInteriorSheet(benchmark::State& state)
{
    OpenInteriorSheet(state, kLargeIes);
}
BENCHMARK(BM_OpenInteriorSheet)->Unit(benchmark::kMillisecond);

void BM_OpenInteriorSheetWithUgr(benchmark::State& state)
{
    OpenInteriorSheet(state, kInterior);
}
BENCHMARK(BM_OpenInteriorSheetWithUgr)->Unit(benchmark::kMillisecond);

void BM_PrintInteriorSheetToPdf(benchmark::State& state)
{
    auto model = Load(kLargeIes);
    if (!model) {
        state.SkipWithError("the corpus photometry is absent");
        return;
    }
    if (!StartWx(state))
        return;
    CCaractInterior sheet;
    sheet.SetModel(model.get());
    sheet.Open(stCalcSettings());
    const std::string path = (std::filesystem::temp_directory_path() / "orvanta-bench-sheet.pdf").string();
    for (auto _ : state) {
        CPdfPrintDriver driver(path, LandscapeA4(600));
        CSheetPrintJob job(sheet, SheetPrintMode::Sheet);
        benchmark::DoNotOptimize(job.Run(driver, 1, job.MaxPage()));
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_PrintInteriorSheetToPdf)->Unit(benchmark::kMillisecond);

// The largest road luminaire of the corpus.
const char* const kRoad = "/corpus/holg+eulumdat-rs/tests/files/OutdoorRoadway IES OS 8988-2022 03 AM01 60W 4000K.ies";

void BM_OpenRoadSheet(benchmark::State& state)
{
    auto model = Load(kRoad);
    if (!model) {
        state.SkipWithError("the corpus road luminaire is absent");
        return;
    }
    stCalcSettings settings;
    settings.m_mRoadTable = LoadRTable(ORVANTA_DATA_DIR "/rtables", kDefaultRoadClass);
    for (auto _ : state) {
        CModelo copy(static_cast<const CFotometria&>(*model));
        CCaractViario sheet;
        sheet.SetModel(&copy);
        sheet.Open(settings);   // classifications and the road grids
        CRecordingCanvas dc(CanvasKind::Printer);
        for (int page = 1; page <= sheet.PageCount(); ++page)
            sheet.DrawPage(dc, LandscapeA4(600), page);   // the isolines
        benchmark::DoNotOptimize(dc.Primitives().size());
    }
}
BENCHMARK(BM_OpenRoadSheet)->Unit(benchmark::kMillisecond);

} // namespace
