// The inputs that made a fuzz target fail, replayed through the same checks
// in the ordinary test run: they guard the fixes without a fuzzer. Each
// input lies in tests/fuzz/regressions/<target>/ under a name that says
// what it found. An input whose fault another change is fixing waits in
// tests/fuzz/awaiting-fix/<target>/: it is skipped while it still fails,
// and fails once it passes, to be moved among the regressions then.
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

std::vector<Regression> InputsIn(const fs::path& base)
{
    std::vector<Regression> all;
    for (const FuzzFormat& format : kFuzzFormats) {
        const fs::path folder = base / format.name;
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

// The fault the input finds, empty when it finds none.
std::string FaultOf(const Regression& r)
{
    std::ifstream in(r.path, std::ios::binary);
    if (!in)
        return "cannot read " + r.path;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    g_pFuzzFaultHandler = ThrowFault;
    std::string fault;
    try {
        FuzzLoad(*r.format, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    } catch (const FuzzFaultFound& e) {
        fault = e.what();
    }
    g_pFuzzFaultHandler = nullptr;
    return fault;
}

std::string TestName(const ::testing::TestParamInfo<Regression>& info)
{
    return info.param.name;
}

class FuzzRegression : public ::testing::TestWithParam<Regression>
{
};

TEST_P(FuzzRegression, ReplaysWithoutAFault)
{
    const std::string fault = FaultOf(GetParam());
    EXPECT_TRUE(fault.empty()) << GetParam().path << ": " << fault;
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzRegression,
                         ::testing::ValuesIn(InputsIn(ORVANTA_FUZZ_REGRESSIONS_DIR)), TestName);

class FuzzAwaitingFix : public ::testing::TestWithParam<Regression>
{
};

TEST_P(FuzzAwaitingFix, StillFaults)
{
    const std::string fault = FaultOf(GetParam());
    if (!fault.empty())
        GTEST_SKIP() << GetParam().path << " still faults until its fix lands: " << fault;
    ADD_FAILURE() << GetParam().path << " no longer faults: move it into "
                  << "tests/fuzz/regressions/" << GetParam().format->name
                  << "/, where it guards the fix";
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzAwaitingFix,
                         ::testing::ValuesIn(InputsIn(ORVANTA_FUZZ_AWAITING_DIR)), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzAwaitingFix);

} // namespace
