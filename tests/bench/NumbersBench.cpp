// Reading numbers from a buffer: our locale-free reader against strtod.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>

#include "platform/Numbers.h"

namespace {
const std::string& MillionNumbers()
{
    static const std::string text = [] {
        std::mt19937 rng(42);
        std::uniform_real_distribution<double> intensity(0.0, 2500.0);
        std::string s;
        s.reserve(9'000'000);
        for (int i = 0; i < 1'000'000; ++i) {
            s += FormatC("%.2f", intensity(rng));
            s += (i % 10 == 9) ? '\n' : ' ';
        }
        return s;
    }();
    return text;
}

void BM_ParseDouble(benchmark::State& state)
{
    const std::string& text = MillionNumbers();
    for (auto _ : state) {
        const char* p = text.data();
        const char* end = p + text.size();
        double sum = 0, v = 0;
        while (ParseDouble(p, end, v))
            sum += v;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_ParseDouble)->Unit(benchmark::kMillisecond);

void BM_Strtod(benchmark::State& state)
{
    const std::string& text = MillionNumbers();
    for (auto _ : state) {
        const char* p = text.c_str();
        double sum = 0;
        for (;;) {
            char* next = nullptr;
            double v = std::strtod(p, &next);
            if (next == p)
                break;
            sum += v;
            p = next;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_Strtod)->Unit(benchmark::kMillisecond);
} // namespace
