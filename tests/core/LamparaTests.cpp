/*
 * Checks the lamp-set record CLampara: the defaults of an object made by its runtime class, how
 * the label picks its decimals from the wattage, how tolerant its equality is, a round trip
 * through CArchive along with the earlier record layout, and CopyLampArray replacing a target
 * array. The helper Lamp sets only type, code, wattage and count and leaves every other field at
 * its default, so each test touches just the fields it checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/Lampara.h"
#include "platform/Archive.h"

namespace {
// The count defaults to 1, so descriptions and equality cases start from a single lamp unless a
// test asks for more.
CLampara Lamp(const char* type, double watts, const char* code, int count = 1)
{
    CLampara l;
    l.m_strType = type;
    l.m_strCode = code;
    l.m_dWatts = watts;
    l.m_nCount = count;
    return l;
}
} // namespace

TEST(LamparaTest, Defaults)
{
    // Made through the runtime class factory rather than the constructor; the unique_ptr owns it
    // and it is read only as a const CLampara.
    std::unique_ptr<CObject> created(RUNTIME_CLASS(CLampara)->CreateObject());
    const auto& l = *static_cast<const CLampara*>(created.get());
    EXPECT_EQ(l.m_nCount, 0);
    EXPECT_EQ(l.m_dLampFlux, 1000.0);
    EXPECT_EQ(l.m_dWatts, 0.0);
    EXPECT_EQ(l.m_dInputWatts, 0.0);
    EXPECT_TRUE(l.m_strType.empty() && l.m_strCode.empty() && l.m_strExtra.empty() &&
                l.m_strColour.empty() && l.m_strColourRendering.empty());
}

TEST(LamparaTest, LabelDecimalsFollowTheWattage)
{
    struct Case {
        double watts;
        const char* label;
    } cases[] = {
        {9.999, "T5-10.00-G5"}, {9.5, "T5-9.50-G5"}, {10, "T5-10.0-G5"},
        {99.94, "T5-99.9-G5"}, {100, "T5-100-G5"}, {1000.4, "T5-1000-G5"},
    };
    // The decimals follow the raw wattage, not the rounded text: 9.999 is below 10, so it keeps
    // two decimals and reads "10.00"; at 10 it drops to one decimal, and from 100 there are none
    // (1000.4 gives "1000").
    for (const Case& c : cases)
        EXPECT_EQ(Lamp("T5", c.watts, "G5").GetLabel(), c.label) << c.watts;

    // A negative count is shown by its magnitude: -2 gives "2 x".
    EXPECT_EQ(Lamp("T5", 36, "G13", -2).GetDescription(), "2 x T5-36.0-G13");
    EXPECT_EQ(Lamp("T5", 36, "G13", 3).GetDescription(), "3 x T5-36.0-G13");

    // Each call gives a text of its own.
    const std::string first = Lamp("A", 1, "x").GetLabel();
    // Both labels are taken before either is checked, so first must still hold its own text after
    // the second call.
    const std::string second = Lamp("B", 200, "y").GetLabel();
    EXPECT_EQ(first, "A-1.00-x");
    EXPECT_EQ(second, "B-200-y");
}

TEST(LamparaTest, EqualityTolerance)
{
    // Every compared field holds a value other than its default, so each case below differs from
    // base in exactly one field.
    CLampara base = Lamp("T5", 36, "G13", 2);
    base.m_strExtra = "e";
    base.m_strColour = "840";
    base.m_strColourRendering = "Ra 85";
    base.m_dInputWatts = 80;

    struct Case {
        const char* what;
        void (*change)(CLampara&);
        bool equal;
    } cases[] = {
        {"unchanged", [](CLampara&) {}, true},
        {"flux + 5e-7", [](CLampara& l) { l.m_dLampFlux += 5e-7; }, true},
        {"flux + 1.5e-6", [](CLampara& l) { l.m_dLampFlux += 1.5e-6; }, false},
        {"watts - 5e-7", [](CLampara& l) { l.m_dWatts -= 5e-7; }, true},
        {"input watts + 2e-6", [](CLampara& l) { l.m_dInputWatts += 2e-6; }, false},
        {"count", [](CLampara& l) { l.m_nCount = -2; }, false},
        {"type case", [](CLampara& l) { l.m_strType = "t5"; }, false},
        {"code", [](CLampara& l) { l.m_strCode = "G5"; }, false},
        {"extra", [](CLampara& l) { l.m_strExtra = ""; }, false},
        {"colour", [](CLampara& l) { l.m_strColour = "830"; }, false},
        {"rendering", [](CLampara& l) { l.m_strColourRendering = "Ra 80"; }, false},
    };
    // Each case checks == both ways round, so the comparison has to be symmetric. Doubles are
    // equal within a tolerance (5e-7 off stays equal, 1.5e-6 or 2e-6 off does not), while strings
    // must match exactly, case included, and so must the count, sign included.
    for (const Case& c : cases) {
        CLampara other(base);
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(other == base, c.equal) << c.what;
    }

    // A difference of exactly 1e-6 is already unequal.
    CLampara a;
    CLampara b;
    a.m_dLampFlux = 0.0;
    b.m_dLampFlux = 1e-6;
    // A gap of exactly 1e-6 already counts as unequal, so the tolerance is a strict bound below
    // 1e-6.
    EXPECT_FALSE(a == b);
}

TEST(LamparaTest, ArchiveRoundTripAndOldLayout)
{
    CLampara l = Lamp("TC-L", 55, "2G11", -3);
    l.m_strExtra = "x";
    l.m_strColour = "3000 K";
    l.m_strColourRendering = "Ra 90";
    l.m_dLampFlux = 14400.5;
    l.m_dInputWatts = 171;

    std::vector<unsigned char> buf;
    {
        // The inner scope ends the storing archive before buf is read back. The buffer holds the
        // object with its class first, then the bare record.
        CArchive ar(buf, CArchive::store);
        ar.WriteObject(&l);
        l.Serialize(ar);   // the bare record, for the earlier layout below
    }
    CArchive in(buf, CArchive::load);
    std::unique_ptr<CObject> read(in.ReadObject(RUNTIME_CLASS(CLampara)));
    ASSERT_NE(read, nullptr);
    const auto& r = *static_cast<const CLampara*>(read.get());
    EXPECT_TRUE(r == l);
    // Checked exactly as well, because == alone would let a small change in the flux through.
    EXPECT_EQ(r.m_dLampFlux, l.m_dLampFlux);
    EXPECT_EQ(r.m_nSchema, 1);

    // The earlier layout stored the flux of one lamp.
    CLampara old;
    // Reads the bare record from where ReadObject stopped. The earlier layout held the flux of one
    // lamp, so it is scaled by the count's magnitude: 14400.5 with count -3 gives 43201.5.
    // Remaining() of 0 shows both records were used up exactly.
    old.LoadOldVersion(in);
    EXPECT_EQ(old.m_dLampFlux, 3 * 14400.5);
    EXPECT_EQ(old.m_nCount, -3);
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(LamparaTest, CopyLampArrayReplacesTheTarget)
{
    CLampara named = Lamp("HIT", 70, "G12");
    CLampArray source;
    source.push_back(std::make_unique<CLampara>(named));
    source.push_back(nullptr);
    CLampArray target;
    for (int i = 0; i < 3; ++i)
        target.push_back(std::make_unique<CLampara>());

    // The three default sets in target give way to the two from source. Each new entry is a copy
    // of its own, never the source pointer, and a null entry turns into a default set.
    CopyLampArray(source, target);
    ASSERT_EQ(target.size(), 2u);
    EXPECT_NE(target[0], source[0]);
    EXPECT_TRUE(*target[0] == named);
    ASSERT_NE(target[1], nullptr);
    EXPECT_TRUE(*target[1] == CLampara());   // a null source set gives a default one

    CopyLampArray(CLampArray(), target);
    EXPECT_TRUE(target.empty());

    // Copying an array onto itself keeps it.
    CopyLampArray(source, source);
    ASSERT_EQ(source.size(), 2u);
    EXPECT_TRUE(*source[0] == named);
}
