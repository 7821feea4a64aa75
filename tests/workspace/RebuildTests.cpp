// Building every photometry window anew from a snapshot, as a language
// switch does: the workspace comes back as it was, in new windows and a new
// tree, and a snapshot that cannot be read back costs no photometry.
#include <gtest/gtest.h>

#include <tuple>

#include "workspace/OrvantaDoc.h"
#include "model/Fotometria.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "tests/core/TestUtil.h"
#include "tests/workspace/WorkspaceFakes.h"

namespace {

// A workspace whose snapshots can be made unreadable.
class CFragileDoc : public COrvantaDoc
{
public:
    using COrvantaDoc::COrvantaDoc;
    bool failLoad = false;

    void Serialize(CArchive& ar) override
    {
        if (!ar.IsStoring() && failLoad)
            AfxThrowArchiveException(CArchiveException::endOfFile, "snapshot");
        COrvantaDoc::Serialize(ar);
    }
};

// id, name, modified, caption of its window, in the order of the workspace.
using State = std::vector<std::tuple<int, std::string, bool, std::string>>;

class RebuildTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string sample = ReadFileBytes(std::string(ORVANTA_SAMPLES_DIR) + "/sample.ldt");
        ASSERT_FALSE(sample.empty());
        std::vector<std::string> paths;
        for (const char* name : {"a.ldt", "b.ldt", "c.ldt"}) {
            WriteFileBytes(dir.Path(name), sample);
            paths.push_back(dir.Path(name));
        }
        doc.CheckPoint();
        doc.OpenFiles(paths);
        doc.m_aPhotometries.at(1)->m_bModified = true;
        host.WindowOf(2)->UpdateTitle();
        host.tree.SetCheck(host.tree.TopAt(0), true);
        host.tree.SetCheck(host.tree.TopAt(2), true);
        doc.CheckPoint();
        for (int id = 1; id <= 3; ++id)
            before.push_back(host.WindowOf(id)->serial);
    }

    State Now() const
    {
        State s;
        for (const auto& p : doc.m_aPhotometries) {
            FakeWindow* w = host.WindowOf(p->m_nId);
            s.emplace_back(p->m_nId, p->m_strFileName, p->m_bModified, w ? w->caption : "<none>");
        }
        return s;
    }

    TempDir dir;
    FakeHost host;
    CFragileDoc doc{host};
    std::vector<int> before;   // serials of the windows before the rebuild

    // A window of the rebuild with this serial is still alive.
    bool Alive(int serial) const
    {
        for (const FakeWindow* w : host.live)
            if (w->serial == serial)
                return true;
        return false;
    }
};

TEST_F(RebuildTest, TheSnapshotRecreatesEveryWindowAndRedoKeepsTheState)
{
    const State state = Now();
    ASSERT_EQ(std::get<3>(state[1]), "b.ldt*");
    const long checkpoints = doc.CheckPointCount();
    bool treeReplaced = false;
    EXPECT_TRUE(doc.RebuildFromSnapshot([&] {
        // The new pane's tree starts empty.
        host.tree.DeleteAllItems();
        treeReplaced = true;
    }));
    EXPECT_TRUE(treeReplaced);
    EXPECT_EQ(doc.CheckPointCount(), checkpoints + 2);
    EXPECT_EQ(Now(), state);
    EXPECT_EQ(host.tree.Describe(), "a.ldt+ b.ldt c.ldt+");
    EXPECT_EQ(host.live.size(), 3u);
    for (int id = 1; id <= 3; ++id) {
        FakeWindow* w = host.WindowOf(id);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(Alive(before[static_cast<std::size_t>(id - 1)])) << id;
        EXPECT_TRUE(w->shown);
    }
    EXPECT_TRUE(host.errors.empty());

    ASSERT_TRUE(doc.CanRedo());
    EXPECT_EQ(doc.RedoCount(), 1u);
    doc.OnEditRedo();
    EXPECT_EQ(Now(), state);
    EXPECT_EQ(host.tree.Describe(), "a.ldt+ b.ldt c.ldt+");
    EXPECT_FALSE(doc.CanRedo());
}

// The rebuild undoes to the checkpoint it records just before: an undo
// history with no memory for earlier states still rebuilds, and Redo still
// works.
TEST_F(RebuildTest, AHistoryWithoutMemoryForEarlierStatesStillRebuilds)
{
    const State state = Now();
    doc.SetMemoryLimit(0);
    EXPECT_TRUE(doc.RebuildFromSnapshot([&] { host.tree.DeleteAllItems(); }));
    EXPECT_EQ(Now(), state);
    EXPECT_EQ(host.tree.Describe(), "a.ldt+ b.ldt c.ldt+");
    EXPECT_EQ(host.live.size(), 3u);
    EXPECT_TRUE(host.errors.empty());
    ASSERT_TRUE(doc.CanRedo());
    doc.OnEditRedo();
    EXPECT_EQ(Now(), state);
}

TEST_F(RebuildTest, ASnapshotThatCannotBeReadKeepsEveryPhotometry)
{
    const State state = Now();
    std::vector<const CFotometria*> photometries;
    for (const auto& p : doc.m_aPhotometries)
        photometries.push_back(p.get());
    doc.failLoad = true;
    EXPECT_FALSE(doc.RebuildFromSnapshot([&] { host.tree.DeleteAllItems(); }));
    // The same photometries, unsaved edit included, in new windows.
    ASSERT_EQ(doc.m_aPhotometries.size(), photometries.size());
    for (std::size_t i = 0; i < photometries.size(); ++i)
        EXPECT_EQ(doc.m_aPhotometries[i].get(), photometries[i]);
    EXPECT_EQ(Now(), state);
    EXPECT_EQ(host.tree.Describe(), "a.ldt+ b.ldt c.ldt+");
    for (int id = 1; id <= 3; ++id)
        EXPECT_FALSE(Alive(before[static_cast<std::size_t>(id - 1)])) << id;
    EXPECT_EQ(host.live.size(), 3u);
    EXPECT_EQ(host.errors.size(), 1u);
}

} // namespace
