/*
 * Checks three things about CFotometria: what default construction gives, how copies behave, and
 * how destruction cleans up. Copies share their matrix and vector storage until one side writes.
 * Lamp sets are copied one by one, so each copy owns its own. The window in m_pDlg belongs to one
 * photometry, which destroys and deletes it once. A copy never gets that window.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/Fotometria.h"
#include "tests/core/PhotometryTestUtil.h"

TEST(FotometriaTest, Defaults)
{
    // Built through the runtime-class factory, as dynamic creation does, and deleted through the
    // CObject pointer the unique_ptr holds.
    std::unique_ptr<CObject> created(RUNTIME_CLASS(CFotometria)->CreateObject());
    const auto* f = static_cast<const CFotometria*>(created.get());
    {
        ASSERT_EQ(f->m_aLamps.size(), 1u);
        ASSERT_NE(f->m_aLamps[0], nullptr);
        EXPECT_TRUE(*f->m_aLamps[0] == CLampara());
        EXPECT_EQ(f->m_mI.Rows(), 0);
        EXPECT_EQ(f->m_mI.Cols(), 0);
        EXPECT_TRUE(f->m_vC.IsEmpty());
        EXPECT_TRUE(f->m_vGamma.IsEmpty());
        EXPECT_EQ(Values(f->m_aDirectRatios), std::vector<double>(10, 0.0));
        EXPECT_EQ(Values(f->m_vZonalFlux), std::vector<double>(5, 0.0));
        EXPECT_EQ(f->m_nShape, 1);
        EXPECT_EQ(f->m_nAreaShape, 1);
        EXPECT_EQ(f->m_nSymmetry, 4);
        EXPECT_EQ(f->m_dMultiplier, 1.0);
        EXPECT_EQ(f->m_dBallastLampFactor, 1.0);
        EXPECT_EQ(f->m_dBallastFactor, 1.0);
        EXPECT_EQ(f->m_nFormat, FORMAT_OSTELUX);
        EXPECT_EQ(f->m_pDlg, nullptr);
        EXPECT_FALSE(f->m_bModified || f->m_bHasData || f->m_bLoadOK || f->m_bAbsolute ||
                     f->m_bTypeB || f->m_bFluxBalanced);
    }
}

TEST(FotometriaTest, CopySharesTablesUntilWritten)
{
    CFotometria source;
    FillPhotometry(source);
    CFotometria copy(source);
    ExpectSameStoredMembers(source, copy);
    EXPECT_EQ(copy.m_bLoadOK, source.m_bLoadOK);

    // An equal Rep proves the copy shares the table before any write. The Element writes then must
    // leave the source with its filled values (8, -90, 32.5).
    EXPECT_EQ(copy.m_mI.Rep(), source.m_mI.Rep());
    copy.m_mI.Element(1, 2) = -1;
    copy.m_vC.Element(0) = 5;
    copy.m_vZonalFlux.Element(4) = 0;
    EXPECT_EQ(source.m_mI.Get(1, 2), 8);
    EXPECT_EQ(source.m_vC[0], -90);
    EXPECT_EQ(source.m_vZonalFlux[4], 32.5);
}

TEST(FotometriaTest, CopyOwnsItsLampSets)
{
    CFotometria source;
    FillPhotometry(source);
    auto copy = std::make_unique<CFotometria>(source);
    ASSERT_EQ(copy->m_aLamps.size(), 2u);
    // Distinct pointers show the sets were duplicated, so resetting the copy frees only its own
    // sets and the source's stay readable.
    EXPECT_NE(copy->m_aLamps[0], source.m_aLamps[0]);
    EXPECT_NE(copy->m_aLamps[1], source.m_aLamps[1]);
    copy->m_aLamps[0]->m_nCount = 99;
    copy.reset();
    // The sanitizer build turns any use of a freed set into a failure.
    ASSERT_EQ(source.m_aLamps.size(), 2u);
    EXPECT_EQ(source.m_aLamps[0]->m_nCount, 2);
    EXPECT_EQ(source.m_aLamps[1]->m_strType, "LED");
}

TEST(FotometriaTest, DestructionClosesAndDeletesItsWindowOnce)
{
    WndLog log;
    {
        CFotometria f;
        // m_pDlg takes ownership of the fake window, which counts destroy and delete calls in the
        // log.
        f.m_pDlg.reset(new CFakeWnd(log));
    }
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(log.deleted, 1);

    WndLog untouched;
    { CFotometria f; }
    EXPECT_EQ(untouched.destroyed, 0);
    EXPECT_EQ(untouched.deleted, 0);
}

TEST(FotometriaTest, ACopyHasNoWindowAndLeavesTheSourcesAlone)
{
    WndLog log;
    auto source = std::make_unique<CFotometria>();
    source->m_pDlg.reset(new CFakeWnd(log));
    {
        CFotometria copy(*source);
        // The copy has no window, so destroying it leaves the counts at 0. Only source.reset()
        // closes the window, once.
        EXPECT_EQ(copy.m_pDlg, nullptr);
    }
    EXPECT_EQ(log.destroyed, 0);
    EXPECT_EQ(log.deleted, 0);
    source.reset();
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(log.deleted, 1);
}
