#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "calc/Availability.h"
#include "calc/RoadClass.h"
#include "model/AngleSystems.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"
#include "tests/core/PhotometryTestUtil.h"

namespace {

// Class names under their numbers while a test runs; the previous table
// returns afterwards.
class RoadTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_old = GetStringTable();
        auto table = std::make_shared<CMapStringTable>();
        const std::pair<unsigned, const char*> names[] = {
            {IDS_THROW_SHORT, "short"},       {IDS_THROW_INTERMEDIATE, "intermediate"},
            {IDS_THROW_LONG, "long"},         {IDS_SPREAD_NARROW, "narrow"},
            {IDS_SPREAD_AVERAGE, "average"},  {IDS_SPREAD_BROAD, "broad"},
            {IDS_CONTROL_LIMITED, "limited"}, {IDS_CONTROL_MODERATE, "moderate"},
            {IDS_CONTROL_TIGHT, "tight"},     {IDS_CUTOFF, "cut-off"},
            {IDS_SEMI_CUTOFF, "semi"},        {IDS_NON_CUTOFF, "non"},
        };
        for (const auto& n : names)
            table->Set(n.first, n.second);
        SetStringTable(table);
    }
    void TearDown() override { SetStringTable(m_old); }

private:
    std::shared_ptr<const CStringTable> m_old;
};

// A road lantern over C 0..360 (step 5) and gamma 0..180 (step 1):
// intensity `profile(gamma)` in the plane C 0, falling off as cos^2 of C
// around it, nothing above 90 degrees.
void SetRoadLantern(CFotometria& f, const std::function<double(double)>& profile)
{
    SetTable(f, Steps(0, 355, 5), Steps(0, 180, 1), [&](double C, double g) {
        if (g > 90)
            return 0.0;
        const double c = std::cos(C * kDegToRad);
        return profile(g) * (0.2 + 0.8 * c * c);
    });
}

}  // namespace

// ---------------------------------------------------------------- class rules

TEST(RoadClassRules, ThrowSpreadControlAndCutoffBoundaries)
{
    EXPECT_EQ(ThrowClassId(59.99, 45), IDS_THROW_SHORT);
    EXPECT_EQ(ThrowClassId(60.0, 45), IDS_THROW_INTERMEDIATE);
    EXPECT_EQ(ThrowClassId(70.0, 45), IDS_THROW_INTERMEDIATE);
    EXPECT_EQ(ThrowClassId(70.01, 45), IDS_THROW_LONG);
    EXPECT_EQ(ThrowClassId(10.0, 90.0), IDS_THROW_LONG);   // maximum at gamma 90

    EXPECT_EQ(SpreadClassId(44.99), IDS_SPREAD_NARROW);
    EXPECT_EQ(SpreadClassId(45.0), IDS_SPREAD_AVERAGE);
    EXPECT_EQ(SpreadClassId(54.99), IDS_SPREAD_AVERAGE);
    EXPECT_EQ(SpreadClassId(55.0), IDS_SPREAD_BROAD);

    EXPECT_EQ(ControlClassId(1.99), IDS_CONTROL_LIMITED);
    EXPECT_EQ(ControlClassId(2.0), IDS_CONTROL_MODERATE);
    EXPECT_EQ(ControlClassId(4.0), IDS_CONTROL_MODERATE);
    EXPECT_EQ(ControlClassId(4.01), IDS_CONTROL_TIGHT);

    const struct
    {
        double I80, I90, gammaMax;
        unsigned expected;
    } cutoff[] = {
        {30, 10, 65, IDS_CUTOFF},
        {30.5, 10, 65, IDS_SEMI_CUTOFF},
        {30, 10.5, 65, IDS_SEMI_CUTOFF},
        {30, 10, 65.5, IDS_SEMI_CUTOFF},
        {100, 50, 75, IDS_SEMI_CUTOFF},
        {100.5, 50, 75, IDS_NON_CUTOFF},
        {100, 50.5, 75, IDS_NON_CUTOFF},
        {100, 50, 75.5, IDS_NON_CUTOFF},
    };
    for (const auto& c : cutoff)
        EXPECT_EQ(CutoffClassId(c.I80, c.I90, c.gammaMax), c.expected)
            << c.I80 << " " << c.I90 << " " << c.gammaMax;
}

TEST(RoadClassRules, GlareIndexClassBoundaries)
{
    const struct
    {
        double g85;
        const char* name;
    } cases[] = {{0, "D6"},       {500, "D6"},    {500.4, "D5"},  {1000, "D5"},
                 {1000.1, "D4"},  {2000, "D4"},   {2000.1, "D3"}, {4000, "D3"},
                 {4000.1, "D2"},  {5500, "D2"},   {5500.1, "D1"}, {7000, "D1"},
                 {7000.1, "D0"}};
    for (const auto& c : cases)
        EXPECT_EQ(GlareIndexClassName(c.g85), c.name) << c.g85;
    EXPECT_EQ(GlareIndexClassText(500.4), "D5  (500)");
    EXPECT_EQ(GlareIndexClassText(734.0), "D5  (734)");
}

TEST(RoadClassRules, SpecificLuminaireIndexFormulaAndMissingInputs)
{
    // R = log10(200 / 50); SLI = 13.84 - 3.31 log10(200 x 20) + 1.3 sqrt R
    // - 0.08 R + 1.29 log10(0.05) + 0.4.
    const double R = std::log10(4.0);
    const double expected = 13.84 - 3.31 * std::log10(4000.0) + 1.3 * std::sqrt(R) - 0.08 * R
                            + 1.29 * std::log10(0.05) + 0.4;
    auto sli = SpecificLuminaireIndex(200, 50, 20000, 0.05, 0.4);
    ASSERT_TRUE(sli.has_value());
    EXPECT_NEAR(*sli, expected, 1e-12);

    // I88 above I80: R is 0, not negative.
    sli = SpecificLuminaireIndex(50, 200, 20000, 0.05, 0.0);
    ASSERT_TRUE(sli.has_value());
    EXPECT_NEAR(*sli, 13.84 - 3.31 * std::log10(1000.0) + 1.29 * std::log10(0.05), 1e-12);

    // No luminous area (the readers' 1 mm2 stand-in too) or no lamp flux:
    // not available, rather than a class from a made-up number.
    EXPECT_FALSE(SpecificLuminaireIndex(200, 50, 20000, 0.0, 0.0).has_value());
    EXPECT_FALSE(SpecificLuminaireIndex(200, 50, 20000, 1e-6, 0.0).has_value());
    EXPECT_FALSE(SpecificLuminaireIndex(200, 50, 0.0, 0.05, 0.0).has_value());
}

// ---------------------------------------------------------------- photometry

TEST_F(RoadTexts, ThrowFromTheNinetyPercentAnglesAroundTheMaximum)
{
    // A tent profile peaking at gamma 65 with 90 % at 60 and 70: throw 65.
    CFotometria f;
    SetRoadLantern(f, [](double g) { return std::max(0.0, 200.0 - 4.0 * std::fabs(g - 65.0)); });
    stRoadFigures r = f.GetRoadFigures();
    EXPECT_EQ(r.dMaxGamma, 65.0);
    EXPECT_EQ(r.dMaxC, 0.0);
    EXPECT_NEAR(r.dLowerAngle, 60.0, 1e-9);
    EXPECT_NEAR(r.dUpperAngle, 70.0, 1e-9);
    EXPECT_NEAR(r.dThrowAngle, 65.0, 1e-9);
    EXPECT_EQ(r.strThrow, "intermediate");

    // The same profile peaking at 55: throw 55, short.
    SetRoadLantern(f, [](double g) { return std::max(0.0, 200.0 - 4.0 * std::fabs(g - 55.0)); });
    f.ResetZonalFlux();
    r = f.GetRoadFigures();
    EXPECT_NEAR(r.dThrowAngle, 55.0, 1e-9);
    EXPECT_EQ(r.strThrow, "short");

    // Largest intensity at gamma 90: long whatever the angles.
    SetRoadLantern(f, [](double g) { return g <= 90 ? 10.0 + g : 0.0; });
    f.ResetZonalFlux();
    r = f.GetRoadFigures();
    EXPECT_EQ(r.dMaxGamma, 90.0);
    EXPECT_EQ(r.nThrowId, IDS_THROW_LONG);
}

TEST_F(RoadTexts, SpreadOfARotationallySymmetricBeam)
{
    // I = cos(gamma): the 90 % line is the cone gamma = acos 0.9, whose
    // widest transverse angle (at C 90 and 270) is that gamma itself.
    CFotometria f;
    SetTable(f, {0}, Steps(0, 180, 5), [](double, double g) { return g <= 90 ? std::cos(g * kDegToRad) : 0.0; });
    EXPECT_NEAR(f.GetSpreadAngle(0.9), std::acos(0.9) / kDegToRad, 0.1);
    EXPECT_EQ(SpreadClassId(f.GetSpreadAngle(0.9)), IDS_SPREAD_NARROW);

    // No isoline at a level above the maximum: 90, broad.
    EXPECT_EQ(f.GetSpreadAngle(2.0), 90.0);
}

TEST_F(RoadTexts, CutoffIntensitiesSliAndLightOutputRatios)
{
    CFotometria f;
    // Nothing at C 0, gamma 80 and 88: both become 0.01.
    SetTable(f, Steps(0, 355, 5), Steps(0, 180, 1), [](double, double g) { return g < 75 ? 100.0 : 0.0; });
    double I80, I88, I90;
    f.GetCutoffIntensities(I80, I88, I90);
    EXPECT_EQ(I80, 0.01);
    EXPECT_EQ(I88, 0.01);
    EXPECT_EQ(I90, 0.0);

    f.m_dArea76 = 0.05;
    f.m_aLamps[0]->m_dLampFlux = 20000;
    double sli = 0.0;
    ASSERT_TRUE(f.GetSpecificLuminaireIndex(sli));
    EXPECT_NEAR(sli, 13.84 - 3.31 * std::log10(0.01 * 20.0) + 1.29 * std::log10(0.05), 1e-9);

    stRoadFigures r = f.GetRoadFigures();
    EXPECT_EQ(r.strCutoff, "cut-off");
    EXPECT_EQ(r.strControl, "tight");
    ASSERT_TRUE(r.SLI.has_value());
    // 100 cd/klm down to gamma 74, falling to 0 at 75: about
    // 100 x 2 pi (1 - cos 74.5) lm per klm, that is 46 %.
    EXPECT_EQ(r.strUpwardLOR, "  0.0 %");
    EXPECT_NEAR(r.dDownwardLOR, 100 * 2 * M_PI * (1 - std::cos(74.5 * kDegToRad)) / 10, 0.3);
    EXPECT_EQ(r.strTotalLOR, FormatC("%5.1lf %%", r.dTotalLOR));
}

TEST_F(RoadTexts, MissingAreaOrFluxGivesNoControlClass)
{
    CFotometria f;
    SetTable(f, Steps(0, 355, 5), Steps(0, 180, 1), [](double, double g) { return g < 85 ? 100.0 : 0.0; });
    f.m_dArea76 = 0.000001;   // what a TM14 file without luminous area reads as
    double sli = 7.0;
    EXPECT_FALSE(f.GetSpecificLuminaireIndex(sli));
    EXPECT_EQ(sli, 7.0);
    stRoadFigures r = f.GetRoadFigures();
    EXPECT_FALSE(r.SLI.has_value());
    EXPECT_EQ(r.strControl, "-");
    EXPECT_EQ(r.nControlId, 0u);

    f.m_dArea76 = 0.05;
    f.m_aLamps[0]->m_dLampFlux = 0.0;
    EXPECT_FALSE(f.GetSpecificLuminaireIndex(sli));
}

TEST(RoadClassColourTerm, LowPressureSodiumOnlyWhenEveryLampSetIsOne)
{
    CFotometria f;
    SetTable(f, Steps(0, 355, 5), Steps(0, 180, 1), [](double, double g) { return g < 85 ? 100.0 : 0.0; });
    f.m_dArea76 = 0.05;
    f.m_aLamps[0]->m_strType = "LS 180";
    double withSodium = 0, plain = 0;
    ASSERT_TRUE(f.GetSpecificLuminaireIndex(withSodium));

    f.m_aLamps.push_back(std::make_unique<CLampara>());
    f.m_aLamps[1]->m_strType = "HS 250";
    f.m_aLamps[1]->m_dLampFlux = 0.0;   // same total flux
    ASSERT_TRUE(f.GetSpecificLuminaireIndex(plain));
    EXPECT_NEAR(withSodium - plain, 0.4, 1e-12);

    f.m_aLamps[1]->m_strType = "ls 180";   // small letters are not the code
    double lower = 0;
    ASSERT_TRUE(f.GetSpecificLuminaireIndex(lower));
    EXPECT_NEAR(lower, plain, 1e-12);

    CopyLampArray(CLampArray(), f.m_aLamps);   // no lamp sets: no flux either
    EXPECT_FALSE(f.GetSpecificLuminaireIndex(lower));
}

TEST(RoadGlareIndex, ClassFromTheLargestIntensityAt85Degrees)
{
    CFotometria f;
    f.m_bHasData = true;
    f.m_nFormat = FORMAT_EULUMDAT;
    f.m_nAreaLength = 600;   // 0.6 x 0.2 m, no luminous sides
    f.m_nAreaWidth = 200;
    // 40 cd/klm at 85 degrees in C 90, less elsewhere.
    SetTable(f, Steps(0, 355, 5), Steps(0, 180, 5), [](double C, double g) {
        const double s = std::sin(C * kDegToRad);
        return g <= 90 ? 10.0 + 30.0 * s * s : 0.0;
    });
    const double area = std::cos(85 * kDegToRad) * 0.12;
    const double g85 = 40.0 / std::sqrt(area);
    EXPECT_NEAR(f.GetGlareIndex(), g85, 1e-9);
    EXPECT_EQ(f.GetGlareIndexClass(), GlareIndexClassText(g85));
}

TEST(RoadGlareIndex, NotAvailableWithoutAreaEmptyWithoutData)
{
    CFotometria f;
    SetTable(f, Steps(0, 355, 5), Steps(0, 180, 5), [](double, double g) { return g <= 90 ? 50.0 : 0.0; });
    // Not read from a file (File New): no text at all.
    EXPECT_EQ(f.GetGlareIndexClass(), "");

    // OSTELUX has no luminous areas: not the best class from a stand-in area.
    f.m_bHasData = true;
    f.m_nFormat = FORMAT_OSTELUX;
    EXPECT_FALSE(IsAvailable(f.GetGlareIndex()));
    EXPECT_EQ(f.GetGlareIndexClass(), "-");

    // EULUMDAT without dimensions: no area either.
    f.m_nFormat = FORMAT_EULUMDAT;
    EXPECT_EQ(f.GetGlareIndexClass(), "-");
}
