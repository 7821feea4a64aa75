#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/FormatEulumdat.h"
#include "model/Fotometria.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"
#include "tests/core/PhotometryTestUtil.h"

namespace {

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The downlight fixture as lines: 1-based file line n is lines[n - 1].
std::vector<std::string> DownlightLines()
{
    return Lines(ReadFixture("ldt/downlight_lf.ldt"));
}

// A file made from the downlight by a symmetry, its C and gamma angles and
// one value per stored plane and gamma angle (plane * 100 + gamma index);
// Dc is 15.
std::string BuildLdt(int isym, const std::vector<double>& c, const std::vector<double>& gamma,
                     int planes)
{
    std::vector<std::string> head = DownlightLines();
    head.resize(42);   // up to the direct ratios
    head[2] = std::to_string(isym);
    head[3] = FormatC("%d", static_cast<int>(c.size()));
    head[4] = "15";
    head[5] = FormatC("%d", static_cast<int>(gamma.size()));
    for (double a : c)
        head.push_back(FormatC("%g", a));
    for (double a : gamma)
        head.push_back(FormatC("%g", a));
    for (int k = 0; k < planes; ++k)
        for (std::size_t j = 0; j < gamma.size(); ++j)
            head.push_back(FormatC("%d", k * 100 + static_cast<int>(j)));
    return JoinLines(head);
}

// Writes the photometry as EULUMDAT text, as Save would.
std::string Written(CFotometria& f)
{
    TempDir dir;
    CTextWriter writer;
    EXPECT_TRUE(writer.Open(dir.Path("x.ldt")));
    EXPECT_TRUE(f.WriteEulumdat(writer));
    return writer.Bytes();
}

// The lines of what the writer gives, without CR LF.
std::vector<std::string> WrittenLines(CFotometria& f)
{
    return Lines(Written(f));
}

CFotometria LoadText(const std::string& text, std::string* pError = nullptr)
{
    CFotometria f;
    std::string error;
    bool ok = f.LoadFromBytes("test.ldt", text, &error);
    if (pError)
        *pError = error;
    else
        EXPECT_TRUE(ok) << error;
    return f;
}

} // namespace

// ---------------------------------------------------------------- good files

TEST(EulumdatReader, FixturesReadAlikeWithCrLfLfCrAndCommaDecimals)
{
    // The CR LF fixture once more with the classic CR line ends alone.
    std::string crOnly = ReadFixture("ldt/downlight.ldt");
    for (std::size_t at = crOnly.find("\r\n"); at != std::string::npos; at = crOnly.find("\r\n", at + 1))
        crOnly.erase(at + 1, 1);
    ASSERT_EQ(crOnly.find('\n'), std::string::npos);
    const std::pair<const char*, std::string> twins[] = {
        {"downlight.ldt", ReadFixture("ldt/downlight.ldt")},
        {"downlight_lf.ldt", ReadFixture("ldt/downlight_lf.ldt")},
        {"downlight.ldt with CR alone", crOnly},
        {"comma.ldt", ReadFixture("ldt/comma.ldt")},
    };
    for (const auto& [name, bytes] : twins) {
        SCOPED_TRACE(name);
        CFotometria f;
        std::string error;
        ASSERT_TRUE(f.LoadFromBytes("x.ldt", bytes, &error)) << error;
        EXPECT_EQ(f.m_nFormat, FORMAT_EULUMDAT);
        EXPECT_TRUE(f.m_bLoadOK);
        EXPECT_FALSE(f.m_bTypeB);
        EXPECT_EQ(f.m_nItyp, 3);
        EXPECT_EQ(f.m_nIsym, 4);
        EXPECT_EQ(f.m_dMc, 24);
        EXPECT_EQ(f.m_dNg, 7);
        EXPECT_EQ(Values(f.m_vC), Steps(0, 90, 15));
        EXPECT_EQ(Values(f.m_vGamma), Steps(0, 90, 15));
        ASSERT_EQ(f.m_mI.Rows(), 7);
        ASSERT_EQ(f.m_mI.Cols(), 7);
        EXPECT_DOUBLE_EQ(f.m_mI.Get(0, 0), 310);
        EXPECT_DOUBLE_EQ(f.m_mI.Get(2, 5), 90 * 0.96 + 0.5);
        EXPECT_EQ(f.m_nLength, 600);
        EXPECT_EQ(f.m_nAreaLength, 500);
        EXPECT_DOUBLE_EQ(f.m_dDFF, 95.5);
        EXPECT_DOUBLE_EQ(f.m_dLOR, 72.3);
        EXPECT_DOUBLE_EQ(f.m_aDirectRatios[9], 0.84);
        ASSERT_EQ(f.m_saHeader.size(), 6u);
        EXPECT_EQ(f.m_saHeader[1], "RPT-0042");
        ASSERT_EQ(f.m_aLamps.size(), 1u);
        const CLampara& lamp = *f.m_aLamps[0];
        EXPECT_EQ(lamp.m_nCount, 2);
        EXPECT_EQ(lamp.m_strType, "2 TC-L");
        EXPECT_DOUBLE_EQ(lamp.m_dWatts, 36);
        EXPECT_EQ(lamp.m_strCode, "LED");
        EXPECT_DOUBLE_EQ(lamp.m_dLampFlux, 6700);
        EXPECT_EQ(lamp.m_strColourRendering, "Ra 85");
        EXPECT_DOUBLE_EQ(lamp.m_dInputWatts, 78);
    }
}

TEST(EulumdatReader, Latin1TextsArriveAsUtf8)
{
    CFotometria f = LoadText(ReadFixture("ldt/comma.ldt"));
    EXPECT_EQ(f.m_saHeader[0], "Iluminaci\xC3\xB3n P\xC3\xA9rez S.A.");
    EXPECT_EQ(f.m_strLuminaire, "Luminaria Se\xC3\xB1" "al Gr\xC3\xB6\xC3\x9F" "e 2");
    EXPECT_EQ(f.m_aLamps[0]->m_strColour, "3000 K c\xC3\xA1lida");
}

// ---------------------------------------------------------------- damaged files

TEST(EulumdatReader, DamagedFilesFailAndSayWhere)
{
    struct Case
    {
        const char* what;
        int line;            // 1-based line to replace; 0: cut the file
        const char* text;    // the replacement
        int keepLines;       // lines kept when cutting
        const char* error;   // expected in the error text
    };
    const Case cases[] = {
        {"empty file", 0, "", 0, "line 1: company identification: end of file"},
        {"cut in the counts", 0, "", 4, "line 5: distance between C-planes Dc: end of file"},
        {"cut in the table", 0, "", 100, "line 101: luminous intensity: end of file"},
        {"Mc not a number", 4, "twenty", 0, "line 4: number of C-planes Mc: 'twenty' is not a number"},
        {"Mc negative", 4, "-24", 0, "line 4: number of C-planes Mc: -24 is out of range"},
        {"Mc absurd", 4, "1e9", 0, "line 4: number of C-planes Mc: 1e+09 is out of range"},
        {"Ng zero", 6, "0", 0, "line 6: number of intensities per plane Ng: 0 is out of range"},
        {"Mc beyond the file", 4, "36000", 0, "line 123: C angle: end of file"},
        {"dimension missing", 14, "", 0, "line 14: width of luminaire: number missing"},
        {"dimension absurd", 15, "1e300", 0, "line 15: height of luminaire"},
        {"lamp sets negative", 26, "-1", 0, "line 26: number of lamp sets: -1 is out of range"},
        {"lamp sets absurd", 26, "5000", 0, "line 26: number of lamp sets: 5000 is out of range"},
        {"lamp count text", 27, "two", 0, "line 27: number of lamps: 'two' is not a number"},
        {"direct ratio text", 35, "n/a", 0, "line 35: direct ratio: 'n/a' is not a number"},
        {"C angle missing", 50, " ", 0, "line 50: C angle: number missing"},
        {"C angle a turn too low", 50, "-400", 0, "line 50: C angle: falls by more than 360 degrees"},
        {"gamma angle far too high", 70, "900", 0, "line 71: gamma angle: falls by more than 360 degrees"},
        {"intensity text", 80, "x", 0, "line 80: luminous intensity: 'x' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = DownlightLines();
        if (c.line > 0)
            lines[c.line - 1] = c.text;
        else
            lines.resize(c.keepLines);
        std::string error;
        CFotometria f;
        EXPECT_FALSE(f.LoadFromBytes("bad.ldt", JoinLines(lines), &error));
        EXPECT_FALSE(f.m_bLoadOK);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.rfind("EULUMDAT: ", 0), 0u) << error;
    }
}

// The lines of the angle lists and of the table read as the leading number
// of their first 179 characters, whatever else they hold, and a line that
// holds none fails with its own line number, whatever ends the lines.
TEST(EulumdatReader, AngleAndTableLinesOfEveryFormReadAlikeWithEveryLineEnd)
{
    struct Case
    {
        int line;            // 45: the C angle 30; 80: the intensity at C 0, gamma 90
        std::string text;
        double value;        // what the line reads as
        const char* error;   // or the error it gives
    };
    const std::string blanks(176, ' ');
    const Case cases[] = {
        {80, "12", 12, nullptr},
        {80, "  12.5 \t", 12.5, nullptr},
        {80, "\v12\f", 12, nullptr},
        {80, "+12.", 12, nullptr},
        {80, "0012.50", 12.5, nullptr},
        {80, "12,5", 12.5, nullptr},
        {80, "1.25e1", 12.5, nullptr},
        {80, "12 13", 12, nullptr},
        {80, "12x", 12, nullptr},
        {80, "12.5,6", 12.5, nullptr},
        {80, blanks + "123456", 123, nullptr},   // only 179 characters are read
        {80, "123456789012345678901", 123456789012345678901.0, nullptr},
        {80, "", 0, "line 80: luminous intensity: number missing"},
        {80, std::string(200, ' ') + "9", 0, "line 80: luminous intensity: number missing"},
        {80, "x12", 0, "line 80: luminous intensity: 'x12' is not a number"},
        {80, "-", 0, "line 80: luminous intensity: '-' is not a number"},
        {45, " 30 ", 30, nullptr},
        {45, "30,0", 30, nullptr},
        {45, "3e1", 30, nullptr},
        {45, "30 degrees", 30, nullptr},
        {45, "\t", 0, "line 45: C angle: number missing"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = DownlightLines();
        lines[c.line - 1] = c.text;
        const std::string lf = JoinLines(lines);
        std::string crlf, cr;
        for (char ch : lf) {
            crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
            cr += ch == '\n' ? '\r' : ch;
        }
        for (const std::string& bytes : {lf, crlf, cr, "\xEF\xBB\xBF" + crlf}) {
            SCOPED_TRACE("line " + std::to_string(c.line) + " \"" + c.text + "\", " +
                         (bytes == lf ? "LF" : bytes == crlf ? "CR LF" : bytes == cr ? "CR" : "BOM"));
            std::string error;
            CFotometria f = LoadText(bytes, &error);
            if (c.error != nullptr) {
                EXPECT_NE(error.find(c.error), std::string::npos) << error;
                continue;
            }
            ASSERT_EQ(error, "");
            ASSERT_EQ(f.m_mI.Rows(), 7);
            ASSERT_EQ(f.m_mI.Cols(), 7);
            if (c.line == 80) {
                EXPECT_EQ(f.m_mI.Get(0, 6), c.value);
                EXPECT_EQ(f.m_mI.Get(0, 5), 90);
            } else {
                EXPECT_EQ(f.m_vC[2], c.value);
                EXPECT_EQ(f.m_vC[3], 45);
            }
            EXPECT_EQ(f.m_mI.Get(1, 0), 304.05) << "no line shifted";
            EXPECT_EQ(f.m_mI.Get(6, 6), 12.06);
        }
    }
}

// What the format does not define, and angles that are no rising list of
// distinct directions, are refused with the line and the reason, not read
// as something else (an indicator as 0, a falling gamma list "unwrapped"
// into directions the file does not have, two rows for one plane).
TEST(EulumdatReader, IndicatorsDimensionsAndAnglesBeyondTheFormatAreRefused)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, const char*>> lines;   // 1-based line, new text
        const char* error;   // expected in the error text; empty: the file loads
    };
    const Case cases[] = {
        {"Ityp 9", {{2, "9"}}, "line 2: type indicator Ityp: 9 is out of range 0 to 3"},
        {"Ityp -1", {{2, "-1"}}, "line 2: type indicator Ityp: -1 is out of range 0 to 3"},
        {"Ityp 0", {{2, "0"}}, ""},
        {"Isym 9", {{3, "9"}}, "line 3: symmetry indicator Isym: 9 is out of range 0 to 4"},
        {"Isym 5", {{3, "5"}}, "line 3: symmetry indicator Isym: 5 is out of range 0 to 4"},
        {"three heights of a million metres",
         {{19, "1000000000"}, {20, "1000000000"}, {21, "1000000000"}},
         "line 19: height of luminous area C90: 1000000000 mm is more than any luminaire measures "
         "(at most 100000 mm)"},
        {"length 100 m and 1 mm", {{13, "100001"}}, "line 13: length of luminaire: 100001 mm"},
        {"length 100 m", {{13, "100000"}}, ""},
        {"width below 0", {{14, "-100002"}}, "line 14: width of luminaire: -100002 mm is below 0"},
        {"a stored plane twice", {{45, "15"}}, "line 45: C angle 3 of 24: 15 repeats the angle before it"},
        {"planes past a full turn", {{44, "90"}, {45, "40"}},
         "line 45: C angle 3 of 24: 40 after 90 takes the list round more than a full turn"},
        {"a falling gamma list", {{68, "90"}, {69, "40"}},
         "line 69: gamma angle 3 of 7: 40 is below the angle before it (90)"},
        {"gamma twice", {{68, "0"}}, "line 68: gamma angle 2 of 7: 0 repeats the angle before it"},
        {"gamma past 180", {{73, "190"}}, "line 73: gamma angle 7 of 7: 190 is out of range -180 to 180"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = DownlightLines();
        for (const auto& [line, text] : c.lines)
            lines[line - 1] = text;
        std::string error;
        CFotometria f;
        const bool loaded = f.LoadFromBytes("bad.ldt", JoinLines(lines), &error);
        if (*c.error == '\0') {
            EXPECT_TRUE(loaded) << error;
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Only the planes the table keeps must be distinct: a symmetric file may
// list the others as it likes (they are regenerated on writing).
TEST(EulumdatReader, PlanesTheSymmetryDropsAreNotChecked)
{
    CFotometria f = LoadText(BuildLdt(1, {0, 0, 0, 0}, Steps(0, 90, 30), 1));
    EXPECT_EQ(Values(f.m_vC), std::vector<double>{0});
    std::string error;
    LoadText(BuildLdt(0, {0, 0, 0, 0}, Steps(0, 90, 30), 4), &error);
    EXPECT_NE(error.find("line 44: C angle 2 of 4: 0 repeats the angle before it"),
              std::string::npos) << error;
    // A list that wraps round twice moves even the kept plane out of range:
    // the fault lies in the planes that are not kept.
    LoadText(BuildLdt(1, {0, 90, 45, 30}, Steps(0, 90, 30), 1), &error);
    EXPECT_NE(error.find("line 45: C angle 3 of 4: 45 is below the angle before it (90)"),
              std::string::npos) << error;
}

TEST(EulumdatReader, TableLargerThanAnyPhotometryIsRefusedBeforeReading)
{
    std::vector<std::string> lines = DownlightLines();
    lines[2] = "0";
    lines[3] = "36000";
    lines[5] = "18001";
    std::string error;
    LoadText(JoinLines(lines), &error);
    EXPECT_NE(error.find("line 6: number of intensities: 36000 x 18001 is out of range"),
              std::string::npos) << error;
}

TEST(EulumdatReader, Isym3WithoutPlanesFrom90Fails)
{
    std::string error;
    LoadText(BuildLdt(3, Steps(0, 55, 5), Steps(0, 90, 15), 7), &error);
    EXPECT_NE(error.find("no run of planes from C 90 to C 270"), std::string::npos) << error;
}

TEST(EulumdatReader, OverlongLineDoesNotShiftTheFields)
{
    std::vector<std::string> lines = DownlightLines();
    lines[8] = std::string(250, 'L');   // luminaire name
    CFotometria f = LoadText(JoinLines(lines));
    EXPECT_EQ(f.m_saHeader[2], std::string(80, 'L'));
    EXPECT_EQ(f.m_saHeader[3], "DL-200-840");
    EXPECT_EQ(f.m_nLength, 600);
}

// ---------------------------------------------------------------- symmetry and angles

TEST(EulumdatReader, SymmetryChoosesTheStoredPlanes)
{
    const std::vector<double> full = Steps(0, 345, 15);
    const std::vector<double> gamma = Steps(0, 90, 30);
    struct Case
    {
        int isym;
        int planes;
        double first, last;
    };
    for (const Case& c : {Case{0, 24, 0, 345}, Case{1, 1, 0, 0}, Case{2, 13, 0, 180},
                          Case{3, 13, 90, 270}, Case{4, 7, 0, 90}}) {
        SCOPED_TRACE(c.isym);
        CFotometria f = LoadText(BuildLdt(c.isym, full, gamma, c.planes));
        ASSERT_EQ(f.m_vC.Size(), c.planes);
        EXPECT_EQ(f.m_vC[0], c.first);
        EXPECT_EQ(f.m_vC[c.planes - 1], c.last);
        ASSERT_EQ(f.m_mI.Rows(), c.planes);
        // Isym 3 lists C 270 first.
        int firstRow = c.isym == 3 ? c.planes - 1 : 0;
        EXPECT_EQ(f.m_mI.Get(firstRow, 2), 2);
        EXPECT_EQ(f.m_mI.Get(c.planes - 1 - firstRow, 3), (c.planes - 1) * 100 + 3);
    }
}

TEST(EulumdatReader, AnglesWrappingPast360BecomeAscending)
{
    std::vector<double> c = Steps(270, 345, 15);
    std::vector<double> more = Steps(0, 90, 15);
    c.insert(c.end(), more.begin(), more.end());
    CFotometria f = LoadText(BuildLdt(0, c, Steps(0, 90, 45), 13));
    EXPECT_EQ(Values(f.m_vC), Steps(-90, 90, 15));
}

TEST(EulumdatReader, DimensionsInMetresBecomeMillimetres)
{
    struct Case
    {
        const char* text;
        int mm;
    };
    // A value below 2 that is no whole number cannot be millimetres; a whole
    // 1 is a luminous area 1 mm high, as real files give it.
    for (const Case& c : {Case{"0.6", 600}, Case{"2", 2}, Case{"1.9995", 2000}, Case{"0,25", 250},
                          Case{"12.5", 13}, Case{"0", 0}, Case{"1", 1}, Case{"1.0", 1},
                          Case{"1.5", 1500}}) {
        std::vector<std::string> lines = DownlightLines();
        lines[13] = c.text;   // width
        for (int i = 18; i <= 21; ++i)
            lines[i - 1] = c.text;   // the four luminous heights
        const CFotometria f = LoadText(JoinLines(lines));
        EXPECT_EQ(f.m_nWidth, c.mm) << c.text;
        for (int height : {f.m_nAreaHeightC0, f.m_nAreaHeightC90, f.m_nAreaHeightC180, f.m_nAreaHeightC270})
            EXPECT_EQ(height, c.mm) << c.text;
    }
}

TEST(EulumdatReader, BlankDirectRatiosAreAbsent)
{
    // Blank like blank colour lines: the program computes its own ratios.
    std::vector<std::string> lines = DownlightLines();
    for (int i = 33; i <= 42; ++i)
        lines[i - 1] = i % 2 ? "" : "   ";
    const CFotometria f = LoadText(JoinLines(lines));
    EXPECT_EQ(Values(f.m_aDirectRatios), std::vector<double>(10, 0.0));
    EXPECT_EQ(f.m_mI.Rows(), 7);
    EXPECT_DOUBLE_EQ(f.m_mI.Get(0, 0), 310);
}

TEST(EulumdatReader, LampSetLines)
{
    struct Case
    {
        const char* count;
        const char* type;
        const char* watts;
        int nCount;
        const char* strType;
        double dWatts;
        const char* code;
        double input;
    };
    const Case cases[] = {
        {"0", "3 T5 28 W 840 LED", "90", 3, "3 T5", 28, "LED", 90},
        {"0", "3 LLM 28 W 840 LED", "90", 3, "LLM", 28, "LED", 90},
        {"2", "T5 28 W 840 X", "30", 2, "T5", 28, "X", 60},   // per lamp
        {"2", "T5 28 W 840 X", "62", 2, "T5", 28, "X", 62},
        {"-1", "LED-Modul", "40", -1, "LED-Modul", 0, "", 40},
        {"1", "", "0", 1, "", 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<std::string> lines = DownlightLines();
        lines[26] = c.count;
        lines[27] = c.type;
        lines[31] = c.watts;
        CFotometria f = LoadText(JoinLines(lines));
        const CLampara& lamp = *f.m_aLamps[0];
        EXPECT_EQ(lamp.m_nCount, c.nCount);
        EXPECT_EQ(lamp.m_strType, c.strType);
        EXPECT_EQ(lamp.m_dWatts, c.dWatts);
        EXPECT_EQ(lamp.m_strCode, c.code);
        EXPECT_EQ(lamp.m_dInputWatts, c.input);
        EXPECT_EQ(f.m_bAbsolute, c.nCount < 0);
    }
}

TEST(EulumdatReader, SeveralLampSets)
{
    std::vector<std::string> lines = DownlightLines();
    lines[25] = "2";
    const std::vector<std::string> second = {"1", "HIT-CE 150W", "14000", "4200 K", "Ra 90", "165"};
    lines.insert(lines.begin() + 32, second.begin(), second.end());
    CFotometria f = LoadText(JoinLines(lines));
    ASSERT_EQ(f.m_aLamps.size(), 2u);
    EXPECT_EQ(f.m_aLamps[1]->m_strType, "HIT-CE");
    EXPECT_EQ(f.m_aLamps[1]->m_dLampFlux, 14000);
    EXPECT_EQ(f.m_aLamps[1]->m_dInputWatts, 165);
    EXPECT_EQ(f.m_vC.Size(), 7);

    std::vector<std::string> out = WrittenLines(f);
    EXPECT_EQ(std::vector<std::string>(out.begin() + 25, out.begin() + 38),
              std::vector<std::string>(lines.begin() + 25, lines.begin() + 38));
}

TEST(SplitLampText, TokensOfTheLampTypeLine)
{
    struct Case
    {
        const char* text;
        int n;
        const char* w1;
        double watts;
        const char* w2;
        const char* rest;
    };
    const Case cases[] = {
        {"2 TC-L 36 W 840 LED spare", 2, "TC-L", 36, "LED", "spare"},
        {"LED-Modul", -7, "LED-Modul", 0, "", ""},
        {"TC-L 36W", -7, "TC-L", 36, "", ""},
        {"4 T5", 4, "T5", 0, "", ""},
        {"T 16 G5 54W", -7, "T", 16, "54W", ""},
        {"HIT 70 W 830", -7, "HIT", 70, "830", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int n = -7;
        std::string w1 = "x", w2 = "x", rest = "x";
        double watts = -1;
        SplitLampText(c.text, n, w1, watts, w2, rest);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(w1, c.w1);
        EXPECT_EQ(watts, c.watts);
        EXPECT_EQ(w2, c.w2);
        EXPECT_EQ(rest, c.rest);
    }
}

// ---------------------------------------------------------------- writing

TEST(EulumdatWriter, OpenAndSaveGivesTheSameBytes)
{
    // The fixture is written the way the writer writes (CR LF, "%g"), so
    // that any field the round trip loses or changes shows as a difference.
    const std::string original = ReadFixture("ldt/downlight.ldt");
    for (const char* name : {"ldt/downlight.ldt", "ldt/downlight_lf.ldt"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        WriteFileBytes(dir.Path("downlight.ldt"), ReadFixture(name));
        CFotometria f;
        f.m_strFileName = "downlight.ldt";
        ASSERT_TRUE(f.Load(dir.path));
        ASSERT_TRUE(f.Save());
        EXPECT_EQ(ReadFileBytes(dir.Path("downlight.ldt")), original);
    }
}

TEST(EulumdatWriter, CommaDecimalsAreWrittenWithPoints)
{
    CFotometria f = LoadText(ReadFixture("ldt/comma.ldt"));
    std::vector<std::string> out = WrittenLines(f);
    std::vector<std::string> in = Lines(ReadFixture("ldt/downlight.ldt"));
    // Numbers as the point-decimal twin has them; texts as they were.
    for (int line : {13, 22, 23, 33, 42, 80, 122})
        EXPECT_EQ(out[line - 1], in[line - 1]) << line;
    EXPECT_EQ(out[0], "Iluminaci\xF3n P\xE9rez S.A.");   // Windows-1252 on disk
}

TEST(EulumdatWriter, LampTypeLineSurvivesUnlessTheTypeWasEdited)
{
    std::vector<std::string> lines = DownlightLines();
    lines[27] = "T 16 G5 54W";
    CFotometria f = LoadText(JoinLines(lines));
    EXPECT_EQ(f.m_aLamps[0]->m_strType, "T");
    EXPECT_EQ(WrittenLines(f)[27], "T 16 G5 54W");

    f.m_aLamps[0]->m_strType = "T16 54W";
    EXPECT_EQ(WrittenLines(f)[27], "T16 54W");

    // A copy of the lamp sets (undo, duplicates) carries the line along.
    CFotometria copy = LoadText(JoinLines(lines));
    CFotometria dup(copy);
    EXPECT_EQ(WrittenLines(dup)[27], "T 16 G5 54W");
}

TEST(EulumdatWriter, SymmetricTablesGetTheirWholeAngleCircle)
{
    const std::vector<double> full = Steps(0, 345, 15);
    const std::vector<double> gamma = Steps(0, 90, 30);
    for (int isym : {0, 2, 3, 4}) {
        SCOPED_TRACE(isym);
        int planes = isym == 0 ? 24 : isym == 4 ? 7 : 13;
        CFotometria f = LoadText(BuildLdt(isym, full, gamma, planes));
        std::vector<std::string> out = WrittenLines(f);
        EXPECT_EQ(out[3], "24");
        for (int i = 0; i < 24; ++i)
            EXPECT_EQ(out[42 + i], FormatC("%g", full[i])) << i;
        // The first block written is the first the file had (C 270 for Isym 3).
        EXPECT_EQ(out[42 + 24 + 4 + 1], "1");
        EXPECT_EQ(out[42 + 24 + 4 + 4 + 1], "101");
    }
}

TEST(EulumdatWriter, Isym1KeepsItsPlaneGridWhenDcSpellsItOut)
{
    CFotometria f = LoadText(BuildLdt(1, Steps(0, 345, 15), Steps(0, 90, 30), 1));
    std::vector<std::string> out = WrittenLines(f);
    EXPECT_EQ(out[3], "24");
    EXPECT_EQ(out[42 + 23], "345");
    EXPECT_EQ(out[42 + 24], "0");   // first gamma angle

    // Without a plane distance (as after editing the table) only C 0 is left.
    f.m_dDc = 0;
    out = WrittenLines(f);
    EXPECT_EQ(out[3], "1");
    EXPECT_EQ(out[42], "0");
    EXPECT_EQ(out[44], "30");   // second gamma angle
    EXPECT_EQ(f.m_dMc, 1);
}

TEST(EulumdatWriter, SingleStoredPlaneStaysReadable)
{
    // Isym 2 with one plane would give Mc 0 by the plain rule.
    CFotometria f = LoadText(BuildLdt(2, {0}, Steps(0, 90, 30), 1));
    CFotometria back = LoadText(Written(f));
    EXPECT_EQ(Values(back.m_vC), std::vector<double>{0});
    EXPECT_EQ(Values(back.m_mI), Values(f.m_mI));
}

TEST(EulumdatWriter, OddFilesFoundByFuzzingLoadAgainAfterSaving)
{
    // Each of these saves into a file that must load again: with only C 90
    // and C 270 stored, writing C 0 first must not push C 270 out of the
    // list; with stored planes past C 270, the planes filled in after them
    // must not step back and read as a wrap past 360; a text holding a line
    // break must not shift every later line.
    struct Case
    {
        const char* file;
        std::vector<double> planes;
    };
    const Case cases[] = {
        {"ldt/isym3_mc2.ldt", {90, 270}},
        {"ldt/isym3_past270.ldt", {175, 200, 250, 300, 340, 350}},
        // A byte-order mark before text that is not UTF-8 after all: the
        // stray lead byte must not take the line end after it.
        {"ldt/bom_stray_byte.ldt", {0, 15, 30, 45, 60, 75, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CFotometria f = LoadText(ReadFixture(c.file));
        EXPECT_EQ(Values(f.m_vC), c.planes);
        CFotometria back = LoadText(Written(f));
        EXPECT_EQ(Values(back.m_vC), c.planes);
        EXPECT_EQ(Values(back.m_mI), Values(f.m_mI));
        EXPECT_EQ(back.m_aLamps[0]->m_dLampFlux, f.m_aLamps[0]->m_dLampFlux);
    }
}

TEST(EulumdatWriter, LimitsOfTextsAndFlux)
{
    std::vector<std::string> lines = DownlightLines();
    lines[0] = std::string(90, 'a');
    lines[28] = "0";   // lamp flux
    CFotometria f = LoadText(JoinLines(lines));
    EXPECT_EQ(f.m_saHeader[0], std::string(80, 'a'));
    f.m_aLamps[0]->m_strColour = "3000 K\nwarm";   // as pasted into an editor
    std::vector<std::string> out = WrittenLines(f);
    EXPECT_EQ(out[0], std::string(78, 'a'));
    EXPECT_EQ(out[28], "0");
    EXPECT_EQ(out[29], "3000 K warm");
    EXPECT_EQ(out.size(), lines.size());
}
