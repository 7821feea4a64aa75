// The workspace document through fake windows and a fake tree: naming, ids,
// opening, undo, closing walks and saving.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <memory>

#include "workspace/OrvantaDoc.h"
#include "model/Fotometria.h"
#include "platform/Archive.h"
#include "platform/Encoding.h"
#include "platform/StringTable.h"
#include "res/Resource.h"
#include "tests/core/TestUtil.h"
#include "tests/workspace/WorkspaceFakes.h"
#include "workspace/IntensityTable.h"

namespace {

std::string SamplePath()
{
    return std::string(ORVANTA_SAMPLES_DIR) + "/sample.ldt";
}

class DocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir.path.empty());
        sample = ReadFileBytes(SamplePath());
        ASSERT_FALSE(sample.empty()) << SamplePath();
        doc.CheckPoint();   // the start-up snapshot
    }

    // A copy of the sample file in the temporary folder.
    std::string Copy(const std::string& name)
    {
        WriteFileBytes(dir.Path(name), sample);
        return dir.Path(name);
    }

    CFotometria* At(std::size_t i) { return doc.m_aPhotometries.at(i).get(); }

    // An edit as the table page makes it: one value and a checkpoint.
    void Edit(CFotometria* p, double value)
    {
        CIntensityTable table;
        table.Fill(p, true);
        ASSERT_TRUE(table.SetCellText(0, 0, std::to_string(value)));
        doc.CheckPoint();
    }

    TempDir dir;
    std::string sample;
    FakeHost host;
    COrvantaDoc doc{host};
};

TEST(WorkspaceNaming, DefaultNamesCarryIdAndFormatExtension)
{
    struct Case { int id; int format; const char* name; } cases[] = {
        {7, FORMAT_IES, "Fotomet7.ies"},     {7, FORMAT_IES2002, "Fotomet7.ies"},
        {3, FORMAT_TM14, "Fotomet3.cib"},    {12, FORMAT_EULUMDAT, "Fotomet12.ldt"},
        {5, FORMAT_PHILLUM, "Fotomet5.phl"}, {4, FORMAT_OSTELUX, "Fotomet4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultPhotometryName(c.id, c.format), c.name) << c.format;
}

TEST(WorkspaceNaming, TreeImageShowsTheFormatFamily)
{
    struct Case { int format; int image; } cases[] = {
        {FORMAT_OSTELUX, 3}, {FORMAT_PHILLUM, 3}, {FORMAT_TM14, 5}, {FORMAT_EULUMDAT, 7},
        {FORMAT_IES, 9},     {FORMAT_IES91, 9},   {FORMAT_IES95, 9}, {FORMAT_IES2002, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatImage(c.format), c.image) << c.format;
}

TEST_F(DocumentTest, AddedPhotometryWithoutNameIsNamedByIdAndGetsItsTreeItem)
{
    doc.m_nLastId = 6;
    auto added = std::make_unique<CFotometria>();
    added->m_nFormat = FORMAT_IES95;
    CFotometria* p = &doc.AddPhotometry(std::move(added));
    EXPECT_EQ(p->m_nId, 7);
    EXPECT_EQ(p->m_strFileName, "Fotomet7.ies");
    FakeWindow* w = host.WindowOf(7);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->shown);
    EXPECT_EQ(w->caption, "Fotomet7.ies");
    TreeItem item = host.tree.TopAt(0);
    ASSERT_NE(item, nullptr);
    int image = 0, selected = 0;
    host.tree.GetItemImage(item, image, selected);
    EXPECT_EQ(image, 9);
    EXPECT_EQ(selected, 9);
    EXPECT_EQ(host.tree.GetItemData(item), 7);
    EXPECT_FALSE(host.tree.GetCheck(item));
}

// The English pack's texts, with shorter ones for the messages these tests
// read whole.
class MessageTexts
{
public:
    MessageTexts()
    {
        auto table = PackSourceStrings("ENG");
        table->Set(res::IDS_OPEN_FAILED, "These files could not be opened:");
        table->Set(res::IDS_FAILURE_REASON, "Reason: %1");
        table->Set(res::IDS_WRITE_FAILED, "%1 could not be written.");
        SetStringTable(table);
    }
    ~MessageTexts() { SetStringTable(PackSourceStrings("ENG")); }
};

TEST_F(DocumentTest, OpeningThreeFilesOfWhichOneIsUnreadableAddsTwoWithOneCheckpoint)
{
    MessageTexts texts;
    WriteFileBytes(dir.Path("broken.ldt"), "not a photometric file\r\n");
    const std::size_t before = doc.UndoCount();
    host.openPaths = {Copy("a.ldt"), dir.Path("broken.ldt"), Copy("c.ldt")};
    doc.OnFileOpen();
    ASSERT_EQ(doc.m_aPhotometries.size(), 2u);
    EXPECT_EQ(At(0)->m_strFileName, "a.ldt");
    EXPECT_EQ(At(1)->m_strFileName, "c.ldt");
    EXPECT_TRUE(At(0)->m_bHasData);
    EXPECT_EQ(doc.UndoCount(), before + 1);
    // The file left out is named with the reason its reader gave.
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], "These files could not be opened:\n\n" + dir.Path("broken.ldt") +
                                  "\nReason: EULUMDAT: line 2: type indicator Ityp: end of file\n");
    EXPECT_EQ(host.tree.Describe(), "a.ldt c.ldt");
    EXPECT_EQ(host.recent, (std::vector<std::string>{dir.Path("a.ldt"), dir.Path("c.ldt")}));
    EXPECT_EQ(host.waitDepth, 0);
}

TEST_F(DocumentTest, EveryFileAnOpenCommandCannotReadIsReportedInOneMessage)
{
    MessageTexts texts;
    // A folder where a file is expected, a missing file, a damaged one:
    // failures that need no permissions, so they happen for root too.
    std::filesystem::create_directory(dir.Path("folder.ldt"));
    WriteFileBytes(dir.Path("short.ies"), "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 3 1 1 2 0 0 0\n");
    host.openPaths = {dir.Path("folder.ldt"), Copy("a.ldt"), dir.Path("missing.ldt"),
                      dir.Path("short.ies")};
    doc.OnFileOpen();
    ASSERT_EQ(doc.m_aPhotometries.size(), 1u);
    ASSERT_EQ(host.errors.size(), 1u);
    const std::string& text = host.errors[0];
    for (const char* part : {"folder.ldt\nReason: cannot open ", "not a file",
                             "missing.ldt\nReason: cannot open ", "No such file",
                             "short.ies\nReason: IES: line 4: ballast factor: missing"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;

    // One file named on the command line or from the recent list: its own
    // message.
    host.errors.clear();
    EXPECT_EQ(doc.OpenDocumentFile(dir.Path("missing.ldt")), COrvantaDoc::OpenResult::Failed);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("missing.ldt\nReason: cannot open"), std::string::npos);
}

TEST_F(DocumentTest, AReasonQuotingRandomBytesIsReportedInPrintableText)
{
    MessageTexts texts;
    // A second line of control characters and high bytes, which the
    // EULUMDAT reader quotes as the type indicator it cannot read.
    WriteFileBytes(dir.Path("noise.ldt"), std::string("x\r\n\x15\x08\x01\x9d\xcb\x7f\x1b[2J\r\n", 15));
    host.openPaths = {dir.Path("noise.ldt")};
    doc.OnFileOpen();
    ASSERT_EQ(host.errors.size(), 1u);
    const std::string& text = host.errors[0];
    EXPECT_NE(text.find("type indicator Ityp: '"), std::string::npos) << text;
    for (char c : text)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F || c == '\n')
            << "control character " << int(static_cast<unsigned char>(c)) << " in " << text;
    // The high bytes read as text of their code page show as such; the
    // control characters among them as '?'.
    EXPECT_NE(text.find("???"), std::string::npos) << text;
}

TEST_F(DocumentTest, IdsAreNeverReused)
{
    doc.OpenFiles({Copy("a.ldt"), Copy("b.ldt"), Copy("c.ldt")});
    ASSERT_EQ(doc.m_aPhotometries.size(), 3u);
    doc.ClosePhotometry(3);
    EXPECT_EQ(doc.FindPhotometry(3), nullptr);
    doc.OpenFiles({Copy("d.ldt")});
    EXPECT_EQ(doc.m_aPhotometries.back()->m_nId, 4);
    EXPECT_EQ(doc.FindPhotometryIndex(3), -1);
}

TEST_F(DocumentTest, OpeningAnOpenPathOnlyActivatesItsWindow)
{
    ASSERT_EQ(doc.OpenDocumentFile(Copy("x.ldt")), COrvantaDoc::OpenResult::Opened);
    const std::size_t snapshots = doc.UndoCount();
    // The same file as the shell hands it over: quoted, with text after the quote.
    EXPECT_EQ(doc.OpenDocumentFile("\"" + dir.Path("x.ldt") + "\" --extra"),
              COrvantaDoc::OpenResult::AlreadyOpen);
    EXPECT_EQ(doc.OpenDocumentFile(dir.path + "/./x.ldt"), COrvantaDoc::OpenResult::AlreadyOpen);
    EXPECT_EQ(doc.m_aPhotometries.size(), 1u);
    EXPECT_EQ(doc.UndoCount(), snapshots);
    EXPECT_EQ(host.WindowOf(1)->activations, 2);
    // File Open does not read a second copy either.
    EXPECT_EQ(doc.OpenFiles({dir.Path("x.ldt")}), 0);
    EXPECT_EQ(doc.m_aPhotometries.size(), 1u);
    EXPECT_EQ(host.WindowOf(1)->activations, 3);
    // Paths are compared exactly: another case is another file here.
    Copy("X.ldt");
    EXPECT_EQ(doc.OpenDocumentFile(dir.Path("X.ldt")), COrvantaDoc::OpenResult::Opened);
    EXPECT_EQ(doc.OpenDocumentFile(dir.Path("missing.ldt")), COrvantaDoc::OpenResult::Failed);
}

// A photometry opened through a symbolic link is the file the link leads
// to, as a shortcut is followed: the link and its file are one photometry,
// and saving replaces the file and leaves the link a link.
TEST_F(DocumentTest, ALinkIsFollowedOnceWhenOpenedAndStaysALinkWhenSaved)
{
    std::filesystem::create_directory(dir.Path("data"));
    const std::string real = Copy("data/real.ldt");
    const std::string link = dir.Path("current.ldt");
    std::filesystem::create_symlink("data/real.ldt", link);

    ASSERT_EQ(doc.OpenDocumentFile(link), COrvantaDoc::OpenResult::Opened);
    CFotometria* p = At(0);
    EXPECT_EQ(PhotometryPath(*p), real);
    EXPECT_EQ(host.WindowOf(p->m_nId)->caption, "real.ldt");
    EXPECT_EQ(doc.OpenDocumentFile(real), COrvantaDoc::OpenResult::AlreadyOpen);

    // Retargeting the link after the opening does not move the photometry.
    WriteFileBytes(dir.Path("other.ldt"), sample);
    std::filesystem::remove(link);
    std::filesystem::create_symlink("other.ldt", link);

    Edit(p, 1234);
    host.tree.SetCheck(host.tree.TopAt(0), true);
    doc.OnFileSave();
    EXPECT_FALSE(p->m_bModified);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "other.ldt");
    EXPECT_EQ(ReadFileBytes(dir.Path("other.ldt")), sample);
    EXPECT_NE(ReadFileBytes(real), sample);
    EXPECT_TRUE(host.saveAsAsked.empty());
}

// Paths are bytes here: a name that is not UTF-8 opens like any other, and
// saving writes the same name.
TEST_F(DocumentTest, ANameThatIsNotUtf8OpensAndSavesUnderItsOwnBytes)
{
    for (const char* name : {"\xff\xfe.ldt", "caf\xe9.ldt"}) {
        SCOPED_TRACE(name);
        const std::string path = Copy(name);
        ASSERT_EQ(doc.OpenDocumentFile(path), COrvantaDoc::OpenResult::Opened) << host.errors.size();
        CFotometria* p = doc.m_aPhotometries.back().get();
        EXPECT_EQ(p->m_strFileName, name);
        Edit(p, 55);
        std::string error;
        ASSERT_TRUE(p->Save(&error)) << error;
        EXPECT_NE(ReadFileBytes(path), sample);
    }
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"caf\xe9.ldt", "\xff\xfe.ldt"}));
}

TEST_F(DocumentTest, UndoRedoFollowTheEdits)
{
    EXPECT_FALSE(doc.CanUndo());
    doc.OpenFiles({Copy("a.ldt")});
    EXPECT_TRUE(doc.CanUndo());
    const double original = At(0)->m_mI.Get(0, 0);
    Edit(At(0), 1234.5);
    doc.OnEditUndo();
    EXPECT_DOUBLE_EQ(At(0)->m_mI.Get(0, 0), original);
    EXPECT_TRUE(doc.CanRedo());
    doc.OnEditRedo();
    EXPECT_DOUBLE_EQ(At(0)->m_mI.Get(0, 0), 1234.5);
    doc.OnEditUndo();
    Edit(At(0), 99.0);   // a new edit after Undo drops the redo list
    EXPECT_FALSE(doc.CanRedo());
}

// Undo and Redo refresh every window once: the window whose photometry the
// step changed is drawn again, the others only follow the copies read back.
TEST_F(DocumentTest, UndoRedrawsOnlyTheWindowsWhosePhotometryItChanged)
{
    doc.OpenFiles({Copy("a.ldt"), Copy("b.ldt"), Copy("c.ldt")});
    ASSERT_EQ(doc.m_aPhotometries.size(), 3u);
    const double original = At(1)->m_mI.Get(0, 0);
    Edit(At(1), 1234.5);
    auto window = [this](std::size_t i) -> FakeWindow& {
        return *static_cast<FakeWindow*>(At(i)->m_pDlg.get());
    };
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redo" : "undo");
        int refreshes[3], rebinds[3];
        for (std::size_t i = 0; i < 3; ++i) {
            refreshes[i] = window(i).refreshes;
            rebinds[i] = window(i).rebinds;
        }
        if (redo)
            doc.OnEditRedo();
        else
            doc.OnEditUndo();
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const bool changed = i == 1;
            EXPECT_EQ(window(i).refreshes - refreshes[i], changed ? 1 : 0);
            EXPECT_EQ(window(i).rebinds - rebinds[i], changed ? 0 : 1);
        }
        EXPECT_DOUBLE_EQ(At(1)->m_mI.Get(0, 0), redo ? 1234.5 : original);
    }
}

// The workspace with every number written out: undo keeps tables by
// reference, this compares what they hold.
std::vector<unsigned char> Plain(COrvantaDoc& doc)
{
    std::vector<unsigned char> bytes;
    CArchive ar(bytes, CArchive::store);
    doc.Serialize(ar);
    return bytes;
}

// Every state undo and redo reach is the one recorded, number for number,
// also after the table read back was written to before a checkpoint: the
// states share their tables with the workspace, which must never write
// into them.
TEST_F(DocumentTest, UndoAndRedoGiveBackEveryStateExactly)
{
    doc.OpenFiles({Copy("a.ldt"), Copy("b.ldt")});
    ASSERT_GE(At(0)->m_mI.Size(), 64) << "a table that snapshots share";
    std::vector<std::vector<unsigned char>> states{Plain(doc)};
    auto record = [&] { states.push_back(Plain(doc)); };
    Edit(At(0), 1234.5);
    record();
    Edit(At(1), 7.25);
    record();
    At(0)->m_vGamma.Element(1) += 0.5;
    At(0)->m_strLuminaire = "changed";
    doc.CheckPoint();
    record();
    Edit(At(0), 0.125);
    record();

    for (std::size_t i = states.size() - 1; i-- > 0;) {
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(Plain(doc), states[i]) << "undo to state " << i;
    }
    // A change made to the tables read back and then given up.
    At(0)->m_mI.Element(0, 0) = -1.0;
    At(1)->m_vC.Element(0) = -1.0;
    ASSERT_TRUE(doc.RevertToCheckPoint());
    EXPECT_EQ(Plain(doc), states[0]);
    for (std::size_t i = 1; i < states.size(); ++i) {
        At(0)->m_mI.Element(1, 1) = -2.0;   // written to, never recorded
        ASSERT_TRUE(doc.Redo());
        EXPECT_EQ(Plain(doc), states[i]) << "redo to state " << i;
    }
}

TEST_F(DocumentTest, AfterTwelveEditsAtMostTenUndos)
{
    doc.OpenFiles({Copy("a.ldt")});
    for (int i = 0; i < 12; ++i)
        Edit(At(0), 100.0 + i);
    int undos = 0;
    while (doc.CanUndo()) {
        doc.OnEditUndo();
        ++undos;
    }
    EXPECT_EQ(undos, 10);
    EXPECT_EQ(doc.UndoCount(), 1u);
    // The oldest state left is the one after the second edit.
    EXPECT_DOUBLE_EQ(At(0)->m_mI.Get(0, 0), 101.0);
}

TEST_F(DocumentTest, UndoOfACloseRestoresIdNameCheckStateAndANewWindow)
{
    doc.OpenFiles({Copy("a.ldt"), Copy("b.ldt")});
    host.tree.SetCheck(host.tree.TopAt(1), true);
    doc.CheckPoint();
    FakeWindow* old = host.WindowOf(2);
    const WndRect oldRect = old->rect;
    doc.ClosePhotometry(2);
    EXPECT_EQ(host.WindowOf(2), nullptr);
    EXPECT_EQ(host.tree.Describe(), "a.ldt");
    // Unmodified with an existing file: it joins the recent files.
    EXPECT_EQ(host.recent.back(), dir.Path("b.ldt"));

    FakeWindow* kept = host.WindowOf(1);
    doc.OnEditUndo();
    ASSERT_NE(doc.FindPhotometry(2), nullptr);
    EXPECT_EQ(doc.FindPhotometry(2)->m_strFileName, "b.ldt");
    EXPECT_EQ(host.tree.Describe(), "a.ldt b.ldt+");
    FakeWindow* fresh = host.WindowOf(2);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->caption, "b.ldt");
    // At the next cascade position, at the size the window had when opened.
    EXPECT_EQ(fresh->rect.Width(), oldRect.Width());
    EXPECT_EQ(fresh->rect.Height(), oldRect.Height());
    EXPECT_NE(fresh->rect.left, oldRect.left);
    EXPECT_EQ(host.WindowOf(1), kept);     // the other photometry kept its window
    EXPECT_EQ(host.live.size(), 2u);
}

TEST_F(DocumentTest, ASnapshotThatCannotBeReadLeavesTheWorkspaceAsItWas)
{
    doc.OpenFiles({Copy("a.ldt"), Copy("b.ldt")});
    host.tree.SetCheck(host.tree.TopAt(0), true);
    CUndo::Snapshot good;
    doc.Store(good);
    CFotometria* first = At(0);
    FakeWindow* window = host.WindowOf(1);
    const std::size_t size = good.bytes.size();
    for (std::size_t cut : {size - 3, size / 2, std::size_t(6)}) {
        CUndo::Snapshot bad = good;
        bad.bytes.resize(cut);
        EXPECT_THROW(doc.Load(bad), CException) << cut;
        EXPECT_EQ(doc.m_aPhotometries.size(), 2u);
        EXPECT_EQ(At(0), first);
        EXPECT_EQ(host.WindowOf(1), window);
        EXPECT_EQ(host.tree.Describe(), "a.ldt+ b.ldt");
    }
    // The bytes whole but a table they refer to gone.
    ASSERT_FALSE(good.tables.empty());
    CUndo::Snapshot missing = good;
    missing.tables.pop_back();
    EXPECT_THROW(doc.Load(missing), CException);
    EXPECT_EQ(At(0), first);
    doc.Load(good);
    EXPECT_EQ(doc.m_aPhotometries.size(), 2u);
    EXPECT_EQ(host.WindowOf(1), window);   // rebound, not recreated
}

TEST_F(DocumentTest, TreeSnapshotKeepsItemsAndChecks)
{
    doc.OpenFiles({Copy("a.ldt"), Copy("b.ldt"), Copy("c.ldt")});
    host.tree.SetCheck(host.tree.TopAt(1), true);
    CUndo::Snapshot s;
    doc.Store(s);
    host.tree.DeleteAllItems();
    doc.Load(s);
    EXPECT_EQ(host.tree.Describe(), "a.ldt b.ldt+ c.ldt");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(host.tree.GetItemData(host.tree.TopAt(i)), i + 1);
}

TEST_F(DocumentTest, ClosingAtExitWithNoNoCancelClosesTheLastTwo)
{
    doc.OpenFiles({Copy("a.ldt"), Copy("b.ldt"), Copy("c.ldt")});
    for (auto& p : doc.m_aPhotometries)
        p->m_bModified = true;
    const std::size_t snapshots = doc.UndoCount();
    host.answers = {SaveAnswer::No, SaveAnswer::No, SaveAnswer::Cancel};
    EXPECT_FALSE(doc.OnCloseDocument());
    EXPECT_EQ(host.prompts, (std::vector<std::string>{"c.ldt", "b.ldt", "a.ldt"}));
    ASSERT_EQ(doc.m_aPhotometries.size(), 1u);
    EXPECT_EQ(At(0)->m_strFileName, "a.ldt");
    EXPECT_NE(host.WindowOf(1), nullptr);
    EXPECT_EQ(host.live.size(), 1u);
    EXPECT_EQ(host.tree.Describe(), "a.ldt");
    // Two were closed: a checkpoint keeps Undo in step with the workspace.
    EXPECT_EQ(doc.UndoCount(), snapshots + 1);
    doc.OnEditUndo();
    EXPECT_EQ(doc.m_aPhotometries.size(), 3u);
    // Modified photometries answered No do not join the recent files.
    EXPECT_EQ(host.recent.size(), 3u);
}

TEST_F(DocumentTest, CloseAllCancelledPartWayRecordsACheckpoint)
{
    doc.OpenFiles({Copy("a.ldt"), Copy("b.ldt")});
    At(0)->m_bModified = true;
    const std::size_t snapshots = doc.UndoCount();
    host.answers = {SaveAnswer::Cancel};
    doc.OnCloseAll();   // b.ldt is not modified: closed without asking
    EXPECT_EQ(host.prompts, std::vector<std::string>{"a.ldt"});
    EXPECT_EQ(host.tree.Describe(), "a.ldt");
    EXPECT_EQ(doc.UndoCount(), snapshots + 1);

    // Cancelled before anything closed: nothing to record.
    host.answers = {SaveAnswer::Cancel};
    doc.OnCloseAll();
    EXPECT_EQ(doc.UndoCount(), snapshots + 1);

    host.answers = {SaveAnswer::No};
    doc.OnCloseAll();
    EXPECT_TRUE(doc.m_aPhotometries.empty());
    EXPECT_EQ(host.tree.GetCount(), 0u);
    EXPECT_TRUE(host.live.empty());
}

TEST_F(DocumentTest, CloseCheckedStopsAtCancelYetRecordsACheckpoint)
{
    doc.OpenFiles({Copy("a.ldt"), Copy("b.ldt"), Copy("c.ldt")});
    host.tree.SetCheck(host.tree.TopAt(0), true);
    host.tree.SetCheck(host.tree.TopAt(2), true);
    At(0)->m_bModified = true;
    const std::size_t snapshots = doc.UndoCount();
    host.answers = {SaveAnswer::Cancel};
    doc.OnFileClose();
    EXPECT_EQ(doc.m_aPhotometries.size(), 3u);
    EXPECT_EQ(doc.UndoCount(), snapshots + 1);

    host.answers = {SaveAnswer::No};
    doc.OnFileClose();
    EXPECT_EQ(host.tree.Describe(), "b.ldt");
}

TEST_F(DocumentTest, AMissingFileCountsAsModifiedWhenClosing)
{
    doc.OpenFiles({Copy("a.ldt")});
    std::filesystem::remove(dir.Path("a.ldt"));
    host.answers = {SaveAnswer::Cancel};
    doc.ClosePhotometry(1);
    EXPECT_EQ(host.prompts, std::vector<std::string>{"a.ldt"});
    EXPECT_TRUE(At(0)->m_bModified);
    EXPECT_EQ(host.WindowOf(1)->caption, "a.ldt*");
}

TEST_F(DocumentTest, CloseRequestsWhileOpeningWaitAndTheFrameStaysOpen)
{
    doc.OpenFiles({Copy("a.ldt")});
    bool refused = false;
    host.onProgress = [&](int done, int total) {
        if (done == 1 && total == 2) {
            refused = !doc.OnCloseDocument();
            doc.RequestClosePhotometry(1);
            EXPECT_NE(doc.FindPhotometry(1), nullptr);
        }
    };
    doc.OpenFiles({Copy("b.ldt"), Copy("c.ldt")});
    EXPECT_TRUE(refused);
    EXPECT_EQ(doc.FindPhotometry(1), nullptr);   // closed once the files were in
    EXPECT_EQ(host.tree.Describe(), "b.ldt c.ldt");
    EXPECT_FALSE(doc.IsBusy());
}

TEST_F(DocumentTest, SaveWritesInPlaceOrAsksWhereItCannot)
{
    // ro.ldt cannot be written in place: its folder has become a file,
    // which stops root too.
    std::filesystem::create_directory(dir.Path("sub"));
    doc.OpenFiles({Copy("w.ldt"), Copy("sub/ro.ldt"), Copy("gone.ldt")});
    for (auto& p : doc.m_aPhotometries)
        p->m_bModified = true;
    std::filesystem::remove_all(dir.Path("sub"));
    WriteFileBytes(dir.Path("sub"), "not a folder");
    std::filesystem::remove(dir.Path("gone.ldt"));
    for (int i = 0; i < 3; ++i)
        host.tree.SetCheck(host.tree.TopAt(i), true);

    host.saveAsPaths.push_back(dir.Path("y.ldt"));   // for ro.ldt
    host.saveAsPaths.push_back(std::nullopt);        // gone.ldt: cancelled
    doc.OnFileSave();

    EXPECT_FALSE(At(0)->m_bModified);
    EXPECT_EQ(host.WindowOf(1)->caption, "w.ldt");
    EXPECT_EQ(host.saveAsAsked, (std::vector<std::string>{"ro.ldt", "gone.ldt"}));
    EXPECT_EQ(At(1)->m_strFileName, "y.ldt");
    EXPECT_TRUE(std::filesystem::exists(dir.Path("y.ldt")));
    // The new item takes the old one's place and stays checked.
    EXPECT_EQ(host.tree.Describe(), "w.ldt+ y.ldt+ gone.ldt+");
    EXPECT_EQ(host.recent.back(), dir.Path("y.ldt"));
    EXPECT_EQ(At(2)->m_strFileName, "gone.ldt");
    EXPECT_TRUE(At(2)->m_bModified);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(DocumentTest, AFailedSaveAsChangesNothingAndIsReported)
{
    MessageTexts texts;
    doc.OpenFiles({Copy("a.ldt")});
    At(0)->m_bModified = true;
    host.tree.SetCheck(host.tree.TopAt(0), true);
    const std::string folder = At(0)->m_strFolder;
    host.saveAsPaths.push_back(dir.Path("no/such/folder/b.ldt"));
    doc.OnFileSaveAs();
    EXPECT_EQ(At(0)->m_strFileName, "a.ldt");
    EXPECT_EQ(At(0)->m_strFolder, folder);
    EXPECT_EQ(At(0)->m_saHeader.at(4), "sample.ldt");
    EXPECT_TRUE(At(0)->m_bModified);
    EXPECT_EQ(host.tree.Describe(), "a.ldt+");
    // The message says why, not only that the file could not be written.
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].rfind(dir.Path("no/such/folder/b.ldt") + " could not be written.\n\n"
                                   "Reason: the folder " + dir.Path("no/such/folder") +
                                   " cannot be reached: No such file or directory", 0), 0u)
        << host.errors[0];
    EXPECT_EQ(host.WindowOf(1)->caption, "a.ldt*");
}

// A path of thousands of characters would make the message box taller than
// the screen: every message names it by its ends.
TEST_F(DocumentTest, AVeryLongPathIsShortenedInTheMiddleOfEveryMessage)
{
    MessageTexts texts;
    std::string path = dir.path;
    while (path.size() < 7500)
        path += "/" + std::string(200, 'f');
    path += "/" + std::string(240, 'n') + ".ldt";
    doc.OpenFiles({Copy("a.ldt")});
    host.tree.SetCheck(host.tree.TopAt(0), true);
    host.saveAsPaths.push_back(path);
    doc.OnFileSaveAs();
    ASSERT_TRUE(doc.OpenDocumentFile(path) == COrvantaDoc::OpenResult::Failed);
    ASSERT_EQ(host.errors.size(), 2u);
    for (const std::string& message : host.errors) {
        EXPECT_LT(CountCharacters(message), 400u) << message;
        EXPECT_NE(message.find(dir.path.substr(0, 5) + "..."), std::string::npos) << message;
        EXPECT_NE(message.find("nnn.ldt"), std::string::npos) << message;
    }
}

TEST_F(DocumentTest, ASaveThatCannotWriteAValueKeepsTheFileAndSaysWhy)
{
    MessageTexts texts;
    doc.OpenFiles({Copy("a.ldt")});
    const std::string before = ReadFileBytes(dir.Path("a.ldt"));
    At(0)->m_mI.Element(1, 2) = std::numeric_limits<double>::infinity();
    At(0)->m_bModified = true;
    host.tree.SetCheck(host.tree.TopAt(0), true);
    doc.OnFileSave();
    EXPECT_TRUE(At(0)->m_bModified);
    EXPECT_EQ(ReadFileBytes(dir.Path("a.ldt")), before);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("could not be written.\n\nReason: intensity "), std::string::npos)
        << host.errors[0];
    EXPECT_NE(host.errors[0].find("is not a finite number"), std::string::npos);
}

TEST_F(DocumentTest, SaveToFolderAsksOnlyWhereAFileExists)
{
    TempDir target;
    doc.OpenFiles({Copy("a.ldt"), Copy("b.ldt")});
    for (int i = 0; i < 2; ++i)
        host.tree.SetCheck(host.tree.TopAt(i), true);
    WriteFileBytes(target.Path("b.ldt"), "old");
    const std::string before = std::filesystem::current_path().string();
    host.browseResult = target.path;
    host.saveAsPaths.push_back(std::nullopt);   // b.ldt exists there: cancelled
    doc.OnSaveToFolder();
    EXPECT_EQ(host.saveAsAsked, std::vector<std::string>{"b.ldt"});
    EXPECT_EQ(At(0)->m_strFolder, target.path);
    EXPECT_TRUE(std::filesystem::exists(target.Path("a.ldt")));
    EXPECT_EQ(ReadFileBytes(target.Path("b.ldt")), "old");
    EXPECT_EQ(At(1)->m_strFolder, dir.path + "/");
    EXPECT_EQ(std::filesystem::current_path().string(), target.path);
    std::filesystem::current_path(before);
}

TEST_F(DocumentTest, SavingFromAWindowSavesThatPhotometryAlone)
{
    doc.OpenFiles({Copy("a.ldt"), Copy("b.ldt")});
    for (auto& p : doc.m_aPhotometries)
        p->m_bModified = true;
    host.tree.SetCheck(host.tree.TopAt(0), true);
    const int idB = At(1)->m_nId;
    const long before = doc.CheckPointCount();
    doc.OnSavePhotometry(idB);
    EXPECT_TRUE(At(0)->m_bModified);
    EXPECT_FALSE(At(1)->m_bModified);
    EXPECT_EQ(host.WindowOf(idB)->caption, "b.ldt");
    EXPECT_EQ(doc.CheckPointCount(), before + 1);

    // Its file has gone: Save As, and the item keeps its place and its
    // (unticked) check box under the new name.
    std::filesystem::remove(dir.Path("b.ldt"));
    At(1)->m_bModified = true;
    host.saveAsPaths.push_back(dir.Path("c.ldt"));
    doc.OnSavePhotometry(idB);
    EXPECT_EQ(host.saveAsAsked, std::vector<std::string>{"b.ldt"});
    EXPECT_EQ(host.tree.Describe(), "a.ldt+ c.ldt");
    EXPECT_TRUE(std::filesystem::exists(dir.Path("c.ldt")));
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(DocumentTest, UndoOfAValueEditLeavesTheTreeAsItStands)
{
    doc.OpenFiles({Copy("a.ldt"), Copy("b.ldt")});
    host.tree.SetCheck(host.tree.TopAt(1), true);
    doc.CheckPoint();
    const TreeItem second = host.tree.TopAt(1);
    host.tree.SelectItem(second);
    Edit(At(0), 5);
    ASSERT_TRUE(doc.Undo());
    // Not built anew: the same items, the selection kept.
    EXPECT_EQ(host.tree.TopAt(1), second);
    EXPECT_EQ(host.tree.GetSelectedItem(), second);
    EXPECT_EQ(host.tree.Describe(), "a.ldt b.ldt+");
    // An undo that changes the tree still rebuilds it.
    host.tree.SetCheck(host.tree.TopAt(0), true);
    doc.CheckPoint();
    doc.ClosePhotometry(1);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(host.tree.Describe(), "a.ldt+ b.ldt+");
}

TEST_F(DocumentTest, AfterResettingTheHistoryTheCurrentStateIsTheOnlyOne)
{
    doc.OpenFiles({Copy("a.ldt")});
    Edit(At(0), 5);
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.CanUndo());
    ASSERT_TRUE(doc.CanRedo());
    doc.ResetHistory();
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
    // Edits from there on undo back to it, and no further.
    Edit(At(0), 7);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.m_aPhotometries.size(), 1u);
    EXPECT_FALSE(doc.CanUndo());
}

TEST(Cascade, OffsetsRestartWhenTheWidthIsExceeded)
{
    CCascade cascade;
    WndRect view{10, 20, 1010, 1020};
    for (int i = 0; i < 16; ++i) {
        WndRect r = cascade.Next(view, {600, 400}, {600, 400});
        EXPECT_EQ(r.left, 10 + 26 * i);
        EXPECT_EQ(r.top, 20 + 26 * i);
        EXPECT_EQ(r.Width(), 600);
        EXPECT_EQ(r.Height(), 400);
    }
    EXPECT_EQ(cascade.Next(view, {600, 400}, {600, 400}).left, 10);   // the 17th starts again
}

TEST(Cascade, OffsetsRestartWhenTheHeightIsExceeded)
{
    CCascade cascade;
    WndRect view{0, 0, 2000, 500};
    for (int expected : {0, 26, 52, 78, 0})
        EXPECT_EQ(cascade.Next(view, {600, 400}, {600, 400}).top, expected);
}

// The windows are larger than 600 x 400: cascaded by that rule, the fifth
// in a view 800 wide ran past its right edge, and the lower ones of twenty
// past its bottom. Each must lie wholly in the view, and the cascade start
// again at the corner when the next would not. A window larger than the
// view (a main window of 800 x 600) had its caption's buttons outside it:
// it is made as small as the view, but no smaller than it takes.
TEST(Cascade, EveryWindowLiesInTheViewDownToItsLeastSize)
{
    struct Case
    {
        WndRect view;
        WndSize window, least;
        WndSize placed;             // the size it is given
        std::vector<int> offsets;   // of the first windows, in turn
    };
    const Case cases[] = {
        {{0, 0, 800, 640}, {695, 489}, {578, 460}, {695, 489}, {0, 26, 52, 78, 104, 0, 26}},
        {{50, 90, 850, 590}, {695, 489}, {578, 460}, {695, 489}, {0, 0, 0}},   // only one fits at a time
        {{0, 0, 2000, 600}, {695, 489}, {578, 460}, {695, 489}, {0, 26, 52, 78, 104, 0}},   // the height first
        {{0, 0, 591, 496}, {703, 519}, {578, 460}, {591, 496}, {0, 0, 0}},   // as small as the view
        {{0, 0, 640, 470}, {703, 519}, {578, 460}, {640, 470}, {0, 0}},      // in both directions
        {{0, 0, 800, 480}, {703, 519}, {578, 460}, {703, 480}, {0, 0}},      // in one
        {{0, 0, 300, 200}, {695, 489}, {578, 460}, {578, 460}, {0, 0}},      // no smaller than it takes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.view.Width()) + "x" + std::to_string(c.view.Height()));
        CCascade cascade;
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            const WndRect r = cascade.Next(c.view, c.window, c.least);
            SCOPED_TRACE(i);
            EXPECT_EQ(r.left, c.view.left + c.offsets[i]);
            EXPECT_EQ(r.top, c.view.top + c.offsets[i]);
            EXPECT_EQ(r.Width(), c.placed.width);
            EXPECT_EQ(r.Height(), c.placed.height);
        }
        CCascade many;
        for (int i = 0; i < 20; ++i) {
            const WndRect r = many.Next(c.view, c.window, c.least);
            if (c.least.width <= c.view.Width() && c.least.height <= c.view.Height()) {
                EXPECT_LE(r.right, c.view.right) << i;
                EXPECT_LE(r.bottom, c.view.bottom) << i;
            }
        }
    }
}

TEST(TreeLogic, CheckedWalkAndSortByFileName)
{
    FakeTree tree;
    const char* names[] = {"a.ies", "B.ies", "c.ies"};
    std::map<int, std::string> fileNames;
    std::map<int, int> formats = {{1, 3}, {2, 10}, {3, 2}};
    for (int i = 0; i < 3; ++i) {
        InsertTreeItem(tree, names[i], 9, i + 1, i != 1, nullptr);
        fileNames[i + 1] = names[i];
    }
    EXPECT_EQ(CountCheckedItems(tree), 2);
    TreeItem first = GetFirstCheckedItem(tree);
    EXPECT_EQ(tree.GetItemData(first), 1);
    EXPECT_EQ(tree.GetItemData(GetNextCheckedItem(tree, first)), 3);

    SortTopLevelByKeys(tree, TreeSort::ByFileNameDescending, fileNames, formats);
    EXPECT_EQ(tree.Describe(), "c.ies+ a.ies+ B.ies");
    SortTopLevelByKeys(tree, TreeSort::ByFormatDescending, fileNames, formats);
    EXPECT_EQ(tree.Describe(), "B.ies a.ies+ c.ies+");
    SortTopLevelByKeys(tree, TreeSort::ByText, fileNames, formats);
    EXPECT_EQ(tree.Describe(), "a.ies+ B.ies c.ies+");
}

TEST(TreeLogic, ARecordWithoutParentIsRefused)
{
    std::vector<unsigned char> buf;
    {
        CArchive ar(buf, CArchive::store);
        ar << std::uint32_t(1) << std::int32_t(1) << std::string("orphan") << std::uint32_t(0)
           << std::uint32_t(0x20) << std::int32_t(0) << std::int32_t(0) << std::int32_t(1)
           << std::int32_t(0);
    }
    CArchive in(buf.data(), buf.size());
    EXPECT_THROW(ReadTreeRecords(in), CInvalidArgException);
}

} // namespace
