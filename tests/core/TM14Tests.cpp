/*
 * Tests reading and writing CIBSE TM14 photometric files through CFotometria. Reading is checked
 * by loading fixture text with LoadFromBytes. It is also checked through ReadError, which drives
 * ReadTM14 directly so that the thrown message can be compared. Most read cases are a fixture
 * edited with Replace or cut short with substr. Writing tests build a photometry with MakeTM14,
 * write it into an in-memory CTextWriter and split the bytes with Lines. They then usually load
 * the bytes back and compare angles, intensities and the luminous area record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/AngleSystems.h"
#include "model/FormatTM14.h"
#include "model/Fotometria.h"
#include "model/TextLines.h"
#include "platform/Exceptions.h"
#include "platform/TextFile.h"
#include "tests/core/PhotometryTestUtil.h"

namespace {

// Fixtures of this format are kept under tm14/ of the fixture folder.
std::string Fixture(const std::string& name)
{
    return ReadFixture("tm14/" + name);
}

// Reads as the loader does once it has taken the first seven lines, and
// gives the reader's own account of what went wrong.
std::string ReadError(const std::string& bytes)
{
    CFotometria f;
    CTextReader file;
    file.OpenBytes(bytes);
    std::string line;
    // Exactly seven lines of at most 79 characters are taken. A missing line becomes an empty
    // header entry, so even empty input reaches ReadTM14.
    for (int i = 0; i < 7; ++i) {
        if (!file.ReadLine(line, 79))
            line.clear();
        f.m_saHeader.push_back(StripTrailingNewline(line));
    }
    // An empty result means ReadTM14 threw nothing.
    try {
        f.ReadTM14(file);
    } catch (const CException& e) {
        return e.what();
    }
    return {};
}

std::string Write(CFotometria& f)
{
    CTextWriter w;
    // A refused write fails the test but still returns whatever bytes the writer holds.
    EXPECT_TRUE(f.WriteTM14(w));
    return w.Bytes();
}

// A type-C or type-B photometry ready for the TM14 writer.
void MakeTM14(CFotometria& f, bool typeB, const std::vector<double>& c,
              const std::vector<double>& gamma, const std::function<double(int, int)>& value)
{
    f.m_nFormat = FORMAT_TM14;
    // Eight header lines, the first being the format line; the writer refuses fewer (see
    // WriterRefusesWhatItCannotWrite).
    f.m_saHeader = {"CIBSE/1", "R-1", "Luminaire", "", "Lamp", "Lamp", "", ""};
    f.m_bTypeB = typeB;
    // value(i, j) fills plane i and gamma angle j, as the tests read it back with m_mI.Get(i, j).
    SetTableByIndex(f, c, gamma, value);
    f.m_aLamps[0]->m_nCount = 1;
    f.m_aLamps[0]->m_dInputWatts = 20;
    // Shape 2 with 600 x 300 x 100 mm is written as TM14 code 1 with areas 0.18 and 0.06 m², from
    // 0.6 x 0.3 and 0.6 x 0.1.
    f.m_nAreaShape = 2;
    f.m_nAreaLength = 600;
    f.m_nAreaWidth = 300;
    f.m_nAreaHeightC0 = 100;
}

// ------------------------------------------------------------------ reading

std::vector<ReadCase> ReadCases()
{
    // tail is the fixture's closing area record: shape code 1, then the area from below and the
    // side areas.
    const std::string c = Fixture("typec.cib");
    const std::string b = Fixture("typeb.cib");
    const std::string tail = "1 0.18 0.06 0.03\r\n";
    // A nullptr in the third place marks text that must load. Otherwise the string is the reader's
    // message, or a part of it, such as "too large".
    return {
        {"type C", c, nullptr},
        {"type B", b, nullptr},
        {"C-planes wrapping past 360", Replace(c, "0 90 180 \r\n", "270 0 90 \r\n"), nullptr},
        {"no area from below", Replace(c, tail, "99 0 0.06 0.03\r\n"), nullptr},
        {"lamps not a number", Replace(c, "2 1 0.3", "x 1 0.3"), "the number of lamps"},
        {"nothing after the header", c.substr(0, c.find("2 1 0.3")), "the number of lamps"},
        {"photometry type cut off", c.substr(0, c.find(" 1 0.3")), "the photometry type"},
        {"length out of range", Replace(c, "0.3 0.6 0.1", "0.3 1e300 0.1"),
         "the luminaire length gives 1e+303 mm, more than any luminaire measures"},
        {"length of 100 m and 1 mm", Replace(c, "0.3 0.6 0.1", "0.3 100.001 0.1"),
         "the luminaire length gives 100001 mm, more than any luminaire measures (at most "
         "100000 mm)"},
        {"photometry type 9", Replace(c, "2 1 0.3", "2 9 0.3"),
         "the photometry type 9: 1 (type C) or 2 (type B) expected"},
        {"a gamma angle twice", Replace(c, "0 22.5 45 67.5", "0 22.5 22.5 67.5"),
         "line 13: gamma angle 3 of 5: 22.5 repeats the angle before it"},
        {"C-planes past a full turn", Replace(c, "0 90 180 ", "0 180 90 "),
         "line 14: C angle 3 of 3: 90 after 180 takes the list round more than a full turn"},
        {"input watts missing", c.substr(0, c.find(" 62")), "the input wattage"},
        {"negative angle count", Replace(c, "5 3\r\n", "-5 3\r\n"),
         "the number of angles of the first list is -5"},
        {"zero angle count", Replace(c, "5 3\r\n", "5 0\r\n"),
         "the number of angles of the second list is 0"},
        {"absurd angle count", Replace(c, "5 3\r\n", "5 999999999\r\n"),
         "second list is 999999999"},
        {"table too large", Replace(c, "5 3\r\n", "30000 30000\r\n"), "too large"},
        {"text in an angle list", Replace(c, "22.5", "abc"),
         "gamma angle 2 of 5 is missing or not a number"},
        {"angle falling by more than a turn", Replace(c, "0 90 180 ", "0 500 90 "),
         "C angle 3 of 3: 90 falls by more than 360 degrees"},
        {"angle list cut short", c.substr(0, c.find("0 90 180")) + "0 90",
         "C angle 3 of 3 is missing"},
        {"truncated in the table", c.substr(0, c.find("30 0 \r\n")),
         "intensity 4 of block 2 (of 3) is missing"},
        {"text in the table", Replace(c, "65", "6S"), "intensity 4 of block 3 (of 3)"},
        {"closing record missing", Replace(c, tail, ""), "the shape code is missing"},
        {"area S missing", Replace(c, tail, "1 0.18 0.06\r\n"), "luminous area S is missing"},
        {"negative area", Replace(c, tail, "1 -0.18 0.06 0.03\r\n"), "a luminous area is negative"},
        {"empty file", "", "the number of lamps"},
    };
}

TEST(TM14, ReadCasesWithCrLfAndLf)
{
    ExpectReadCases(ReadCases(), "case.cib", ReadError, [](const CFotometria& f) {
        EXPECT_EQ(f.m_nFormat, FORMAT_TM14);
        EXPECT_TRUE(f.m_bLoadOK);
    });
}

TEST(TM14, ReadsTypeCFields)
{
    CFotometria f;
    // LoadFromBytes takes a file name along with the bytes.
    ASSERT_TRUE(f.LoadFromBytes("dl.cib", Fixture("typec.cib")));
    ASSERT_EQ(f.m_saHeader.size(), 8u);
    EXPECT_EQ(f.m_saHeader[0], "CIBSE/1");
    EXPECT_EQ(f.m_saHeader[3], "Downlight DL-200 asym");
    EXPECT_EQ(f.m_saHeader[7], "");
    const CLampara& lamp = *f.m_aLamps[0];
    EXPECT_EQ(lamp.m_nCount, 2);
    EXPECT_EQ(lamp.m_dInputWatts, 56);
    // 28 W is the 56 W lamp input divided over 2 lamps.
    EXPECT_EQ(lamp.m_dWatts, 28);        // input / lamps
    EXPECT_EQ(lamp.m_dLampFlux, 1000);   // lamp factor 1
    EXPECT_EQ(f.m_dInputWatts, 62);
    EXPECT_EQ(f.m_dBallastFactor, 1);
    EXPECT_EQ(f.m_nWidth, 300);
    EXPECT_EQ(f.m_nLength, 600);
    EXPECT_EQ(f.m_nHeight, 100);
    EXPECT_FALSE(f.m_bTypeB);
    EXPECT_EQ(Values(f.m_vGamma), (std::vector<double>{0, 22.5, 45, 67.5, 90}));
    EXPECT_EQ(Values(f.m_vC), (std::vector<double>{0, 90, 180}));
    ASSERT_EQ(f.m_mI.Rows(), 3);
    ASSERT_EQ(f.m_mI.Cols(), 5);
    // Rows are C planes and columns gamma angles, so block 2 of the file (plane C 90) is row 1.
    EXPECT_EQ(f.m_mI.Get(1, 1), 80);   // block 2 is plane C 90
    EXPECT_EQ(f.m_mI.Get(2, 4), 2.5);
    // Box-shaped luminous area 600 x 300 x 100 mm from its three projections.
    EXPECT_EQ(f.m_nAreaShape, 2);
    EXPECT_EQ(f.m_nShape, 2);
    EXPECT_EQ(f.m_nAreaLength, 600);
    EXPECT_EQ(f.m_nAreaWidth, 300);
    EXPECT_EQ(f.m_nAreaHeightC0, 100);
    // The area seen at 76 degrees mixes the area from below (0.18) by cos 76° and the side area
    // (0.06) by sin 76°.
    EXPECT_NEAR(f.m_dArea76, std::cos(76 * kDegToRad) * 0.18 + std::sin(76 * kDegToRad) * 0.06,
                1e-12);
}

TEST(TM14, ReadsTypeBFields)
{
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("fl.cib", Fixture("typeb.cib")));
    EXPECT_TRUE(f.m_bTypeB);
    // In type B the H angles go to m_vC and the V angles to m_vGamma.
    EXPECT_EQ(Values(f.m_vC), (std::vector<double>{-30, 0, 30}));   // H
    EXPECT_EQ(Values(f.m_vGamma), (std::vector<double>{0, 10}));    // V
    ASSERT_EQ(f.m_mI.Rows(), 3);
    ASSERT_EQ(f.m_mI.Cols(), 2);
    EXPECT_EQ(f.m_mI.Get(1, 0), 200);   // block k is V angle k over H
    EXPECT_EQ(f.m_mI.Get(1, 1), 150);
    EXPECT_EQ(f.m_dTilt, 5);
    // No lamp count: the watts per lamp cannot be given (and are no inf).
    EXPECT_EQ(f.m_aLamps[0]->m_nCount, 0);
    EXPECT_EQ(f.m_aLamps[0]->m_dWatts, 0);
    // Code 2 is a sphere: a disc of 200 mm seen from every side.
    EXPECT_EQ(f.m_nAreaShape, 4);
    EXPECT_EQ(f.m_nAreaLength, 200);
}

TEST(TM14, AngleListsWrappingPast360BecomeAscending)
{
    // 270 comes before 0 in the file, so it is moved down a turn to -90 and the list rises.
    std::string text = Replace(Fixture("typec.cib"), "0 90 180 ", "270 0 90 ");
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("w.cib", text));
    EXPECT_EQ(Values(f.m_vC), (std::vector<double>{-90, 0, 90}));

    // A gamma list that falls at every step is no list of directions, however
    // it is unwrapped.
    std::string falling = Replace(Fixture("typec.cib"), "0 22.5 45 67.5 90 ", "350 300 200 100 0 ");
    std::string error;
    EXPECT_FALSE(f.LoadFromBytes("f.cib", falling, &error));
    // Through LoadFromBytes the message carries the "CIBSE TM14: " prefix and the line number.
    EXPECT_EQ(error, "CIBSE TM14: line 13: gamma angle 1 of 5: 350 is out of range -180 to 180");
    // The unwrapping itself stays linear however often a list falls.
    std::vector<double> angles = {350, 300, 200, 100, 0};
    // Each fall moves every earlier angle down one more turn. 100 ends one turn down at -260, and
    // 350 ends four turns down at 350 - 1440 = -1090; the last angle stays at 0.
    UnwrapAngles(angles);
    EXPECT_EQ(angles, (std::vector<double>{-1090, -780, -520, -260, 0}));
}

TEST(TM14, AreaRecordWithoutAreasKeepsDimensions)
{
    CFotometria f;
    std::string text = Replace(Fixture("typec.cib"), "1 0.18 0.06 0.03", "1 0 0 0.03");
    ASSERT_TRUE(f.LoadFromBytes("a.cib", text));
    // With no areas the 76-degree area is 0.000001, not 0, and the outline dimensions stay 0.
    EXPECT_EQ(f.m_dArea76, 0.000001);
    EXPECT_EQ(f.m_nAreaLength, 0);
    EXPECT_EQ(f.m_nAreaWidth, 0);

    // Side areas without an area from below give a length but no division by 0.
    text = Replace(Fixture("typec.cib"), "1 0.18 0.06 0.03", "99 0 0.06 0.03");
    ASSERT_TRUE(f.LoadFromBytes("a.cib", text));
    // Code 99 maps to shape 18; with the area from below at 0, width and height stay 0 instead of
    // dividing by it.
    EXPECT_EQ(f.m_nAreaShape, 18);
    EXPECT_EQ(f.m_nAreaWidth, 0);
    EXPECT_EQ(f.m_nAreaHeightC0, 0);
}

TEST(TM14, ShapeCodes)
{
    // Pairs of TM14 code and shape type; codes with no mapping, such as 5 or 0, give shape 0.
    const int codes[][2] = {{1, 2}, {2, 4}, {3, 5}, {4, 7}, {99, 18}, {5, 0}, {0, 0}};
    for (const auto& c : codes)
        EXPECT_EQ(ShapeTypeFromTM14Code(c[0]), c[1]) << c[0];
    // Pairs of shape type and TM14 code. Shapes 2 and 12 share code 1, and shapes with no code
    // give 99.
    const int shapes[][2] = {{2, 1}, {12, 1}, {4, 2}, {5, 3}, {7, 4}, {1, 99}, {18, 99}, {0, 99}};
    for (const auto& s : shapes)
        EXPECT_EQ(TM14CodeFromShapeType(s[0]), s[1]) << s[0];
    // Only the three results shown are fixed: 1.02 when the second argument is lower, 0.98 when it
    // is higher, and 1.0 when both are equal.
    EXPECT_EQ(TM14LampFactor(36, 18), 1.02);
    EXPECT_EQ(TM14LampFactor(36, 58), 0.98);
    EXPECT_EQ(TM14LampFactor(36, 36), 1.0);
}

// ------------------------------------------------------------------ writing

TEST(TM14, OpenAndSaveGivesTheSameFile)
{
    for (const char* name : {"typec.cib", "typeb.cib"}) {
        SCOPED_TRACE(name);
        const std::string original = Fixture(name);
        // Each fixture is also tried with LF line ends; the writer always emits CR LF, so both
        // must give the fixture's exact bytes.
        for (const std::string& bytes : {original, ToLf(original)}) {
            CFotometria f;
            ASSERT_TRUE(f.LoadFromBytes(name, bytes));
            EXPECT_EQ(Write(f), original);   // CR LF, as written on disk
        }
    }
}

TEST(TM14, ClosingGammaAngleOfTypeC)
{
    struct Case
    {
        double last;
        const char* counts;     // angle counts written
        double closing;         // -1: none
    };
    // Steps(0, 85, 5) gives 18 angles and the writer adds 90, so 19 are written. Steps(0, 135, 5)
    // gives 28 and it adds 180, so 29 are written. Lists ending at 90 or 180 get no closing angle.
    const Case cases[] = {{85, "19 2", 90}, {90, "19 2", -1}, {135, "29 2", 180}, {180, "37 2", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        CFotometria f;
        MakeTM14(f, false, {0, 90}, Steps(0, c.last, 5), [](int i, int j) { return 100 - j + i; });
        std::string bytes = Write(f);
        std::vector<std::string> lines = Lines(bytes);
        ASSERT_GT(lines.size(), 11u);
        // The twelfth line holds the two angle counts, gamma first.
        EXPECT_EQ(lines[11], c.counts);
        CFotometria back;
        ASSERT_TRUE(back.LoadFromBytes("c.cib", bytes));
        const int n = f.m_vGamma.Size();
        // Read back, the list is one longer exactly when a closing angle was added.
        ASSERT_EQ(back.m_vGamma.Size(), n + (c.closing >= 0 ? 1 : 0));
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < n; ++j)
                EXPECT_EQ(back.m_mI.Get(i, j), f.m_mI.Get(i, j));
        if (c.closing >= 0) {
            EXPECT_EQ(back.m_vGamma[n], c.closing);
            EXPECT_EQ(back.m_mI.Get(0, n), 0);
            EXPECT_EQ(back.m_mI.Get(1, n), 0);
            // The closing value ends every block.
            EXPECT_EQ(lines.back().substr(0, 1), "1");   // closing record follows the blocks
            // The closing value 0 ends the last block, so it is followed directly by the area
            // record of shape code 1.
            EXPECT_NE(bytes.find("0 \r\n1 0.18"), std::string::npos);
        }
    }
}

TEST(TM14, ListsBreakAfter75Characters)
{
    CFotometria f;
    // 37 gamma angles with values over 1234, enough to force several wraps.
    MakeTM14(f, false, {0, 90}, Steps(0, 90, 2.5), [](int, int j) { return 1234.56 + j; });
    std::vector<std::string> lines = Lines(Write(f));
    // Lines 13 on hold the gamma list, the C list and two blocks.
    int wrapped = 0;
    for (std::size_t k = 12; k + 1 < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (line.size() <= 75)
            continue;
        ++wrapped;
        // The break comes before the first value that starts beyond 75.
        std::size_t lastValue = line.find_last_of(' ', line.size() - 2);
        ASSERT_NE(lastValue, std::string::npos);
        EXPECT_LE(lastValue + 1, 75u) << line;
    }
    EXPECT_GE(wrapped, 3);
    // No line may run longer than 75 characters plus room for one more value.
    for (std::size_t k = 12; k + 1 < lines.size(); ++k)
        EXPECT_LE(lines[k].size(), 75u + 9u) << lines[k];
}

TEST(TM14, RoundTripKeepsIntensitiesWhateverTheLampFactor)
{
    // 2 lamps, 72 W input and 18 W per lamp: the lamp factor would be 1.02.
    CFotometria f;
    // 19 gamma angles from 0 to 180 over three planes, with intensities all different.
    MakeTM14(f, false, {0, 90, 180}, Steps(0, 180, 10), [](int i, int j) { return 300 - 7 * j + i; });
    f.m_aLamps[0]->m_nCount = 2;
    f.m_aLamps[0]->m_dInputWatts = 72;
    f.m_aLamps[0]->m_dWatts = 18;
    CFotometria back;
    ASSERT_TRUE(back.LoadFromBytes("lf.cib", Write(f)));
    ExpectSameTable(f, back, 0.0, 5e-6);
    EXPECT_EQ(back.m_aLamps[0]->m_nCount, 2);
    EXPECT_EQ(back.m_aLamps[0]->m_dInputWatts, 72);
}

TEST(TM14, TypeBWritesOneBlockPerVAngle)
{
    CFotometria f;
    MakeTM14(f, true, {-20, 0, 20}, {0, 15}, [](int i, int j) { return 10 * i + j + 0.25; });
    std::string bytes = Write(f);
    std::vector<std::string> lines = Lines(bytes);
    EXPECT_EQ(lines[8], "1 2 0 0 0");
    EXPECT_EQ(lines[11], "3 2");
    // One block per V angle across the H angles: V index 0 gives 10i + 0.25 for i = 0, 1, 2, that
    // is 0.25, 10.25, 20.25.
    EXPECT_EQ(lines[14], "0.25 10.25 20.25 ");
    EXPECT_EQ(lines[15], "1.25 11.25 21.25 ");
    CFotometria back;
    ASSERT_TRUE(back.LoadFromBytes("b.cib", bytes));
    ExpectSameTable(f, back, 0.0, 5e-6);
}

TEST(TM14, LuminousAreasSurviveRoundTrips)
{
    struct Case
    {
        int shape;
        int length, width, height;
    };
    // Box, its flat variant, sphere, vertical cylinder, shape 7, and shapes
    // that have no TM14 code (written as 99) or no area rule at all.
    const Case cases[] = {{2, 600, 300, 100}, {12, 600, 300, 0}, {4, 200, 200, 200},
                          {5, 150, 150, 80},  {7, 400, 400, 60}, {1, 0, 0, 0},
                          {18, 500, 250, 40}, {9, 500, 250, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        CFotometria f;
        MakeTM14(f, false, {0}, {0, 90}, [](int, int j) { return 100.0 - j; });
        // The luminaire's own outline gives the aspect of a flat area.
        f.m_nLength = 600;
        f.m_nWidth = 300;
        f.m_nAreaShape = c.shape;
        f.m_nAreaLength = c.length;
        f.m_nAreaWidth = c.width;
        f.m_nAreaHeightC0 = c.height;
        // Write, read, write and read again. The second write must repeat the area record of the
        // first, and the third write must equal the second.
        const std::string first = Write(f);
        CFotometria once;
        ASSERT_TRUE(once.LoadFromBytes("s.cib", first));
        const std::string second = Write(once);
        // The area record (last line) is written again as it was read.
        EXPECT_EQ(Lines(second).back(), Lines(first).back());
        CFotometria twice;
        ASSERT_TRUE(twice.LoadFromBytes("s.cib", second));
        EXPECT_EQ(Write(twice), second);
        double B0 = 0, E0 = 0, S0 = 0, B1 = 0, E1 = 0, S1 = 0;
        // Areas are compared only when both photometries give them, since some shapes have no area
        // rule.
        if (f.GetLuminousAreas(B0, E0, S0) && once.GetLuminousAreas(B1, E1, S1)) {
            EXPECT_NEAR(B1, B0, 1e-6);
            EXPECT_NEAR(E1, E0, 1e-6);
            EXPECT_NEAR(S1, S0, 1e-6);
        }
    }
}

TEST(TM14, WrittenFileAlwaysReadsBackAsTM14)
{
    // A new photometry has eight empty header lines; a long or multi-line
    // text would break the header apart.
    CFotometria f;
    MakeTM14(f, false, {0}, {0, 90}, [](int, int) { return 0.0; });
    // All eight lines are empty, yet the first written line must still be the format line.
    f.m_saHeader = std::vector<std::string>(8);
    f.m_saHeader[2] = std::string(120, 'x');
    f.m_saHeader[4] = "two\nlines";
    std::string bytes = Write(f);
    EXPECT_EQ(Lines(bytes)[0], "CIBSE/1");
    CFotometria back;
    ASSERT_TRUE(back.LoadFromBytes("new.cib", bytes));
    EXPECT_EQ(back.m_nFormat, FORMAT_TM14);
    // The 120-character line comes back as 78 characters, and the line break inside a text comes
    // back as a space.
    EXPECT_EQ(back.m_saHeader[2], std::string(78, 'x'));
    EXPECT_EQ(back.m_saHeader[4], "two lines");
    EXPECT_EQ(back.m_saHeader[7], "");
    ExpectSameTable(f, back, 0.0, 5e-6);

    // A lower-case format line is kept as it is.
    f.m_saHeader[0] = "cibse/1";
    EXPECT_EQ(Lines(Write(f))[0], "cibse/1");
}

TEST(TM14, WriterRefusesWhatItCannotWrite)
{
    CFotometria f;
    MakeTM14(f, false, {0}, {0, 90}, [](int, int) { return 1.0; });
    CTextWriter w;
    // Seven header lines are refused, and so is a table whose size does not match the angle lists.
    // Neither refusal may leave bytes in the writer.
    f.m_saHeader.resize(7);
    EXPECT_FALSE(f.WriteTM14(w));
    f.m_saHeader.resize(8);
    f.m_mI = Matrix(2, 2);   // does not match the angles
    EXPECT_FALSE(f.WriteTM14(w));
    EXPECT_TRUE(w.Bytes().empty());
}

} // namespace
