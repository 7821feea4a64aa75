// Reading numbers from a buffer: our locale-free reader against strtod and
// std::from_chars, on the short figures of most files and on numbers of 17
// significant digits, as programs that print doubles in full write them.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/Numbers.h"

namespace {
// A million intensities printed with `format`.
std::string MillionNumbers(const char* format)
{
    // The fixed seed makes every run build the same text, so timings of separate runs compare.
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> intensity(0.0, 2500.0);
    std::string s;
    // This is one allocation for either format: "%.17g" figures below 2500 take at most 18
    // characters plus a separator, about 19 MB for the million.
    s.reserve(20'000'000);
    for (int i = 0; i < 1'000'000; ++i) {
        s += FormatC(format, intensity(rng));
        // Each tenth number ends a line, giving 100,000 lines of ten numbers, with exactly one
        // separator after each number.
        s += (i % 10 == 9) ? '\n' : ' ';
    }
    return s;
}

const std::string& MillionNumbers()
{
    // This is built once, on first use, and shared by every benchmark and iteration, so its making
    // is never timed.
    static const std::string text = MillionNumbers("%.2f");
    return text;
}

const std::string& MillionLongNumbers()
{
    static const std::string text = MillionNumbers("%.17g");
    return text;
}

void ParseDoubles(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        const char* p = text.data();
        const char* end = p + text.size();
        double sum = 0, v = 0;
        // The loop runs until ParseDouble reports no further number; the sum keeps the reads from
        // being optimised away.
        while (ParseDouble(p, end, v))
            sum += v;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}

void BM_ParseDouble(benchmark::State& state) { ParseDoubles(state, MillionNumbers()); }
BENCHMARK(BM_ParseDouble)->Unit(benchmark::kMillisecond);

void BM_ParseDoubleLong(benchmark::State& state) { ParseDoubles(state, MillionLongNumbers()); }
BENCHMARK(BM_ParseDoubleLong)->Unit(benchmark::kMillisecond);

// The reference the load benchmark scans with.
void FromChars(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        const char* p = text.data();
        const char* const end = p + text.size();
        double sum = 0, v = 0;
        // std::from_chars skips no whitespace, so r.ptr + 1 steps over the single separator that
        // each number has; after the last newline, p reaches end.
        for (std::from_chars_result r; p < end && (r = std::from_chars(p, end, v)).ptr != p; p = r.ptr + 1)
            sum += v;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}

void BM_FromChars(benchmark::State& state) { FromChars(state, MillionNumbers()); }
BENCHMARK(BM_FromChars)->Unit(benchmark::kMillisecond);

void BM_FromCharsLong(benchmark::State& state) { FromChars(state, MillionLongNumbers()); }
BENCHMARK(BM_FromCharsLong)->Unit(benchmark::kMillisecond);

void BM_Strtod(benchmark::State& state)
{
    const std::string& text = MillionNumbers();
    for (auto _ : state) {
        // strtod skips whitespace itself and stops at the terminating NUL, where next == p ends
        // the loop.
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
