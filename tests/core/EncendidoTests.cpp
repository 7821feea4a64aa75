/*
 * Tests CEncendido, which keeps one flux, power and input power value per lamp set. The tests
 * cover the default object made through its runtime class, SetFromFotometria fed lamp sets built
 * with SetLamp, and archive storage. Storage is checked by round trip, by the schema it sets, by
 * the order of the stored arrays and against every truncation of a stored buffer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/Encendido.h"
#include "model/Fotometria.h"
#include "platform/Archive.h"

namespace {
using Doubles = std::vector<double>;

// Fills only the four lamp fields these tests vary; the others keep CLampara's defaults.
void SetLamp(CLampara& l, int count, double flux, double watts, double inputWatts)
{
    l.m_nCount = count;
    l.m_dLampFlux = flux;
    l.m_dWatts = watts;
    l.m_dInputWatts = inputWatts;
}
} // namespace

TEST(EncendidoTest, DefaultHoldsOneSetSwitchedOff)
{
    std::unique_ptr<CObject> created(RUNTIME_CLASS(CEncendido)->CreateObject());
    const auto& e = *static_cast<const CEncendido*>(created.get());
    EXPECT_EQ(e.m_aFlux, Doubles{0.0});
    EXPECT_EQ(e.m_aPower, Doubles{0.0});
    EXPECT_EQ(e.m_aInputPower, Doubles{0.0});
}

TEST(EncendidoTest, PowerFromTheLampSets)
{
    // `power` is the expected m_aPower: 2 x 36 W with input 80 gives 72, but with input 50, below
    // 72, the 36 W is taken as the set's total.
    struct Case {
        int count;
        double watts, inputWatts, power;
    } cases[] = {
        {2, 36, 80, 72},   // lamps and gear
        {2, 36, 50, 36},   // input below 2 x 36: the wattage was the set's total
        {-2, 36, 80, 72},  // absolute photometry counts lamps without the sign
        {2, 36, 72, 72},   // input equal to the lamps' total
        {0, 36, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " x " << c.watts << " W, input " << c.inputWatts);
        CFotometria f;
        SetLamp(*f.m_aLamps[0], c.count, 6700, c.watts, c.inputWatts);
        CEncendido e;
        e.SetFromFotometria(f);
        // 6700 lm comes back as 6.7 in every case, including a count of 0, so flux is kept in
        // thousands of lumens.
        EXPECT_EQ(e.m_aFlux, Doubles{6.7});
        EXPECT_EQ(e.m_aPower, Doubles{c.power});
        EXPECT_EQ(e.m_aInputPower, Doubles{c.inputWatts});
    }
}

TEST(EncendidoTest, OneElementPerLampSetInOrder)
{
    CFotometria f;
    SetLamp(*f.m_aLamps[0], 1, 1000, 10, 12);
    f.m_aLamps.push_back(std::make_unique<CLampara>());
    SetLamp(*f.m_aLamps[1], 2, 2500, 20, 45);
    f.m_aLamps.push_back(std::make_unique<CLampara>());
    SetLamp(*f.m_aLamps[2], 3, 500, 5, 3);
    CEncendido e;
    e.SetFromFotometria(f);
    EXPECT_EQ(e.m_aFlux, (Doubles{1.0, 2.5, 0.5}));
    // 1 x 10 = 10 and 2 x 20 = 40 (input 45 covers 40), but 3 x 5 = 15 exceeds input 3, so the
    // set's 5 W is kept as its total.
    EXPECT_EQ(e.m_aPower, (Doubles{10, 40, 5}));
    EXPECT_EQ(e.m_aInputPower, (Doubles{12, 45, 3}));

    // Fewer lamp sets shrink the arrays again.
    CFotometria single;
    // A default CFotometria has one lamp set, as m_aLamps[0] is used above.
    e.SetFromFotometria(single);
    EXPECT_EQ(e.m_aFlux.size(), 1u);
    EXPECT_EQ(e.m_aPower.size(), 1u);
    EXPECT_EQ(e.m_aInputPower.size(), 1u);
}

TEST(EncendidoTest, ArrayRoundTrip)
{
    std::vector<CEncendido> states(3);
    states[1].m_aFlux = {1.5, 2.25};
    states[1].m_aPower = {36, 72};
    states[1].m_aInputPower = {40, 80};
    states[2].m_aFlux.clear();
    states[2].m_aPower.clear();
    states[2].m_aInputPower.clear();

    std::vector<unsigned char> buf;
    {
        CArchive ar(buf, CArchive::store);
        SerializeElements(ar, states);
    }
    // Starting with one element holding 9 and the schema at 0 shows that loading replaces both
    // size and contents and sets the schema to 1.
    std::vector<CEncendido> loaded(1);
    loaded[0].m_aFlux = {9};
    CEncendido::m_nSchema = 0;
    CArchive in(buf, CArchive::load);
    SerializeElements(in, loaded);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(CEncendido::m_nSchema, 1);
    ASSERT_EQ(loaded.size(), 3u);
    for (std::size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded[i].m_aFlux, states[i].m_aFlux);
        EXPECT_EQ(loaded[i].m_aPower, states[i].m_aPower);
        EXPECT_EQ(loaded[i].m_aInputPower, states[i].m_aInputPower);
    }
    // A default state comes back holding one 0.0 in each array.
    EXPECT_EQ(loaded[0].m_aFlux, Doubles{0.0});

    // A record cut short fails as an archive error, whatever the cut.
    for (std::size_t n = 0; n < buf.size(); ++n) {
        std::vector<CEncendido> target;
        // Each prefix from 0 bytes to one short of the whole buffer must throw and leave `target`
        // empty.
        CArchive cut(buf.data(), n);
        EXPECT_THROW(SerializeElements(cut, target), CArchiveException) << n << " bytes";
        EXPECT_TRUE(target.empty());
    }
}

TEST(EncendidoTest, StoredOrderIsFluxInputPowerPower)
{
    CEncendido e;
    e.m_aFlux = {1};
    e.m_aPower = {3};
    e.m_aInputPower = {2};
    std::vector<unsigned char> buf;
    {
        CArchive ar(buf, CArchive::store);
        e.Serialize(ar);
    }
    // The values 1, 2 and 3 differ, so each array read raw shows which field was stored in that
    // position.
    CArchive in(buf, CArchive::load);
    std::vector<double> first, second, third;
    SerializeDoubles(in, first);
    SerializeDoubles(in, second);
    SerializeDoubles(in, third);
    EXPECT_EQ(first, Doubles{1});
    EXPECT_EQ(second, Doubles{2});
    EXPECT_EQ(third, Doubles{3});
}
