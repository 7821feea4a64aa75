/*
 * Tests reading and writing the PHILLUM photometry format through CFotometria. On the reading
 * side: a table of read cases with expected error fragments, lists that run on over several lines,
 * the line a fault names, linear-time reading of a long line, and how key order affects the
 * correction factor and area. On the writing side: round trips of a fixture, digit preservation,
 * geometry per shape, the symmetry-plane and flux-code lines, 80-column list breaking, field
 * truncation, free text and the header key helpers. The helpers Linea, ReadError, Write and
 * MakePhillum build inputs from the fixture or a generated table and collect writer output as
 * bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/AngleSystems.h"
#include "model/FormatPhillum.h"
#include "model/Fotometria.h"
#include "platform/Exceptions.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"
#include "tests/core/PhotometryTestUtil.h"

namespace {

// The fixture in LF form with `from` replaced by `to` (both LF text).
std::string Linea(const std::string& from = {}, const std::string& to = {})
{
    // The fixture is brought to LF first, so replacements written with \n match whatever line ends
    // the stored file has.
    std::string text = ToLf(ReadFixture("phillum/linea.phl"));
    // An empty `from` returns the fixture unchanged; otherwise `from` is replaced by `to`.
    return from.empty() ? text : Replace(text, from, to);
}

// Reads the bytes with ReadPhillum and returns the message of any CException thrown. It returns an
// empty string when reading succeeds, so an empty result means no fault.
std::string ReadError(const std::string& bytes)
{
    CFotometria f;
    CTextReader file;
    file.OpenBytes(bytes);
    try {
        f.ReadPhillum(file);
    } catch (const CException& e) {
        return e.what();
    }
    return {};
}

std::string Write(CFotometria& f)
{
    CTextWriter w;
    // A failed write is only an expectation, so the bytes written so far are still returned and
    // later checks can show them.
    EXPECT_TRUE(f.WritePhillum(w));
    return w.Bytes();
}

void MakePhillum(CFotometria& f, bool typeB, const std::vector<double>& planes,
                 const std::vector<double>& cones)
{
    // Sets the format, the angle type and the table, where cell (plane i, cone j) holds 500 - 3j +
    // i; for example, plane 1, cone 2 holds 495. One lamp is set so the file has a lamp count.
    f.m_nFormat = FORMAT_PHILLUM;
    f.m_bTypeB = typeB;
    SetTableByIndex(f, planes, cones, [](int i, int j) { return 500.0 - 3 * j + i; });
    f.m_aLamps[0]->m_nCount = 1;
}

// ------------------------------------------------------------------ reading

std::vector<ReadCase> ReadCases()
{
    // The fixture's intensity table, spacing included, so that Linea(table, ...) finds it exactly.
    // It has three planes of five values, the last being 2.50.
    const std::string table = "ITABLE=     100.00       90.00       70.00       40.00        0.00 \n"
                              "     100.00       80.00       60.00       30.00        0.00 \n"
                              "     100.00       85.00       65.00       35.00        2.50 \n";
    // Each case gives a name, the text and either nullptr, meaning the read must succeed, or a
    // fragment of the expected error message.
    return {
        {"the fixture", Linea(), nullptr},
        {"lists with commas over several lines",
         Linea("CONA=   0.00   22.50   45.00   67.50   90.00 ", "CONA=0,22.5,\n45\n\n67.5, 90"),
         nullptr},
        {"a key with a blank before '='", Linea("MCOD=LX-100", "MCOD =X"), nullptr},
        {"a number key without a value", Linea("INPW=62.00", "INPW="), nullptr},
        {"an unquoted TXTF", Linea("TXTF=\"First line\nsecond line\nthird line\"", "TXTF=plain"),
         nullptr},
        {"a very long line", Linea("APPL=Office", "APPL=" + std::string(12000, 'o')), nullptr},
        {"no table", Linea(table, ""), "no intensity table (ITABLE)"},
        {"table before its counts", Linea("NCON=5\nNPLA=3\n", "") + "NCON=5\n",
         "CONA comes before a number of cone angles (NCON)"},
        {"planes before their count", Linea("NPLA=3\n", ""), "PLANA comes before"},
        {"negative count", Linea("NCON=5", "NCON=-5"), "NCON=-5: 0 to 36001 expected"},
        {"absurd count", Linea("NPLA=3", "NPLA=99999999"), "NPLA=99999999"},
        {"count not a number", Linea("NPLA=3", "NPLA=three"), "NPLA=three: the value is not a whole"},
        {"table too large", Linea(table, "NCON=30000\nNPLA=30000\n" + table), "too large"},
        {"truncated table", Linea("35.00        2.50 \n", "35.00"),
         "ITABLE: value 5 of plane 3 is missing or not a number"},
        {"text in the table", Linea("      80.00", "      X0.00"),
         "ITABLE: value 2 of plane 2 is missing or not a number"},
        {"angle falling by more than a turn", Linea("   22.50   45.00", "  422.50   45.00"),
         "CONA angle 3 of 5: 45 falls by more than 360 degrees"},
        {"falling cone angles", Linea("   22.50   45.00", "   90.00   45.00"),
         "line 44: CONA angle 3 of 5: 45 is below the angle before it (90)"},
        {"a plane twice", Linea("PLANA=   0.00   45.00", "PLANA=   0.00    0.00"),
         "line 45: PLANA angle 2 of 3: 0 repeats the angle before it"},
        {"a cone angle past 180", Linea("   90.00 \nPLANA", "  190.00 \nPLANA"),
         "line 44: CONA angle 5 of 5: 190 is out of range -180 to 180"},
        {"type A data", Linea("PTYP=C", "PTYP=A"), "PTYP=A: B or C expected"},
        {"a luminous length of 100 m and 1 mm", Linea("OPTL3=1.150", "OPTL3=100.001"),
         "OPTL3=100.001: 100001 mm is more than any luminaire measures (at most 100000 mm)"},
        {"cone list cut short", Linea("   67.50   90.00 ", ""), "CONA: value 4 of 5 is missing"},
        {"cone count changed after the angles", Linea(table, "NCON=4\n" + table),
         "CONA gives 5 cone angles for a table of 4"},
        {"plane count changed after the angles",
         Linea(table, "NPLA=2\nITABLE=1 2 3 4 5\n6 7 8 9 10\n"),
         "PLANA gives 3 planes for a table of 2"},
        {"flux not a number", Linea("LAFLUX=5200.00", "LAFLUX=lots"),
         "LAFLUX=lots: the value is not a number"},
        {"lamp count out of range", Linea("NLPS=2", "NLPS=1e12"), "NLPS=1e12: the value is out of range"},
        {"length out of range", Linea("GEOL3=1.200", "GEOL3=1e300"),
         "GEOL3=1e300: 1e+303 mm is more than any luminaire measures"},
        {"symmetry not a number", Linea("SYMCON=4", "SYMCON=x"), "SYMCON=x"},
        {"correction factor of 0", Linea("CORR=1.234", "CORR=0"), "a correction factor of 0"},
        {"a quote that never closes", Linea("third line\"", "third line"),
         "no intensity table"},
        {"empty file", "", "no intensity table"},
    };
}

TEST(Phillum, ReadCasesWithCrLfAndLf)
{
    // Every successful case must give the fixture's 3 by 5 table. Its last value 2.50 comes out
    // multiplied by CORR 1.234, because CORR precedes ITABLE.
    ExpectReadCases(ReadCases(), "case.phl", ReadError, [](const CFotometria& f) {
        EXPECT_EQ(f.m_nFormat, FORMAT_PHILLUM);
        EXPECT_EQ(f.m_mI.Rows(), 3);
        EXPECT_EQ(f.m_mI.Cols(), 5);
        EXPECT_NEAR(f.m_mI.Get(2, 4), 2.5 * 1.234, 1e-12);
    });
}

// The lists run on from the key's line over the lines after it, whatever
// separates their numbers; the rest of the line a list ends on is not read;
// a fault names the line where reading stopped. Each text reads alike with
// LF, CR LF or CR line ends and behind a UTF-8 mark.
TEST(Phillum, ListsRunOnOverLinesAndFaultsSayWhere)
{
    // CORR=1.5 comes before the lists, so each table value is read multiplied by 1.5: 1 becomes
    // 1.5 and 6 becomes 9. NCON=3 and NPLA=2 bound how many numbers each list takes.
    const std::string head = "FORMAT=PHILLUM\nLAFLUX=1000\nNLPS=1\nCORR=1.5\nPTYP=C\nNCON=3\nNPLA=2\n";
    struct Case { const char* name; std::string text; const char* error; };
    // In "what follows the last number", CONA gives four angles and PLANA three. Only the counted
    // ones are read, and the rest of the line a list ends on, such as "99 NPLA=5", is skipped.
    const std::vector<Case> cases = {
        {"lists over lines", head + "CONA=0\n45\n\n90\nPLANA=\n0\n 90\nITABLE=\n1 2\n3 4\n\n5 6\n", nullptr},
        {"what follows the last number",
         head + "CONA=0 45 90 120\nPLANA=0 90 7\nITABLE=1 2 3\n4 5 6 99 NPLA=5\nLAMP=x\n", nullptr},
        {"other separators", head + "CONA=0\v45\f90\nPLANA=0\t90\nITABLE=1,2,3\n\v4\f5 6\v\n", nullptr},
        {"the leading number of an item", head + "CONA=0 45 90\nPLANA=0 90\nITABLE=1 2x 3\n4 5\x01 6\n",
         nullptr},
        {"keys after a list", head + "CONA=0 45\n90 INPW=7\nPLANA=0 90\nITABLE=1 2 3\n4 5 6\nINPW=abc\n",
         "line 13: INPW=abc: the value is not a number"},
        {"a word in the table", head + "CONA=0 45 90\nPLANA=0 90\nITABLE=1 2 3\n4 x5 6\n",
         "line 11: ITABLE: value 2 of plane 2 is missing or not a number"},
        {"two signs", head + "CONA=0 45 90\nPLANA=0 90\nITABLE=-1 --2 3\n4 5 6\n",
         "line 10: ITABLE: value 2 of plane 1 is missing or not a number"},
        {"the file ends after blank lines", head + "CONA=0 45 90\nPLANA=0 90\nITABLE=1 2 3\n4 5\n\n\n",
         "line 14: ITABLE: value 3 of plane 2 is missing or not a number"},
        {"the file ends in the table", head + "CONA=0 45 90\nPLANA=0 90\nITABLE=1 2 3\n4 5",
         "line 11: ITABLE: value 3 of plane 2 is missing or not a number"},
        {"the file ends in the cone angles", head + "CONA=0 45\n",
         "line 9: CONA: value 3 of 3 is missing or not a number"},
        {"a corrected value beyond range on a later line",
         head + "CONA=0 45 90\nPLANA=0 90\nCORR=1e300\nITABLE=1 2 3\n4 5e10 6\n",
         "line 12: ITABLE: value 2 of plane 2 is out of range once corrected by CORR"},
        {"a corrected value beyond range on the key's line",
         head + "CONA=0 45 90\nPLANA=0 90\nCORR=1e300\nITABLE=1 2 3 4 5e10 6\n",
         "line 11: ITABLE: value 2 of plane 2 is out of range once corrected by CORR"},
        {"a falling angle on a later line", head + "CONA=0 45\n\n\n30\n",
         "line 11: CONA angle 3 of 3: 30 is below the angle before it (45)"},
        {"a fault after the lists",
         head + "CONA=0 45 90\nPLANA=0 90\nITABLE=1 2 3\n4 5 6\n\n\nNCON=x\n",
         "line 14: NCON=x: the value is not a whole number"},
    };
    // Turns every LF into a lone CR, so the reader is checked with CR-only line ends as well.
    auto CrOnly = [](std::string text) {
        std::replace(text.begin(), text.end(), '\n', '\r');
        return text;
    };
    for (const Case& c : cases) {
        // Each case is read in four byte forms; the same result and the same line numbers are
        // expected from all of them.
        const struct { const char* name; std::string bytes; } forms[] = {
            {"LF", c.text},
            {"CR LF", ToCrLf(c.text)},
            {"CR", CrOnly(c.text)},
            {"UTF-8 mark", "\xEF\xBB\xBF" + c.text},
        };
        for (const auto& form : forms) {
            SCOPED_TRACE(std::string(c.name) + " (" + form.name + ")");
            CFotometria f;
            std::string error;
            // On failure, LoadFromBytes returns false and sets the error to "PHILLUM: " followed
            // by the reader's message.
            const bool read = f.LoadFromBytes("lists.phl", form.bytes, &error);
            if (c.error) {
                EXPECT_FALSE(read);
                EXPECT_EQ(error, std::string("PHILLUM: ") + c.error);
                continue;
            }
            ASSERT_TRUE(read) << error;
            // Nothing after a list's last number was taken for a key.
            EXPECT_EQ(f.m_saHeader, std::vector<std::string>{"FORMAT=PHILLUM"});
            EXPECT_EQ(Values(f.m_vGamma), (std::vector<double>{0, 45, 90}));
            EXPECT_EQ(Values(f.m_vC), (std::vector<double>{0, 90}));
            EXPECT_EQ(Values(f.m_mI.Row(0)), (std::vector<double>{1.5, 3, 4.5}));
            EXPECT_EQ(Values(f.m_mI.Row(1)), (std::vector<double>{6, 7.5, 9}));
        }
    }
}

TEST(Phillum, ATableOnOneVeryLongLineReadsInLinearTime)
{
    // 60000 values on one line: a reader that copies the rest of the line
    // for every value would take minutes over it.
    std::string text = "FORMAT=PHILLUM\nNCON=200\nNPLA=300\nCONA=";
    for (int j = 0; j < 200; ++j)
        text += std::to_string(j * 0.5) + ",";
    text += "\nPLANA=";
    for (int i = 0; i < 300; ++i)
        text += std::to_string(i) + " ";
    text += "\nITABLE=";
    for (int n = 0; n < 60000; ++n)
        text += std::to_string(n % 997) + ".25 ";
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("long.phl", text));
    // The last value written, n = 59999, lands at plane 299, cone 199. There is no CORR, so it
    // reads back as 59999 % 997 + 0.25.
    EXPECT_EQ(f.m_mI.Get(299, 199), 59999 % 997 + 0.25);
    // Cone angle 199 was written as 199 * 0.5 = 99.5.
    EXPECT_EQ(f.m_vGamma[199], 99.5);
}

TEST(Phillum, ReadsFields)
{
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("linea.phl", ReadFixture("phillum/linea.phl")));
    EXPECT_EQ(f.m_strReference, "LX-100");
    EXPECT_EQ(f.m_strManufacturer, "Talmek");
    EXPECT_EQ(f.m_strLuminaire, "LINEA-1200");
    const CLampara& lamp = *f.m_aLamps[0];
    EXPECT_EQ(lamp.m_strType, "T5 2x28W");
    EXPECT_EQ(lamp.m_dLampFlux, 5200);
    EXPECT_EQ(lamp.m_nCount, 2);
    EXPECT_EQ(lamp.m_strColour, "840");
    EXPECT_EQ(lamp.m_dInputWatts, 62);
    // GEOTYPE 3 is a box: GEOL1 height, GEOL2 width, GEOL3 length.
    EXPECT_EQ(f.m_nShape, 2);
    EXPECT_EQ(f.m_nHeight, 100);
    EXPECT_EQ(f.m_nWidth, 300);
    EXPECT_EQ(f.m_nLength, 1200);
    EXPECT_EQ(f.m_nAreaShape, 2);
    EXPECT_EQ(f.m_nAreaHeightC0, 10);
    EXPECT_EQ(f.m_nAreaWidth, 250);
    EXPECT_EQ(f.m_nAreaLength, 1150);
    EXPECT_EQ(f.m_dArea76, 0.123);
    EXPECT_EQ(f.m_dMultiplier, 1.234);
    EXPECT_FALSE(f.m_bTypeB);
    EXPECT_EQ(f.m_nSymmetry, 4);
    EXPECT_EQ(Values(f.m_vGamma), (std::vector<double>{0, 22.5, 45, 67.5, 90}));
    EXPECT_EQ(Values(f.m_vC), (std::vector<double>{0, 45, 90}));
    EXPECT_NEAR(f.m_mI.Get(1, 1), 80 * 1.234, 1e-12);   // CORR came before ITABLE
    // Keys without a field of their own stay in the header, the free text as
    // one entry with its line feeds.
    const std::vector<std::string>& h = f.m_saHeader;
    EXPECT_EQ(h.front(), "FORMAT=PHILLUM");
    // The quoted free text is one header entry with its LF line feeds. MCOD is absent because it
    // went into m_strReference.
    EXPECT_NE(std::find(h.begin(), h.end(), "TXTF=\"First line\nsecond line\nthird line\""), h.end());
    EXPECT_NE(std::find(h.begin(), h.end(), "SYMPLANE=5"), h.end());
    EXPECT_EQ(std::find(h.begin(), h.end(), "MCOD=LX-100"), h.end());
}

TEST(Phillum, KeyOrderDecidesScalingAndGeometry)
{
    CFotometria f;
    // ITABLE before CORR: the intensities are taken as they stand.
    std::string text = Linea("CORR=1.234\n", "") + "CORR=2\n";
    ASSERT_TRUE(f.LoadFromBytes("o.phl", text));
    EXPECT_EQ(f.m_mI.Get(1, 1), 80);
    EXPECT_EQ(f.m_dMultiplier, 2);

    // Without SURF76 the area comes from the box of the luminaire.
    ASSERT_TRUE(f.LoadFromBytes("o.phl", Linea("SURF76=0.123\n", "")));
    // The expected area weights 0.36 m², which is 1200 by 300 mm (the luminaire's length and
    // width), by cos 76 degrees, and adds a second term weighted by sin 76 degrees.
    EXPECT_NEAR(f.m_dArea76, std::cos(76 * kDegToRad) * 0.36 + std::sin(76 * kDegToRad) * 0.15,
                1e-12);

    // A key with a blank before '=' is no key of ours.
    ASSERT_TRUE(f.LoadFromBytes("o.phl", Linea("MCOD=LX-100", "MCOD =X")));
    EXPECT_EQ(f.m_strReference, "");
    // An unrecognised key such as "MCOD =X" is kept unchanged in the header at its place.
    EXPECT_EQ(f.m_saHeader[3], "MCOD =X");

    // PTYP is compared without regard to case, so a lowercase b gives type B.
    ASSERT_TRUE(f.LoadFromBytes("o.phl", Linea("PTYP=C", "PTYP=b")));
    EXPECT_TRUE(f.m_bTypeB);
}

TEST(Phillum, ShapeCodes)
{
    // Pairs of file code and shape type; the codes 4 and -1 both map to 0.
    const int codes[][2] = {{0, 1}, {1, 4}, {2, 5}, {3, 2}, {4, 0}, {-1, 0}};
    for (const auto& c : codes)
        EXPECT_EQ(ShapeTypeFromPhillumCode(c[0]), c[1]) << c[0];
    // Pairs of shape type and file code; the types 2, 12, 7 and 0 all write code 3.
    const int shapes[][2] = {{1, 0}, {4, 1}, {5, 2}, {2, 3}, {12, 3}, {7, 3}, {0, 3}};
    for (const auto& s : shapes)
        EXPECT_EQ(PhillumCodeFromShapeType(s[0]), s[1]) << s[0];
}

// ------------------------------------------------------------------ writing

TEST(Phillum, OpenAndSaveGivesTheSameFile)
{
    const std::string original = ReadFixture("phillum/linea.phl");
    // The fixture is read both as stored and in LF form. Either way, it must be written back line
    // for line, and with CR LF line ends.
    for (const std::string& bytes : {original, ToLf(original)}) {
        CFotometria f;
        ASSERT_TRUE(f.LoadFromBytes("linea.phl", bytes));
        std::vector<std::string> written = Lines(Write(f));
        std::vector<std::string> expected = Lines(original);
        ASSERT_EQ(written.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // CIECODE is recomputed from the table when writing, so its line is not compared.
            if (expected[i].rfind("CIECODE=", 0) != 0) {   // computed afresh
                EXPECT_EQ(written[i], expected[i]) << "line " << i + 1;
            }
        }
        EXPECT_NE(Write(f).find("\r\n"), std::string::npos);
    }
}

TEST(Phillum, CorrectionFactorAndAreaKeepEveryDigit)
{
    // "%.2f" would write 1.23 and every intensity would come back 0.3 % off;
    // "%.3f" would write a small area as 0.000.
    for (double corr : {1.234, 0.004, 1.25, -0.5}) {
        SCOPED_TRACE(corr);
        CFotometria f;
        MakePhillum(f, false, {0, 90}, {0, 45, 90});
        f.m_dMultiplier = corr;
        f.m_dArea76 = 0.0004;
        CFotometria back;
        ASSERT_TRUE(back.LoadFromBytes("c.phl", Write(f)));
        EXPECT_DOUBLE_EQ(back.m_dMultiplier, corr);
        EXPECT_DOUBLE_EQ(back.m_dArea76, 0.0004);
        // The table values keep the digits the correction needs, too (a
        // value no decimal gives back exactly through it may move in its
        // last bit).
        ExpectSameTable(f, back, 0.0, 1e-15);
    }
    // FormatFixedExact writes at least the given number of decimals and as many more as the value
    // needs: 1.25 stays at two, 1.234 gets a third, and 0.0004 a fourth.
    EXPECT_EQ(FormatFixedExact(1.25, 2), "1.25");
    EXPECT_EQ(FormatFixedExact(1.234, 2), "1.234");
    EXPECT_EQ(FormatFixedExact(0.0004, 3), "0.0004");

    // A factor of 0 (an EULUMDAT conversion factor, say) divides nothing.
    CFotometria f;
    MakePhillum(f, false, {0, 90}, {0, 45, 90});
    // A multiplier of 0 is written as CORR=1.00, with the table written as it stands. Reading it
    // back matches to within the 0.005 of two-decimal values.
    f.m_dMultiplier = 0;
    std::string bytes = Write(f);
    EXPECT_NE(bytes.find("CORR=1.00\r\n"), std::string::npos);
    CFotometria back;
    ASSERT_TRUE(back.LoadFromBytes("z.phl", bytes));
    ExpectSameTable(f, back, 0.005, 0.0);
}

TEST(Phillum, GeometryOfEveryShapeSurvivesRoundTrips)
{
    struct Case
    {
        int shape;
        int length, width, height;
    };
    // Each case sets the same length, width and height for the luminaire and for its luminous
    // area, so both sets of fields can be checked.
    const Case cases[] = {{2, 1200, 300, 100}, {12, 1200, 300, 100}, {4, 250, 250, 250},
                          {5, 150, 150, 80},   {1, 40, 40, 40},      {7, 900, 90, 90},
                          {0, 500, 200, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        CFotometria f;
        MakePhillum(f, false, {0}, {0, 90});
        f.m_nShape = f.m_nAreaShape = c.shape;
        f.m_nLength = f.m_nAreaLength = c.length;
        f.m_nWidth = f.m_nAreaWidth = c.width;
        f.m_nHeight = f.m_nAreaHeightC0 = c.height;
        const std::string first = Write(f);
        CFotometria once;
        ASSERT_TRUE(once.LoadFromBytes("g.phl", first));
        // Writing the re-read data gives the first bytes again, so a second round trip changes
        // nothing.
        EXPECT_EQ(Write(once), first);
        if (c.shape != 1) {   // a luminaire of shape 1 has no lengths in the file
            EXPECT_EQ(once.m_nLength, c.length);
            EXPECT_EQ(once.m_nHeight, c.height);
        }
        // The luminous-area dimensions come back for every shape, shape 1 included.
        EXPECT_EQ(once.m_nAreaLength, c.length);
        EXPECT_EQ(once.m_nAreaWidth, c.width);
        EXPECT_EQ(once.m_nAreaHeightC0, c.height);
    }
}

TEST(Phillum, SymmetryPlaneCode)
{
    struct Case
    {
        bool typeB;
        std::vector<double> planes;
        int code;
    };
    // Plane lists with the SYMPLANE code expected in the written file. Type B planes from -90 to
    // 90 give code 2, the same as type C planes from 90 to 270.
    const Case cases[] = {{false, {0, 45, 90}, 5},       {false, {0, 90, 180}, 1},
                          {false, {90, 180, 270}, 2},    {false, {0}, 3},
                          {false, {0, 90, 180, 345}, 4}, {true, {-90, 0, 90}, 2},
                          {true, {-90, 0, 180}, 4},      {false, {45}, 5}};
    for (const Case& c : cases) {
        CFotometria f;
        MakePhillum(f, c.typeB, c.planes, {0, 90});
        EXPECT_NE(Write(f).find(FormatC("SYMPLANE=%d\r\n", c.code)), std::string::npos)
            << c.planes.size() << " planes from " << c.planes.front();
    }
}

TEST(Phillum, FluxCodeLineFromTheTable)
{
    struct Case
    {
        const char* name;
        std::vector<double> cones;
        std::function<double(double)> value;   // of gamma, the same in every plane
        const char* line;
    };
    const double pi = 3.14159265358979323846;
    const Case cases[] = {
        // Even light below, 1000 lm: each cone holds 1 - cos of its angle
        // (41.4, 60 and 75.5 degrees), a quarter, a half, three quarters.
        {"downward", {0, 45, 90}, [pi](double) { return 1000.0 / (2 * pi); },
         "CIECODE=25 50 75 100 100\r\n"},
        // The same light at 1500 lm: the luminaire flux is capped at 1000
        // lm/klm, the cones keep their shares.
        {"above 1000 lm", {0, 45, 90}, [pi](double) { return 1500.0 / (2 * pi); },
         "CIECODE=25 50 75 100 100\r\n"},
        // Light above only, rising from 0 at the horizontal to 200 at the
        // zenith: 4 x 200 x (pi / 2 - 1) = 456.6 lm and no downward code.
        {"upward", {0, 90, 180}, [](double g) { return g <= 90 ? 0.0 : 200.0 * (g - 90) / 90; },
         "CIECODE=0 0 0 0 46\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFotometria f;
        MakePhillum(f, false, {0}, c.cones);
        // The generated table is replaced by the case's curve over gamma. Since there is one
        // plane, 0, that plane carries all the light.
        SetTable(f, {0}, c.cones, [&c](double, double g) { return c.value(g); });
        EXPECT_NE(Write(f).find(c.line), std::string::npos) << Write(f);
    }
}

TEST(Phillum, ListsBreakAfter80Characters)
{
    CFotometria f;
    std::vector<double> cones;
    // The loop makes 37 cone angles, 0 to 90 in steps of 2.5, so CONA needs four lines: 10, 11, 11
    // and 5 values.
    for (int j = 0; j <= 36; ++j)
        cones.push_back(2.5 * j);
    MakePhillum(f, false, {0, 90}, cones);
    std::vector<std::string> lines = Lines(Write(f));
    std::size_t cona = 0;
    while (cona < lines.size() && lines[cona].rfind("CONA=", 0) != 0)
        ++cona;
    ASSERT_LT(cona, lines.size());
    // "CONA=" and 10 angles of 8 characters make 85: the 10th value starts
    // at 77, the 11th would start beyond 80.
    EXPECT_EQ(lines[cona].size(), 85u);
    // The second line holds 11 angles of 8 characters with no key in front: 88 characters.
    EXPECT_EQ(lines[cona + 1].size(), 88u);   // 11 values
    // ITABLE: 7 characters, then 7 values of 12 characters (the 7th starts
    // at 79); each plane starts on a new line.
    std::size_t table = cona;
    while (lines[table].rfind("ITABLE=", 0) != 0)
        ++table;
    // Each plane's 37 values fill lines of 7 values; only the first line of the table carries
    // "ITABLE=".
    EXPECT_EQ(lines[table].size(), 7u + 7u * 12u);
    EXPECT_EQ(lines[table + 1].size(), 7u * 12u);
    CFotometria back;
    ASSERT_TRUE(back.LoadFromBytes("w.phl", Write(f)));
    // Reading the broken lines back gives the same table, to within the rounding of written
    // values.
    ExpectSameTable(f, back, 0.005, 0.0);
}

TEST(Phillum, IdentificationTextsAreCutToTheirFields)
{
    CFotometria f;
    MakePhillum(f, false, {0}, {0, 90});
    // These values are longer than their fields, and the lamp count is negative. The expected
    // lines show each text trimmed and shortened to its field, and the count written as 2.
    f.m_strReference = "  REF-0123456789";
    f.m_strManufacturer = "Iluminación Talmek";
    f.m_strLuminaire = "Luminaria lineal de prueba";
    f.m_aLamps[0]->m_strType = "T5 28W 840 long text";
    f.m_aLamps[0]->m_dLampFlux = 0;
    f.m_aLamps[0]->m_nCount = -2;
    std::string bytes = Write(f);
    for (const char* line : {"MCOD=REF-0123\r\n", "BRAND=Iluminaci\xF3n\r\n", "FAMCOD=Luminaria lineal\r\n",
                             "HOUSING=Luminaria lineal de prueba\r\n", "LAMP=T5 28W 840 long\r\n",
                             "LAFLUX=0.00\r\n", "NLPS=2\r\n"})
        EXPECT_NE(bytes.find(line), std::string::npos) << line;
}

TEST(Phillum, FreeTextRoundTrip)
{
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("linea.phl", ReadFixture("phillum/linea.phl")));
    std::string bytes = Write(f);
    // Line feeds inside the free text are written as CR LF within the quotes.
    EXPECT_NE(bytes.find("TXTF=\"First line\r\nsecond line\r\nthird line\"\r\n"), std::string::npos);
    // Keys that are not in the writer's sequence are not written.
    f.m_saHeader.push_back("XYZ=1");
    // A header key outside the writer's fixed sequence is dropped when writing.
    EXPECT_EQ(Write(f).find("XYZ"), std::string::npos);

    // A free text that runs to the end of its file is written closed, or
    // every key after it would be read back as more of the text.
    CFotometria open;
    // The fixture's closed TXTF is removed and an unclosed one appended, so the free text runs to
    // the end of the file.
    ASSERT_TRUE(open.LoadFromBytes("open.phl", Linea("TXTF=\"First line\nsecond line\nthird line\"\n", "") +
                                                    "TXTF=\"left open\nto the end\n"));
    bytes = Write(open);
    EXPECT_NE(bytes.find("TXTF=\"left open\r\nto the end\"\r\n"), std::string::npos);
    CFotometria back;
    std::string error;
    // Reading the written file back succeeds with the same table, showing that the closing quote
    // ended the text before the later keys.
    ASSERT_TRUE(back.LoadFromBytes("open.phl", bytes, &error)) << error;
    ExpectSameTable(open, back, 0.0, 0.0);
}

// ------------------------------------------------------------------ key helpers

TEST(Phillum, KeyHelpers)
{
    CFotometria f;
    f.m_saHeader = {"STATUS=A", "txts=\"old\"", "MCOD =X"};
    bool found = false;
    // Key lookup ignores case: "status" finds STATUS=A, and "TXTS" finds txts.
    EXPECT_EQ(f.GetPhillumKey("status", found), "A");
    EXPECT_TRUE(found);
    // "MCOD =X" has a blank before '=', so MCOD is not found and found is set to false.
    EXPECT_EQ(f.GetPhillumKey("MCOD", found), "");
    EXPECT_FALSE(found);
    // The value comes back with its quotes, just as it stands in the header.
    EXPECT_EQ(f.GetPhillumKey("TXTS", found), "\"old\"");

    // The key and value are trimmed, and the TXTF value is put in quotes.
    f.AddPhillumKey(" TXTF ", "  free text ");
    EXPECT_EQ(f.m_saHeader.back(), "TXTF=\"free text\"");
    // An all-blank value adds nothing: the header stays at four entries.
    f.AddPhillumKey("VBA", "   ");
    EXPECT_EQ(f.m_saHeader.size(), 4u);

    // A text shown by an editor with its quotes and saved unchanged keeps
    // one pair of them.
    f.SetPhillumKey(true, "TXTS", f.GetPhillumKey("TXTS", found));
    EXPECT_EQ(f.m_saHeader[1], "TXTS=\"old\"");
    f.SetPhillumKey(true, "TXTS", " new ");
    EXPECT_EQ(f.m_saHeader[1], "TXTS=\"new\"");
    // With false, the existing STATUS=A is left unchanged.
    f.SetPhillumKey(false, "STATUS", "B");
    EXPECT_EQ(f.m_saHeader[0], "STATUS=A");
    // With true, a key not yet in the header is appended, even with an empty value.
    f.SetPhillumKey(true, "LUBA", "");
    EXPECT_EQ(f.m_saHeader.back(), "LUBA=");

    CTextWriter w;
    // The key is written in upper case with its header value and CR LF. DATE is not in the header,
    // so the call returns false and writes nothing.
    EXPECT_TRUE(f.WritePhillumHeaderKey("Status", w));
    EXPECT_FALSE(f.WritePhillumHeaderKey("DATE", w));
    EXPECT_EQ(w.Bytes(), "STATUS=A\r\n");
}

} // namespace
