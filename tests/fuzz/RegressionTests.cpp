// The inputs that made a fuzz target fail, replayed through the same checks
// in the ordinary test run: they guard the fixes without a fuzzer. Each
// input lies in tests/fuzz/regressions/<target>/ under a name that says
// what it found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzLoad.h"

namespace {

namespace fs = std::filesystem;

struct FuzzFaultFound : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowFault(const std::string& what)
{
    throw FuzzFaultFound(what);
}

struct Regression
{
    const FuzzFormat* format;
    std::string path;
    std::string name;   // <target>_<file>, as a test name may spell it
};

std::vector<Regression> AllRegressions()
{
    std::vector<Regression> all;
    for (const FuzzFormat& format : kFuzzFormats) {
        const fs::path folder = fs::path(ORVANTA_FUZZ_REGRESSIONS_DIR) / format.name;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            std::string name = std::string(format.name) + "_" + entry.path().filename().string();
            std::replace_if(
                name.begin(), name.end(),
                [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
            all.push_back({&format, entry.path().string(), name});
        }
    }
    std::sort(all.begin(), all.end(),
              [](const Regression& a, const Regression& b) { return a.name < b.name; });
    return all;
}

void PrintTo(const Regression& r, std::ostream* out)
{
    *out << r.path;
}

class FuzzRegression : public ::testing::TestWithParam<Regression>
{
};

TEST_P(FuzzRegression, ReplaysWithoutAFault)
{
    const Regression& r = GetParam();
    std::ifstream in(r.path, std::ios::binary);
    ASSERT_TRUE(in) << r.path;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    g_pFuzzFaultHandler = ThrowFault;
    try {
        FuzzLoad(*r.format, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    } catch (const FuzzFaultFound& e) {
        ADD_FAILURE() << r.path << ": " << e.what();
    }
    g_pFuzzFaultHandler = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzRegression, ::testing::ValuesIn(AllRegressions()),
                         [](const ::testing::TestParamInfo<Regression>& info) {
                             return info.param.name;
                         });

} // namespace
