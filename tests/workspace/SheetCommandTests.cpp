// The workspace's side of the characteristic sheets and the comparison
// table: when the command is enabled, the model a sheet documents, the
// road-surface table, and the comparison table's figures.
#include <gtest/gtest.h>

#include <memory>

#include "calc/BeamAngles.h"
#include "calc/RoadClass.h"
#include "calc/RoadTables.h"
#include "calc/Utilisation.h"
#include "model/Modelo.h"
#include "platform/StringTable.h"
#include "res/ResourceSheets.h"
#include "tests/core/TestUtil.h"
#include "tests/workspace/WorkspaceFakes.h"
#include "workspace/OrvantaDoc.h"

namespace {

class SheetCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string sample = ReadFileBytes(std::string(ORVANTA_SAMPLES_DIR) + "/sample.ldt");
        ASSERT_FALSE(sample.empty());
        WriteFileBytes(dir.Path("a.ldt"), sample);
        WriteFileBytes(dir.Path("b.ldt"), sample);
        doc.CheckPoint();
        ASSERT_EQ(doc.OpenFiles({dir.Path("a.ldt"), dir.Path("b.ldt")}), 2);
    }

    TreeItem Item(int index)
    {
        TreeItem item = host.tree.GetFirstChild(nullptr);
        while (item && index-- > 0)
            item = host.tree.GetNextSibling(item);
        return item;
    }

    TempDir dir;
    FakeHost host;
    COrvantaDoc doc{host};
};

} // namespace

TEST_F(SheetCommandTest, EnabledWithExactlyOneCheckedItem)
{
    EXPECT_FALSE(doc.CanShowCharacteristics());
    host.tree.SetCheck(Item(0), true);
    EXPECT_TRUE(doc.CanShowCharacteristics());
    host.tree.SetCheck(Item(1), true);
    EXPECT_FALSE(doc.CanShowCharacteristics());
    EXPECT_EQ(doc.GetCheckedPhotometries().size(), 2u);

    COrvantaDoc empty(host);
    EXPECT_FALSE(empty.CanShowCharacteristics());
    EXPECT_EQ(COrvantaDoc::SheetKindFromChoice(0), COrvantaDoc::SheetKind::Interior);
    EXPECT_EQ(COrvantaDoc::SheetKindFromChoice(1), COrvantaDoc::SheetKind::Floodlight);
    EXPECT_EQ(COrvantaDoc::SheetKindFromChoice(7), COrvantaDoc::SheetKind::Road);
}

TEST_F(SheetCommandTest, TheModelIsACopyThatNeverReachesTheWorkspace)
{
    EXPECT_EQ(doc.MakeCheckedModel(), nullptr);
    host.tree.SetCheck(Item(1), true);
    CFotometria& photometry = *doc.m_aPhotometries[1];
    const std::size_t undo = doc.UndoCount();
    std::unique_ptr<CModelo> model = doc.MakeCheckedModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->m_nId, photometry.m_nId);
    EXPECT_EQ(model->m_pDlg.get(), nullptr);
    const double before = photometry.m_mI.Get(0, 0);
    model->m_mI.Element(0, 0) = before + 100.0;
    model->GetInteriorFigures();
    model.reset();
    EXPECT_EQ(photometry.m_mI.Get(0, 0), before);
    EXPECT_FALSE(photometry.m_bModified);
    EXPECT_EQ(doc.UndoCount(), undo);
}

TEST_F(SheetCommandTest, RoadTableIsLoadedOnceAndAMissingOneIsReported)
{
    const std::string shipped = std::string(ORVANTA_SAMPLES_DIR) + "/../data/rtables";
    doc.m_nRoadClass = 0;   // R1
    stCalcSettings settings = doc.GetCalcSettings(true, shipped);
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(settings.m_mRoadTable.Rows(), kRTableRows);
    EXPECT_DOUBLE_EQ(doc.m_dRoadQ0, GetRTableQ0(0));
    const Matrix r1 = LoadRTable(shipped, 0);
    EXPECT_EQ(std::vector<double>(settings.m_mRoadTable.Data(), settings.m_mRoadTable.Data() + r1.Size()),
              std::vector<double>(r1.Data(), r1.Data() + r1.Size()));
    // Sheets that need no table leave it as it is.
    COrvantaDoc other(host);
    EXPECT_TRUE(other.GetCalcSettings(false, shipped).m_mRoadTable.IsEmpty());

    auto strings = std::make_shared<CMapStringTable>();
    strings->Set(res::IDS_ROAD_TABLE_MISSING, "No table %1");
    SetStringTable(strings);
    COrvantaDoc missing(host);
    missing.m_nRoadClass = 4;   // N1, which no table ships for
    settings = missing.GetCalcSettings(true, shipped);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].rfind("No table ", 0), 0u);
    EXPECT_EQ(settings.m_mRoadTable.Rows(), kRTableRows);   // all zeros, not empty
    missing.GetCalcSettings(true, shipped);
    EXPECT_EQ(host.errors.size(), 1u);
    SetStringTable(nullptr);
}
