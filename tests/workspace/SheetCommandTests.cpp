// The workspace's side of the characteristic sheets and the comparison
// table: when the command is enabled, the model a sheet documents, the
// road-surface table, and the comparison table's figures.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <memory>

#include "calc/BeamAngles.h"
#include "calc/RoadClass.h"
#include "calc/RoadTables.h"
#include "calc/Utilisation.h"
#include "model/Modelo.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"
#include "res/ResourceSheets.h"
#include "tests/core/TestUtil.h"
#include "tests/workspace/WorkspaceFakes.h"
#include "workspace/OrvantaDoc.h"

namespace {

// Fixture that copies the shipped sample into a temporary folder twice, as a.ldt and b.ldt, and
// opens both into one workspace. The members are initialised in declaration order, so host exists
// before doc is built from it and doc is destroyed first.
class SheetCommandTest : public ::testing::Test
{
protected:
    // An ASSERT in SetUp ends the test before its body runs, so a missing sample or a failed open
    // shows up as a fixture failure.
    void SetUp() override
    {
        // ORVANTA_SAMPLES_DIR is a build-time path, and an empty read is taken to mean the sample
        // is absent.
        const std::string sample = ReadFileBytes(std::string(ORVANTA_SAMPLES_DIR) + "/sample.ldt");
        ASSERT_FALSE(sample.empty());
        WriteFileBytes(dir.Path("a.ldt"), sample);
        WriteFileBytes(dir.Path("b.ldt"), sample);
        // The checkpoint is taken before opening, so the opened files come after the first
        // recorded state.
        doc.CheckPoint();
        // OpenFiles returns how many files it opened; two here means both copies were accepted.
        ASSERT_EQ(doc.OpenFiles({dir.Path("a.ldt"), dir.Path("b.ldt")}), 2);
    }

    // Walks the top-level items in tree order and returns the item at the given index, or an empty
    // item once the siblings run out. For Item(1), the loop tests 1 > 0 and steps once, then 0 > 0
    // ends it, giving the second opened file.
    TreeItem Item(int index)
    {
        TreeItem item = host.tree.GetFirstChild(nullptr);
        while (item && index-- > 0)
            item = host.tree.GetNextSibling(item);
        return item;
    }

    TempDir dir;
    FakeHost host;
    // Built from host, so it must be declared after host.
    COrvantaDoc doc{host};
};

} // namespace

// The characteristic sheet needs exactly one checked item: none or two both disable it, while
// CheckedPhotometries still reports both checked items.
TEST_F(SheetCommandTest, EnabledWithExactlyOneCheckedItem)
{
    EXPECT_FALSE(doc.CanShowCharacteristics());
    host.tree.SetCheck(Item(0), true);
    EXPECT_TRUE(doc.CanShowCharacteristics());
    host.tree.SetCheck(Item(1), true);
    EXPECT_FALSE(doc.CanShowCharacteristics());
    EXPECT_EQ(doc.CheckedPhotometries().size(), 2u);

    // A second document made on the same host, into which nothing was opened.
    COrvantaDoc empty(host);
    EXPECT_FALSE(empty.CanShowCharacteristics());
    // Only choices 0, 1 and 7 are checked here: Interior, Floodlight and Road.
    EXPECT_EQ(COrvantaDoc::SheetKindFromChoice(0), COrvantaDoc::SheetKind::Interior);
    EXPECT_EQ(COrvantaDoc::SheetKindFromChoice(1), COrvantaDoc::SheetKind::Floodlight);
    EXPECT_EQ(COrvantaDoc::SheetKindFromChoice(7), COrvantaDoc::SheetKind::Road);
}

// With nothing checked there is no model. Once one is checked, the model carries the photometry's
// id, and editing it and computing figures from it leaves the photometry, its modified flag and
// the undo list untouched.
TEST_F(SheetCommandTest, TheModelIsACopyThatNeverReachesTheWorkspace)
{
    EXPECT_EQ(doc.MakeCheckedModel(), nullptr);
    host.tree.SetCheck(Item(1), true);
    // Index 1 of the workspace's list matches tree item 1, which the id comparison below confirms.
    CFotometria& photometry = *doc.m_aPhotometries[1];
    const std::size_t undo = doc.UndoCount();
    std::unique_ptr<CModelo> model = doc.MakeCheckedModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->m_nId, photometry.m_nId);
    EXPECT_EQ(model->m_pDlg.get(), nullptr);
    // The original value is read before the edit so that it can be compared once the model is
    // gone.
    const double before = photometry.m_mI.Get(0, 0);
    model->m_mI.Element(0, 0) = before + 100.0;
    model->GetInteriorFigures();
    // The model is destroyed before the checks, so anything it shared with the photometry would
    // show up as a change.
    model.reset();
    EXPECT_EQ(photometry.m_mI.Get(0, 0), before);
    EXPECT_FALSE(photometry.m_bModified);
    EXPECT_EQ(doc.UndoCount(), undo);
}

TEST_F(SheetCommandTest, RoadTableIsLoadedOnceAndAMissingOneIsReported)
{
    const std::string shipped = std::string(ORVANTA_SAMPLES_DIR) + "/../data/rtables";
    // Index 0 is the road class the label names; GetCalcSettings reads it.
    doc.m_nRoadClass = 0;   // R1
    // Passing true asks for a sheet that needs the road table. The table is read from the shipped
    // folder, and m_dRoadQ0 is set to that class's Q0 value.
    stCalcSettings settings = doc.GetCalcSettings(true, shipped);
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(settings.m_mRoadTable.Rows(), kRTableRows);
    EXPECT_DOUBLE_EQ(doc.m_dRoadQ0, GetRTableQ0(0));
    // A direct load of class 0, compared value by value with what the settings hold.
    const Matrix r1 = LoadRTable(shipped, 0);
    EXPECT_EQ(std::vector<double>(settings.m_mRoadTable.Data(), settings.m_mRoadTable.Data() + r1.Size()),
              std::vector<double>(r1.Data(), r1.Data() + r1.Size()));
    // Sheets that need no table leave it as it is.
    COrvantaDoc other(host);
    // Passing false on a fresh document leaves the table empty.
    EXPECT_TRUE(other.GetCalcSettings(false, shipped).m_mRoadTable.IsEmpty());

    // A string table with a known text, so the error can be recognised by its prefix; %1 is where
    // the missing table's name goes.
    auto strings = std::make_shared<CMapStringTable>();
    strings->Set(res::IDS_ROAD_TABLE_MISSING, "No table %1");
    SetStringTable(strings);
    COrvantaDoc missing(host);
    missing.m_nRoadClass = 4;   // N1, which no table ships for
    settings = missing.GetCalcSettings(true, shipped);
    ASSERT_EQ(host.errors.size(), 1u);
    // rfind with a start position of 0 only matches at the beginning, so this is a starts-with
    // test.
    EXPECT_EQ(host.errors[0].rfind("No table ", 0), 0u);
    // A class without a table still gets a table of kRTableRows rows, so later calculations find
    // the size they expect.
    EXPECT_EQ(settings.m_mRoadTable.Rows(), kRTableRows);   // all zeros, not empty
    // Asking again reports nothing new: the failure is reported only once.
    missing.GetCalcSettings(true, shipped);
    EXPECT_EQ(host.errors.size(), 1u);
    // Restores the ENG strings so that later tests see the normal messages.
    SetStringTable(PackSourceStrings("ENG"));
}

// Each corpus file found is loaded, and its comparison column is checked row by row against
// figures computed on a CModelo copy. Absent files are only printed, and the test skips when none
// is found.
TEST(ComparisonTable, ColumnsOfCorpusFilesHoldTheirCalculatedFigures)
{
    const char* files[] = {"corpus/123VincentB+eulumdat-ugr/data/input/sample_11.ldt",
                           "corpus/holg+eulumdat-rs/crates/eulumdat-wasm/templates/road_luminaire.ldt",
                           "corpus/holg+eulumdat-rs/crates/eulumdat-wasm/templates/projector.ldt",
                           // absolute: its candelas are held per klm of its flux
                           "corpus/echowuzangye+CU-calculations-based-on-IES-file/ies/flood/2.2.ies"};
    int compared = 0;
    for (const char* relative : files) {
        const std::string path = SharedPath(relative);
        // Load takes the folder with a trailing slash and reads the name from m_strFileName. For
        // ".../input/sample_11.ldt" this gives the name "sample_11.ldt" and the folder
        // ".../input/".
        const std::size_t slash = path.rfind('/');
        CFotometria f;
        f.m_strFileName = path.substr(slash + 1);
        if (!f.Load(path.substr(0, slash + 1))) {
            std::cout << "corpus file absent: " << relative << "\n";
            continue;
        }
        ++compared;
        // ComparisonColumn must not change the modified flag, so the flag is recorded first.
        const bool modified = f.m_bModified;
        const std::vector<std::string> col = COrvantaDoc::ComparisonColumn(f);
        ASSERT_EQ(col.size(), std::size_t(COrvantaDoc::kComparisonRows));
        EXPECT_EQ(f.m_bModified, modified);
        CModelo copy(f);
        const stRoadFigures road = copy.GetRoadFigures();
        const stFloodlightFigures flood = copy.GetFloodlightFigures();
        std::string v10, h10;
        copy.GetBeamText10(v10, h10);
        double C = 0, gamma = 0;
        const double iMax = copy.GetMaxIntensityDirection(C, gamma);
        char buf[64];
        // Row 19 holds the peak intensity written with one decimal, e.g. 9.54 becomes "9.5
        // cd/klm".
        std::snprintf(buf, sizeof buf, "%.1f cd/klm", iMax);
        EXPECT_EQ(col[0], f.m_strFileName);
        EXPECT_EQ(col[1], f.m_aLamps[0]->m_strType);
        EXPECT_EQ(col[4], road.strThrow);
        EXPECT_EQ(col[7], road.strCutoff);
        EXPECT_EQ(col[9], copy.GetGlareIndexClass());
        EXPECT_EQ(col[14], flood.strVertical50);
        EXPECT_EQ(col[16], h10);
        EXPECT_EQ(col[18], flood.strNema);
        EXPECT_EQ(col[19], buf);
        EXPECT_EQ(col[22], road.strTotalLOR);
        EXPECT_EQ(col[24], road.strUpwardLOR);
    }
    // GTEST_SKIP returns, so the labels check below only runs when at least one file was compared.
    if (compared == 0)
        GTEST_SKIP() << "no corpus";
    EXPECT_EQ(COrvantaDoc::ComparisonLabels().size(), std::size_t(COrvantaDoc::kComparisonRows));
}

// With no lamp sets, rows 1 to 3 show "-" while the file name row is still filled.
TEST(ComparisonTable, APhotometryWithoutLampSetsShowsDashesForLampData)
{
    CFotometria f;
    f.m_nFormat = FORMAT_EULUMDAT;
    f.m_strFileName = "bare.ldt";
    f.m_aLamps.clear();
    // The smallest table the column is built from: one C-plane at 0 and gammas of 0 and 90.
    f.m_vC = ColumnVector(1, 0.0);
    f.m_vGamma = RowVector(2, 0.0);
    f.m_vGamma.Element(1) = 90.0;
    f.m_mI = Matrix(1, 2);
    const std::vector<std::string> col = COrvantaDoc::ComparisonColumn(f);
    EXPECT_EQ(col[1], "-");
    EXPECT_EQ(col[2], "-");
    EXPECT_EQ(col[3], "-");
    EXPECT_EQ(col[0], "bare.ldt");
}

// A row of the table holds like figures of several photometries: "3.99449
// cd/klm" beside "9.5 cd/klm" read as figures of different precision. Each
// row has one number of decimals: computed figures are rounded to their
// field's, figures given with more decimals keep them and the row takes
// that many.
TEST(ComparisonTable, EachRowOfFiguresHasOneNumberOfDecimals)
{
    CFotometria given;
    // The sample's figures carry the decimals its file gives them.
    ASSERT_TRUE(given.LoadFromBytes("sample.ldt", ReadFileBytes(std::string(ORVANTA_SAMPLES_DIR) + "/sample.ldt")));
    // A copy whose intensities are divided by 3, so every computed figure has many decimals. It
    // also gets input watts of 12.25 and watts of 55.1 / 3 = 18.366...
    CFotometria computed(given);
    computed.m_strFileName = "thirds.ldt";
    for (int i = 0; i < computed.m_mI.Rows(); ++i)
        for (int j = 0; j < computed.m_mI.Cols(); ++j)
            computed.m_mI.Element(i, j) = given.m_mI.Element(i, j) / 3.0;   // many decimals
    computed.m_aLamps[0]->m_dInputWatts = 12.25;             // two, as a file gives them
    computed.m_aLamps[0]->m_dWatts = 55.1 / 3.0;

    // Both columns are built together, so each row can agree on one number of decimals.
    const auto columns = COrvantaDoc::ComparisonColumns({&given, &computed});
    ASSERT_EQ(columns.size(), 2u);
    // Counts the digits after the first '.' up to the first non-digit; "12.25 W" has the point at
    // 2 and the space at 5, giving 2. Text without a point gives 0.
    auto decimals = [](const std::string& text) {
        const std::size_t point = text.find('.');
        const std::size_t end = text.find_first_not_of("0123456789", point + 1);
        return point == std::string::npos ? 0 : static_cast<int>(end - point - 1);
    };
    // Rows 2, 3, 11 to 13 and 19 to 21 hold numeric figures.
    for (int row : {2, 3, 11, 12, 13, 19, 20, 21}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(decimals(columns[0][row]), decimals(columns[1][row]))
            << columns[0][row] << " | " << columns[1][row];
    }
    // Intensities of a computed table with the table's one decimal.
    double C = 0, gamma = 0;
    const double peak = CModelo(computed).GetMaxIntensityDirection(C, gamma);
    EXPECT_EQ(columns[1][19], FormatC("%.1f cd/klm", peak));
    EXPECT_EQ(columns[0][19], FormatC("%.1f cd/klm", CModelo(given).GetMaxIntensityDirection(C, gamma)));
    // The given 12.25 W keeps its digits, and the other column takes them.
    EXPECT_EQ(columns[1][3], "12.25 W");
    EXPECT_EQ(columns[0][3], FormatC("%.2f W", given.m_aLamps[0]->m_dInputWatts));
    // 55.1 / 3 = 18.366... is rounded to the field's one decimal, giving 18.4.
    EXPECT_EQ(columns[1][2], "18.4 W");   // a quotient: the field's decimal
    // Row 20 begins with the C angle of the peak; only its first three characters are compared.
    EXPECT_EQ(columns[1][20].substr(0, 3), FormatC("%.1f", C).substr(0, 3));
    // Alone, a column keeps the same rule.
    EXPECT_EQ(COrvantaDoc::ComparisonColumn(computed)[3], "12.25 W");
}
