// The UGR table of the CIE 190 worked example luminaire: both orientations
// over the 48 x 48 lattice, 19 rooms, five reflectance sets, three spacings.

#include <benchmark/benchmark.h>

#include <string>

#include "calc/Orientacion.h"
#include "calc/Ugr.h"
#include "model/Modelo.h"

namespace
{

void BM_ComputeUGRTable(benchmark::State& state)
{
    CFotometria f;
    f.m_strFileName = "cie190_example_luminaire_sample_11.ldt";
    if (!f.Load(std::string(ORVANTA_SHARED_DIR) + "/data/ugr/"))
    {
        state.SkipWithError("no CIE 190 example luminaire under the shared data");
        return;
    }
    CModelo model(f);
    const stCalcSettings settings;
    for (auto _ : state)
    {
        model.ResetZonalFlux();   // every run starts from a fresh photometry
        stUgrTable table;
        benchmark::DoNotOptimize(CFotometria::ComputeUGRTable(model, settings, table));
    }
}
BENCHMARK(BM_ComputeUGRTable)->Unit(benchmark::kMillisecond);

} // namespace
