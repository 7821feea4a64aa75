// Intensity lookup and zonal-flux integration on a table the size of the
// largest IES file at hand (361 C-planes x 263 gamma angles, 1.3 MB).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "model/AngleSystems.h"
#include "model/Fotometria.h"

namespace
{

constexpr int kPlanes = 361;    // C 0..360, step 1
constexpr int kAngles = 263;    // gamma 0..130.5 step 0.5, then 180

void FillLargeTable(CFotometria& f)
{
    f.m_vC = ColumnVector(kPlanes);
    f.m_vGamma = RowVector(kAngles);
    f.m_mI = Matrix(kPlanes, kAngles);
    for (int r = 0; r < kPlanes; ++r)
        f.m_vC.Element(r) = r;
    for (int c = 0; c < kAngles - 1; ++c)
        f.m_vGamma.Element(c) = 0.5 * c;
    f.m_vGamma.Element(kAngles - 1) = 180.0;
    for (int r = 0; r < kPlanes; ++r)
        for (int c = 0; c < kAngles; ++c)
        {
            double g = f.m_vGamma[c] * kDegToRad;
            double C = r * kDegToRad;
            f.m_mI.Element(r, c) = std::max(0.0, 300.0 * std::cos(g) * (1.2 + 0.2 * std::cos(2 * C)));
        }
}

void BM_IntegrateZonalFlux(benchmark::State& state)
{
    CFotometria f;
    FillLargeTable(f);
    for (auto _ : state)
    {
        f.m_vZonalFlux = ColumnVector(5);   // empty the cache so every run integrates
        benchmark::DoNotOptimize(f.IntegrateZonalFlux());
    }
}
BENCHMARK(BM_IntegrateZonalFlux)->Unit(benchmark::kMillisecond);

// One million lookups spread over the sphere, through the type-C entry.
void BM_GetIntensityMillion(benchmark::State& state)
{
    CFotometria f;
    FillLargeTable(f);
    for (auto _ : state)
    {
        double sum = 0.0;
        for (int i = 0; i < 1000; ++i)
        {
            double C = i * 0.36;
            for (int j = 0; j < 1000; ++j)
                sum += f.GetIntensity(0.0, 0.0, C, j * 0.18);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GetIntensityMillion)->Unit(benchmark::kMillisecond);

} // namespace
