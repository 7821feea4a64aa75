// IES LM-63 reader and writer: every reader path on small fixtures (each
// read with LF and with CR LF line ends), damaged files that must fail and
// say where, the writer's layout, and read-write-read round trips of the
// fixtures and of the real files of the shared corpus.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "calc/ZonalFlux.h"
#include "model/FormatIes.h"
#include "model/Fotometria.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "tests/core/PhotometryTestUtil.h"

namespace {

// Reads the named file from the ies folder of the fixtures through ReadFixture.
std::string Fixture(const std::string& name)
{
    return ReadFixture("ies/" + name);
}

// The same text with CR LF or LF line ends (fixtures are stored with LF).
std::string WithLineEnds(const std::string& text, bool crlf)
{
    return crlf ? ToCrLf(text) : text;
}

// The same text with the classic CR line ends alone.
std::string WithCrOnly(std::string text)
{
    // Every LF becomes a lone CR, and since the fixtures hold no CR, no CR LF pair can appear.
    for (char& c : text)
        if (c == '\n')
            c = '\r';
    return text;
}

// Reads through ReadIes and turns a CFileFormatException into false, copying its Located() text,
// which names the line, into error when one is given. Any other exception type is not caught here.
bool ReadBytes(CFotometria& f, const std::string& bytes, std::string* error = nullptr)
{
    CTextReader reader;
    reader.OpenBytes(bytes);
    try {
        return f.ReadIes(reader);
    } catch (const CFileFormatException& e) {
        if (error)
            *error = e.Located();
        return false;
    }
}

// Uses EXPECT rather than ASSERT, so a failed write is reported and whatever the writer holds is
// still returned.
std::string WriteBytes(CFotometria& f)
{
    CTextWriter writer;
    EXPECT_TRUE(f.WriteIes(writer));
    return writer.Bytes();
}

// Reads whitespace-separated numbers up to the first token that is not one, so "1 2 x 3" gives {1,
// 2} and the trailing blank of a written number line does no harm.
std::vector<double> Numbers(const std::string& line)
{
    std::vector<double> values;
    std::istringstream in(line);
    for (double v; in >> v;)
        values.push_back(v);
    return values;
}

// The bound is relative to the larger magnitude, plus 1e-12 so that two zeros or tiny values still
// compare equal.
void ExpectNear(double a, double b, double relative, const char* what)
{
    EXPECT_LE(std::fabs(a - b), relative * std::max(std::fabs(a), std::fabs(b)) + 1e-12)
        << what << ": " << a << " vs " << b;
}

// The sizes must agree before any value is compared, and each element gets the relative bound plus
// the given absolute allowance.
void ExpectNear(const Array& a, const Array& b, double relative, double absolute, const char* what)
{
    ASSERT_EQ(a.Size(), b.Size()) << what;
    for (int i = 0; i < a.Size(); ++i)
        EXPECT_LE(std::fabs(a[i] - b[i]), relative * std::max(std::fabs(a[i]), std::fabs(b[i])) + absolute)
            << what << " [" << i << "]: " << a[i] << " vs " << b[i];
}

// What an open-and-save must keep, within the precision "%g" writes.
void ExpectSamePhotometry(const CFotometria& a, const CFotometria& b)
{
    EXPECT_EQ(a.m_nFormat, b.m_nFormat);
    EXPECT_EQ(a.m_saHeader, b.m_saHeader);
    EXPECT_EQ(a.m_nTilt, b.m_nTilt);
    EXPECT_EQ(a.m_strTiltFile, b.m_strTiltFile);
    EXPECT_EQ(a.m_nLampToLuminaire, b.m_nLampToLuminaire);
    ExpectNear(a.m_aTiltAngles, b.m_aTiltAngles, 1e-5, 0, "tilt angles");
    ExpectNear(a.m_aTiltFactors, b.m_aTiltFactors, 1e-5, 0, "tilt factors");
    EXPECT_EQ(a.m_bAbsolute, b.m_bAbsolute);
    EXPECT_EQ(a.m_bTypeB, b.m_bTypeB);
    EXPECT_EQ(a.m_nPhotometricType, b.m_nPhotometricType);
    EXPECT_EQ(a.m_nUnits, b.m_nUnits);
    EXPECT_EQ(a.m_nShape, b.m_nShape);
    EXPECT_EQ(a.m_nAreaShape, b.m_nAreaShape);
    ExpectSameDimensions(a, b);
    ExpectNear(a.m_dMultiplier, b.m_dMultiplier, 1e-5, "multiplier");
    ExpectNear(a.m_dBallastFactor, b.m_dBallastFactor, 1e-5, "ballast factor");
    ExpectNear(a.m_dBallastLampFactor, b.m_dBallastLampFactor, 1e-5, "ballast-lamp factor");
    // Only the lengths of the lamp lists are compared as a whole; beyond that only lamp 0 is
    // checked field by field, so both photometries need at least one lamp.
    ASSERT_EQ(a.m_aLamps.size(), b.m_aLamps.size());
    EXPECT_EQ(a.m_aLamps[0]->m_nCount, b.m_aLamps[0]->m_nCount);
    ExpectNear(a.m_aLamps[0]->m_dLampFlux, b.m_aLamps[0]->m_dLampFlux, 2e-5, "lamp flux");
    ExpectNear(a.m_aLamps[0]->m_dInputWatts, b.m_aLamps[0]->m_dInputWatts, 1e-5, "input watts");
    EXPECT_EQ(a.m_aLamps[0]->m_strType, b.m_aLamps[0]->m_strType);
    ExpectNear(a.m_vC, b.m_vC, 1e-5, 0, "horizontal angles");
    ExpectNear(a.m_vGamma, b.m_vGamma, 1e-5, 0, "vertical angles");
    ASSERT_EQ(a.m_mI.Rows(), b.m_mI.Rows());
    ASSERT_EQ(a.m_mI.Cols(), b.m_mI.Cols());
    int row = 0, col = 0;
    // The absolute allowance is 1e-7 of the largest intensity, floored at 1e-9, so cells near zero
    // in a bright table are not held to a relative bound they cannot meet after "%g".
    double largest = std::max(1e-9, a.GetMaxIntensity(row, col));
    ExpectNear(a.m_mI, b.m_mI, 2e-5, 1e-7 * largest, "intensities");
}

// ------------------------------------------------------------- good files

struct GoodCase
{
    // The fixture's name under ies/, and the checks that each read of it must pass.
    const char* fixture;
    std::function<void(const CFotometria&)> check;
};

// Built once in a function-local static and shared by the line-end, truncation and round-trip
// tests, so every fixture listed here runs through all three.
const std::vector<GoodCase>& GoodCases()
{
    static const std::vector<GoodCase> cases = {
        {"iesna91.ies", [](const CFotometria& f) {
             EXPECT_EQ(f.m_nFormat, FORMAT_IES91);
             ASSERT_EQ(f.m_saHeader.size(), 7u);
             EXPECT_EQ(f.m_saHeader[0], "IESNA91");
             EXPECT_EQ(f.m_nTilt, 0);
             // Two lamps of 2850 lm: the table is per 5700 lm / 1000.
             EXPECT_EQ(f.m_aLamps[0]->m_nCount, 2);
             EXPECT_DOUBLE_EQ(f.m_aLamps[0]->m_dLampFlux, 5700.0);
             EXPECT_DOUBLE_EQ(f.m_aLamps[0]->m_dInputWatts, 64.0);
             EXPECT_DOUBLE_EQ(f.m_aLamps[0]->m_dWatts, 32.0);
             EXPECT_DOUBLE_EQ(f.m_mI.At(0, 0), 500.0 / 5.7);
             EXPECT_DOUBLE_EQ(f.m_mI.At(2, 4), 25.0 / 5.7);
             EXPECT_FALSE(f.m_bTypeB);
             // Feet: 2 ft is 609.6 mm, 4 ft 1219.2 mm; held in millimetres.
             EXPECT_EQ(f.m_nAreaWidth, 610);
             EXPECT_EQ(f.m_nAreaLength, 1219);
             EXPECT_EQ(f.m_nWidth, 610);
             EXPECT_EQ(f.m_nLength, 1219);
             EXPECT_EQ(f.m_nUnits, 2);
             EXPECT_EQ(f.m_nShape, 12);   // flat rectangle: width, length, no height
             // The expected area uses the exact 0.6096 m × 1.2192 m from the feet, not the rounded
             // 610 × 1219 mm held. The rounded figures would miss the 1e-9 bound by far.
             EXPECT_NEAR(f.m_dArea76, std::cos(76 * M_PI / 180) * 0.6096 * 1.2192, 1e-9);
             // Later keywords win: [LUMCAT] over [LUMINAIRE], [LAMPCAT] over [LAMP].
             EXPECT_EQ(f.m_strReference, "T-91-001");
             EXPECT_EQ(f.m_strManufacturer, "Lumen Works");
             EXPECT_EQ(f.m_strLuminaire, "LW-91");
             EXPECT_EQ(f.m_aLamps[0]->m_strType, "F32T8");
         }},
        {"lm63-1995-tilt-include.ies", [](const CFotometria& f) {
             EXPECT_EQ(f.m_nFormat, FORMAT_IES95);
             ASSERT_EQ(f.m_saHeader.size(), 9u);
             EXPECT_EQ(f.m_saHeader[7], "[MORE] by the lamp holder,");
             EXPECT_EQ(f.m_nTilt, 1);
             EXPECT_EQ(f.m_nLampToLuminaire, 1);
             EXPECT_EQ(Values(f.m_aTiltAngles), (std::vector<double>{0, 15, 30, 45, 60, 75, 90}));
             EXPECT_EQ(Values(f.m_aTiltFactors),
                       (std::vector<double>{1, 0.98, 0.95, 0.9, 0.86, 0.8, 0.75}));
             EXPECT_DOUBLE_EQ(f.m_dMultiplier, 1.5);
             EXPECT_DOUBLE_EQ(f.m_dBallastFactor, 0.95);
             // candela x multiplier x ballast factor / (20000 lm / 1000)
             EXPECT_DOUBLE_EQ(f.m_mI.At(0, 0), 1200 * 1.5 * 0.95 / 20);
             EXPECT_EQ(f.m_nShape, 3);   // round: -width, 0, 0
             EXPECT_EQ(f.m_nAreaWidth, 400);
             EXPECT_EQ(f.m_nAreaLength, 0);
         }},
        {"lm63-2002-absolute.ies", [](const CFotometria& f) {
             EXPECT_EQ(f.m_nFormat, FORMAT_IES2002);
             EXPECT_TRUE(f.m_bAbsolute);
             // The luminaire flux becomes the lamp flux and the table is per
             // 1000 lm of it.
             double flux = f.m_aLamps[0]->m_dLampFlux;
             EXPECT_GT(flux, 100.0);
             EXPECT_NEAR(f.m_dFlux, 1000.0, 0.01);
             EXPECT_NEAR(f.m_mI.At(0, 0) * flux / 1000, 600.0, 1e-9);   // 300 cd x 2
             EXPECT_EQ(f.m_nShape, 3);   // 2002 round: -d, -d, 0
             EXPECT_EQ(f.m_nAreaWidth, 150);
             EXPECT_EQ(f.m_nAreaLength, 150);
         }},
        {"unversioned.ies", [](const CFotometria& f) {
             EXPECT_EQ(f.m_nFormat, FORMAT_IES);
             ASSERT_EQ(f.m_saHeader.size(), 3u);
             EXPECT_EQ(f.m_saHeader[0], "ACME LIGHTING TEST REPORT 1986-042");
             EXPECT_EQ(f.m_nShape, 1);
             EXPECT_DOUBLE_EQ(f.m_mI.At(0, 0), 140 / 1.75);
         }},
        {"tilt-file-type-b.ies", [](const CFotometria& f) {
             EXPECT_EQ(f.m_nTilt, 2);
             EXPECT_EQ(f.m_strTiltFile, "floodlight_tilt.dat");
             EXPECT_EQ(f.m_nPhotometricType, 2);
             EXPECT_TRUE(f.m_bTypeB);
             EXPECT_EQ(Values(f.m_vC), (std::vector<double>{-30, 0, 30}));
             EXPECT_EQ(Values(f.m_vGamma), (std::vector<double>{-40, -20, 0, 20, 40}));
             // Row 1 is horizontal angle 0 and column 2 is vertical angle 0. The file's 15000 cd
             // is scaled by 0.98 and divided by 48 for the 48000 lm of the lamp line.
             EXPECT_DOUBLE_EQ(f.m_mI.At(1, 2), 15000 * 0.98 / 48);
             EXPECT_EQ(f.m_nShape, 2);
             // 200 mm comes from the 0.2 m height of the lamp line, read in metres.
             EXPECT_EQ(f.m_nAreaHeightC0, 200);
         }},
        {"type-a.ies", [](const CFotometria& f) {
             EXPECT_EQ(f.m_nPhotometricType, 3);
             EXPECT_TRUE(f.m_bTypeB);   // type A is held as type B
             EXPECT_EQ(f.m_nShape, 2);
         }},
        {"commas-latin1.ies", [](const CFotometria& f) {
             // Commas separate like blanks; the 1252 degree sign is kept.
             EXPECT_EQ(f.m_saHeader[3], "[LUMINAIRE] Spot 36\xC2\xB0 beam");
             EXPECT_EQ(f.m_strLuminaire, "Spot 36\xC2\xB0 beam");
             EXPECT_EQ(Values(f.m_vC), (std::vector<double>{0, 180}));
             EXPECT_DOUBLE_EQ(f.m_mI.At(1, 1), 380.0);
             EXPECT_DOUBLE_EQ(f.m_aLamps[0]->m_dInputWatts, 9.0);
         }},
        {"tilt-first-line.ies", [](const CFotometria& f) {
             EXPECT_EQ(f.m_nFormat, FORMAT_IES);
             EXPECT_TRUE(f.m_saHeader.empty());
             EXPECT_DOUBLE_EQ(f.m_mI.At(0, 0), 200.0);
         }},
        {"wrapped-angles.ies", [](const CFotometria& f) {
             EXPECT_EQ(Values(f.m_vC), (std::vector<double>{-90, -45, 0, 45, 90}));
             EXPECT_DOUBLE_EQ(f.m_mI.At(0, 0), 10.0);
         }},
        {"lm63-2019.ies", [](const CFotometria& f) {
             // Read with the rules of 2002; its own first line is kept.
             EXPECT_EQ(f.m_nFormat, FORMAT_IES2002);
             EXPECT_EQ(f.m_saHeader[0], "IES:LM-63-2019");
             // The second number of the ballast line is the file generation
             // type here, no photometric factor: kept, not applied.
             EXPECT_DOUBLE_EQ(f.m_dBallastLampFactor, 1.10001);
             // The lumens are 1000, so the divisor is 1 and the cell is the file's 1811 cd times
             // the multiplier 1.032007 alone; 1.10001 is not applied.
             EXPECT_DOUBLE_EQ(f.m_mI.At(0, 0), 1811 * 1.032007);
             EXPECT_EQ(f.m_nShape, 3);
         }},
        {"spaced-version-absolute.ies", [](const CFotometria& f) {
             // Not the 2002 line as written: the unversioned flavour.
             EXPECT_EQ(f.m_nFormat, FORMAT_IES);
             EXPECT_EQ(f.m_saHeader[0], "IESNA: LM-63-2002 ");
             EXPECT_EQ(f.m_saHeader[1], "[TEST] SP-1 ");
             EXPECT_TRUE(f.m_bAbsolute);
             EXPECT_EQ(Values(f.m_aTiltFactors), (std::vector<double>{1, 0.9, 0.8}));
         }},
    };
    return cases;
}

TEST(IesReader, GoodFilesWithAnyLineEnd)
{
    // Each fixture is read with LF, CR LF and CR ends. Every read must pass the fixture's own
    // checks and match the CR LF read within ExpectSamePhotometry's bounds.
    for (const GoodCase& c : GoodCases()) {
        CFotometria withCrLf;
        ASSERT_TRUE(ReadBytes(withCrLf, WithLineEnds(Fixture(c.fixture), true))) << c.fixture;
        const struct
        {
            const char* name;
            std::string bytes;
        } twins[] = {{"LF", Fixture(c.fixture)},
                     {"CR LF", WithLineEnds(Fixture(c.fixture), true)},
                     {"CR", WithCrOnly(Fixture(c.fixture))}};
        for (const auto& twin : twins) {
            SCOPED_TRACE(std::string(c.fixture) + " (" + twin.name + ")");
            CFotometria f;
            std::string error;
            ASSERT_TRUE(ReadBytes(f, twin.bytes, &error)) << error;
            EXPECT_TRUE(f.m_bLoadOK);
            // The table has one row per horizontal angle and one column per vertical angle,
            // whatever the line ends.
            EXPECT_EQ(f.m_mI.Rows(), f.m_vC.Size());
            EXPECT_EQ(f.m_mI.Cols(), f.m_vGamma.Size());
            c.check(f);
            ExpectSamePhotometry(f, withCrLf);
        }
    }
}

TEST(IesReader, TheBallastLampFactorAppliesOnlyWhereItIsOne)
{
    // A 2019 file whose ballast line holds the generation type 1.10001 gives
    // the light of its 2002 twin, whose reserved field is 1; in the older
    // forms the same field is the ballast-lamp photometric factor.
    const std::string file2019 = Fixture("lm63-2019.ies");
    // The 2019 version line is 14 characters long. Putting the 2002 line in its place and 1 in
    // place of 1.10001 gives a twin that must read alike. The 1995 twin keeps 1.10001, so it must
    // multiply that factor in.
    std::string twin2002 = file2019;
    twin2002.replace(0, 14, "IESNA:LM-63-2002");
    twin2002.replace(twin2002.find("1 1.10001 18"), 12, "1 1 18");
    std::string older = file2019;
    older.replace(0, 14, "IESNA:LM-63-1995");

    CFotometria f2019, f2002, f1995;
    ASSERT_TRUE(ReadBytes(f2019, file2019));
    ASSERT_TRUE(ReadBytes(f2002, twin2002));
    ASSERT_TRUE(ReadBytes(f1995, older));
    // Compared exactly rather than within a bound: the 2019 and 2002 reads must give the same
    // downward zonal flux and identical tables.
    EXPECT_EQ(f2019.GetZonalFlux()[ZONAL_DOWN], f2002.GetZonalFlux()[ZONAL_DOWN]);
    EXPECT_EQ(Values(f2019.m_mI), Values(f2002.m_mI));
    // 1811 × 1.032007 × 1.10001, about 2056 cd.
    EXPECT_DOUBLE_EQ(f1995.m_mI.At(0, 0), 1811 * 1.032007 * 1.10001);
    // Written back, each gives its own file again (the factor is taken out
    // of the candela values only where it was put in).
    EXPECT_EQ(Lines(WriteBytes(f2002)).back(), "1811 1500 900 389 0 ");
    const std::vector<std::string> lines = Lines(WriteBytes(f1995));
    // The 1995 file keeps 1.10001 on its ballast line, just as it was read.
    EXPECT_EQ(lines[10], "1 1.10001 18");
    EXPECT_EQ(lines.back(), "1811 1500 900 389 0 ");
}

TEST(IesWriter, AnUntouchedFileKeepsItsNumbers)
{
    // "%g" would write the multiplier as 1.03201, and every candela value
    // would then shift to make up for it (1811 as 1810.99).
    CFotometria f;
    ASSERT_TRUE(ReadBytes(f, Fixture("lm63-2019.ies")));
    const std::vector<std::string> lines = Lines(WriteBytes(f));
    // Fourteen lines: the lamp line at 9, the ballast line at 10, and the single candela row at
    // 13, which holds five values for five vertical angles on one plane.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "IES:LM-63-2019");
    EXPECT_EQ(lines[9], "1 1000 1.032007 5 1 1 2 -0.15 -0.15 0");
    EXPECT_EQ(lines[10], "1 1.10001 18");
    EXPECT_EQ(lines[13], "1811 1500 900 389 0 ");

    // Three lamps whose lumens the total does not give back by a division:
    // the lumens written are the file's.
    std::string three = Fixture("lm63-2019.ies");
    // The 15 characters "1 1000 1.032007" become three lamps of 1000.1 lm, 3000.3 lm in all. The
    // writer must still write 1000.1 and the same candela row.
    three.replace(three.find("1 1000 1.032007"), 15, "3 1000.1 1.032007");
    CFotometria g;
    ASSERT_TRUE(ReadBytes(g, three));
    EXPECT_EQ(Lines(WriteBytes(g))[9], "3 1000.1 1.032007 5 1 1 2 -0.15 -0.15 0");
    EXPECT_EQ(Lines(WriteBytes(g))[13], "1811 1500 900 389 0 ");
}

TEST(IesReader, VersionLines)
{
    struct Case { const char* first; int format; };
    const Case cases[] = {
        {"IES:LM-63-2019", FORMAT_IES2002},
        {"ies:lm-63-2019", FORMAT_IES2002},
        {"IESNA91", FORMAT_IES91},
        {"IESNA:LM-63-1995", FORMAT_IES95},
        {"IESNA:LM-63-2002", FORMAT_IES2002},
        {"iesna:lm-63-2002", FORMAT_IES2002},
        {"IESNA:LM-63-2002 ", FORMAT_IES},
        {"IESNA", FORMAT_IES},
        {"Report 12", FORMAT_IES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        CFotometria f;
        // A minimal body follows each first line: one lamp of 1000 lm, one vertical and one
        // horizontal angle, both 0, and the single candela value 5.
        std::string text = std::string(c.first) + "\nTILT=NONE\n1 1000 1 1 1 1 2 0 0 0\n1 1 0\n0\n0\n5\n";
        ASSERT_TRUE(ReadBytes(f, text));
        EXPECT_EQ(f.m_nFormat, c.format);
        ASSERT_EQ(f.m_saHeader.size(), 1u);
        EXPECT_EQ(f.m_saHeader[0], c.first);
    }
}

TEST(IesReader, HalfSpaceGridOfFiveByNineteen)
{
    // 19 vertical angles from 90 to 180 in steps of 5 (90 + 18 × 5 = 180), over 5 planes 22.5
    // degrees apart.
    std::string text = "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 19 5 1 2 0 0 0\n1 1 0\n";
    for (int v = 90; v <= 180; v += 5)
        text += std::to_string(v) + " ";
    text += "\n0 22.5 45 67.5 90\n";
    for (int i = 0; i < 5 * 19; ++i)
        text += std::to_string(i) + (i % 19 == 18 ? "\n" : " ");
    CFotometria f;
    ASSERT_TRUE(ReadBytes(f, text));
    EXPECT_EQ(f.m_mI.Rows(), 5);
    EXPECT_EQ(f.m_mI.Cols(), 19);
    EXPECT_EQ(f.m_vGamma[18], 180.0);
    EXPECT_EQ(f.m_vC[1], 22.5);
    EXPECT_EQ(f.m_mI.At(1, 0), 19.0);   // horizontal angle outer, vertical inner
}

// ------------------------------------------------------------- bad files

TEST(IesReader, DamagedFilesFailAndSayWhere)
{
    const std::string head = "IESNA:LM-63-2002\n[TEST] B\nTILT=NONE\n";
    struct Case { const char* name; std::string text; const char* error; };
    // Messages are matched as substrings, so only the quoted part is fixed. From 531 to 140 the
    // angle falls 391 degrees. 100.001 m is 100001 mm, over the 100000 mm bound. 400 ft × 304.8 is
    // 121920 mm. 1e308 × 10 and 100000 × 1e305 overflow a double even though each factor is
    // finite. In the last case, the five vertical angles sit where the ballast line should be.
    const std::vector<Case> cases = {
        {"empty file", "", "the file is empty"},
        {"no TILT line", "IESNA:LM-63-2002\n[TEST] B\n", "ends before its TILT line"},
        {"lumens not a number", head + "1 abc 1 3 1 1 2 0 0 0\n1 1 10\n0 45 90\n0\n1 2 3\n",
         "lumens per lamp: missing or not a number"},
        {"lamp line cut short", head + "1 1000 1 3\n", "number of horizontal angles: missing"},
        {"no ballast line", head + "1 1000 1 3 1 1 2 0 0 0\n", "ballast factor: missing"},
        {"vertical angle not a number", head + "1 1000 1 3 1 1 2 0 0 0\n1 1 10\n0 x 90\n0\n1 2 3\n",
         "vertical angle 2 of 3: missing or not a number"},
        {"horizontal angles missing", head + "1 1000 1 3 2 1 2 0 0 0\n1 1 10\n0 45 90\n",
         "horizontal angle 1 of 2: missing"},
        {"last candela value missing", head + "1 1000 1 3 2 1 2 0 0 0\n1 1 10\n0 45 90\n0 90\n1 2 3\n4 5\n",
         "candela value 3 of 3 at horizontal angle 2 of 2: missing"},
        {"candela value not a number", head + "1 1000 1 3 1 1 2 0 0 0\n1 1 10\n0 45 90\n0\n1 - 3\n",
         "candela value 2 of 3 at horizontal angle 1 of 1"},
        {"negative vertical count", head + "1 1000 1 -3 1 1 2 0 0 0\n1 1 10\n0\n0\n1\n",
         "number of vertical angles -3: out of range"},
        {"no vertical angles", head + "1 1000 1 0 1 1 2 0 0 0\n1 1 10\n0\n",
         "number of vertical angles 0: out of range"},
        {"absurd horizontal count", head + "1 1000 1 3 1e9 1 2 0 0 0\n1 1 10\n0 45 90\n0\n",
         "number of horizontal angles 1e+09: out of range"},
        {"vertical angle beyond a turn", head + "1 1000 1 3 1 1 2 0 0 0\n1 1 10\n0 45 1905\n0\n1 2 3\n",
         "vertical angle 3 of 3: 1905 is out of range"},
        {"horizontal angles falling by more than a turn",
         head + "1 1000 1 1 4 1 2 0 0 0\n1 1 10\n0\n0 531 140 180\n1 2 3 4\n",
         "line 7: horizontal angle 3 of 4: 140 falls by more than 360 degrees from the angle before it (531)"},
        {"table too large", head + "1 1000 1 36001 36001 1 2 0 0 0\n1 1 10\n0\n", "too large"},
        {"negative lamp count", head + "-1 1000 1 3 1 1 2 0 0 0\n1 1 10\n0 45 90\n0\n1 2 3\n",
         "number of lamps -1: out of range"},
        {"infinite multiplier", head + "1 1000 1e999 3 1 1 2 0 0 0\n1 1 10\n0 45 90\n0\n1 2 3\n",
         "candela multiplier: missing or not a number"},
        {"width beyond any luminaire", head + "1 1000 1 3 1 1 2 1e300 0 0\n1 1 10\n0 45 90\n0\n1 2 3\n",
         "width 1e+300: 1e+303 mm is more than any luminaire measures"},
        // Indicators read as something they are not, dimensions beyond any
        // luminaire, and angles that are no rising list of directions.
        {"photometric type 9", head + "1 1000 1 3 1 9 2 0 0 0\n1 1 10\n0 45 90\n0\n1 2 3\n",
         "photometric type 9: 1 (type C), 2 (type B) or 3 (type A) expected"},
        {"photometric type 0", head + "1 1000 1 3 1 0 2 0 0 0\n1 1 10\n0 45 90\n0\n1 2 3\n",
         "photometric type 0: 1 (type C), 2 (type B) or 3 (type A) expected"},
        {"units type 3", head + "1 1000 1 3 1 1 3 0 0 0\n1 1 10\n0 45 90\n0\n1 2 3\n",
         "units type 3: 1 (feet) or 2 (metres) expected"},
        {"width 100 m and 1 mm", head + "1 1000 1 3 1 1 2 100.001 0 0\n1 1 10\n0 45 90\n0\n1 2 3\n",
         "width 100.001: 100001 mm is more than any luminaire measures (at most 100000 mm)"},
        {"height of 400 feet", head + "1 1000 1 3 1 1 1 0 0 400\n1 1 10\n0 45 90\n0\n1 2 3\n",
         "height 400: 121920 mm is more than any luminaire measures"},
        {"vertical angle twice", head + "1 1000 1 3 1 1 2 0 0 0\n1 1 10\n0 45 45\n0\n1 2 3\n",
         "line 6: vertical angle 3 of 3: 45 repeats the angle before it"},
        {"horizontal angle four times", head + "1 1000 1 1 4 1 2 0 0 0\n1 1 10\n0\n0 0 0 0\n1 2 3 4\n",
         "line 7: horizontal angle 2 of 4: 0 repeats the angle before it"},
        {"falling vertical angles", head + "1 1000 1 3 1 1 2 0 0 0\n1 1 10\n0 90 45\n0\n1 2 3\n",
         "line 6: vertical angle 3 of 3: 45 is below the angle before it (90)"},
        {"horizontal angles past a full turn",
         head + "1 1000 1 1 3 1 2 0 0 0\n1 1 10\n0\n0 90 45\n1 2 3\n",
         "line 7: horizontal angle 3 of 3: 45 after 90 takes the list round more than a full turn"},
        {"tilt geometry not a number", "IESNA:LM-63-2002\nTILT=INCLUDE\nx\n1\n0\n1\n",
         "lamp-to-luminaire geometry: missing or not a whole number"},
        {"tilt count missing", "IESNA:LM-63-2002\nTILT=INCLUDE\n1\n", "number of tilt angles: missing"},
        {"negative tilt count", "IESNA:LM-63-2002\nTILT=INCLUDE\n1\n-2\n0 90\n1 1\n",
         "number of tilt angles -2: out of range"},
        {"tilt count beyond the file", "IESNA:LM-63-2002\nTILT=INCLUDE\n1\n1000\n0 45 90\n1 1 1\n",
         "tilt angle 7 of 1000: missing"},
        {"tilt factor not a number", "IESNA:LM-63-2002\nTILT=INCLUDE\n1\n3\n0 45 90\n1 x 1\n",
         "tilt factor 2 of 3: missing or not a number"},
        // Finite numbers whose product is not.
        {"overflowing multiplier", head + "1 1000 1e308 3 1 1 2 0 0 0\n1 1 10\n0 45 90\n0\n100 2 3\n",
         "candela value 1 of 3 at horizontal angle 1 of 1, 100, times the candela multiplier 1e+308 "
         "is beyond range"},
        {"overflowing factors", head + "1 1000 1e308 3 1 1 2 0 0 0\n10 1 10\n0 45 90\n0\n1 2 3\n",
         "line 5: candela multiplier 1e+308 x ballast factor 10 is beyond range"},
        {"overflowing lamp lumens", head + "100000 1e305 1 3 1 1 2 0 0 0\n1 1 10\n0 45 90\n0\n1 2 3\n",
         "line 4: number of lamps 100000 x lumens per lamp 1e+305 is beyond range"},
        // The angles take the ballast line's place and the candela values
        // come out three short.
        {"ballast line missing", head + "1 1000 1 5 2 1 2 0 0 0\n0 22.5 45 67.5 90\n0 90\n1 2 3 4 5\n6 7 8 9 10\n",
         "line 5: the ballast line (ballast factor, ballast-lamp photometric factor, input watts) is "
         "missing: this line holds 5 numbers"},
    };
    // Each case must fail alike with LF and with CR LF: the same message, the same line number,
    // and m_bLoadOK false.
    for (const Case& c : cases)
        for (bool crlf : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (crlf ? " (CR LF)" : " (LF)"));
            CFotometria f;
            std::string error;
            EXPECT_FALSE(ReadBytes(f, WithLineEnds(c.text, crlf), &error));
            EXPECT_NE(error.find(c.error), std::string::npos) << "error: " << error;
            EXPECT_FALSE(f.m_bLoadOK);
        }
}

// What a load gives, all of it: the error with its line, or the undo
// record of the photometry (every figure read, the table, the flags, the
// zonal-flux cache, the figures as read) and the bytes the writer makes.
struct LoadAccount
{
    // After a failed load only error is filled, and record and written stay empty, so two failures
    // compare equal exactly when their messages do. After a success the whole object is archived
    // into record and written out again.
    explicit LoadAccount(const std::string& bytes)
    {
        CFotometria f;
        if (!f.LoadFromBytes("guard.ies", bytes, &error))
            return;
        CArchive ar(record, CArchive::store);
        ar.WriteObject(&f);
        written = WriteBytes(f);
    }

    std::string error;
    std::vector<unsigned char> record;
    std::string written;
};

// The error, the archived bytes and the written bytes must all agree.
void ExpectSameLoad(const LoadAccount& a, const LoadAccount& b)
{
    EXPECT_EQ(a.error, b.error);
    EXPECT_TRUE(a.record == b.record) << "the photometries differ";
    EXPECT_EQ(a.written, b.written);
}

// The numbers after the TILT line are read in one pass over the file's
// bytes where they are plain, and number by number through the reader
// otherwise. Blanks enough in front of the first number make its line come
// from the reader in pieces, which the one pass leaves to the reader: each
// text must read (or be refused, at the same line) alike both ways.
TEST(IesReader, TypeCPlanesFromAnyAngleAreReadInTheDirectionsTheyName)
{
    // Planes that begin at neither 0 nor 90 stand for no symmetry: each
    // direction they name reads its own value, the others give nothing
    // (they used to be extrapolated half a turn beyond the table).
    struct Case { const char* planes; double C; double expected; };
    // The values 89, 120, 200, 400 and 414 sit on the five listed planes. For 180 to 360, C 0 is
    // plane 360 (414), C 292.5 lies midway between 270 and 315, giving (200 + 400) / 2 = 300, and
    // C 90 and C 179 fall outside. In the list that wraps, C 300 is -60, two thirds of the way
    // from -90 (89) to -45 (120): 89 + 2/3 × 31.
    const Case cases[] = {
        {"180 225 270 315 360", 0, 414},   {"180 225 270 315 360", 292.5, 300},
        {"180 225 270 315 360", 90, 0},    {"180 225 270 315 360", 179, 0},
        {"-180 -135 -90 -45 0", 270, 200}, {"-180 -135 -90 -45 0", 180, 89},
        {"-180 -135 -90 -45 0", 45, 0},
        // A list that passes 360 names -90 to 90.
        {"270 315 0 45 90", 300, (89 + 2 * 120) / 3.0}, {"270 315 0 45 90", 135, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.planes << ": C " << c.C);
        // One vertical angle at 0, the five planes of the case, and one value per plane.
        const std::string text = std::string("IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 1 5 1 2 0 0 0\n"
                                             "1 1 10\n0\n") +
                                 c.planes + "\n89 120 200 400 414\n";
        CFotometria f;
        std::string error;
        ASSERT_TRUE(ReadBytes(f, text, &error)) << error;
        EXPECT_NEAR(f.GetIntensityC(c.C, 0), c.expected, 1e-9);
    }
}

TEST(IesReader, PlainDataReadAsTheReaderReadsThem)
{
    const std::string head = "IESNA:LM-63-2002\n[TEST] G\nTILT=NONE\n";
    const std::string lamp = "1 1000 1 3 2 1 2 0.5 0.6 0.1\n1 1 10\n0 45 90\n0 90\n";
    struct Case { const char* name; std::string head; std::string data; };
    // The cases up to the comment must load. They cover separators, blank lines, one number a
    // line, signs and exponents, long digit strings, data after the table, lumens of -1, tilt data
    // and angles that wrap.
    const std::vector<Case> cases = {
        {"plain", head, lamp + "100 50 10\n90 40 5\n"},
        {"commas and tabs", head, "1,1000,1,3,2,1,2,0.5,0.6,0.1\n1\t1\t10\n0, 45, 90\n0 90\n100,50,10\n90\t40,\t5\n"},
        {"blank lines and blanks at both ends", head, "\n  1 1000 1 3 2 1 2 0.5 0.6 0.1  \n\n 1 1 10\n\n0 45 90 \n0 90\n\n100 50 10\n90 40 5\n\n"},
        {"one number a line", head, "1\n1000\n1\n3\n2\n1\n2\n0.5\n0.6\n0.1\n1\n1\n10\n0\n45\n90\n0\n90\n100\n50\n10\n90\n40\n5\n"},
        {"all on one line", head, "1 1000 1 3 2 1 2 0.5 0.6 0.1 1 1 10 0 45 90 0 90 100 50 10 90 40 5"},
        {"no line end at the end", head, lamp + "100 50 10\n90 40 5"},
        {"signs, exponents, fractions", head,
         "1 1e3 +1.0 3 2 1 2 .5 6E-1 0.1\n1 1 10\n-0 45 9e1\n0 90\n1.00000000000000000001 "
         "1234567.891011121314 5e-324\n0.1e+2 -0 000040\n"},
        {"digits beyond a double's", head,
         lamp + "123456789012345678901234567890 0.30000000000000000000000000001 1e-400\n"
                "9007199254740993 1.7976931348623157e308 2.2250738585072011e-308\n"},
        {"values after the table", head, lamp + "100 50 10\n90 40 5 7 8\nx y\n"},
        {"absolute photometry and factors", head,
         "2 -1 1.5 3 2 1 2 0.5 0.6 0.1\n0.9 1.1 10\n0 45 90\n0 90\n100 50 10\n90 40 5\n"},
        {"relative photometry and factors", "IESNA:LM-63-1995\nTILT=NONE\n",
         "2 1250 1.5 3 2 1 2 0.5 0.6 0.1\n0.9 1.1 10\n0 45 90\n0 90\n100 50 10\n90 40 5\n"},
        {"tilt data", "IESNA:LM-63-2002\nTILT=INCLUDE\n1\n3\n0 45 90\n1 0.9 0.8\n",
         lamp + "100 50 10\n90 40 5\n"},
        {"angles that wrap", head, "1 1000 1 3 3 1 2 0 0 0\n1 1 10\n0 45 90\n270 0 90\n1 2 3\n4 5 6\n7 8 9\n"},
        // Refused, at the same line both ways.
        {"a number cut short", head, lamp + "100 50 10\n90 40\n"},
        {"a letter in a number", head, lamp + "100 5x0 10\n90 40 5\n"},
        {"a word", head, lamp + "100 50 10\n90 forty 5\n"},
        {"a vertical tab", head, lamp + "100\v50 10\n90 40 5\n"},
        {"a form feed", head, lamp + "100 50 10\n\f90 40 5\n"},
        {"a value beyond any double", head, lamp + "100 50 10\n90 40 1e999\n"},
        {"infinity", head, lamp + "100 50 inf\n90 40 5\n"},
        {"two signs", head, lamp + "100 50 10\n90 40 --5\n"},
        {"counts beyond the file", head, "1 1000 1 300 300 1 2 0 0 0\n1 1 10\n0 45 90\n"},
        {"the ballast line missing", head, "1 1000 1 5 1 1 2 0 0 0\n0 10 20 30 40\n0\n5 6 7 8 9\n"},
        {"a multiplier that overflows", head, "1 1000 1e300 3 1 1 2 0 0 0\n1 1 10\n0 45 90\n0\n1e10 5 1\n"},
        {"falling angles", head, "1 1000 1 3 1 1 2 0 0 0\n1 1 10\n0 90 45\n0\n1 2 3\n"},
        {"a horizontal angle past a turn", head,
         "1 1000 1 3 2 1 2 0 0 0\n1 1 10\n0 45 90\n\n0\n400\n1 2 3\n4 5 6\n"},
        {"lamp lumens that overflow", head, "3 1e308 1 3 1 1 2 0 0 0\n1 1 10\n0 45 90\n0\n1 2 3\n"},
        {"nothing after the TILT line", head, ""},
    };
    const std::string blanks(5000, ' ');
    for (const Case& c : cases) {
        // The forms vary only the line ends or what comes before the head: LF, CR LF, CR, a UTF-8
        // mark with a UTF-8 header line, and a header line holding one byte outside ASCII.
        const struct { const char* name; std::string onePass; std::string byNumbers; } forms[] = {
            {"LF", c.head + c.data, c.head + blanks + c.data},
            {"CR LF", ToCrLf(c.head + c.data), ToCrLf(c.head + blanks + c.data)},
            {"CR", WithCrOnly(c.head + c.data), WithCrOnly(c.head + blanks + c.data)},
            {"UTF-8 mark and a UTF-8 header", "\xEF\xBB\xBF[T] \xC3\xA9\n" + c.head + c.data,
             "\xEF\xBB\xBF[T] \xC3\xA9\n" + c.head + blanks + c.data},
            {"1252 header", "[T] \xE9\n" + c.head + c.data, "[T] \xE9\n" + c.head + blanks + c.data},
        };
        for (const auto& form : forms) {
            SCOPED_TRACE(std::string(c.name) + " (" + form.name + ")");
            ExpectSameLoad(LoadAccount(form.onePass), LoadAccount(form.byNumbers));
        }
    }
}

// Whatever is cut off the end of a file, nothing crashes, and a file that
// lost its last value does not load.
TEST(IesReader, EveryTruncationFails)
{
    // For each fixture, every prefix up to the start of its last value must fail to read.
    for (const GoodCase& c : GoodCases()) {
        SCOPED_TRACE(c.fixture);
        const std::string text = Fixture(c.fixture);
        // end is the last character that is not a blank, CR or LF, and lastValue is one past the
        // blank, comma or LF before it. For a file ending "5 40 \n", lastValue is the index of
        // "4". Cuts inside the last value are left out, since a shortened number such as "4" still
        // reads.
        std::size_t end = text.find_last_not_of(" \r\n");
        std::size_t lastValue = text.find_last_of(" ,\n", end) + 1;
        for (std::size_t n = 0; n < lastValue; ++n) {
            CFotometria f;
            // n starts at 0, so the empty file is included.
            EXPECT_FALSE(ReadBytes(f, text.substr(0, n))) << "cut after " << n << " bytes";
        }
    }
}

// ------------------------------------------------------------- the writer

TEST(IesWriter, WritesTheFileAsRead)
{
    // Number blocks end with a blank; otherwise the file comes back as it was.
    CFotometria f;
    // The writer ends every line with CR LF even though the fixture has LF ends. The lamp and
    // ballast lines carry no trailing blank.
    ASSERT_TRUE(ReadBytes(f, Fixture("lm63-1995-tilt-include.ies")));
    const std::string expected =
        "IESNA:LM-63-1995\r\n"
        "[TEST] LAB-1995-17\r\n"
        "[MANUFAC] Acme Luz\r\n"
        "[LUMCAT] AL-200\r\n"
        "[LUMINAIRE] Metal halide high bay\r\n"
        "[LAMPCAT] MH-250\r\n"
        "[OTHER] Tilted during the test\r\n"
        "[MORE] by the lamp holder,\r\n"
        "[MORE] see report.\r\n"
        "TILT=INCLUDE\r\n"
        "1\r\n"
        "7\r\n"
        "0 15 30 45 60 75 90 \r\n"
        "1 0.98 0.95 0.9 0.86 0.8 0.75 \r\n"
        "1 20000 1.5 7 2 1 2 -0.4 0 0\r\n"
        "0.95 1 275\r\n"
        "0 15 30 45 60 75 90 \r\n"
        "0 90 \r\n"
        "1200 1150 1000 800 500 200 50 \r\n"
        "1200 1100 950 750 450 180 40 \r\n";
    EXPECT_EQ(WriteBytes(f), expected);
}

TEST(IesWriter, KeepsWhatThePlainFileSaid)
{
    // l is the written file split into lines, counted from its first line.
    struct Case { const char* fixture; std::function<void(const std::vector<std::string>&)> check; };
    const Case cases[] = {
        // The file's own first line, not a made-up version line.
        {"unversioned.ies", [](const std::vector<std::string>& l) {
             EXPECT_EQ(l[0], "ACME LIGHTING TEST REPORT 1986-042");
             EXPECT_EQ(l[3], "TILT=NONE");
         }},
        {"tilt-first-line.ies", [](const std::vector<std::string>& l) { EXPECT_EQ(l[0], "TILT=NONE"); }},
        // Absolute photometry stays absolute, with its candela values, in
        // every flavour.
        {"spaced-version-absolute.ies", [](const std::vector<std::string>& l) {
             EXPECT_EQ(l[0], "IESNA: LM-63-2002 ");
             // The lumens stay -1, and the last row holds the file's candela values rather than
             // values per 1000 lm.
             EXPECT_EQ(Numbers(l[7])[1], -1.0);
             EXPECT_EQ(Numbers(l.back()), (std::vector<double>{500, 300, 10}));
         }},
        {"lm63-2002-absolute.ies", [](const std::vector<std::string>& l) {
             EXPECT_EQ(Numbers(l[9]), (std::vector<double>{1, -1, 2, 7, 1, 1, 2, -0.15, -0.15, 0}));
             EXPECT_EQ(Numbers(l.back()), (std::vector<double>{300, 260, 150, 40, 10, 5, 2}));
         }},
        // Feet become metres (held in millimetres), the candela values stay.
        {"iesna91.ies", [](const std::vector<std::string>& l) {
             // The held 610 mm and 1219 mm are written in metres as 0.61 and 1.219 with units 2,
             // and 2850 is the held 5700 lm shared by two lamps.
             EXPECT_EQ(l[8], "2 2850 1 5 3 1 2 0.61 1.219 0");
             EXPECT_EQ(Numbers(l[12]), (std::vector<double>{500, 480, 400, 250, 30}));
         }},
        {"tilt-file-type-b.ies", [](const std::vector<std::string>& l) {
             // The TILT line keeps the tilt file's name.
             EXPECT_EQ(l[5], "TILT=floodlight_tilt.dat");
             EXPECT_EQ(l[6], "1 48000 1 5 3 2 2 0.5 0.6 0.2");
             EXPECT_EQ(Numbers(l[11]), (std::vector<double>{2000, 9000, 15000, 9000, 2000}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        CFotometria f;
        ASSERT_TRUE(ReadBytes(f, Fixture(c.fixture)));
        c.check(Lines(WriteBytes(f)));
    }
}

// The luminaire text, held in memory with the two bytes C2 B0, is written with the single byte B0.
// The lamp line comes out separated by blanks.
TEST(IesWriter, LatinTextIsWrittenInTheFileCodePage)
{
    CFotometria f;
    ASSERT_TRUE(ReadBytes(f, Fixture("commas-latin1.ies")));
    std::string bytes = WriteBytes(f);
    EXPECT_NE(bytes.find("[LUMINAIRE] Spot 36\xB0 beam\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("1 1000 1 3 2 1 2 0.1 0.1 0\r\n"), std::string::npos);
}

TEST(IesWriter, LongLinesOfHeaderAndNumbers)
{
    // A header line longer than one read stays one line.
    const std::string longLine = "[OTHER] " + std::string(300, 'x');
    CFotometria f;
    // A 308-character header line is followed by 40 vertical angles from 0 to 39, one plane at 0,
    // and 40 candela values of 123.45.
    ASSERT_TRUE(ReadBytes(f, "IESNA:LM-63-2002\n" + longLine + "\nTILT=NONE\n1 1000 1 40 1 1 2 0 0 0\n1 1 0\n" +
                                 [] {
                                     std::string s;
                                     for (int i = 0; i < 40; ++i)
                                         s += std::to_string(i) + " ";
                                     s += "\n0\n";
                                     for (int i = 0; i < 40; ++i)
                                         s += "123.45 ";
                                     return s + "\n";
                                 }()));
    ASSERT_EQ(f.m_saHeader.size(), 2u);
    EXPECT_EQ(f.m_saHeader[1], longLine);

    // Values of 7 characters with their blank: the line breaks once it
    // holds more than 125 characters, after the 18th value.
    std::vector<std::string> lines = Lines(WriteBytes(f));
    EXPECT_EQ(lines[1], longLine);
    ASSERT_GE(lines.size(), 3u);
    const std::size_t n = lines.size();
    // The 40 values split as 18 + 18 + 4, and the first full row is 18 × 7 = 126 characters.
    EXPECT_EQ(Numbers(lines[n - 3]).size(), 18u);
    EXPECT_EQ(lines[n - 3].size(), 126u);
    EXPECT_EQ(Numbers(lines[n - 2]).size(), 18u);
    EXPECT_EQ(Numbers(lines[n - 1]).size(), 4u);
}

TEST(IesWriter, LampsWithoutLumensAndPhotometriesWithoutLamps)
{
    // Zero lumens per lamp: the file's candela values are absolute, as with
    // lumens of -1, and they are written back as they were, with the zero.
    CFotometria f;
    // The lamp line gives zero lumens per lamp, two vertical angles and one plane.
    ASSERT_TRUE(f.LoadFromBytes(
        "a.ies", "IESNA:LM-63-1995\nTILT=NONE\n1 0 1 2 1 1 2 0 0 0\n1 1 0\n0 90\n0\n250 10\n"));
    EXPECT_TRUE(f.m_bAbsolute);
    std::vector<std::string> lines = Lines(WriteBytes(f));
    EXPECT_EQ(Numbers(lines[2])[1], 0.0);
    EXPECT_EQ(Numbers(lines.back()), (std::vector<double>{250, 10}));

    // No lamps counted: lumens stay finite and a read gives the same table.
    f.m_aLamps[0]->m_nCount = 0;
    f.m_aLamps[0]->m_dLampFlux = 1000;
    CFotometria again;
    ASSERT_TRUE(ReadBytes(again, WriteBytes(f)));
    EXPECT_NEAR(again.m_mI.At(0, 0), f.m_mI.At(0, 0), 1e-12 * f.m_mI.At(0, 0));

    CFotometria none;
    // With no lamp to fill, writing returns false and reading throws CInvalidArgException. ReadIes
    // is called directly because ReadBytes catches only format errors.
    none.m_aLamps.clear();
    CTextWriter writer;
    EXPECT_FALSE(none.WriteIes(writer));
    CTextReader reader;
    reader.OpenBytes(Fixture("iesna91.ies"));
    EXPECT_THROW(none.ReadIes(reader), CInvalidArgException);
}

TEST(IesWriter, FeetAreWrittenAsFeet)
{
    CFotometria f;
    ASSERT_TRUE(ReadBytes(f, Fixture("iesna91.ies")));
    // Units 1 asks for feet.
    f.m_nUnits = 1;
    std::vector<std::string> lines = Lines(WriteBytes(f));
    std::vector<double> lamp = Numbers(lines[8]);
    EXPECT_EQ(lamp[6], 1.0);
    // 2 ft and 4 ft, held as 610 mm and 1219 mm.
    EXPECT_NEAR(lamp[7], 2.0, 0.5 / 304.8);
    EXPECT_NEAR(lamp[8], 4.0, 0.5 / 304.8);
}

// ------------------------------------------------------------- round trips

void ExpectRoundTrip(const std::string& bytes)
{
    // Read, write, read again: the two photometries must agree within the "%g" bounds, and the
    // written text is printed when the second read fails.
    CFotometria first;
    std::string error;
    ASSERT_TRUE(ReadBytes(first, bytes, &error)) << error;
    const std::string written = WriteBytes(first);
    CFotometria second;
    ASSERT_TRUE(ReadBytes(second, written, &error)) << error << "\n" << written;
    ExpectSamePhotometry(first, second);
}

TEST(IesRoundTrip, Fixtures)
{
    for (const GoodCase& c : GoodCases()) {
        SCOPED_TRACE(c.fixture);
        ExpectRoundTrip(Fixture(c.fixture));
        // Saving again without an edit writes the same bytes.
        CFotometria once, twice;
        ASSERT_TRUE(ReadBytes(once, Fixture(c.fixture)));
        const std::string written = WriteBytes(once);
        ASSERT_TRUE(ReadBytes(twice, written));
        EXPECT_EQ(WriteBytes(twice), written);
    }
}

TEST(IesRoundTrip, Corpus)
{
    namespace fs = std::filesystem;
    // SharedPath may give an empty path. In that case, or when the folder is missing, the test is
    // skipped rather than failed.
    const std::string corpus = SharedPath("corpus");
    // ec keeps both the folder check and the iterator's opening from throwing.
    std::error_code ec;
    if (corpus.empty() || !fs::is_directory(corpus, ec))
        GTEST_SKIP() << "no shared corpus beside the project: real IES files not tested";
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus, ec)) {
        // Only regular files whose extension is ".ies", in any letter case, are read.
        if (!entry.is_regular_file() || !EqualsNoCase(entry.path().extension().string(), ".ies"))
            continue;
        SCOPED_TRACE(entry.path().string());
        const std::string bytes = ReadFileBytes(entry.path().string());
        ExpectRoundTrip(bytes);
        // The first line is written back as the file had it.
        CFotometria f;
        ASSERT_TRUE(ReadBytes(f, bytes));
        std::vector<std::string> original = Lines(bytes), written = Lines(WriteBytes(f));
        EXPECT_EQ(written[0], original[0]);
        ++count;
    }
    // At least one corpus file must have been read.
    EXPECT_GT(count, 0);
}

// ------------------------------------------------------------- header keywords

TEST(IesKeywords, ReplaceIesKeyword)
{
    // With false nothing changes. With true, only the first line whose keyword matches in any
    // letter case is rewritten, as the keyword given followed by the trimmed value with no blank.
    // No line is added when none matches.
    CFotometria f;
    f.m_saHeader = {"IESNA:LM-63-2002", "[TEST] 1", "[manufac] Old", "[MANUFAC] Second"};
    f.ReplaceIesKeyword(false, "[MANUFAC]", "X");
    EXPECT_EQ(f.m_saHeader[2], "[manufac] Old");
    f.ReplaceIesKeyword(true, "[MANUFAC]", "  X  ");
    EXPECT_EQ(f.m_saHeader[2], "[MANUFAC]X");
    EXPECT_EQ(f.m_saHeader[3], "[MANUFAC] Second");
    f.ReplaceIesKeyword(true, "[LAMP]", "Y");   // no such line: nothing added
    EXPECT_EQ(f.m_saHeader.size(), 4u);
}

TEST(IesKeywords, SetIesMoreLine)
{
    // n selects which [MORE] line after the keyword is set. 1 replaces the first one. A count past
    // the run inserts after the run, or at the header's end when the keyword is last. 0 inserts
    // right after the keyword line. The value is trimmed in every case.
    const std::vector<std::string> header = {"IESNA:LM-63-2002", "[OTHER] a", "[MORE] b", "[TEST] t"};
    struct Case { const char* name; bool changed; const char* keyword; int n; std::vector<std::string> expected; };
    const Case cases[] = {
        {"not changed", false, "[OTHER]", 1, header},
        {"no such keyword", true, "[LAMP]", 1, header},
        {"replaces the first", true, "[other]", 1,
         {"IESNA:LM-63-2002", "[OTHER] a", "[MORE]v", "[TEST] t"}},
        {"inserts where the run ends", true, "[OTHER]", 2,
         {"IESNA:LM-63-2002", "[OTHER] a", "[MORE] b", "[MORE]v", "[TEST] t"}},
        {"appends at the end of the header", true, "[TEST]", 1,
         {"IESNA:LM-63-2002", "[OTHER] a", "[MORE] b", "[TEST] t", "[MORE]v"}},
        {"n of 0 inserts after the keyword line", true, "[OTHER]", 0,
         {"IESNA:LM-63-2002", "[OTHER] a", "[MORE]v", "[MORE] b", "[TEST] t"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFotometria f;
        f.m_saHeader = header;
        f.SetIesMoreLine(c.changed, c.keyword, c.n, " v ");
        EXPECT_EQ(f.m_saHeader, c.expected);
    }
}

// ------------------------------------------------------------- shapes and dates

TEST(IesShapes, SignPatternsMapToCodesAndBack)
{
    struct Case { int format; double W, L, H; int code; };
    const Case cases[] = {
        {FORMAT_IES2002, 0, 0, 0, 1},
        {FORMAT_IES2002, 0.1, 0.2, 0, 12},
        {FORMAT_IES2002, 0.1, 0.2, 0.05, 2},
        {FORMAT_IES2002, -0.1, -0.1, 0, 3},
        {FORMAT_IES2002, -0.1, -0.2, 0, 13},
        {FORMAT_IES2002, -0.1, -0.1, 0.3, 5},
        {FORMAT_IES2002, -0.1, -0.2, 0.3, 14},
        {FORMAT_IES2002, -0.1, -0.1, -0.1, 4},
        {FORMAT_IES2002, -0.1, -0.2, -0.3, 15},
        {FORMAT_IES2002, -0.1, 0.5, -0.1, 6},
        {FORMAT_IES2002, -0.1, 0.5, -0.2, 10},
        {FORMAT_IES2002, 0.5, -0.1, -0.1, 7},
        {FORMAT_IES2002, 0.5, -0.1, -0.2, 11},
        {FORMAT_IES2002, -0.1, 0, -0.1, 16},
        {FORMAT_IES2002, -0.1, 0, -0.2, 17},
        {FORMAT_IES2002, 0, 0.5, 0.1, 0},
        {FORMAT_IES95, 0, 0, 0, 1},
        {FORMAT_IES95, -0.1, 0, 0, 3},
        {FORMAT_IES95, -0.1, 0, -0.1, 4},
        {FORMAT_IES95, -0.1, 0, 0.3, 5},
        {FORMAT_IES95, 0, 0.5, -0.1, 6},
        {FORMAT_IES95, 0.5, 0, -0.1, 7},
        {FORMAT_IES95, -0.1, 0.5, 0.2, 8},
        {FORMAT_IES95, 0.1, -0.5, 0.2, 9},
        {FORMAT_IES91, -0.1, 0.5, -0.2, 10},
        {FORMAT_IES, 0.1, -0.5, -0.2, 11},
        {FORMAT_IES, 0.1, 0.2, 0.3, 2},
        // A flat rectangle: how every older form writes one.
        {FORMAT_IES, 0.1, 0.2, 0, 12},
        {FORMAT_IES91, 0.1, 0.2, 0, 12},
        {FORMAT_IES95, 0.12, 0.34, 0, 12},
        {FORMAT_IES95, 0.1, 0, 0.2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "format " << c.format << ": " << c.W << ", " << c.L << ", " << c.H);
        double W = c.W, L = c.L, H = c.H;
        // IesDimensionsToShape reads the signs of W, L and H for the format, returns the code and
        // leaves the three as magnitudes. IesShapeToDimensions, which takes H first, puts the
        // signs back for the same format.
        EXPECT_EQ(IesDimensionsToShape(W, L, H, c.format), c.code);
        EXPECT_EQ(W, std::fabs(c.W));
        EXPECT_EQ(L, std::fabs(c.L));
        EXPECT_EQ(H, std::fabs(c.H));
        IesShapeToDimensions(H, L, W, c.format, c.code);
        EXPECT_EQ(W, c.W);
        EXPECT_EQ(L, c.L);
        EXPECT_EQ(H, c.H);
    }

    // The codes carry a shape across flavours: an older sphere is a 2002 one.
    double W = 0.1, L = 0, H = 0.1;
    // Code 4 written for FORMAT_IES2002 gives -0.1 for all three, so L, given as 0, takes the
    // width's value.
    IesShapeToDimensions(H, L, W, FORMAT_IES2002, 4);
    EXPECT_EQ(W, -0.1);
    EXPECT_EQ(L, -0.1);
    EXPECT_EQ(H, -0.1);
}

// An opening of every shape each flavour names, read from a file: it has
// the luminous areas of its shape, and written back in its flavour it reads
// as the same opening.
TEST(IesShapes, OpeningsReadWithTheirAreasAndWriteBack)
{
    struct Case { int format; const char* dimensions; int code; double B; };
    // π/4 turns diameters into the area of a circle or ellipse: a 0.2 m diameter gives π/4 × 0.04,
    // about 0.0314 m².
    const double quarterPi = 0.7853981633974483;
    const Case cases[] = {
        {FORMAT_IES, "0.12 0.34 0", 12, 0.12 * 0.34},
        {FORMAT_IES91, "0.12 0.34 0", 12, 0.12 * 0.34},
        {FORMAT_IES95, "0.12 0.34 0", 12, 0.12 * 0.34},
        {FORMAT_IES95, "0.12 0.34 0.05", 2, 0.12 * 0.34},
        {FORMAT_IES95, "-0.2 0 0", 3, quarterPi * 0.04},
        {FORMAT_IES95, "-0.2 0 0.1", 5, quarterPi * 0.04},
        {FORMAT_IES2002, "0.12 0.34 0", 12, 0.12 * 0.34},
        {FORMAT_IES2002, "0.12 0.34 0.05", 2, 0.12 * 0.34},
        {FORMAT_IES2002, "-0.2 -0.2 0", 3, quarterPi * 0.04},
        {FORMAT_IES2002, "-0.2 -0.3 0", 13, quarterPi * 0.06},
        {FORMAT_IES2002, "-0.2 -0.3 0.1", 14, quarterPi * 0.06},
        {FORMAT_IES2002, "-0.2 -0.2 -0.2", 4, quarterPi * 0.04},
        {FORMAT_IES2002, "-0.2 -0.3 -0.1", 15, quarterPi * 0.06},
        {FORMAT_IES2002, "-0.1 0.5 -0.1", 6, 0.1 * 0.5},
        {FORMAT_IES2002, "0.5 -0.1 -0.2", 11, 0.5 * 0.1},
        {FORMAT_IES2002, "-0.1 0 -0.2", 17, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "format " << c.format << ": " << c.dimensions);
        // kIesVersionLines is indexed from FORMAT_IES, so each case opens with its own format's
        // version line. Two vertical angles and one plane follow.
        const std::string text = std::string(kIesVersionLines[c.format - FORMAT_IES]) +
                                 "\nTILT=NONE\n1 1000 1 2 1 1 2 " + c.dimensions +
                                 "\n1 1 10\n0 90\n0\n100 50\n";
        CFotometria f;
        ASSERT_TRUE(ReadBytes(f, text)) << text;
        EXPECT_EQ(f.m_nAreaShape, c.code);
        double B = 0, E = 0, S = 0;
        // Only B is compared here; E and S are filled but not checked.
        EXPECT_TRUE(f.GetLuminousAreas(B, E, S));
        EXPECT_NEAR(B, c.B, 1e-9);

        CFotometria back;
        const std::string written = WriteBytes(f);
        ASSERT_TRUE(ReadBytes(back, written)) << written;
        // Written in its own flavour and read again, the opening keeps its code and its millimetre
        // dimensions.
        EXPECT_EQ(back.m_nAreaShape, c.code);
        EXPECT_EQ(back.m_nAreaWidth, f.m_nAreaWidth);
        EXPECT_EQ(back.m_nAreaLength, f.m_nAreaLength);
        EXPECT_EQ(back.m_nAreaHeightC0, f.m_nAreaHeightC0);
    }
}

TEST(IesShapes, CorpusFlatOpeningOfAnOlderFileHasItsArea)
{
    const std::string path =
        SharedPath("corpus/dlippok+photometric-viewer/tests/data/photometrics/ies95/rectangular_opening.ies");
    // Skipped when the path is empty or the file is absent.
    if (path.empty() || !std::filesystem::exists(path))
        GTEST_SKIP() << "the shared corpus (../shared/corpus) is absent";
    CFotometria f;
    ASSERT_TRUE(ReadBytes(f, ReadFileBytes(path)));
    ASSERT_EQ(f.m_nFormat, FORMAT_IES95);
    // The flat rectangle of an older file gets code 12, an area of 0.12 × 0.34 m², and E and S of
    // zero.
    EXPECT_EQ(f.m_nAreaShape, 12);
    double B = 0, E = 0, S = 0;
    EXPECT_TRUE(f.GetLuminousAreas(B, E, S));
    EXPECT_NEAR(B, 0.12 * 0.34, 1e-9);
    EXPECT_EQ(E, 0.0);
    EXPECT_EQ(S, 0.0);
}

TEST(IesDates, FormatIssueDate)
{
    // Noon UTC: the same date in every time zone within eleven hours.
    const std::string date = FormatIssueDate(1741003200);   // 2025-03-03
    EXPECT_NE(date.find(" 03, 2025"), std::string::npos) << date;
    // The text must hold exactly two commas, and the largest time_t must be refused with
    // CInvalidArgException.
    EXPECT_EQ(std::count(date.begin(), date.end(), ','), 2) << date;
    EXPECT_THROW(FormatIssueDate(std::numeric_limits<std::time_t>::max()), CInvalidArgException);
}

}  // namespace
