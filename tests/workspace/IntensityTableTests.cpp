// The intensity table's numbers: bands, the lamp-flux factor, and what an
// edit, a paste or a cut stores.
#include <gtest/gtest.h>

#include <cstdlib>

#include "model/Fotometria.h"
#include "workspace/IntensityTable.h"

namespace {

// A 2 x 3 table with lamp sets of 2000 and 1000 lm (F = 3).
CFotometria MakePhotometry()
{
    CFotometria p;
    p.m_vC = ColumnVector(2);
    p.m_vC.Element(1) = 90;
    p.m_vGamma = RowVector(3);
    p.m_vGamma.Element(1) = 45;
    p.m_vGamma.Element(2) = 90;
    p.m_mI = Matrix(2, 3);
    const double values[] = {100, 50, 0, 200, 120, 10};
    for (int k = 0; k < 6; ++k)
        p.m_mI.Element(k / 3, k % 3) = values[k];
    p.m_aLamps[0]->m_dLampFlux = 2000;
    p.m_aLamps.push_back(std::make_unique<CLampara>());
    p.m_aLamps[1]->m_dLampFlux = 1000;
    return p;
}

TEST(IntensityTable, LabelsAndValuesPerKlmOrTimesLampFlux)
{
    CFotometria p = MakePhotometry();
    CIntensityTable t;
    t.Fill(&p, false);
    EXPECT_EQ(t.CornerText(), "C/Gamma");
    EXPECT_EQ(t.RowLabel(1), "90.0");
    EXPECT_EQ(t.ColLabel(1), "45.0");
    EXPECT_EQ(t.CellText(0, 0), "300.0");
    // Typing 450 stores 150 per klm and shows 450.0.
    EXPECT_TRUE(t.SetCellText(0, 0, "450"));
    EXPECT_DOUBLE_EQ(p.m_mI.Get(0, 0), 150.0);
    EXPECT_EQ(t.CellText(0, 0), "450.0");
    EXPECT_TRUE(p.m_bModified);
    t.Fill(&p, true);
    EXPECT_EQ(t.CellText(0, 0), "150.0");
    EXPECT_TRUE(t.SetCellText(0, 1, " 12.34 "));
    EXPECT_EQ(t.CellText(0, 1), "12.3");
    EXPECT_DOUBLE_EQ(p.m_mI.Get(0, 1), 12.34);
    p.m_bTypeB = true;
    EXPECT_EQ(t.CornerText(), "B/Beta");
}

TEST(IntensityTable, AngleLabelsShowTheDecimalsTheirListNeeds)
{
    CFotometria p = MakePhotometry();
    // Gamma 0, 0.05 and 0.10 all read "0.1" with one decimal; the planes
    // 0 and 0.04 both "0.0".
    p.m_vGamma.Element(1) = 0.05;
    p.m_vGamma.Element(2) = 0.10;
    p.m_vC.Element(1) = 0.04;
    CIntensityTable t;
    t.Fill(&p, true);
    EXPECT_EQ(t.ColLabel(0), "0.00");
    EXPECT_EQ(t.ColLabel(1), "0.05");
    EXPECT_EQ(t.ColLabel(2), "0.10");
    EXPECT_EQ(t.RowLabel(0), "0.00");
    EXPECT_EQ(t.RowLabel(1), "0.04");
    EXPECT_EQ(t.WidestShortText(), "");
    // Each list for itself: planes 0 and 90 need no more than one.
    p.m_vC.Element(1) = 90;
    EXPECT_TRUE(t.Fill(&p, true));   // the labels changed: drawn again
    EXPECT_EQ(t.RowLabel(1), "90.0");
    EXPECT_EQ(t.ColLabel(1), "0.05");
}

TEST(IntensityTable, HugeValuesShowInFewDigits)
{
    CFotometria p = MakePhotometry();
    p.m_mI.Element(0, 0) = 1e308;
    p.m_mI.Element(0, 1) = -1.5e300;
    CIntensityTable t;
    t.Fill(&p, true);
    EXPECT_EQ(t.CellText(0, 0), "1e+308");
    EXPECT_EQ(t.CellText(0, 1), "-1.5e+300");
    EXPECT_EQ(t.CellText(1, 0), "200.0");
    EXPECT_EQ(t.WidestShortText(), "-1.5e+300");   // the columns are made as wide
    // A copy carries the value itself: pasted back, it is the same number.
    const std::string copied = t.Copy({0, 0, 0, 0});
    EXPECT_EQ(copied.size(), 309 + 2 + 2u);
    EXPECT_EQ(std::strtod(copied.c_str(), nullptr), 1e308);
}

TEST(IntensityTable, ValuesThatAreNotNumbersAreRefused)
{
    CFotometria p = MakePhotometry();
    CIntensityTable t;
    t.Fill(&p, true);
    for (const char* text : {"", "abc", "12abc", "1,5", "nan", "inf", "-"})
        EXPECT_FALSE(t.SetCellText(1, 1, text)) << text;
    EXPECT_DOUBLE_EQ(p.m_mI.Get(1, 1), 120.0);
    EXPECT_FALSE(p.m_bModified);
    EXPECT_TRUE(t.SetCellText(1, 1, "-1e1"));
    EXPECT_DOUBLE_EQ(p.m_mI.Get(1, 1), -10.0);
}

TEST(IntensityTable, WithoutLampFluxOnlyThePerKlmViewEdits)
{
    CFotometria p = MakePhotometry();
    p.m_aLamps[0]->m_dLampFlux = 0;
    p.m_aLamps[1]->m_dLampFlux = 0;
    CIntensityTable t;
    t.Fill(&p, false);
    EXPECT_EQ(t.CellText(1, 0), "0.0");
    EXPECT_EQ(t.Band(1, 0), 0);          // everything shows as 0.0 on white
    EXPECT_FALSE(t.CanEdit());
    EXPECT_FALSE(t.SetCellText(0, 0, "5"));
    EXPECT_EQ(t.Paste(0, 0, "1\t2"), 0);
    EXPECT_EQ(t.Clear({0, 0, 1, 2}), 0);
    EXPECT_DOUBLE_EQ(p.m_mI.Get(0, 0), 100.0);
    t.Fill(&p, true);
    EXPECT_TRUE(t.SetCellText(0, 0, "5"));
    EXPECT_DOUBLE_EQ(p.m_mI.Get(0, 0), 5.0);
}

TEST(IntensityTable, BandsRunFromTheSmallestToTheLargestValue)
{
    CFotometria p = MakePhotometry();
    CIntensityTable t;
    t.Fill(&p, false);
    EXPECT_EQ(t.Band(0, 2), 0);   // the smallest
    EXPECT_EQ(t.Band(1, 0), 5);   // the largest
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            p.m_mI.Element(r, c) = 42;
    t.Fill(&p, false);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(t.Band(r, c), 0);
}

TEST(IntensityTable, PasteLaysTextFromTheCellOnAndKeepsNonNumbers)
{
    CFotometria p = MakePhotometry();
    CIntensityTable t;
    t.Fill(&p, true);
    EXPECT_EQ(t.Paste(0, 1, "1\tx\t3\r\n4\t5\r\n"), 3);   // "3" falls outside, "x" is kept
    EXPECT_DOUBLE_EQ(p.m_mI.Get(0, 1), 1);
    EXPECT_DOUBLE_EQ(p.m_mI.Get(0, 2), 0);
    EXPECT_DOUBLE_EQ(p.m_mI.Get(1, 1), 4);
    EXPECT_DOUBLE_EQ(p.m_mI.Get(1, 2), 5);
    EXPECT_EQ(t.Copy({0, 1, 1, 2}), "1.0\t0.0\r\n4.0\t5.0\r\n");
    EXPECT_EQ(t.Clear({0, 0, 0, 2}), 3);
    EXPECT_DOUBLE_EQ(p.m_mI.Get(0, 0), 0);
}

} // namespace
