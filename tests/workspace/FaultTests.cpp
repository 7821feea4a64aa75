// Tables without gamma angles or without C-planes (every column or row
// deleted) go through every command without an exception escaping; and
// after a command that failed half-way, the workspace goes back to its last
// checkpoint with the user's check boxes kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Fotometria.h"
#include "model/Lampara.h"
#include "model/Modelo.h"
#include "platform/StringTable.h"
#include "tests/core/TestUtil.h"
#include "tests/workspace/WorkspaceFakes.h"
#include "workspace/BatchEdit.h"
#include "workspace/OrvantaDoc.h"
#include "workspace/Transforms.h"

namespace {

using Values = std::vector<double>;

// Each test runs against a document built on a fake host, starting from a recorded checkpoint.
class FaultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty map string table replaces the language pack for the test; TearDown puts the
        // English pack back.
        SetStringTable(std::make_shared<CMapStringTable>());
        doc.CheckPoint();
    }
    void TearDown() override
    {
        SetStringTable(PackSourceStrings("ENG"));
        // The host's wait depth must be back at zero once the test is done, whatever the commands
        // did.
        EXPECT_EQ(host.waitDepth, 0);
    }

    // Builds a photometry of the given format whose table has one row per C-plane and one column
    // per gamma angle, every cell 50, with one lamp of 1000 lm and eight empty header lines; an
    // empty list gives a table with no rows or no columns. It then sets the tree check box and
    // records a checkpoint.
    CFotometria& Add(const std::string& name, int format, const Values& planes, const Values& gammas,
                     bool checked = true)
    {
        auto p = std::make_unique<CFotometria>();
        p->m_strFolder = "/data/";
        p->m_strFileName = name;
        p->m_nFormat = format;
        p->m_vC = ColumnVector(static_cast<int>(planes.size()));
        for (std::size_t i = 0; i < planes.size(); ++i)
            p->m_vC.Element(static_cast<int>(i)) = planes[i];
        p->m_vGamma = RowVector(static_cast<int>(gammas.size()));
        for (std::size_t j = 0; j < gammas.size(); ++j)
            p->m_vGamma.Element(static_cast<int>(j)) = gammas[j];
        p->m_mI = Matrix(static_cast<int>(planes.size()), static_cast<int>(gammas.size()));
        for (int r = 0; r < p->m_mI.Rows(); ++r)
            for (int c = 0; c < p->m_mI.Cols(); ++c)
                p->m_mI.Element(r, c) = 50.0;
        auto lamp = std::make_unique<CLampara>();
        lamp->m_nCount = 1;
        lamp->m_dLampFlux = 1000;
        p->m_aLamps.push_back(std::move(lamp));
        p->m_saHeader.assign(8, std::string());
        // AddPhotometry takes p by move; from here on only the returned reference names the
        // photometry.
        CFotometria& added = doc.AddPhotometry(std::move(p));
        host.tree.SetCheck(FindTreeItem(host.tree, added.m_nId), checked);
        doc.CheckPoint();
        return added;
    }

    // Ticks the top-level tree items whose item data is in ids and unticks all others; no
    // checkpoint is recorded.
    void CheckOnly(const std::vector<int>& ids)
    {
        for (TreeItem item = host.tree.GetFirstChild(nullptr); item; item = host.tree.GetNextSibling(item))
            host.tree.SetCheck(item, std::find(ids.begin(), ids.end(), host.tree.GetItemData(item)) != ids.end());
    }

    // host is declared before doc, so it is built first and doc can be handed a reference to it.
    FakeHost host;
    COrvantaDoc doc{host};
};

struct Shape
{
    const char* what;
    Values planes;
    Values gammas;
};

// Gamma angles missing, C-planes missing, or both.
const Shape kShapes[] = {
    {"no gamma angles", {0, 90, 180, 270}, {}},
    {"no C-planes", {}, {0, 45, 90}},
    {"neither", {}, {}},
};

} // namespace

TEST_F(FaultTest, EveryCommandTakesTablesWithoutAngles)
{
    BatchEditSettings add;
    add.dAddend = 5;
    BatchEditSettings divide;
    divide.nOperation = BATCH_DIVIDE;
    divide.dDivisor = 2;
    AngleGrid typeC{false, {0, 90, 180, 270}, {0, 30, 60, 90}};
    AngleGrid typeB{true, {-90, 0, 90}, {-90, 0, 90}};

    // Each command runs all its variants on the same document: symmetry 0 to 4 and conversion
    // types 0 to 6, each with both flags.
    const std::vector<std::pair<const char*, std::function<void(COrvantaDoc&)>>> commands = {
        {"duplicate", [](COrvantaDoc& d) { d.OnDuplicateChecked(); }},
        {"symmetry", [](COrvantaDoc& d) { for (int s = 0; s <= 4; ++s) { d.OnSymmetry(s, false); d.OnSymmetry(s, true); } }},
        {"conversion", [](COrvantaDoc& d) { for (int t = 0; t < 7; ++t) { d.ConvertChecked(t, false); d.ConvertChecked(t, true); } }},
        {"orientation", [](COrvantaDoc& d) { d.OrientChecked({90, 0, 0}); d.OrientChecked({0, 30, 10}); }},
        {"new grids", [&](COrvantaDoc& d) { d.RegridChecked(typeC); d.RegridChecked(typeB); }},
        {"extend to 180", [](COrvantaDoc& d) { d.OnExtendTo180(); }},
        {"go to maximum", [](COrvantaDoc& d) { d.OnGoToMaximum(); }},
        {"insert gamma", [](COrvantaDoc& d) { d.OnInsertGammaAngle(45, true); d.OnInsertGammaAngle(50, false); }},
        {"insert C-plane", [](COrvantaDoc& d) { d.OnInsertCPlane(45, true); d.OnInsertCPlane(50, false); }},
        {"delete", [](COrvantaDoc& d) { d.OnDeleteColumns(); d.OnDeleteRows(); }},
        {"cut-off", [](COrvantaDoc& d) { d.OnCutOff(60); }},
        {"batch edit", [&](COrvantaDoc& d) { d.OnBatchApply(add); d.OnBatchApply(divide); d.OnBatchRescale(0.8); }},
        {"comparison table", [](COrvantaDoc& d) {
             // The column is built and thrown away: only an escaping exception would fail the
             // test.
             for (const auto& p : d.m_aPhotometries)
                 (void)COrvantaDoc::ComparisonColumn(*p);
         }},
        {"undo and redo", [](COrvantaDoc& d) { d.OnEditUndo(); d.OnEditRedo(); }},
    };
    // Each of the 3 shapes x 4 formats x 14 commands starts from an emptied workspace.
    for (const Shape& shape : kShapes)
        for (int format : {FORMAT_EULUMDAT, FORMAT_IES2002, FORMAT_TM14, FORMAT_PHILLUM})
            for (const auto& [name, command] : commands) {
                SCOPED_TRACE(std::string(shape.what) + ", format " + std::to_string(format) + ", " + name);
                // One No answer per open photometry is queued before OnCloseAll.
                host.answers.assign(doc.m_aPhotometries.size(), SaveAnswer::No);
                doc.OnCloseAll();
                const int a = Add("a.ldt", format, shape.planes, shape.gammas).m_nId;
                // b is a regular 2 x 2 table of the same format; CheckOnly then leaves only a
                // checked for the command.
                const int b = Add("b.ldt", format, {0, 90}, {0, 90}).m_nId;
                CheckOnly({a});
                EXPECT_NO_THROW(command(doc));
                // Subtraction in both orders mixes the degenerate table with the regular one.
                EXPECT_NO_THROW(EXPECT_TRUE(doc.SubtractPhotometries(a, b)));
                EXPECT_NO_THROW(EXPECT_TRUE(doc.SubtractPhotometries(b, a)));
                // What the commands made is a photometry of its own: a sheet
                // may document it.
                for (const auto& p : doc.m_aPhotometries) {
                    // Every photometry now open, including any the command added, is checked alone
                    // so that MakeCheckedModel documents it.
                    CheckOnly({p->m_nId});
                    EXPECT_NO_THROW(EXPECT_NE(doc.MakeCheckedModel(), nullptr));
                }
            }
}

TEST_F(FaultTest, AFailedCommandLeavesTheWorkspaceAsTheLastCheckpointHadIt)
{
    CFotometria& a = Add("a.ldt", FORMAT_EULUMDAT, {0, 90}, {0, 45, 90}, false);
    const int id = a.m_nId;
    // Nothing changed since the checkpoint: nothing to put back.
    EXPECT_FALSE(doc.RecoverFromFault());

    // A command that changed a table and added a photometry, then failed.
    a.m_mI.Element(0, 0) = 9999;
    // The gamma list is cut to one angle while the table keeps its three columns.
    a.m_vGamma = RowVector(1, 0.0);
    // The copy is added with no checkpoint after it.
    auto extra = std::make_unique<CFotometria>(a);
    doc.AddPhotometry(std::move(extra));
    // The user ticked the box meanwhile: ticking records no checkpoint.
    host.tree.SetCheck(FindTreeItem(host.tree, id), true);
    // Recovery must leave the undo count as it was and nothing to redo.
    const std::size_t undo = doc.UndoCount();

    EXPECT_TRUE(doc.RecoverFromFault());
    ASSERT_EQ(doc.m_aPhotometries.size(), 1u);
    const CFotometria& back = *doc.m_aPhotometries[0];
    EXPECT_EQ(back.m_nId, id);
    EXPECT_EQ(back.m_vGamma.Size(), 3);
    EXPECT_EQ(back.m_mI.Get(0, 0), 50.0);
    // Describe lists each item's file name, with + marking a ticked one: the tick made after the
    // checkpoint is kept.
    EXPECT_EQ(host.tree.Describe(), "a.ldt+");
    ASSERT_NE(host.WindowOf(id), nullptr);
    EXPECT_EQ(doc.UndoCount(), undo);
    EXPECT_EQ(doc.RedoCount(), 0u);

    // Only a box ticked since: nothing to put back, and the tick stays.
    host.tree.SetCheck(FindTreeItem(host.tree, id), false);
    // A changed tick alone is no change to put back: false, and the untick stays.
    EXPECT_FALSE(doc.RecoverFromFault());
    EXPECT_EQ(host.tree.Describe(), "a.ldt");
}
