/*
 * Checks how CFotometria takes its header fields for each file format, how it updates the EULUMDAT
 * counts, how it finds the extreme intensities and their direction, and how it builds the mean
 * lamp flux and the title text. ExpectHeaderFields seeds every field with the marker "old", sets
 * the format and header lines, runs ExtractHeaderFields and compares the four fields, so a case
 * can tell a field left alone from one cleared. Table fills a Matrix from values listed row by
 * row, the layout in which m_mI holds one plane per row and one gamma angle per column. Each test
 * builds its own CFotometria, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/Availability.h"
#include "model/Fotometria.h"
#include "tests/core/TestUtil.h"

namespace {

// One extraction case: a format, the header lines, and the four values expected afterwards, where
// "old" means the field must stay as seeded.
struct HeaderCase
{
    const char* name;
    int format;
    std::vector<std::string> header;
    const char* reference;
    const char* luminaire;
    const char* manufacturer;
    const char* lampType;
};

// Fields start from a marker so that "left alone" and "set to empty" differ.
void ExpectHeaderFields(const HeaderCase& c)
{
    SCOPED_TRACE(c.name);
    CFotometria f;
    f.m_nFormat = c.format;
    f.m_saHeader = c.header;
    f.m_strReference = f.m_strLuminaire = f.m_strManufacturer = "old";
    f.m_aLamps[0]->m_strType = "old";
    // IES formats start the luminaire and lamp type empty instead of "old", so their cases expect
    // "" wherever no keyword sets those two fields.
    if (c.format >= FORMAT_IES && c.format <= FORMAT_IES2002) {
        f.m_strLuminaire.clear();
        f.m_aLamps[0]->m_strType.clear();
    }
    // Short or empty headers must not throw; the one-line, missing-lines and empty cases depend on
    // it.
    ASSERT_NO_THROW(f.ExtractHeaderFields());
    EXPECT_EQ(f.m_strReference, c.reference);
    EXPECT_EQ(f.m_strLuminaire, c.luminaire);
    EXPECT_EQ(f.m_strManufacturer, c.manufacturer);
    EXPECT_EQ(f.m_aLamps[0]->m_strType, c.lampType);
}

// Value i goes to row i / cols and column i % cols, so with cols 3 the fifth value (i 4) lands at
// row 1, column 1; the list is meant to hold rows × cols values.
Matrix Table(int rows, int cols, std::initializer_list<double> rowMajor)
{
    Matrix m(rows, cols);
    int i = 0;
    for (double v : rowMajor) {
        m.Element(i / cols, i % cols) = v;
        ++i;
    }
    return m;
}

} // namespace

TEST(HeaderFieldsTest, FieldsByFormat)
{
    const HeaderCase cases[] = {
        {"TM14", FORMAT_TM14, {"CIBSE/1", " REF 12 ", " Lum A ", "Lum B", " T5 28W ", "x"},
         "REF 12", "Lum A", "old", "T5 28W"},
        {"TM14 blank line 2 takes line 3", FORMAT_TM14, {"CIBSE/1", "R", "  ", " Lum B ", "L"},
         "R", "Lum B", "old", "L"},
        {"TM14 with one line is left alone", FORMAT_TM14, {"CIBSE/1"}, "old", "old", "old", "old"},
        {"TM14 missing lines count as empty", FORMAT_TM14, {"CIBSE/1", "R"}, "R", "", "old", ""},
        {"EULUMDAT", FORMAT_EULUMDAT, {" Maker Lab ", "1", " Lum 9 "}, "Maker Lab", "Lum 9", "old", "old"},
        {"EULUMDAT short", FORMAT_EULUMDAT, {"Maker Lab"}, "Maker Lab", "", "old", "old"},
        {"EULUMDAT empty", FORMAT_EULUMDAT, {}, "", "", "old", "old"},
        {"IES keywords", FORMAT_IES95,
         {"IESNA:LM-63-1995", "[TEST] T-1 ", "[MANUFAC]  Acme", "[LUMCAT] C-9", "[LAMP] HPS"},
         "T-1", "C-9", "Acme", "HPS"},
        {"IES LUMINAIRE then LUMCAT", FORMAT_IES, {"[LUMINAIRE] A", "[LUMCAT] B"}, "old", "B", "old", ""},
        {"IES LUMCAT then LUMINAIRE", FORMAT_IES, {"[LUMCAT] B", "[LUMINAIRE] A"}, "old", "B", "old", ""},
        {"IES lamp keyword in any case", FORMAT_IES2002, {"[lamp] Metal halide"}, "old", "", "old",
         "Metal halide"},
        {"IES LAMPCAT wins over LAMP", FORMAT_IES91, {"[LAMPCAT] T5 28W", "[LAMP] tube"}, "old", "",
         "old", "T5 28W"},
        {"IES LAMP then LAMPCAT", FORMAT_IES91, {"[LAMP] tube", "[LAMPCAT] T5 28W"}, "old", "", "old",
         "T5 28W"},
        {"IES TESTLAB is not TEST", FORMAT_IES2002, {"[TESTLAB] Lab"}, "old", "", "old", ""},
        {"PHILLUM takes nothing", FORMAT_PHILLUM, {"FORMAT=PHILLUM", "a", "b", "c", "d"}, "old", "old",
         "old", "old"},
        {"OSTELUX takes nothing", FORMAT_OSTELUX, {"a", "b", "c", "d", "e"}, "old", "old", "old", "old"},
    };
    for (const HeaderCase& c : cases)
        ExpectHeaderFields(c);
}

// With the lamp list emptied there is no m_aLamps[0], so the IES lamp keywords and the TM14 lamp
// line must be passed over while the luminaire is still read.
TEST(HeaderFieldsTest, LampKeywordWithoutLampSetDoesNotThrow)
{
    CFotometria f;
    f.m_aLamps.clear();
    f.m_nFormat = FORMAT_IES;
    f.m_saHeader = {"[LAMPCAT] T5", "[LAMP] tube", "[LUMCAT] C-9"};
    ASSERT_NO_THROW(f.ExtractHeaderFields());
    EXPECT_EQ(f.m_strLuminaire, "C-9");
    f.m_nFormat = FORMAT_TM14;
    f.m_saHeader = {"CIBSE/1", "R", "Lum", "", "T5"};
    ASSERT_NO_THROW(f.ExtractHeaderFields());
    EXPECT_EQ(f.m_strLuminaire, "Lum");
}

// Isym selects Ityp and Mc. With four planes, 0 gives 2 and 4, 1 gives 1 and 1, 2 and 3 give 3 and
// 6, and 4 gives 3 and 12. The unknown 7 leaves the seeded 9 and 99. In every case Ng becomes the
// seven gamma angles, and Dc and Dg become 0.
TEST(HeaderFieldsTest, EulumdatCountsPerIsym)
{
    struct Case {
        int isym;
        int ityp;
        double mc;
    };
    // Four C-planes, seven gamma angles.
    const Case cases[] = {{0, 2, 4}, {1, 1, 1}, {2, 3, 6}, {3, 3, 6}, {4, 3, 12}, {7, 9, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isym);
        CFotometria f;
        f.m_vC = MakeVector<ColumnVector>({0, 30, 60, 90});
        f.m_vGamma = RowVector(7);
        f.m_nIsym = c.isym;
        // Seeded with 9 and 99, so the Isym 7 case shows both are left untouched.
        f.m_nItyp = 9;
        f.m_dMc = 99;
        f.m_dDc = f.m_dDg = 15;
        f.UpdateEulumdatCounts();
        EXPECT_EQ(f.m_nItyp, c.ityp);
        EXPECT_EQ(f.m_dMc, c.mc);
        EXPECT_EQ(f.m_dNg, 7);
        EXPECT_EQ(f.m_dDc, 0);
        EXPECT_EQ(f.m_dDg, 0);
    }
}

// The maximum 9 sits at (0,1) and (1,0), and the minimum 1 sits at (0,2) and (1,1). The scan goes
// plane by plane, so the first of each pair is the one reported.
TEST(HeaderFieldsTest, ExtremesTakeFirstInPlaneMajorOrder)
{
    CFotometria f;
    f.m_vC = MakeVector<ColumnVector>({0, 90});
    f.m_vGamma = MakeVector<RowVector>({0, 45, 90});
    f.m_mI = Table(2, 3, {5, 9, 1,
                          9, 1, 3});
    // Seeded with -7, so the test sees that the indices are written.
    int r = -7, c = -7;
    EXPECT_EQ(f.GetMaxIntensity(r, c), 9);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(f.GetMinIntensity(r, c), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 2);
    double C = -1, gamma = -1;
    // Cell (0,1) faces C m_vC[0] = 0 and gamma m_vGamma[1] = 45.
    EXPECT_EQ(f.GetMaxIntensityDirection(C, gamma), 9);
    EXPECT_EQ(C, 0);
    EXPECT_EQ(gamma, 45);
}

// A 0 × 0 table reports 0 with indices -1 and -1, and gives the direction C 0, gamma 0.
TEST(HeaderFieldsTest, ExtremesOfEmptyAndZeroTables)
{
    CFotometria f;   // 0 x 0
    int r = 5, c = 5;
    EXPECT_EQ(f.GetMaxIntensity(r, c), 0);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(c, -1);
    r = c = 5;
    EXPECT_EQ(f.GetMinIntensity(r, c), 0);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(c, -1);
    double C = 3, gamma = 3;
    EXPECT_EQ(f.GetMaxIntensityDirection(C, gamma), 0);
    EXPECT_EQ(C, 0);
    EXPECT_EQ(gamma, 0);

    // Planes left without gamma angles after deleting every column.
    f.m_vC = MakeVector<ColumnVector>({0, 90});
    // Two planes with no columns must report no cell, -1 and -1, like the empty table.
    f.m_mI = Matrix(2, 0);
    r = c = 5;
    EXPECT_EQ(f.GetMaxIntensity(r, c), 0);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(c, -1);

    // All zeros: the maximum is the first cell, the direction the nadir.
    f.m_vC = MakeVector<ColumnVector>({30, 90});
    f.m_vGamma = MakeVector<RowVector>({10, 20});
    f.m_mI = Matrix(2, 2);
    EXPECT_EQ(f.GetMaxIntensity(r, c), 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 0);
    // Seeded with 3 to show that the direction is written as C 0, gamma 0, and not as the first
    // cell's C 30, gamma 10.
    C = gamma = 3;
    EXPECT_EQ(f.GetMaxIntensityDirection(C, gamma), 0);
    EXPECT_EQ(C, 0);
    EXPECT_EQ(gamma, 0);
}

// Type B holds horizontal angles in m_vC and vertical angles in m_vGamma. The maximum 7 sits at
// row 1, column 0, which is H 90, V 0.
TEST(HeaderFieldsTest, MaxDirectionOfTypeBIsConvertedToTypeC)
{
    CFotometria f;
    f.m_bTypeB = true;
    f.m_vC = MakeVector<ColumnVector>({0, 90});   // H
    f.m_vGamma = MakeVector<RowVector>({0, 30});  // V
    f.m_mI = Table(2, 2, {1, 2,
                          7, 3});
    double C = -1, gamma = -1;
    EXPECT_EQ(f.GetMaxIntensityDirection(C, gamma), 7);
    // H 90, V 0 looks along C 90, gamma 90.
    EXPECT_NEAR(C, 90, 1e-9);
    EXPECT_NEAR(gamma, 90, 1e-9);
}

TEST(HeaderFieldsTest, MeanLampFluxAndTitles)
{
    CFotometria f;
    f.m_strLuminaire = "Lum 9";
    f.m_aLamps[0]->m_nCount = 2;
    f.m_aLamps[0]->m_dLampFlux = 3350;
    f.m_aLamps[0]->m_strType = "T5";
    f.m_aLamps[0]->m_dWatts = 28;
    f.m_aLamps[0]->m_strCode = "G5";
    f.m_aLamps.push_back(std::make_unique<CLampara>());
    f.m_aLamps[1]->m_nCount = -1;   // absolute photometry counts its lamp all the same
    f.m_aLamps[1]->m_dLampFlux = 2000;
    f.m_aLamps[1]->m_strType = "LED";
    f.m_aLamps[1]->m_dWatts = 150;
    EXPECT_NEAR(f.GetMeanLampFlux(), 5.35 / 3, 1e-12);
    // Each lamp is written as count x type-watts-code, lamps are joined by " + ", and the title
    // puts the luminaire and " - " in front of that list.
    EXPECT_EQ(f.GetLampListText(), "2 x T5-28.0-G5 + 1 x LED-150-");
    EXPECT_EQ(f.GetTitleText(), "Lum 9 - 2 x T5-28.0-G5 + 1 x LED-150-");

    // No lamp counted: no mean, rather than inf or NaN.
    f.m_aLamps[0]->m_nCount = 0;
    f.m_aLamps[1]->m_nCount = 0;
    // With every count at zero, and again with no lamps at all, the mean is marked unavailable.
    EXPECT_FALSE(IsAvailable(f.GetMeanLampFlux()));
    f.m_aLamps.clear();
    EXPECT_FALSE(IsAvailable(f.GetMeanLampFlux()));
    // An empty lamp list gives empty text, and the title still keeps its " - ".
    EXPECT_EQ(f.GetLampListText(), "");
    EXPECT_EQ(f.GetTitleText(), "Lum 9 - ");
}
