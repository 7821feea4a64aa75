// The numbers the four writers put down: every finite double has a text or
// a refusal with a reason; a figure read from a file keeps its digits while
// a figure a command computed gets the precision of its field; TM14 areas
// survive saving; conversions carry the luminaire's and the luminous
// opening's outline into every format that holds them.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "model/Fotometria.h"
#include "model/Lampara.h"
#include "platform/Archive.h"
#include "platform/Numbers.h"
#include "tests/core/PhotometryTestUtil.h"

namespace {

// ------------------------------------------------------------------ sources

const char* const kIes =
    "IESNA:LM-63-2002\n[TEST] T-1\n[MANUFAC] Talmek\n[LUMCAT] L-1\n"
    "TILT=INCLUDE\n1\n3\n0 45 90\n1 0.95 0.9\n"
    "1 3000 1 5 3 1 2 0.3 0.6 0.1\n1 1 35\n"
    "0 22.5 45 67.5 90\n0 90 180\n"
    "100 90 70 40 0\n100 80 60 30 0\n100 85 65 35 2.5\n";

// A EULUMDAT luminaire: its dimensions (mm) and a table with light at 85
// degrees.
std::string Ldt(int L, int W, int H, int aL, int aW, int aH, int lamps = 1,
                const char* flux = "5200", const char* intensity = "100")
{
    return FormatC("Test Lab\n1\n2\n4\n90\n5\n22.5\nRPT-7\nLinear\nLN-1\nln.ldt\n2024 / QA\n"
                   "%d\n%d\n%d\n%d\n%d\n%d\n%d\n%d\n%d\n"
                   "95\n80\n1\n0\n"
                   "1\n%d\nT5 28W\n%s\n840\nRa 85\n62\n"
                   "0.4\n0.45\n0.5\n0.55\n0.6\n0.65\n0.7\n0.75\n0.8\n0.85\n"
                   "0\n90\n180\n270\n"
                   "0\n22.5\n45\n67.5\n90\n"
                   "%s\n90\n70\n40\n20\n"
                   "100\n80\n60\n30\n15\n"
                   "100\n85\n65\n35\n25\n",
                   L, W, H, aL, aW, aH, aH, aH, aH, lamps, flux, intensity);
}

// An IES file with the given width, length and height (metres, signed).
std::string Ies(const char* version, const char* wlh)
{
    return std::string(version) + "\n[TEST] T-1\n[MANUFAC] Talmek\nTILT=NONE\n" +
           FormatC("1 3000 1 5 3 1 2 %s\n1 1 35\n", wlh) +
           "0 22.5 45 67.5 90\n0 90 180\n"
           "100 90 70 40 20\n100 80 60 30 15\n100 85 65 35 25\n";
}

std::string Tm14(const char* xyz, const char* areas)
{
    return FormatC("CIBSE/1\nREF-1\nLinear\nLinear\nT5 28W\nT5 28W\n\n\n"
                   "1 1 %s\n1 28 32\n0\n5 3\n0 22.5 45 67.5 90\n0 90 180\n"
                   "100 90 70 40 20\n100 80 60 30 15\n100 85 65 35 25\n%s\n",
                   xyz, areas);
}

std::string Phl(const char* geometry)
{
    return std::string("FORMAT=PHILLUM\nVERSION=2.00\nMCOD=LX-1\nBRAND=Talmek\nFAMCOD=LN-1\n"
                       "LAMP=T5 28W\nLAFLUX=5200.00\nNLPS=1\nLAMPCOL=840\nINPW=62.00\n") +
           geometry +
           "\nSURF76=0.123\nCORR=1.00\nPTYP=C\nSYMCON=4\nNCON=5\nNPLA=3\n"
           "CONA=0 22.5 45 67.5 90\nPLANA=0 90 180\n"
           "ITABLE=100 90 70 40 20\n100 80 60 30 15\n100 85 65 35 25\n";
}

CFotometria Loaded(const std::string& name, const std::string& text)
{
    CFotometria f;
    std::string error;
    EXPECT_TRUE(f.LoadFromBytes(name, text, &error)) << name << ": " << error;
    return f;
}

// Saves into `dir` under `name` and reads the file back; false (with the
// reason) when Save refuses.
bool SaveAndReload(CFotometria& f, const TempDir& dir, const std::string& name, CFotometria& back,
                   std::string& error)
{
    f.m_strFolder = dir.path;
    f.m_strFileName = name;
    if (!f.Save(&error))
        return false;
    back.m_strFileName = name;
    std::string readError;
    EXPECT_TRUE(back.Load(dir.path, &readError)) << name << " does not read back: " << readError;
    return true;
}

std::string SavedText(CFotometria& f, const TempDir& dir, const std::string& name)
{
    f.m_strFolder = dir.path;
    f.m_strFileName = name;
    std::string error;
    EXPECT_TRUE(f.Save(&error)) << error;
    return ToLf(ReadFileBytes(dir.Path(name)));
}

// The numbers of a text, as they stand.
std::vector<std::string> Numbers(const std::string& text)
{
    static const std::regex number(R"([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator();
         ++it)
        found.push_back(it->str());
    return found;
}

void ExpectNoLongNumbers(const std::string& text)
{
    for (const std::string& n : Numbers(text))
        EXPECT_LT(SignificantDigits(n), 15) << n;
}

std::string Extension(int format)
{
    switch (format) {
    case FORMAT_TM14: return ".cib";
    case FORMAT_EULUMDAT: return ".ldt";
    case FORMAT_PHILLUM: return ".phl";
    default: return ".ies";
    }
}

// ------------------------------------------------------------ extreme values

enum ValueRange { kSmallValues = 1, kLargeValues = 2, kAnyValue = 3 };

// One numeric field of a writer: how to put a value there and read it back.
struct FieldCase
{
    const char* file;      // a source of the format (name picks the reader)
    std::string text;
    const char* field;
    std::function<void(CFotometria&, double)> set;
    std::function<double(const CFotometria&)> get;
    int decimals;          // the field's fixed decimals; -1 for none
    int values = kAnyValue;   // an angle list stays a rising list
    double scale = 1.0;       // what the file's figure is multiplied by (CORR)
};

double& Cell(CFotometria& f, int r, int c) { return f.m_mI.Element(r, c); }

std::vector<FieldCase> FieldCases()
{
    const std::string ldt = Ldt(1000, 100, 80, 900, 90, 20);
    const std::string tm14 = ReadFixture("tm14/typec.cib");
    const std::string phl = ReadFixture("phillum/linea.phl");
    auto lamp = [](const CFotometria& f) -> const CLampara& { return *f.m_aLamps[0]; };
    auto lampSet = [](CFotometria& f) -> CLampara& { return *f.m_aLamps[0]; };
    auto firstAngle = [](Array& a) -> double& { return a.Element(0); };
    auto lastAngle = [](Array& a) -> double& { return a.Element(a.Size() - 1); };
    std::vector<FieldCase> cases = {
        // EULUMDAT: every figure with "%g"'s significant digits.
        {"a.ldt", ldt, "Dc", [](CFotometria& f, double v) { f.m_dDc = v; },
         [](const CFotometria& f) { return f.m_dDc; }, -1},
        {"a.ldt", ldt, "Dg", [](CFotometria& f, double v) { f.m_dDg = v; },
         [](const CFotometria& f) { return f.m_dDg; }, -1},
        {"a.ldt", ldt, "DFF", [](CFotometria& f, double v) { f.m_dDFF = v; },
         [](const CFotometria& f) { return f.m_dDFF; }, -1},
        {"a.ldt", ldt, "LOR", [](CFotometria& f, double v) { f.m_dLOR = v; },
         [](const CFotometria& f) { return f.m_dLOR; }, -1},
        {"a.ldt", ldt, "conversion factor", [](CFotometria& f, double v) { f.m_dMultiplier = v; },
         [](const CFotometria& f) { return f.m_dMultiplier; }, -1},
        {"a.ldt", ldt, "tilt", [](CFotometria& f, double v) { f.m_dTilt = v; },
         [](const CFotometria& f) { return f.m_dTilt; }, -1},
        {"a.ldt", ldt, "lamp flux", [=](CFotometria& f, double v) { lampSet(f).m_dLampFlux = v; },
         [=](const CFotometria& f) { return lamp(f).m_dLampFlux; }, -1},
        {"a.ldt", ldt, "input watts", [=](CFotometria& f, double v) { lampSet(f).m_dInputWatts = v; },
         [=](const CFotometria& f) { return lamp(f).m_dInputWatts; }, -1},
        {"a.ldt", ldt, "direct ratio", [](CFotometria& f, double v) { f.m_aDirectRatios.Element(3) = v; },
         [](const CFotometria& f) { return f.m_aDirectRatios[3]; }, -1},
        {"a.ldt", ldt, "intensity", [](CFotometria& f, double v) { Cell(f, 1, 2) = v; },
         [](const CFotometria& f) { return f.m_mI.Get(1, 2); }, -1},
        {"a.ldt", ldt, "first gamma angle", [=](CFotometria& f, double v) { firstAngle(f.m_vGamma) = v; },
         [](const CFotometria& f) { return f.m_vGamma[0]; }, -1, kSmallValues},
        {"a.ldt", ldt, "last gamma angle", [=](CFotometria& f, double v) { lastAngle(f.m_vGamma) = v; },
         [](const CFotometria& f) { return f.m_vGamma[f.m_vGamma.Size() - 1]; }, -1, kLargeValues},
        // CIBSE TM14.
        {"a.cib", tm14, "ballast factor", [](CFotometria& f, double v) { f.m_dBallastFactor = v; },
         [](const CFotometria& f) { return f.m_dBallastFactor; }, -1},
        {"a.cib", tm14, "lamp watts", [=](CFotometria& f, double v) { lampSet(f).m_dInputWatts = v; },
         [=](const CFotometria& f) { return lamp(f).m_dInputWatts; }, -1},
        {"a.cib", tm14, "input watts", [](CFotometria& f, double v) { f.m_dInputWatts = v; },
         [](const CFotometria& f) { return f.m_dInputWatts; }, -1},
        {"a.cib", tm14, "tilt", [](CFotometria& f, double v) { f.m_dTilt = v; },
         [](const CFotometria& f) { return f.m_dTilt; }, -1},
        {"a.cib", tm14, "intensity", [](CFotometria& f, double v) { Cell(f, 2, 1) = v; },
         [](const CFotometria& f) { return f.m_mI.Get(2, 1); }, -1},
        {"a.cib", tm14, "first C plane", [=](CFotometria& f, double v) { firstAngle(f.m_vC) = v; },
         [](const CFotometria& f) { return f.m_vC[0]; }, -1, kSmallValues},
        {"a.cib", tm14, "last C plane", [=](CFotometria& f, double v) { lastAngle(f.m_vC) = v; },
         [](const CFotometria& f) { return f.m_vC[f.m_vC.Size() - 1]; }, -1, kLargeValues},
        {"a.cib", tm14, "first gamma angle", [=](CFotometria& f, double v) { firstAngle(f.m_vGamma) = v; },
         [](const CFotometria& f) { return f.m_vGamma[0]; }, -1, kSmallValues},
        // IES.
        {"a.ies", kIes, "lumens", [=](CFotometria& f, double v) { lampSet(f).m_dLampFlux = v; },
         [=](const CFotometria& f) { return lamp(f).m_dLampFlux; }, -1},
        {"a.ies", kIes, "candela multiplier", [](CFotometria& f, double v) { f.m_dMultiplier = v; },
         [](const CFotometria& f) { return f.m_dMultiplier; }, -1},
        {"a.ies", kIes, "ballast factor", [](CFotometria& f, double v) { f.m_dBallastFactor = v; },
         [](const CFotometria& f) { return f.m_dBallastFactor; }, -1},
        {"a.ies", kIes, "ballast-lamp factor", [](CFotometria& f, double v) { f.m_dBallastLampFactor = v; },
         [](const CFotometria& f) { return f.m_dBallastLampFactor; }, -1},
        {"a.ies", kIes, "input watts", [=](CFotometria& f, double v) { lampSet(f).m_dInputWatts = v; },
         [=](const CFotometria& f) { return lamp(f).m_dInputWatts; }, -1},
        {"a.ies", kIes, "tilt angle", [](CFotometria& f, double v) { f.m_aTiltAngles.Element(2) = v; },
         [](const CFotometria& f) { return f.m_aTiltAngles[2]; }, -1},
        {"a.ies", kIes, "tilt factor", [](CFotometria& f, double v) { f.m_aTiltFactors.Element(1) = v; },
         [](const CFotometria& f) { return f.m_aTiltFactors[1]; }, -1},
        {"a.ies", kIes, "candela value", [](CFotometria& f, double v) { Cell(f, 0, 3) = v; },
         [](const CFotometria& f) { return f.m_mI.Get(0, 3); }, -1},
        {"a.ies", kIes, "first vertical angle", [=](CFotometria& f, double v) { firstAngle(f.m_vGamma) = v; },
         [](const CFotometria& f) { return f.m_vGamma[0]; }, -1, kSmallValues},
        {"a.ies", kIes, "last vertical angle", [=](CFotometria& f, double v) { lastAngle(f.m_vGamma) = v; },
         [](const CFotometria& f) { return f.m_vGamma[f.m_vGamma.Size() - 1]; }, -1, kLargeValues},
        {"a.ies", kIes, "last horizontal angle", [=](CFotometria& f, double v) { lastAngle(f.m_vC) = v; },
         [](const CFotometria& f) { return f.m_vC[f.m_vC.Size() - 1]; }, -1, kLargeValues},
        // PHILLUM: keys of two or three fixed decimals.
        {"a.phl", phl, "LAFLUX", [=](CFotometria& f, double v) { lampSet(f).m_dLampFlux = v; },
         [=](const CFotometria& f) { return lamp(f).m_dLampFlux; }, 2},
        {"a.phl", phl, "INPW", [=](CFotometria& f, double v) { lampSet(f).m_dInputWatts = v; },
         [=](const CFotometria& f) { return lamp(f).m_dInputWatts; }, 2},
        {"a.phl", phl, "SURF76", [](CFotometria& f, double v) { f.m_dArea76 = v; },
         [](const CFotometria& f) { return f.m_dArea76; }, 3},
        // The correction divides the table: it keeps its significant digits.
        {"a.phl", phl, "CORR", [](CFotometria& f, double v) { f.m_dMultiplier = v; },
         [](const CFotometria& f) { return f.m_dMultiplier; }, -1},
        {"a.phl", phl, "ITABLE", [](CFotometria& f, double v) { Cell(f, 1, 1) = v; },
         [](const CFotometria& f) { return f.m_mI.Get(1, 1); }, 2, kAnyValue, 1.234},
        {"a.phl", phl, "first CONA", [=](CFotometria& f, double v) { firstAngle(f.m_vGamma) = v; },
         [](const CFotometria& f) { return f.m_vGamma[0]; }, 2, kSmallValues},
        {"a.phl", phl, "last CONA", [=](CFotometria& f, double v) { lastAngle(f.m_vGamma) = v; },
         [](const CFotometria& f) { return f.m_vGamma[f.m_vGamma.Size() - 1]; }, 2, kLargeValues},
        {"a.phl", phl, "last PLANA", [=](CFotometria& f, double v) { lastAngle(f.m_vC) = v; },
         [](const CFotometria& f) { return f.m_vC[f.m_vC.Size() - 1]; }, 2, kLargeValues},
    };
    return cases;
}

// What a field gives back for `value`: as held when the figure is the
// photometry's own (no record of a file), else with the field's precision:
// its decimals (of the figure in the file, which CORR scales), or 1e-9 of
// the figure.
void ExpectGivesBack(const FieldCase& c, double value, bool computed, double got)
{
    double allowance = 1e-15 * std::fabs(value);   // a table value scaled by the file's factors
    if (computed) {
        allowance = 1e-9 * std::fabs(value);
        if (c.decimals >= 0)
            allowance += 0.5 * std::pow(10.0, -c.decimals) * c.scale;
    }
    EXPECT_NEAR(got, value, allowance);
}

TEST(WrittenFigures, EveryFiniteValueOfEveryFieldIsWrittenOrRefusedWithAReason)
{
    const double values[] = {1e-320, 1e-70, 6.7e55, 1e300};
    for (const FieldCase& c : FieldCases()) {
        for (double value : values) {
            if (!(c.values & (value < 1 ? kSmallValues : kLargeValues)))
                continue;
            // Computed: a figure of a photometry read from a file, changed;
            // held: the same in a photometry never read (no record).
            for (bool computed : {true, false}) {
                SCOPED_TRACE(std::string(c.file) + " " + c.field + " = " + FormatC("%g", value) +
                             (computed ? " (computed)" : " (held)"));
                CFotometria f = Loaded(c.file, c.text);
                if (!computed)
                    f.m_pRead.reset();
                c.set(f, value);
                TempDir dir;
                CFotometria back;
                std::string error;
                if (!SaveAndReload(f, dir, c.file, back, error)) {
                    EXPECT_FALSE(error.empty()) << "refused without a reason";
                    EXPECT_TRUE(dir.List().empty()) << "a refused save left a file";
                    continue;
                }
                if (!back.m_bLoadOK)
                    continue;   // already reported
                // A correction factor with which two decimals would not
                // hold the table, or that takes its values past what a
                // double holds, is written as 1.
                if (std::string(c.field) == "CORR" && c.get(back) == 1.0)
                    EXPECT_TRUE(value > 1e8 || value < 1e-300)
                        << "a factor that holds the table was replaced";
                else
                    ExpectGivesBack(c, value, computed, c.get(back));
                // The table comes back, whatever the field did to its scale:
                // within the two decimals of the PHILLUM value (divided by
                // the CORR written), or to 1e-9 of each intensity.
                ASSERT_EQ(back.m_mI.Rows(), f.m_mI.Rows());
                ASSERT_EQ(back.m_mI.Cols(), f.m_mI.Cols());
                const double corr = f.m_nFormat == FORMAT_PHILLUM ? std::fabs(back.m_dMultiplier) : 0.0;
                for (int r = 0; r < f.m_mI.Rows(); ++r)
                    for (int k = 0; k < f.m_mI.Cols(); ++k) {
                        const double I = f.m_mI.Get(r, k);
                        EXPECT_NEAR(back.m_mI.Get(r, k), I, 0.0051 * corr + 2e-9 * std::fabs(I))
                            << "intensity " << r << ", " << k;
                    }
            }
        }
    }
}

TEST(WrittenFigures, FilesWithExtremeValuesOpenAndSaveUnchanged)
{
    // Values that no two decimals hold, and a correction that makes the
    // table's values tiny: the file gave them, so they come back as given.
    std::string phl = Replace(ReadFixture("phillum/linea.phl"), "    70.00       40.00",
                              "    1e-70       40.00");
    phl = Replace(phl, "INPW=62.00", "INPW=1e-320");
    phl = Replace(phl, "SURF76=0.123", "SURF76=6.7e55");
    const std::string ies = Replace(kIes, "100 90 70 40 0", "100 90 1e-100 1e300 0");
    for (const auto& [name, text] : {std::pair<const char*, std::string>{"a.phl", phl}, {"a.ies", ies}}) {
        SCOPED_TRACE(name);
        TempDir dir;
        CFotometria f = Loaded(name, text);
        CFotometria back = Loaded(name, SavedText(f, dir, name));
        EXPECT_EQ(Values(back.m_mI), Values(f.m_mI));
        EXPECT_EQ(back.m_aLamps[0]->m_dInputWatts, f.m_aLamps[0]->m_dInputWatts);
        EXPECT_EQ(back.m_dArea76, f.m_dArea76);
        if (f.m_nFormat == FORMAT_PHILLUM)
            continue;
        // Converted to PHILLUM, the values too small for two decimals are 0.
        CFotometria copy(f);
        ConvertLikeTheCommand(copy, FORMAT_PHILLUM);
        CFotometria converted = Loaded("b.phl", SavedText(copy, dir, "b.phl"));
        EXPECT_EQ(converted.m_mI.Get(0, 2), 0.0);
    }
}

TEST(WrittenFigures, FixedDecimalsHaveATextForEveryFiniteValue)
{
    // Too small for the decimals: 0 of them for a computed figure, the
    // exponent form (which the reader takes) for one held as it is.
    EXPECT_EQ(FormatFixed(1e-70, 2), "0.00");
    EXPECT_EQ(FormatFixed(-1e-320, 2, 7), "   0.00");
    EXPECT_EQ(FormatFixedExact(1e-70, 2), "1e-70");
    EXPECT_EQ(FormatFixedExact(-1e-320, 2, 11), "    -1e-320");
    EXPECT_EQ(FormatFixedExact(1.5e-5, 2), "0.000015");
    for (double v : {1e-320, 1e-70, 4.9406564584124654e-324, 6.7e55, 1e300, 1.7976931348623157e308}) {
        double back = 0;
        ASSERT_TRUE(ScanDouble(FormatFixedExact(v, 2), back)) << v;
        EXPECT_EQ(back, v);
        ASSERT_TRUE(ScanDouble(FormatFixed(v, 2), back)) << v;
    }
    // Too large for 14 significant digits with the decimals: an exponent.
    EXPECT_EQ(FormatFixed(6.7e55, 2), "6.7e+55");
    EXPECT_EQ(FormatFixed(123456789012.25, 2), "123456789012.25");
    EXPECT_EQ(FormatFixed(1234567890123.25, 2), "1.23456789e+12");
}

TEST(WrittenFigures, SignificantFigureKeepsTheFigureToTenDigits)
{
    EXPECT_EQ(SignificantFigure(1000.0 / 3), 333.333333);   // 1e-9 holds with nine digits
    EXPECT_EQ(SignificantFigure(16781.640399999997), 16781.6404);
    EXPECT_EQ(SignificantFigure(446.03999999999996), 446.04);
    EXPECT_EQ(SignificantFigure(2687.7164000000002), 2687.7164);
    EXPECT_EQ(SignificantFigure(11325.31261892629), 11325.31262);
    EXPECT_EQ(SignificantFigure(0.1 + 0.2), 0.3);
    EXPECT_EQ(SignificantFigure(1e-320), 1e-320);
    EXPECT_EQ(SignificantFigure(-6.7e55), -6.7e55);
    EXPECT_EQ(SignificantFigure(0.0), 0.0);
    for (double v : {1.0 / 7, 2.0 / 3 * 1e12, 1e-300 / 3, 12345.678901234}) {
        const double r = SignificantFigure(v);
        EXPECT_LE(std::fabs(r - v), 1e-9 * std::fabs(v)) << v;
        EXPECT_LE(SignificantDigits(FormatNumber(r)), 10) << v;
    }
}

// ------------------------------------------------------ computed and read

TEST(WrittenFigures, ConversionsWriteTheirFiguresWithTheFieldsPrecision)
{
    TempDir dir;
    // Lumens per lamp divided among three lamps, and an absolute EULUMDAT
    // table whose lamp flux is integrated from it.
    CFotometria three = Loaded("a.ldt", Ldt(1480, 65, 10, 1480, 63, 0, 3, "1000"));
    CFotometria absolute = Loaded("b.ldt", Ldt(1480, 65, 10, 1480, 63, 0, -1, "1000"));
    // An IES file at 1000 lm whose candela values have three decimals.
    std::string ies = Replace(kIes, "100 90 70 40 0", "123.456 90.001 70 40 0");
    ies = Replace(ies, "1 3000 1", "1 1000 1");
    CFotometria iesSource = Loaded("c.ies", ies);

    for (const CFotometria* source : {&three, &absolute, &iesSource}) {
        for (int target : {FORMAT_TM14, FORMAT_EULUMDAT, FORMAT_IES, FORMAT_IES2002, FORMAT_PHILLUM}) {
            if (target == source->m_nFormat)
                continue;
            SCOPED_TRACE(source->m_strFileName + " to " + Extension(target));
            CFotometria copy(*source);
            ConvertLikeTheCommand(copy, target);
            const std::string text = SavedText(copy, dir, "copy" + Extension(target));
            ExpectNoLongNumbers(text);
            if (target == FORMAT_PHILLUM) {
                // Every intensity with the key's two decimals.
                const std::string table = text.substr(text.find("ITABLE="));
                for (const std::string& n : Numbers(table.substr(7)))
                    EXPECT_EQ(n.size() - n.find('.'), 3u) << n;
                const std::string flux = text.substr(text.find("LAFLUX="), 20);
                EXPECT_TRUE(std::regex_search(flux, std::regex(R"(^LAFLUX=\d+\.\d\d\n)"))) << flux;
            }
        }
    }

    // IES lumens per lamp of the three lamps.
    CFotometria copy(three);
    ConvertLikeTheCommand(copy, FORMAT_IES2002);
    const std::string text = SavedText(copy, dir, "three.ies");
    EXPECT_NE(text.find("\n3 333.333333 1 "), std::string::npos) << text;
    // The candela values of the table, not of the rounded lumens.
    EXPECT_NE(text.find("\n100 90 70 40 20 \n"), std::string::npos) << text;
}

TEST(WrittenFigures, ReadFiguresKeepTheirDigitsAndComputedOnesGetTheFieldsPrecision)
{
    TempDir dir;
    // Twelve digits and three decimals where the formats keep fewer.
    std::string ies = Replace(kIes, "100 90 70 40 0", "1255.59996213 90 70 40 0");
    ies = Replace(ies, "1 3000 1 5", "1 3000 1.032007 5");
    std::string phl = Replace(ReadFixture("phillum/linea.phl"), "     100.00       90.00",
                              "     100.125       90.00");
    phl = Replace(phl, "LAFLUX=5200.00", "LAFLUX=5200.125");

    // Opened and saved: every figure as read.
    CFotometria f = Loaded("a.ies", ies);
    std::string text = SavedText(f, dir, "a.ies");
    EXPECT_NE(text.find("1255.59996213 "), std::string::npos);
    EXPECT_NE(text.find(" 1.032007 "), std::string::npos);
    CFotometria p = Loaded("a.phl", phl);
    text = SavedText(p, dir, "a.phl");
    EXPECT_NE(text.find("100.125 "), std::string::npos);
    EXPECT_NE(text.find("LAFLUX=5200.125\n"), std::string::npos);

    // A command scales the second plane: those values are computed, the
    // first plane's are still the file's.
    for (int j = 0; j < f.m_mI.Cols(); ++j)
        f.m_mI.Element(1, j) *= 1.1;
    text = SavedText(f, dir, "a.ies");
    EXPECT_NE(text.find("1255.59996213 "), std::string::npos);
    ExpectNoLongNumbers(text);
    CFotometria back = Loaded("a.ies", text);
    for (int j = 0; j < f.m_mI.Cols(); ++j)
        EXPECT_NEAR(back.m_mI.Get(1, j), f.m_mI.Get(1, j), 1e-9 * f.m_mI.Get(1, j));

    for (int j = 0; j < p.m_mI.Cols(); ++j)
        p.m_mI.Element(2, j) *= 1.1;
    text = SavedText(p, dir, "a.phl");
    EXPECT_NE(text.find("100.125 "), std::string::npos);
    const std::string lastPlane = Lines(text).back();
    for (const std::string& n : Numbers(lastPlane))
        EXPECT_EQ(n.size() - n.find('.'), 3u) << lastPlane;

    // Undo keeps the record: the same figures after a snapshot round trip.
    std::vector<unsigned char> bytes;
    {
        CArchive out(bytes, CArchive::store);
        out.WriteObject(&f);
    }
    CArchive in(bytes.data(), bytes.size());
    std::unique_ptr<CObject> restored(in.ReadObject(RUNTIME_CLASS(CFotometria)));
    ASSERT_TRUE(restored);
    EXPECT_EQ(SavedText(static_cast<CFotometria&>(*restored), dir, "b.ies"),
              SavedText(f, dir, "a.ies"));
}

// ------------------------------------------------------------ TM14 areas

TEST(WrittenFigures, TM14AreasSurviveOpenAndSave)
{
    // A flat opening (E = S = 0): the reader makes its dimensions from the
    // luminaire's aspect, in whole millimetres, which give other areas.
    for (const char* areas : {"1 0.09324 0 0", "1 0.09324 0.00592 0.000252", "3 0.0176714 0.003 0.003"}) {
        SCOPED_TRACE(areas);
        TempDir dir;
        CFotometria f = Loaded("a.cib", Tm14("0.065 1.48 0.01", areas));
        const std::string first = SavedText(f, dir, "a.cib");
        EXPECT_EQ(Lines(first).back(), areas);
        CFotometria again = Loaded("a.cib", first);
        const std::string second = SavedText(again, dir, "a.cib");
        EXPECT_EQ(second, first);
        EXPECT_EQ(SavedText(again, dir, "a.cib"), second);
    }
}

TEST(WrittenFigures, DimensionsKeepTheFilesFiguresUntilTheyChange)
{
    // The photometry holds whole millimetres: a file in feet, or with a
    // tenth of a millimetre, would come back rounded and in metres.
    struct Case
    {
        const char* name;
        std::string text;
        const char* asRead;     // the file's own figures, written back
        const char* changed;    // after the luminous area's length changes
    } cases[] = {
        {"feet.ies", Replace(Ies("IESNA:LM-63-1995", "0.813 0.063 0.0"), "3 1 2 0.813", "3 1 1 0.813"),
         "1 3000 1 5 3 1 1 0.813 0.063 0\n", "1 3000 1 5 3 1 2 0.248 0.3 0\n"},
        {"tenth.cib", Tm14("0.0654 1.48 0.01", "1 0.09324 0.00592 0.000252"), "1 1 0.0654 1.48 0.01",
         "1 1 0.065 1.48 0.01"},
        {"tenth.phl", Phl("GEOTYPE=3\nGEOL1=0.0105\nGEOL2=0.065\nGEOL3=1.480\n"
                          "OPTTYPE=3\nOPTL1=0.0042\nOPTL2=0.063\nOPTL3=1.480"),
         "GEOL1=0.0105", "OPTL3=0.300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        CFotometria f = Loaded(c.name, c.text);
        EXPECT_NE(SavedText(f, dir, c.name).find(c.asRead), std::string::npos)
            << SavedText(f, dir, c.name);
        if (f.m_nFormat == FORMAT_TM14)
            f.m_nWidth = 65;   // what the file read as: unchanged
        else
            f.m_nAreaLength = 300;
        const std::string text = SavedText(f, dir, c.name);
        EXPECT_NE(text.find(f.m_nFormat == FORMAT_TM14 ? c.asRead : c.changed), std::string::npos)
            << text;
        if (f.m_nFormat == FORMAT_TM14) {
            f.m_nWidth = 70;
            EXPECT_NE(SavedText(f, dir, c.name).find("1 1 0.07 1.48 0.01"), std::string::npos);
        }
    }
}

// ---------------------------------------------------------- outlines

// A luminaire in one format: the file, and its outline as the formats that
// hold dimensions give it (mm; a round shape as a diameter and width 0).
struct Luminaire
{
    const char* name;
    std::string file;
};

struct Outline
{
    const char* name;
    std::vector<Luminaire> files;
};

std::vector<Outline> Outlines()
{
    return {
        {"rectangular",
         {{"r.ldt", Ldt(1480, 65, 10, 1480, 63, 4)},
          {"r.ies", Ies("IESNA:LM-63-2002", "0.063 1.48 0.004")},
          {"r95.ies", Ies("IESNA:LM-63-1995", "0.063 1.48 0.004")},
          {"r.cib", Tm14("0.065 1.48 0.01", "1 0.09324 0.00592 0.000252")},
          {"r.phl", Phl("GEOTYPE=3\nGEOL1=0.010\nGEOL2=0.065\nGEOL3=1.480\n"
                        "OPTTYPE=3\nOPTL1=0.004\nOPTL2=0.063\nOPTL3=1.480")}}},
        {"flat rectangular",
         {{"f.ldt", Ldt(1480, 65, 10, 1480, 63, 0)},
          {"f.ies", Ies("IESNA:LM-63-2002", "0.063 1.48 0")},
          {"f95.ies", Ies("IESNA:LM-63-1995", "0.063 1.48 0")},
          {"f.phl", Phl("GEOTYPE=3\nGEOL1=0.010\nGEOL2=0.065\nGEOL3=1.480\n"
                        "OPTTYPE=3\nOPTL1=0\nOPTL2=0.063\nOPTL3=1.480")}}},
        {"round",
         {{"c.ldt", Ldt(200, 0, 100, 150, 0, 20)},
          {"c.ies", Ies("IESNA:LM-63-2002", "-0.15 -0.15 0.02")},
          {"c95.ies", Ies("IESNA:LM-63-1995", "-0.15 0 0.02")},
          {"c.cib", Tm14("0.2 0.2 0.1", "3 0.0176714586764 0.003 0.003")},
          {"c.phl", Phl("GEOTYPE=2\nGEOL1=0.100\nGEOL2=0.200\nOPTTYPE=2\nOPTL1=0.020\nOPTL2=0.150")}}},
        {"disc",
         {{"d.ldt", Ldt(200, 0, 100, 150, 0, 0)},
          {"d.ies", Ies("IESNA:LM-63-2002", "-0.15 -0.15 0")},
          {"d95.ies", Ies("IESNA:LM-63-1995", "-0.15 0 0")},
          {"d.phl", Phl("GEOTYPE=2\nGEOL1=0.100\nGEOL2=0.200\nOPTTYPE=2\nOPTL1=0\nOPTL2=0.150")}}},
    };
}

// The projected luminous areas B, E, S (m2); for a shape without an area
// rule (an older IES file's flat rectangle), those of the box of its
// dimensions.
std::vector<double> Areas(const CFotometria& f)
{
    double B = 0, E = 0, S = 0;
    if (!f.GetLuminousAreas(B, E, S)) {
        const double L = f.m_nAreaLength / 1000.0, W = f.m_nAreaWidth / 1000.0,
                     H = f.m_nAreaHeightC0 / 1000.0;
        return {L * W, L * H, W * H};
    }
    return {B, E, S};
}

// Length, width and height of the luminaire; a round one (EULUMDAT width
// 0, PHILLUM cylinder) as long as it is wide.
std::vector<int> LuminaireBox(const CFotometria& f)
{
    int width = f.m_nWidth;
    if (f.m_nFormat == FORMAT_EULUMDAT && width == 0)
        width = f.m_nLength;
    return {f.m_nLength, width, f.m_nHeight};
}

bool HoldsLuminaire(int format)
{
    return format == FORMAT_EULUMDAT || format == FORMAT_TM14 || format == FORMAT_PHILLUM;
}

// `f` saved in its format and read back.
CFotometria Written(CFotometria& f)
{
    TempDir dir;
    CFotometria back;
    std::string error;
    EXPECT_TRUE(SaveAndReload(f, dir, "copy" + Extension(f.m_nFormat), back, error)) << error;
    return back;
}

void ExpectSameOpening(const CFotometria& a, const CFotometria& b, double relative)
{
    const std::vector<double> x = Areas(a), y = Areas(b);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(y[i], x[i], relative * x[i] + 1e-9) << "area " << "BES"[i];
}

TEST(WrittenFigures, ConversionsCarryTheLuminaireAndItsLuminousOpening)
{
    const int targets[] = {FORMAT_TM14,  FORMAT_EULUMDAT, FORMAT_IES,    FORMAT_IES91,
                           FORMAT_IES95, FORMAT_IES2002,  FORMAT_PHILLUM};
    for (const Outline& outline : Outlines()) {
        for (const Luminaire& l : outline.files) {
            const CFotometria source = Loaded(l.name, l.file);
            ASSERT_GT(Areas(source)[0], 1e-6) << l.name << ": the source has no luminous area";
            for (int target : targets) {
                SCOPED_TRACE(std::string(outline.name) + ": " + l.name + " to " + Extension(target) +
                             " " + std::to_string(target));
                CFotometria copy(source);
                ConvertLikeTheCommand(copy, target);
                CFotometria back = Written(copy);
                // TM14 holds areas, from which the reader makes whole
                // millimetres again.
                const bool viaAreas = source.m_nFormat == FORMAT_TM14 || target == FORMAT_TM14;
                const double relative = viaAreas ? 0.01 : 1e-9;
                // An older IES reader finds no area rule for a flat
                // rectangle, but the file holds its dimensions.
                double B = 0, E = 0, S = 0;
                if (back.GetLuminousAreas(B, E, S) || !IsIesFormat(target)) {
                    ExpectSameOpening(source, back, relative);
                }
                if (HoldsLuminaire(source.m_nFormat) && HoldsLuminaire(target)) {
                    EXPECT_EQ(LuminaireBox(back), LuminaireBox(source));
                }

                // And back into the source's own format.
                CFotometria home(back);
                ConvertLikeTheCommand(home, source.m_nFormat);
                const CFotometria again = Written(home);
                ExpectSameOpening(source, again, relative);
                if (HoldsLuminaire(source.m_nFormat) && HoldsLuminaire(target)) {
                    EXPECT_EQ(LuminaireBox(again), LuminaireBox(source));
                }
            }
        }
    }
}

TEST(WrittenFigures, OlderIesOpeningsKeepTheirDiameterInEveryForm)
{
    // The older IES forms put a horizontal cylinder's or a sphere's diameter
    // in other fields than LM-63-2002: width, length, height as written.
    struct Case
    {
        const char* name;
        const char* wlh;
        int shape;
        std::vector<int> lwh;   // the opening in LM-63-2002 (mm)
        int diameter;
    } cases[] = {
        {"along the length", "0 0.12 -0.34", 6, {120, 340, 340}, 340},
        {"across the length", "0.12 0 -0.34", 7, {340, 120, 340}, 340},
        {"sphere", "-0.12 0 -0.12", 4, {120, 120, 120}, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CFotometria source = Loaded("a.ies", Ies("IESNA:LM-63-1995", c.wlh));
        ASSERT_EQ(source.m_nAreaShape, c.shape);
        CFotometria copy(source);
        ConvertLikeTheCommand(copy, FORMAT_IES2002);
        const CFotometria back = Written(copy);
        EXPECT_EQ(back.m_nAreaShape, c.shape);
        EXPECT_EQ((std::vector<int>{back.m_nAreaLength, back.m_nAreaWidth, back.m_nAreaHeightC0}), c.lwh);
        if (c.shape != 4)   // an older sphere's area rule reads its length, 0
            ExpectSameOpening(source, back, 1e-9);
        // And back into the older form.
        CFotometria home(back);
        ConvertLikeTheCommand(home, FORMAT_IES95);
        const CFotometria again = Written(home);
        EXPECT_EQ(again.m_nAreaShape, c.shape);
        if (c.shape != 4)
            ExpectSameOpening(back, again, 1e-9);
        EXPECT_EQ(again.m_nAreaHeightC0, c.diameter);
    }
    // EULUMDAT holds boxes and upright cylinders: a horizontal cylinder
    // becomes the box around it, seen from below as before.
    CFotometria ldt = Loaded("a.ies", Ies("IESNA:LM-63-1995", "0 0.12 -0.34"));
    ConvertLikeTheCommand(ldt, FORMAT_EULUMDAT);
    const CFotometria box = Written(ldt);
    EXPECT_EQ((std::vector<int>{box.m_nAreaLength, box.m_nAreaWidth, box.m_nAreaHeightC0}),
              (std::vector<int>{120, 340, 340}));
}

TEST(WrittenFigures, SeveralLampSetsKeepTheCandelaInOneSetFormats)
{
    // 5200 lm and 2400 lm: the table is per 1000 lm of both sets.
    const CFotometria source = Loaded(
        "a.ldt", Replace(Ldt(1480, 65, 10, 1480, 63, 0), "1\n1\nT5 28W\n5200\n840\nRa 85\n62\n",
                         "2\n1\nT5 28W\n5200\n840\nRa 85\n62\n2\nT5 14W\n2400\n840\nRa 85\n34\n"));
    ASSERT_EQ(source.m_aLamps.size(), 2u);
    for (int target : {FORMAT_IES, FORMAT_IES95, FORMAT_IES2002, FORMAT_PHILLUM}) {
        SCOPED_TRACE(Extension(target) + " " + std::to_string(target));
        CFotometria copy(source);
        ConvertLikeTheCommand(copy, target);
        const CFotometria back = Written(copy);
        ASSERT_EQ(back.m_aLamps.size(), 1u);
        EXPECT_EQ(back.m_aLamps[0]->m_nCount, 3);
        EXPECT_NEAR(back.m_aLamps[0]->m_dLampFlux, 7600, 1e-9 * 7600);   // lumens per lamp, ten digits
        EXPECT_NEAR(back.m_aLamps[0]->m_dInputWatts, 96, 1e-6);
        const double sa = SumLampFlux(source.m_aLamps) / 1000, sb = SumLampFlux(back.m_aLamps) / 1000;
        for (int i = 0; i < source.m_mI.Rows(); ++i)
            for (int j = 0; j < source.m_mI.Cols(); ++j)
                EXPECT_NEAR(back.m_mI.Get(i, j) * sb, source.m_mI.Get(i, j) * sa,
                            1e-9 * source.m_mI.Get(i, j) * sa + 0.0051 * sb)
                    << "plane " << i << ", angle " << j;
    }
}

TEST(WrittenFigures, AEulumdatLuminaireKeepsItsSizeInIesAndPhillum)
{
    const CFotometria source = Loaded("a.ldt", Ldt(1480, 65, 10, 1480, 63, 0));
    TempDir dir;
    CFotometria ies(source);
    ConvertLikeTheCommand(ies, FORMAT_IES);
    EXPECT_NE(SavedText(ies, dir, "a.ies").find(" 2 0.063 1.48 0\n"), std::string::npos);
    CFotometria phl(source);
    ConvertLikeTheCommand(phl, FORMAT_PHILLUM);
    const std::string text = SavedText(phl, dir, "a.phl");
    EXPECT_NE(text.find("GEOTYPE=3\nGEOL1=0.010\nGEOL2=0.065\nGEOL3=1.480\n"), std::string::npos);
    EXPECT_NE(text.find("OPTTYPE=3\nOPTL1=0.000\nOPTL2=0.063\nOPTL3=1.480\n"), std::string::npos);
}

TEST(WrittenFigures, CopiesInEveryFormatShowTheSameGlareIndex)
{
    CFotometria source = Loaded("a.ldt", Ldt(1480, 65, 10, 1480, 63, 0));
    source.m_bHasData = true;
    const std::string glare = source.GetGlareIndexClass();
    ASSERT_NE(glare, "-");
    for (int target : {FORMAT_TM14, FORMAT_IES2002, FORMAT_PHILLUM}) {
        CFotometria copy(source);
        ConvertLikeTheCommand(copy, target);
        EXPECT_EQ(copy.GetGlareIndexClass(), glare) << Extension(target);
    }
}

// ------------------------------------------------------------ new photometry

TEST(WrittenFigures, ANewPhotometryConvertedToEulumdatHasAValidDownwardFraction)
{
    // File New: one plane, one angle of no light, eight empty header lines.
    CFotometria blank;
    blank.m_nFormat = FORMAT_TM14;
    blank.m_saHeader.assign(8, std::string());
    blank.m_vC = MakeVector<ColumnVector>({0});
    blank.m_vGamma = MakeVector<RowVector>({0});
    blank.m_mI = Matrix(1, 1);
    blank.ConvertToEulumdat();
    EXPECT_EQ(blank.m_dDFF, 0);
    TempDir dir;
    CFotometria back;
    std::string error;
    ASSERT_TRUE(SaveAndReload(blank, dir, "new.ldt", back, error)) << error;
    EXPECT_GE(back.m_dDFF, 0);
    EXPECT_LE(back.m_dDFF, 100);
}

} // namespace
