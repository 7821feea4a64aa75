// The table tools and the tree and workspace commands on small made-up
// photometries: what each does to the tables, the EULUMDAT counts, the
// modified flags and the undo and redo lists, and how a command over many
// photometries deals with one it cannot process.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/Fotometria.h"
#include "platform/StringTable.h"
#include "res/ResourceTools.h"
#include "tests/core/TestUtil.h"
#include "tests/workspace/WorkspaceFakes.h"
#include "workspace/BatchEdit.h"
#include "workspace/OrvantaDoc.h"
#include "workspace/TableOps.h"
#include "workspace/Transforms.h"

namespace {

using Values = std::vector<double>;
using Table = std::vector<Values>;   // rows = C-planes

// A value that differs in every cell and changes linearly along both
// angles, so that interpolated values are known exactly.
double Linear(double C, double gamma)
{
    // Along both angles the values change by a constant step, so interpolation reproduces them
    // exactly. For example, C 90 and gamma 10 give 1000 + 90 - 30 = 1060.
    return 1000.0 + C - 3.0 * gamma;
}

// Includes last. The 1e-9 keeps it when repeated additions land just above it, so Steps(0, 90, 5)
// gives 19 values and Steps(0, 180, 15) gives 13.
Values Steps(double first, double last, double step)
{
    Values v;
    for (double x = first; x <= last + 1e-9; x += step)
        v.push_back(x);
    return v;
}

// Copies an array's values in order, so vectors can be compared with ==.
Values ToValues(const Array& a)
{
    return Values(a.Data(), a.Data() + a.Size());
}

// One inner vector per matrix row, i.e. per C-plane.
Table ToTable(const Matrix& m)
{
    Table t(static_cast<std::size_t>(m.Rows()));
    for (int r = 0; r < m.Rows(); ++r)
        for (int c = 0; c < m.Cols(); ++c)
            t[static_cast<std::size_t>(r)].push_back(m.Get(r, c));
    return t;
}

// Everything the commands may change, for every photometry and the tree:
// what Undo and Redo must give back exactly.
struct State
{
    // A snapshot of one photometry. operator== compares with no tolerance, so Undo and Redo must
    // restore the values bit for bit.
    struct Photometry
    {
        int id;
        std::string name;
        bool modified;
        Values C, gamma;
        Table I;
        int isym, ityp;
        double mc, ng;
        bool operator==(const Photometry& o) const
        {
            return id == o.id && name == o.name && modified == o.modified && C == o.C &&
                   gamma == o.gamma && I == o.I && isym == o.isym && ityp == o.ityp && mc == o.mc &&
                   ng == o.ng;
        }
    };
    std::vector<Photometry> photometries;
    // The tree's Describe text: names separated by spaces, with "+" after each checked one, e.g.
    // "a.ldt+ b.ldt".
    std::string tree;
    bool operator==(const State& o) const { return photometries == o.photometries && tree == o.tree; }
};

class ToolsTest : public ::testing::Test
{
protected:
    // Each test gets messages it can predict, and a start-up checkpoint before any photometry
    // exists.
    void SetUp() override
    {
        // Each message is its reason's number and the names it lists.
        auto strings = std::make_shared<CMapStringTable>();
        // Messages that list names become "<id>: %1". The names fill %1 joined by newlines, as in
        // "a.ldt\nc.ldt".
        for (int id : {res::IDS_TOOLS_ANGLE_PRESENT, res::IDS_TOOLS_TABLE_MISMATCH,
                       res::IDS_TOOLS_NO_SELECTION, res::IDS_TOOLS_NO_FLUX, res::IDS_TOOLS_NOT_FINITE})
            strings->Set(static_cast<unsigned>(id), std::to_string(id) + ": %1");
        // Range messages are only their id, so the expected error is std::to_string of the id.
        for (int id : {res::IDS_GAMMA_RANGE, res::IDS_CPLANE_RANGE, res::IDS_BETA_RANGE,
                       res::IDS_BPLANE_RANGE, res::IDS_CUTOFF_RANGE})
            strings->Set(static_cast<unsigned>(id), std::to_string(id));
        strings->Set(res::IDS_TOOLS_DIVISOR_ZERO, "divisor");
        SetStringTable(strings);
        doc.CheckPoint();   // the start-up snapshot
    }

    // Puts the ENG strings back, and checks that every wait the host was given has ended.
    void TearDown() override
    {
        SetStringTable(PackSourceStrings("ENG"));
        EXPECT_EQ(host.waitDepth, 0);
    }

    // A photometry read from /data, checked, unmodified, recorded as the
    // opening of a file would be.
    CFotometria& Add(const std::string& name, const Values& planes, const Values& gammas,
                     const std::function<double(double, double)>& value = Linear, bool checked = true)
    {
        // The photometry is built directly rather than read from a file. The intensities come from
        // value, so each test knows every cell exactly.
        auto p = std::make_unique<CFotometria>();
        p->m_strFolder = "/data";
        p->m_strFileName = name;
        p->m_nFormat = FORMAT_EULUMDAT;
        p->m_vC = ColumnVector(static_cast<int>(planes.size()));
        p->m_vGamma = RowVector(static_cast<int>(gammas.size()));
        p->m_mI = Matrix(static_cast<int>(planes.size()), static_cast<int>(gammas.size()));
        for (std::size_t i = 0; i < planes.size(); ++i) {
            p->m_vC.Element(static_cast<int>(i)) = planes[i];
            for (std::size_t j = 0; j < gammas.size(); ++j)
                p->m_mI.Element(static_cast<int>(i), static_cast<int>(j)) = value(planes[i], gammas[j]);
        }
        for (std::size_t j = 0; j < gammas.size(); ++j)
            p->m_vGamma.Element(static_cast<int>(j)) = gammas[j];
        // DeriveSymmetry only runs when there are planes. A table without C-planes keeps its
        // default indicator.
        if (!planes.empty())
            p->DeriveSymmetry();
        // Brings the EULUMDAT counts such as m_dNg and m_dMc in line with the table just built.
        p->UpdateEulumdatCounts();
        CFotometria& added = doc.AddPhotometry(std::move(p));
        // The check box is set before the checkpoint, so the recorded state holds it.
        host.tree.SetCheck(FindTreeItem(host.tree, added.m_nId), checked);
        // The checkpoint makes the added photometry part of the state that Undo returns to. The
        // returned reference points into the workspace's own list.
        doc.CheckPoint();
        return added;
    }

    // Closes everything without saving.
    void Clear()
    {
        // One No per open photometry, so every save question raised on closing is answered without
        // saving.
        host.answers.assign(doc.m_aPhotometries.size(), SaveAnswer::No);
        doc.OnCloseAll();
    }

    // at() throws on a bad index, so a missing photometry fails the test rather than reading past
    // the end.
    CFotometria& At(std::size_t i) { return *doc.m_aPhotometries.at(i); }
    FakeWindow& Window(const CFotometria& p) { return *host.WindowOf(p.m_nId); }

    State Capture() const
    {
        State s;
        for (const auto& p : doc.m_aPhotometries)
            s.photometries.push_back({p->m_nId, p->m_strFileName, p->m_bModified, ToValues(p->m_vC),
                                      ToValues(p->m_vGamma), ToTable(p->m_mI), p->m_nIsym, p->m_nItyp,
                                      p->m_dMc, p->m_dNg});
        s.tree = host.tree.Describe();
        return s;
    }

    // Runs a command that must record exactly one checkpoint; Undo then
    // gives back the state before it and Redo the state after it.
    void ExpectOneUndoStep(const std::function<void()>& command)
    {
        const State before = Capture();
        const std::size_t undo = doc.UndoCount();
        command();
        // The undo list is expected to hold at most 11 entries. Once it is full, the count stays
        // at 11 after another command.
        EXPECT_EQ(doc.UndoCount(), std::min<std::size_t>(undo + 1, 11));
        // A new command empties the redo list.
        EXPECT_EQ(doc.RedoCount(), 0u);
        const State after = Capture();
        doc.OnEditUndo();
        EXPECT_TRUE(Capture() == before) << "Undo does not give back the state before";
        doc.OnEditRedo();
        EXPECT_TRUE(Capture() == after) << "Redo does not give back the state after";
    }

    // Runs a command that must change nothing at all, the undo lists included.
    void ExpectNoChange(const std::function<void()>& command)
    {
        const State before = Capture();
        const std::size_t undo = doc.UndoCount(), redo = doc.RedoCount();
        command();
        EXPECT_TRUE(Capture() == before);
        EXPECT_EQ(doc.UndoCount(), undo);
        EXPECT_EQ(doc.RedoCount(), redo);
    }

    FakeHost host;
    COrvantaDoc doc{host};
};

// Each CellBlock is {first row, first column, last row, last column}. For example, {4, 0, 4, 0} is
// the single cell at row 4, column 0.
CellSelection Cells(std::initializer_list<CellBlock> blocks)
{
    return CellSelection{std::vector<CellBlock>(blocks)};
}

// ------------------------------------------------------------ insert

TEST_F(ToolsTest, InsertingAGammaAngleCopiesOrInterpolatesAtItsPlace)
{
    // Copy mode fills the new column from the angle just below x, or from the first column when x
    // lies below every angle. In the third case, inserting 2.5 into {5, 10, 15} copies the values
    // of 5 into column 0.
    struct Case
    {
        double x;
        bool interpolate;
        Values gammas;      // afterwards
        int at;             // index of the new column
        double copiedFrom;  // gamma whose values the column copies (copy mode)
        Values before = {0, 5, 10};
    } cases[] = {
        {7.5, false, {0, 5, 7.5, 10}, 2, 5},
        {7.5, true, {0, 5, 7.5, 10}, 2, 0},
        {2.5, false, {2.5, 5, 10, 15}, 0, 5, {5, 10, 15}},   // below every angle: the first column
        {20, false, {0, 5, 10, 20}, 3, 10},
        {180, false, {0, 5, 10, 180}, 3, 10},  // far above: still at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << (c.interpolate ? " interpolated" : " copied"));
        // Clearing first makes the new photometry index 0 in every case.
        Clear();
        CFotometria& p = Add("a.ldt", {0, 90, 180}, c.before);
        const int refreshes = Window(p).refreshes;
        ExpectOneUndoStep([&] { doc.OnInsertGammaAngle(c.x, c.interpolate); });
        CFotometria& q = At(0);
        EXPECT_EQ(ToValues(q.m_vGamma), c.gammas);
        ASSERT_EQ(q.m_mI.Cols(), 4);
        for (int r = 0; r < 3; ++r) {
            const double C = q.m_vC[r];
            EXPECT_DOUBLE_EQ(q.m_mI.Get(r, c.at), c.interpolate ? Linear(C, c.x) : Linear(C, c.copiedFrom));
        }
        // m_dNg follows the new number of gammas, 4.
        EXPECT_EQ(q.m_dNg, 4);
        EXPECT_TRUE(q.m_bModified);
        EXPECT_GT(Window(q).refreshes, refreshes);
        // The window caption gains "*" once the photometry is modified.
        EXPECT_EQ(Window(q).caption, "a.ldt*");
        EXPECT_TRUE(host.errors.empty());
    }
}

// An angle within a small tolerance of one already present is refused for that table. The refusals
// are reported together in one message while the other tables change, and the whole command is
// still one undo step.
TEST_F(ToolsTest, AnAngleAlreadyPresentIsRefusedWithAMessageAndTheOthersGoOn)
{
    CFotometria& a = Add("a.ldt", {0, 90}, {0, 5, 10});
    Add("b.ldt", {0, 90}, {0, 5, 20});
    // 10.0000005 lies close enough to 10 to count as present, as the unchanged angles of c show.
    CFotometria& c = Add("c.ldt", {0, 90}, {0, 5, 10.0000005});
    (void)a;
    (void)c;
    ExpectOneUndoStep([&] { doc.OnInsertGammaAngle(10, false); });
    EXPECT_EQ(ToValues(At(0).m_vGamma), (Values{0, 5, 10}));
    EXPECT_FALSE(At(0).m_bModified);
    EXPECT_EQ(ToValues(At(1).m_vGamma), (Values{0, 5, 10, 20}));
    EXPECT_TRUE(At(1).m_bModified);
    EXPECT_EQ(ToValues(At(2).m_vGamma), (Values{0, 5, 10.0000005}));
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], std::to_string(res::IDS_TOOLS_ANGLE_PRESENT) + ": a.ldt\nc.ldt");

    // When no table takes the angle, nothing at all is recorded.
    host.errors.clear();
    // Only a stays checked. Its planes 0 and 90 already hold 90.0000009, so no table takes it and
    // no step is recorded.
    doc.OnUncheckAll();
    host.tree.SetCheck(host.tree.TopAt(0), true);
    ExpectNoChange([&] { doc.OnInsertCPlane(90.0000009, true); });
    EXPECT_EQ(host.errors.size(), 1u);
}

// Inserting within 0..90 keeps the quarter-symmetry indicator 4 and an m_dMc of 16. Inserting 120
// leaves no symmetry case, so the indicator is 0 and m_dMc equals the 5 planes.
TEST_F(ToolsTest, InsertingACPlaneKeepsTheSymmetryIndicatorAndCountsTrue)
{
    struct Case
    {
        double x;
        bool interpolate;
        Values planes;
        int isym;
        double mc;
    } cases[] = {
        {45, true, {0, 30, 45, 60, 90}, 4, 16},      // still a quarter
        {45, false, {0, 30, 45, 60, 90}, 4, 16},
        {120, true, {0, 30, 60, 90, 120}, 0, 5},     // no longer one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Clear();
        CFotometria& p = Add("a.ldt", {0, 30, 60, 90}, {0, 45, 90});
        ASSERT_EQ(p.m_nIsym, 4);
        // A copy of the table as it was, used for the interpolated lookup the new row must match.
        const CFotometria before(p);
        ExpectOneUndoStep([&] { doc.OnInsertCPlane(c.x, c.interpolate); });
        CFotometria& q = At(0);
        EXPECT_EQ(ToValues(q.m_vC), c.planes);
        EXPECT_EQ(q.m_nIsym, c.isym);
        EXPECT_EQ(q.m_dMc, c.mc);
        // 45 lands between 30 and 60 at row 2; 120 goes after 90 at row 4.
        const int row = c.x < 90 ? 2 : 4;
        for (int j = 0; j < 3; ++j) {
            const double g = q.m_vGamma[j];
            // Copy mode takes the plane below; interpolation the lookup in
            // the table as it was.
            const double expected = c.interpolate ? before.GetIntensity(c.x, g, c.x, g) : Linear(30, g);
            EXPECT_DOUBLE_EQ(q.m_mI.Get(row, j), expected);
        }
        // With Linear values, interpolation at C 45 gives exactly Linear(45, 45).
        if (c.x == 45 && c.interpolate) {
            EXPECT_DOUBLE_EQ(q.m_mI.Get(2, 1), Linear(45, 45));
        }
    }
}

// Each out-of-range angle is refused with the message naming its field, and nothing changes. The
// checks at the end show the limits: gamma 0 to 180, beta -90 to 90, C and B-planes both.
TEST_F(ToolsTest, AnglesOutsideTheirRangeAreRefusedNamingTheField)
{
    Add("c.ldt", {0, 90}, {0, 45, 90});
    struct Case
    {
        const char* what;
        std::function<void()> command;
        int prompt;
    } cases[] = {
        {"gamma 200", [&] { doc.OnInsertGammaAngle(200, false); }, res::IDS_GAMMA_RANGE},
        {"gamma -0.5", [&] { doc.OnInsertGammaAngle(-0.5, true); }, res::IDS_GAMMA_RANGE},
        {"C 1e9", [&] { doc.OnInsertCPlane(1e9, false); }, res::IDS_CPLANE_RANGE},
        {"C -10", [&] { doc.OnInsertCPlane(-10, false); }, res::IDS_CPLANE_RANGE},
        {"cut-off -5", [&] { doc.OnCutOff(-5); }, res::IDS_CUTOFF_RANGE},
        {"cut-off 180.5", [&] { doc.OnCutOff(180.5); }, res::IDS_CUTOFF_RANGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.errors.clear();
        ExpectNoChange(c.command);
        EXPECT_EQ(host.errors, std::vector<std::string>{std::to_string(c.prompt)});
    }
    // What the dialogs ask before they close.
    EXPECT_EQ(doc.CheckInsertAngle(180, true), "");
    EXPECT_EQ(doc.CheckInsertAngle(180.01, true), std::to_string(res::IDS_GAMMA_RANGE));
    EXPECT_EQ(doc.CheckInsertAngle(360, false), "");
    EXPECT_EQ(doc.CheckCutOffAngle(0), "");

    // A type-B table takes B-planes and beta angles from -90 to 90.
    const int typeC = At(0).m_nId;
    doc.OnUncheckAll();
    CFotometria& b = Add("b.ies", {-90, 0, 90}, {-90, 0, 90});
    b.m_bTypeB = true;
    // With only the type-B table checked, the angle limits are beta's.
    EXPECT_EQ(doc.CheckInsertAngle(-45, true), "");
    EXPECT_EQ(doc.CheckInsertAngle(95, true), std::to_string(res::IDS_BETA_RANGE));
    host.errors.clear();
    ExpectNoChange([&] { doc.OnInsertCPlane(120, false); });
    EXPECT_EQ(host.errors, std::vector<std::string>{std::to_string(res::IDS_BPLANE_RANGE)});
    // With a type-C table checked too, the angle must suit both.
    host.tree.SetCheck(FindTreeItem(host.tree, typeC), true);
    // Check boxes are not recorded by themselves, so this checkpoint puts both checks into the
    // state Undo returns to.
    doc.CheckPoint();   // the check marks as the undo list holds them
    EXPECT_EQ(doc.CheckInsertAngle(-45, true), std::to_string(res::IDS_GAMMA_RANGE));
    // 30 suits both tables, so each gains it in order: {0, 45, 90} becomes {0, 30, 45, 90} and
    // {-90, 0, 90} becomes {-90, 0, 30, 90}.
    ExpectOneUndoStep([&] { doc.OnInsertGammaAngle(30, true); });
    EXPECT_EQ(ToValues(At(0).m_vGamma), (Values{0, 30, 45, 90}));
    EXPECT_EQ(ToValues(At(1).m_vGamma), (Values{-90, 0, 30, 90}));

    // A pack whose angle set ran past 180 would make no new grid.
    host.errors.clear();
    AngleGrid grid;
    grid.planes = {0, 90};
    grid.angles = {0, 100, 200};
    // 200 lies beyond 180, so the whole regrid is refused with the gamma range message and nothing
    // changes.
    ExpectNoChange([&] { doc.RegridChecked(grid); });
    EXPECT_EQ(host.errors, std::vector<std::string>{std::to_string(res::IDS_GAMMA_RANGE)});
}

// On a table whose planes run from -90, C 300 is placed as 300 - 360 = -60, between -90 and -45.
// Copy mode then fills it from the plane below, -90.
TEST_F(ToolsTest, ACPlaneOfTheCircleGoesOntoTheTurnOfATableFromBelowZero)
{
    Add("turned.ldt", {-90, -45, 0, 45, 90}, {0, 90});
    ExpectOneUndoStep([&] { doc.OnInsertCPlane(300, false); });
    EXPECT_EQ(ToValues(At(0).m_vC), (Values{-90, -60, -45, 0, 45, 90}));
    EXPECT_DOUBLE_EQ(At(0).m_mI.Get(1, 0), Linear(-90, 0));   // the plane below
}

// These commands run without the undo helper. The checks follow the spacing counts: an uneven
// insert sets the spacing to 0, and deleting that angle again restores it.
TEST_F(ToolsTest, InsertingAndDeletingAPlaneKeepsTheTypeIndicatorAndTheSpacings)
{
    // A linear luminaire: type indicator 2, planes every 15 degrees.
    CFotometria& p = Add("linear.ldt", Steps(0, 180, 15), Steps(0, 90, 10));
    p.m_nItyp = 2;
    p.m_dDc = 15;
    p.m_dDg = 10;
    doc.OnInsertCPlane(50, true);
    EXPECT_EQ(At(0).m_nItyp, 2);
    EXPECT_EQ(At(0).m_dDc, 0);   // no longer evenly spaced
    EXPECT_EQ(At(0).m_dDg, 10);
    // After inserting 50 the planes are 0, 15, 30, 45, 50, ..., so 50 is row 4.
    Window(At(0)).selection = Cells({{4, 0, 4, 0}});   // the plane of 50
    doc.OnDeleteRows();
    CFotometria& q = At(0);
    EXPECT_EQ(ToValues(q.m_vC), Steps(0, 180, 15));
    EXPECT_EQ(q.m_nIsym, 2);
    EXPECT_EQ(q.m_nItyp, 2);
    EXPECT_EQ(q.m_dDc, 15);
    EXPECT_EQ(q.m_dDg, 10);
    // m_dMc is 24, since 360 / 15 = 24.
    EXPECT_EQ(q.m_dMc, 24);

    // The same with a gamma angle.
    doc.OnInsertGammaAngle(95, false);
    EXPECT_EQ(At(0).m_dDg, 0);
    // Gamma 95 went after the ten angles 0..90 into column 10.
    Window(At(0)).selection = Cells({{0, 10, 0, 10}});
    doc.OnDeleteColumns();
    EXPECT_EQ(At(0).m_dDg, 10);
    EXPECT_EQ(At(0).m_dDc, 15);
    EXPECT_EQ(At(0).m_nItyp, 2);
}

TEST_F(ToolsTest, BatchEditKeepsEveryValueWithinWhatTheReadersTake)
{
    Add("a.ldt", {0, 90}, {0, 90});
    BatchEditSettings huge;
    huge.nOperation = BATCH_MULTIPLY;
    // Finite, but beyond the largest value a table holds.
    huge.dFactor = std::numeric_limits<double>::max() / 8 / 1000.0;
    // The table's values reach 1090. Multiplying by this factor passes the largest value a table
    // may hold, so the batch is refused for a.ldt with the not-finite message.
    ExpectNoChange([&] { EXPECT_FALSE(doc.OnBatchApply(huge)); });
    EXPECT_EQ(host.errors, (std::vector<std::string>{std::to_string(res::IDS_TOOLS_NOT_FINITE) + ": a.ldt"}));
    // 1090 × kLargestIntensity / 2000 is about 0.55 × kLargestIntensity, so this factor is
    // accepted.
    huge.dFactor = kLargestIntensity / 2000.0;
    host.errors.clear();
    ExpectOneUndoStep([&] { EXPECT_TRUE(doc.OnBatchApply(huge)); });
    EXPECT_TRUE(host.errors.empty());
}

// Copy mode with no angle below gives zeros. A table with planes but no gammas gets one zero
// column; a table with gammas but no planes gets the angle and no rows.
TEST_F(ToolsTest, CopyModeInsertIntoATableWithoutAnglesUsesZeros)
{
    Add("planes.ldt", {0, 90}, {});
    Add("angles.ldt", {}, {0, 45, 90});
    ExpectOneUndoStep([&] { doc.OnInsertGammaAngle(30, false); });
    EXPECT_EQ(ToTable(At(0).m_mI), (Table{{0}, {0}}));
    EXPECT_EQ(ToValues(At(0).m_vGamma), (Values{30}));
    // The table without planes gains an angle and still no values.
    EXPECT_EQ(ToValues(At(1).m_vGamma), (Values{0, 30, 45, 90}));
    EXPECT_EQ(At(1).m_mI.Rows(), 0);

    // The table without planes now has 4 gammas, so a new plane gives one row of 4 zeros, and the
    // single plane makes it rotationally symmetric (1).
    ExpectOneUndoStep([&] { doc.OnInsertCPlane(10, false); });
    EXPECT_EQ(ToTable(At(1).m_mI), (Table{{0, 0, 0, 0}}));
    EXPECT_EQ(ToValues(At(1).m_vC), (Values{10}));
    EXPECT_EQ(At(1).m_nIsym, 1);
}

// ------------------------------------------------------------ delete

TEST_F(ToolsTest, DeletingGammaAnglesTakesTheColumnsWhoseFirstRowCellIsSelected)
{
    // Only columns whose row-0 cell is selected are deleted, so a block that starts at row 2
    // deletes nothing. The table has 6 planes (0..150 by 30) and 7 gammas (0..60 by 10).
    struct Case
    {
        const char* name;
        CellSelection selection;
        Values gammas;
    } cases[] = {
        {"nothing selected", {}, {0, 10, 20, 30, 40, 50, 60}},
        {"block below the first row", Cells({{2, 3, 4, 5}}), {0, 10, 20, 30, 40, 50, 60}},
        {"first-row cells of two columns", Cells({{0, 3, 0, 3}, {0, 5, 0, 5}}), {0, 10, 20, 40, 60}},
        {"whole column by its label", Cells({{0, 1, 5, 1}}), {0, 20, 30, 40, 50, 60}},
        {"every column", Cells({{0, 0, 5, 6}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        CFotometria& p = Add("a.ldt", Steps(0, 150, 30), Steps(0, 60, 10));
        Window(p).selection = c.selection;
        ExpectOneUndoStep([&] { doc.OnDeleteColumns(); });
        CFotometria& q = At(0);
        EXPECT_EQ(ToValues(q.m_vGamma), c.gammas);
        ASSERT_EQ(q.m_mI.Cols(), static_cast<int>(c.gammas.size()));
        ASSERT_EQ(q.m_mI.Rows(), 6);
        for (int r = 0; r < 6; ++r)
            for (int j = 0; j < q.m_mI.Cols(); ++j)
                EXPECT_EQ(q.m_mI.Get(r, j), Linear(q.m_vC[r], c.gammas[static_cast<std::size_t>(j)]));
        // The remaining values are compared exactly, because deleting moves cells without
        // recomputing them.
        EXPECT_EQ(q.m_dNg, static_cast<double>(c.gammas.size()));
        // Marked even when nothing went, as the command was carried out.
        EXPECT_TRUE(q.m_bModified);
    }
}

// Rows are deleted where the column-0 cell is selected. For b, rows 1 and 2 (C 15 and 30) go,
// while C 60 stays because only its column-1 cell is selected.
TEST_F(ToolsTest, DeletingCPlanesFollowsEachPhotometrysOwnSelection)
{
    CFotometria& a = Add("a.ldt", Steps(0, 180, 30), {0, 90});
    CFotometria& b = Add("b.ldt", Steps(0, 90, 15), {0, 90});
    ASSERT_EQ(a.m_nIsym, 2);
    Window(a).selection = Cells({{6, 0, 6, 1}});             // C 180, a whole row
    Window(b).selection = Cells({{1, 0, 2, 0}, {4, 1, 4, 1}});  // C 15 and 30; C 60 not in column 0
    ExpectOneUndoStep([&] { doc.OnDeleteRows(); });
    EXPECT_EQ(ToValues(At(0).m_vC), Steps(0, 150, 30));
    // Dropping C 180 from 0..180 leaves 0..150, which fits no symmetry case; m_dMc becomes the 6
    // remaining planes.
    EXPECT_EQ(At(0).m_nIsym, 0);     // 0..150 is no symmetry case any more
    EXPECT_EQ(At(0).m_dMc, 6);
    EXPECT_EQ(ToValues(At(1).m_vC), (Values{0, 45, 60, 75, 90}));
    EXPECT_EQ(At(1).m_nIsym, 4);
    EXPECT_EQ(At(1).m_dMc, 16);
    // Row 1 is now C 45, and its values moved up unchanged.
    EXPECT_EQ(ToTable(At(1).m_mI)[1], (Values{Linear(45, 0), Linear(45, 90)}));

    // Every plane gone: the counts follow the empty table.
    Window(At(1)).selection = Cells({{0, 0, 4, 1}});
    doc.OnUncheckAll();
    host.tree.SetCheck(host.tree.TopAt(1), true);
    doc.CheckPoint();   // check boxes are not recorded by themselves
    ExpectOneUndoStep([&] { doc.OnDeleteRows(); });
    EXPECT_EQ(At(1).m_vC.Size(), 0);
    EXPECT_EQ(At(1).m_mI.Rows(), 0);
    // With every plane gone, m_dNg still counts the 2 gammas.
    EXPECT_EQ(At(1).m_dNg, 2);
}

// ------------------------------------------------------------ cut-off and extend

TEST_F(ToolsTest, CutOffZeroesEveryValueAtOrBeyondTheAngle)
{
    // Values at the cut-off angle itself are zeroed too. With gammas 0, 45, 90, 135 and 180, a
    // cut-off of 90 zeroes from column 2 on, and 44.9 zeroes from column 1 on.
    struct Case
    {
        double angle;
        int firstZeroColumn;   // of gamma 0, 45, ..., 180
    } cases[] = {{90, 2}, {0, 0}, {180, 4}, {44.9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Clear();
        CFotometria& p = Add("a.ldt", {0, 90, 180, 270}, Steps(0, 180, 45));
        const int refreshes = Window(p).refreshes;
        ExpectOneUndoStep([&] { doc.OnCutOff(c.angle); });
        CFotometria& q = At(0);
        for (int r = 0; r < 4; ++r)
            for (int j = 0; j < 5; ++j)
                EXPECT_EQ(q.m_mI.Get(r, j), j >= c.firstZeroColumn ? 0.0 : Linear(q.m_vC[r], q.m_vGamma[j]))
                    << r << "," << j;
        // Marked even with a cut-off of 180, where only the last column changes.
        EXPECT_TRUE(q.m_bModified);   // also when nothing lay beyond the angle
        EXPECT_GT(Window(q).refreshes, refreshes);
    }
}

// Each type-B cell is tested by the gamma of its direction, cos gamma = cos B × cos beta. For B 30
// and beta 30 that is 0.866 × 0.866 = 0.75, which is 41.4 degrees and stays below 50.
TEST_F(ToolsTest, CutOffOfATypeBTableUsesTheGammaOfEachCellsDirection)
{
    CFotometria& p = Add("b.ies", {30, 45}, {30, 45}, [](double, double) { return 100.0; });
    p.m_bTypeB = true;
    // Records the table after it was marked type B, so Undo does not return to a state from before
    // the flag was set.
    doc.CheckPoint();
    ExpectOneUndoStep([&] { doc.OnCutOff(50); });
    // B 30 / beta 30: gamma 41.4 stays; the others lie at 52.2 and 60.
    EXPECT_EQ(ToTable(At(0).m_mI), (Table{{100, 0}, {0, 0}}));
}

// Tables reaching exactly 90 are extended to 180 with zero columns. Tables stopping short of 90,
// already reaching 180, or without angles are left alone with no step recorded, while a lone 90 is
// marked and recorded without any new column.
TEST_F(ToolsTest, ExtendTo180AddsEvenlySpacedZeroColumns)
{
    struct Case
    {
        const char* name;
        Values gammas;
        Values extended;   // empty: the table is left as it is
        bool marked;
    } cases[] = {
        {"0..90 by 5", Steps(0, 90, 5), Steps(0, 180, 5), true},
        {"uneven", {0, 10, 45, 90}, {0, 10, 45, 90, 120, 150, 180}, true},
        {"short of 90", {0, 45, 89.999999}, {}, false},
        {"already 180", Steps(0, 180, 90), {}, false},
        {"single 90", {90}, {90}, true},
        {"no angles", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        CFotometria& p = Add("a.ldt", {0, 90}, c.gammas);
        // The unchanged cases must record nothing and stay unmodified.
        if (!c.marked) {
            ExpectNoChange([&] { doc.OnExtendTo180(); });
            EXPECT_FALSE(At(0).m_bModified);
            continue;
        }
        const int refreshes = Window(p).refreshes;
        ExpectOneUndoStep([&] { doc.OnExtendTo180(); });
        CFotometria& q = At(0);
        EXPECT_EQ(ToValues(q.m_vGamma), c.extended);
        EXPECT_EQ(q.m_dNg, static_cast<double>(c.extended.size()));
        // Existing columns keep their values; every added column is zero.
        for (int r = 0; r < 2; ++r)
            for (std::size_t j = 0; j < c.extended.size(); ++j)
                EXPECT_EQ(q.m_mI.Get(r, static_cast<int>(j)),
                          j < c.gammas.size() ? Linear(q.m_vC[r], c.extended[j]) : 0.0);
        EXPECT_TRUE(q.m_bModified);
        EXPECT_GT(Window(q).refreshes, refreshes);
    }
}

// ------------------------------------------------------------ symmetry

TEST_F(ToolsTest, SymmetryAddsACopyWithThePlanesOfItsCase)
{
    // Each case checks the copy's planes, values, indicators and counts against the source. In
    // case 1, averaging over planes 0..345 by 15 gives a mean C of 172.5, so each value is 1000 +
    // 172.5 - 3g.
    struct Case
    {
        int isym;
        bool average;
        Values sourcePlanes;
        Values planes;
        int ityp;
        double mc;
        // The copy's value at plane C and gamma g.
        std::function<double(const CFotometria& source, double C, double g)> value;
    } cases[] = {
        {1, true, Steps(0, 345, 15), {0}, 1, 1,
         [](const CFotometria&, double, double g) { return 1000 + 172.5 - 3 * g; }},
        {2, true, Steps(0, 345, 15), Steps(0, 180, 5), 3, 72,
         [](const CFotometria& s, double C, double g) {
             // Averages the plane with its mirror, 360 - C, using the source's own C-plane lookup,
             // because the copy's planes by 5 fall between the source's planes by 15.
             return (s.GetIntensityC(C, g) + s.GetIntensityC(360 - C, g)) / 2;
         }},
        {3, false, Steps(0, 355, 5), Steps(90, 270, 5), 3, 72,
         [](const CFotometria&, double C, double g) { return Linear(C, g); }},
        {4, true, Steps(0, 355, 5), Steps(0, 90, 5), 3, 72,
         [](const CFotometria&, double C, double g) {
             // The four planes of a quarter: C, 360 - C, 180 - C and C + 180. C 0 uses 0 rather
             // than 360 for its mirror.
             return (Linear(C, g) + Linear(C == 0 ? 0 : 360 - C, g) + Linear(180 - C, g) + Linear(C + 180, g)) / 4;
         }},
        {0, true, Steps(0, 350, 10), Steps(0, 355, 5), 2, 72,
         [](const CFotometria& s, double C, double g) { return s.GetIntensity(0, 0, C, g); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isym);
        Clear();
        Add("src.ldt", c.sourcePlanes, {0, 30, 60, 90});
        // A copy of the source, taken before the command, so the values the copy should hold can
        // be computed from the original.
        const CFotometria source(At(0));
        ExpectOneUndoStep([&] { doc.OnSymmetry(c.isym, c.average); });
        ASSERT_EQ(doc.m_aPhotometries.size(), 2u);
        const CFotometria& copy = At(1);
        EXPECT_EQ(ToValues(copy.m_vC), c.planes);
        EXPECT_EQ(ToValues(copy.m_vGamma), (Values{0, 30, 60, 90}));
        for (int i = 0; i < copy.m_mI.Rows(); ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(copy.m_mI.Get(i, j), c.value(source, copy.m_vC[i], copy.m_vGamma[j]), 1e-9)
                    << copy.m_vC[i] << "/" << copy.m_vGamma[j];
        EXPECT_EQ(copy.m_nIsym, c.isym);
        EXPECT_EQ(copy.m_nItyp, c.ityp);
        EXPECT_EQ(copy.m_dMc, c.mc);
        EXPECT_EQ(copy.m_dNg, 4);
        // The copy is named Fotomet<id>.ldt in the source's folder, and it is added unchecked
        // after the source.
        EXPECT_EQ(copy.m_strFileName, "Fotomet" + std::to_string(copy.m_nId) + ".ldt");
        EXPECT_EQ(copy.m_strFolder, "/data");
        EXPECT_TRUE(copy.m_bModified);
        EXPECT_EQ(host.tree.Describe(), "src.ldt+ " + copy.m_strFileName);
        // The source is left as it was.
        EXPECT_FALSE(At(0).m_bModified);
        EXPECT_EQ(ToTable(At(0).m_mI), ToTable(source.m_mI));
    }
}

// Symmetry case 0 gives the same table whether averaging is ticked or not.
TEST_F(ToolsTest, SymmetryZeroIgnoresAnAveragingLeftTicked)
{
    Add("src.ldt", Steps(0, 345, 15), {0, 45});
    doc.OnSymmetry(0, true);
    // Only the source is checked again, so the second call copies the source and not the first
    // copy.
    doc.OnUncheckAll();
    host.tree.SetCheck(host.tree.TopAt(0), true);
    doc.OnSymmetry(0, false);
    ASSERT_EQ(doc.m_aPhotometries.size(), 3u);
    EXPECT_EQ(ToTable(At(1).m_mI), ToTable(At(2).m_mI));
}

// ------------------------------------------------------------ batch edit

TEST_F(ToolsTest, BatchEditAppliesItsOperationToTheScopeItNames)
{
    // Every operand is set to the same value, so whichever one the operation reads gets it. The
    // condition compares each cell with threshold using cmp.
    auto settings = [](int op, double value, bool condition = false, int cmp = 0, double threshold = 0) {
        BatchEditSettings s;
        s.nOperation = op;
        s.dSetValue = s.dFactor = s.dDivisor = s.dAddend = value;
        s.bCondition = condition;
        s.nOperator = cmp;
        s.dThreshold = threshold;
        return s;
    };
    // Values 100, 12.3, 200 / 50, 100, 150.
    const auto value = [](double C, double g) {
        static const double v[2][3] = {{100, 12.3, 200}, {50, 100, 150}};
        return v[C > 0][static_cast<int>(g / 45)];
    };
    struct Case
    {
        const char* name;
        BatchEditSettings s;
        Table result;
    } cases[] = {
        {"default: add 0", BatchEditSettings(), {{100, 12.3, 200}, {50, 100, 150}}},
        {"set", settings(BATCH_SET, 7), {{7, 7, 7}, {7, 7, 7}}},
        {"multiply", settings(BATCH_MULTIPLY, 2), {{200, 24.6, 400}, {100, 200, 300}}},
        {"divide", settings(BATCH_DIVIDE, 4), {{25, 12.3 / 4, 50}, {12.5, 25, 37.5}}},
        {"add", settings(BATCH_ADD, -50), {{50, 12.3 - 50, 150}, {0, 50, 100}}},
        {"set 0 above 100", settings(BATCH_SET, 0, true, BATCH_GREATER, 100), {{100, 12.3, 0}, {50, 100, 0}}},
        {"at least 100", settings(BATCH_SET, 0, true, BATCH_GREATER_EQUAL, 100), {{0, 12.3, 0}, {50, 0, 0}}},
        {"exactly 12.3", settings(BATCH_SET, 0, true, BATCH_EQUAL, 12.3), {{100, 0, 200}, {50, 100, 150}}},
        {"below 100", settings(BATCH_MULTIPLY, 10, true, BATCH_LESS, 100), {{100, 123, 200}, {500, 100, 150}}},
        {"at most 50", settings(BATCH_ADD, 1, true, BATCH_LESS_EQUAL, 50), {{100, 13.3, 200}, {51, 100, 150}}},
    };
    // Each case expects exactly one undo step and a modified table, even the default that adds 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        Add("a.ldt", {0, 90}, {0, 45, 90}, value);
        ExpectOneUndoStep([&] { EXPECT_TRUE(doc.OnBatchApply(c.s)); });
        const Table t = ToTable(At(0).m_mI);
        for (int r = 0; r < 2; ++r)
            for (int j = 0; j < 3; ++j)
                EXPECT_DOUBLE_EQ(t[r][j], c.result[r][j]) << r << "," << j;
        EXPECT_TRUE(At(0).m_bModified);
    }
}

// Only the listed cells change, not the rectangle between two blocks. A table with no selection is
// named in the message and left unmodified, and the others still change in one step.
TEST_F(ToolsTest, BatchEditOnSelectedCellsChangesThoseCellsOnly)
{
    const auto one = [](double, double) { return 1.0; };
    CFotometria& a = Add("a.ldt", Steps(0, 150, 30), Steps(0, 40, 10), one);
    Add("b.ldt", {0, 90}, {0, 90}, one);   // nothing selected in its table
    CFotometria& c = Add("c.ldt", {0, 90}, {0, 90}, one);
    Window(a).selection = Cells({{2, 3, 2, 3}, {5, 1, 5, 1}});
    Window(c).selection = Cells({{0, 0, 1, 0}});
    BatchEditSettings s;
    s.nScope = BATCH_SELECTED_CELLS;
    s.nOperation = BATCH_SET;
    s.dSetValue = 9;
    ExpectOneUndoStep([&] { EXPECT_TRUE(doc.OnBatchApply(s)); });
    Table expected(6, Values(5, 1.0));
    expected[2][3] = expected[5][1] = 9;   // not the rectangle between them
    EXPECT_EQ(ToTable(At(0).m_mI), expected);
    EXPECT_EQ(ToTable(At(1).m_mI), (Table{{1, 1}, {1, 1}}));
    EXPECT_FALSE(At(1).m_bModified);
    EXPECT_EQ(ToTable(At(2).m_mI), (Table{{9, 1}, {9, 1}}));
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], std::to_string(res::IDS_TOOLS_NO_SELECTION) + ": b.ldt");
}

// A zero divisor refuses the whole batch with the divisor message and no change. An overflowing
// product is refused only for the table it would overflow, and a table without light is refused
// only for rescaling.
TEST_F(ToolsTest, BatchEditRefusesWhatWouldDamageATable)
{
    Add("a.ldt", {0, 90}, {0, 90});
    Add("dark.ldt", {0, 90}, {0, 90}, [](double, double) { return 0.0; });
    BatchEditSettings divide;
    divide.nOperation = BATCH_DIVIDE;
    ExpectNoChange([&] { EXPECT_FALSE(doc.OnBatchApply(divide)); });
    EXPECT_EQ(host.errors, (std::vector<std::string>{"divisor"}));

    BatchEditSettings huge;
    huge.nOperation = BATCH_MULTIPLY;
    // Values near 1000 times 1e307 overflow a double, while the dark table's zeros stay 0.
    huge.dFactor = 1e307;
    host.errors.clear();
    // The dark table stays finite and is changed; the other would overflow.
    ExpectOneUndoStep([&] { EXPECT_TRUE(doc.OnBatchApply(huge)); });
    EXPECT_FALSE(At(0).m_bModified);
    EXPECT_TRUE(At(1).m_bModified);
    EXPECT_EQ(host.errors, (std::vector<std::string>{std::to_string(res::IDS_TOOLS_NOT_FINITE) + ": a.ldt"}));

    // Rescaling a table that gives no light is refused for it alone.
    host.errors.clear();
    ExpectOneUndoStep([&] { EXPECT_TRUE(doc.OnBatchRescale(0.8)); });
    EXPECT_EQ(host.errors, (std::vector<std::string>{std::to_string(res::IDS_TOOLS_NO_FLUX) + ": dark.ldt"}));
}

// The test takes the fourth and fifth zonal entries as the light that the target ratio scales; a
// ratio of 0.8 makes it 800 here. Every cell is multiplied by the same factor, k = 800 / flux.
TEST_F(ToolsTest, RescaleGivesEachTableTheTargetLightOutputRatio)
{
    CFotometria& p = Add("a.ldt", Steps(0, 345, 15), Steps(0, 180, 5),
                         [](double, double g) { return g <= 90 ? 300.0 - 2 * g : 20.0; });
    const ColumnVector zonal = p.IntegrateZonalFlux();
    const double flux = zonal[3] + zonal[4];
    const Table before = ToTable(p.m_mI);
    const int refreshes = Window(p).refreshes;
    ExpectOneUndoStep([&] { EXPECT_TRUE(doc.OnBatchRescale(0.8)); });
    CFotometria& q = At(0);
    const double k = 800.0 / flux;
    EXPECT_DOUBLE_EQ(q.m_mI.Get(3, 7), before[3][7] * k);
    const ColumnVector after = q.IntegrateZonalFlux();
    EXPECT_NEAR(after[3] + after[4], 800.0, 1e-9);
    EXPECT_NEAR(q.m_dFlux, 800.0, 1e-9);
    EXPECT_GT(Window(q).refreshes, refreshes);
}

// A session that is refused and then destroyed leaves the undo lists as they were. A session that
// changes things records the pending check-box change first, and Undo inside the session stops at
// the state it opened on.
TEST_F(ToolsTest, TheBatchSessionRecordsNothingUntilItChangesAndUndoesOnlyItsOwnSteps)
{
    Add("a.ldt", {0, 90}, {0, 90});
    Add("b.ldt", {0, 90}, {0, 90});
    const std::size_t undo = doc.UndoCount();
    {
        // Opened, a refused apply, cancelled: the lists are as they were.
        CBatchEditSession session(doc);
        BatchEditSettings divide;
        divide.nOperation = BATCH_DIVIDE;
        EXPECT_FALSE(session.Apply(divide));
        EXPECT_FALSE(session.CanUndo());
    }
    EXPECT_EQ(doc.UndoCount(), undo);
    EXPECT_EQ(doc.RedoCount(), 0u);

    // A check box changed since the last checkpoint belongs to the state
    // the dialog steps back to.
    host.tree.SetCheck(host.tree.TopAt(1), false);
    const State opening = Capture();
    CBatchEditSession session(doc);
    BatchEditSettings add;
    add.dAddend = 1;
    EXPECT_TRUE(session.Apply(add));
    // Two entries: the unrecorded check-box change, then the apply.
    EXPECT_EQ(doc.UndoCount(), undo + 2);
    EXPECT_TRUE(session.Rescale(0.5));
    EXPECT_EQ(session.Steps(), 2);
    session.Undo();
    session.Undo();
    EXPECT_TRUE(Capture() == opening);
    EXPECT_FALSE(session.CanUndo());
    // A third Undo beyond the session's own steps does nothing.
    session.Undo();
    EXPECT_TRUE(Capture() == opening);
    EXPECT_EQ(doc.RedoCount(), 2u);
    EXPECT_TRUE(doc.CanUndo());   // the workspace's own Undo goes further
}

// ------------------------------------------------------------ workspace commands

TEST_F(ToolsTest, FileNewAddsABlankTM14Photometry)
{
    // Each new photometry is named Fotomet<id>.cib. It has one zero cell at C 0 and gamma 0, eight
    // empty header lines and a lamp set, and is unchecked in the tree.
    for (int n = 1; n <= 2; ++n) {
        ExpectOneUndoStep([&] { doc.OnFileNew(); });
        const CFotometria& p = At(static_cast<std::size_t>(n - 1));
        EXPECT_EQ(p.m_strFileName, "Fotomet" + std::to_string(p.m_nId) + ".cib");
        EXPECT_EQ(p.m_nFormat, FORMAT_TM14);
        EXPECT_EQ(ToValues(p.m_vC), (Values{0}));
        EXPECT_EQ(ToValues(p.m_vGamma), (Values{0}));
        EXPECT_EQ(ToTable(p.m_mI), (Table{{0}}));
        EXPECT_EQ(p.m_saHeader, std::vector<std::string>(8));
        EXPECT_FALSE(p.m_aLamps.empty());   // so that it can be saved as it is
        EXPECT_TRUE(p.m_bModified);
        EXPECT_EQ(Window(p).caption, p.m_strFileName + "*");
    }
    EXPECT_EQ(host.tree.Describe(), "Fotomet1.cib Fotomet2.cib");
}

// Setting m_nLastId to 6 makes the duplicate's id 7. It keeps the source's extension and folder,
// is marked modified, and leaves the source's own modified flag as it was.
TEST_F(ToolsTest, DuplicatesAreNamedByTheirIdInTheirSourcesFolder)
{
    CFotometria& a = Add("a.ies", {0, 90}, {0, 90});
    a.m_nFormat = FORMAT_IES95;
    a.m_bModified = true;
    Add("b.ldt", {0, 90}, {0, 90}, Linear, false);
    doc.CheckPoint();
    doc.m_nLastId = 6;
    ExpectOneUndoStep([&] { doc.OnDuplicateChecked(); });
    ASSERT_EQ(doc.m_aPhotometries.size(), 3u);
    const CFotometria& copy = At(2);
    EXPECT_EQ(copy.m_strFileName, "Fotomet7.ies");
    EXPECT_EQ(copy.m_strFolder, "/data");
    EXPECT_TRUE(copy.m_bModified);
    EXPECT_EQ(ToTable(copy.m_mI), ToTable(At(0).m_mI));
    EXPECT_EQ(host.tree.Describe(), "a.ies+ b.ldt Fotomet7.ies");
    EXPECT_TRUE(At(0).m_bModified);

    // Duplicate selected: the selected item, checked or not; none, nothing.
    ExpectNoChange([&] { doc.OnDuplicateSelected(); });
    // b is unchecked but selected, and that is enough for Duplicate selected.
    host.tree.SelectItem(host.tree.TopAt(1));
    ExpectOneUndoStep([&] { doc.OnDuplicateSelected(); });
    EXPECT_EQ(host.tree.Describe(), "a.ies+ b.ldt Fotomet7.ies Fotomet8.ldt");
}

// Checking, unchecking, toggling and activating change the tree or the windows but record no undo
// step. Without a selected item, toggling and activating do nothing.
TEST_F(ToolsTest, TreeCommandsRecordNothing)
{
    CFotometria& a = Add("a.ldt", {0}, {0}, Linear, false);
    Add("b.ldt", {0}, {0}, Linear, false);
    const std::size_t undo = doc.UndoCount();
    EXPECT_FALSE(doc.CanRunOnChecked());
    doc.OnToggleCheck();   // nothing selected
    doc.OnActivateSelected();
    EXPECT_EQ(host.tree.Describe(), "a.ldt b.ldt");
    EXPECT_EQ(Window(a).activations, 0);
    host.tree.SelectItem(host.tree.TopAt(0));
    doc.OnToggleCheck();
    EXPECT_EQ(host.tree.Describe(), "a.ldt+ b.ldt");
    EXPECT_TRUE(doc.CanRunOnChecked());
    doc.OnActivateSelected();
    EXPECT_EQ(Window(a).activations, 1);
    doc.OnCheckAll();
    EXPECT_EQ(host.tree.Describe(), "a.ldt+ b.ldt+");
    doc.OnUncheckAll();
    EXPECT_EQ(host.tree.Describe(), "a.ldt b.ldt");
    EXPECT_EQ(doc.UndoCount(), undo);
}

// Each checked table's window is shown its largest cell: (1, 0) for Linear at C 90 and gamma 0,
// (1, 1) for C + g. The unchecked c keeps (-1, -1).
TEST_F(ToolsTest, GoToMaximumShowsEachTablesLargestValueAndChangesNothing)
{
    CFotometria& a = Add("a.ldt", {0, 90}, {0, 45, 90});           // largest at C 90, gamma 0
    CFotometria& b = Add("b.ldt", {0, 90}, {0, 45}, [](double C, double g) { return C + g; });
    CFotometria& c = Add("c.ldt", {0, 90}, {0, 90}, Linear, false);
    ExpectNoChange([&] { doc.OnGoToMaximum(); });
    EXPECT_EQ(Window(a).shownCell, std::make_pair(1, 0));
    EXPECT_EQ(Window(b).shownCell, std::make_pair(1, 1));
    EXPECT_EQ(Window(c).shownCell, std::make_pair(-1, -1));
}

TEST_F(ToolsTest, ATableThatDoesNotMatchItsAnglesIsNamedAndLeftWhileTheOthersChange)
{
    CFotometria& bad = Add("bad.ldt", {0, 90}, {0, 90});
    // Three rows against two C-planes, so no command can treat the table as matching its angles.
    bad.m_mI = Matrix(3, 2);   // one row too many
    Add("good.ldt", {0, 90}, Steps(0, 90, 45));
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"cut-off", [&] { doc.OnCutOff(45); }},
        {"extend", [&] { doc.OnExtendTo180(); }},
        {"insert", [&] { doc.OnInsertGammaAngle(30, true); }},
        {"delete", [&] { doc.OnDeleteRows(); }},
        {"batch", [&] { doc.OnBatchApply(BatchEditSettings()); }},
        {"rescale", [&] { doc.OnBatchRescale(1); }},
        {"symmetry", [&] { doc.OnSymmetry(4, true); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        host.errors.clear();
        const std::size_t undo = doc.UndoCount();
        command();
        // A step is still recorded for every command; the cap of 11 covers runs where the list is
        // already full.
        EXPECT_EQ(doc.UndoCount(), std::min<std::size_t>(undo + 1, 11));
        EXPECT_EQ(At(0).m_mI.Rows(), 3);
        EXPECT_FALSE(At(0).m_bModified);
        EXPECT_EQ(host.errors,
                  (std::vector<std::string>{std::to_string(res::IDS_TOOLS_TABLE_MISMATCH) + ": bad.ldt"}));
    }
}

} // namespace
