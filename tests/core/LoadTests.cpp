/*
 * Tests how CFotometria reads and writes photometric files: choosing a reader by extension and
 * first lines, the grids and error messages of the OSTELUX reader, how Load deals with folders,
 * paths it cannot open, pipes, oversized files and figures out of range, and when Save refuses or
 * fails. Most checks hand bytes straight to LoadFromBytes under a file name, while Load and Save
 * go through a TempDir on disk. Errors are compared as text: each starts with the reader's name
 * and a colon, and ReaderFor relies on that to tell which reader refused a file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "model/Fotometria.h"
#include "platform/Numbers.h"
#include "tests/core/PhotometryTestUtil.h"
#include "tests/core/TestUtil.h"

namespace {

// Which reader took the file: the format of a photometry that loaded, or
// the reader named at the head of the error of one that did not.
std::string ReaderFor(const std::string& fileName, const std::string& bytes)
{
    CFotometria f;
    std::string error;
    if (!f.LoadFromBytes(fileName, bytes, &error))
        return error.substr(0, error.find(':'));
    switch (f.m_nFormat) {
    case FORMAT_OSTELUX: return "OSTELUX";
    case FORMAT_TM14: return "CIBSE TM14";
    case FORMAT_EULUMDAT: return "EULUMDAT";
    case FORMAT_PHILLUM: return "PHILLUM";
    // Every IES format id maps to "IES"; any other id gives "?", which no case expects.
    default: return IsIesFormat(f.m_nFormat) ? "IES" : "?";
    }
}

// A window stand-in that counts caption refreshes.
class CTitleWnd : public CFotometWnd
{
public:
    // Keeps a reference to the caller's counter, which must outlive the window. Only UpdateTitle
    // counts; refreshing pages and destroying do nothing, so Save can be watched without a real
    // window.
    explicit CTitleWnd(int& titles) : m_titles(titles) {}
    void UpdateTitle() override { ++m_titles; }
    void RefreshPages() override {}
    void DestroyWindow() override {}

private:
    int& m_titles;
};

} // namespace

// ---------------------------------------------------------------- detection

TEST(LoadDetection, ExtensionThenFirstLines)
{
    const std::string ldt = ReadFixture("ldt/downlight.ldt");
    const std::string ost = ReadFixture("ostelux/planar19.ost");
    // One hundred characters, longer than a 79-character header piece, so the IESNA prefix must
    // still be found on a long first line.
    const std::string longLine = std::string(100, 'x') + "\n";
    struct Case
    {
        const char* what;
        std::string name;
        std::string bytes;
        const char* reader;
    };
    // The extensions ldt, eld and eul in any case, even followed by blanks, choose EULUMDAT
    // whatever the content, and .IES chooses IES. Without those, first-line markers count only in
    // all capitals or all lower case, and only at the very start of the line: "Cibse/1" and "
    // FORMAT=PHILLUM" are not recognised. Anything not recognised, an empty file included, falls
    // to OSTELUX.
    const Case cases[] = {
        {"LDT in capitals", "DOWNLIGHT.LDT", ldt, "EULUMDAT"},
        {"eld and eul", "a.eld", ldt, "EULUMDAT"},
        {"eul in any case", "a.Eul", ldt, "EULUMDAT"},
        {"blanks after the extension", "a.ldt ", ldt, "EULUMDAT"},
        {"LDT whatever its content", "a.LDT", "IESNA:LM-63-2002\nTILT=NONE\n", "EULUMDAT"},
        {"IES whatever its first line", "a.IES", "CIBSE/1\n", "IES"},
        {"iesna first line, no extension", "lamp", "iesna:lm-63-1995\n[TEST] x\n", "IES"},
        {"IESNA91 first line", "a.txt", "IESNA91\n", "IES"},
        {"PHILLUM marker", "a.txt", "FORMAT=PHILLUM\n", "PHILLUM"},
        {"PHILLUM marker in lower case", "a", "format=phillum\n", "PHILLUM"},
        {"PHILLUM marker after a blank", "a.phl", " FORMAT=PHILLUM\n", "OSTELUX"},
        {"byte-order mark before the marker", "a", "\xEF\xBB\xBF" "FORMAT=PHILLUM\n", "PHILLUM"},
        {"TM14 marker", "a.dat", "CIBSE/1\n", "CIBSE TM14"},
        {"TM14 marker in lower case", "a", "cibse/1\n", "CIBSE TM14"},
        {"TM14 marker with a capital only", "a.cib", "Cibse/1\n", "OSTELUX"},
        {"OSTELUX", "a.ost", ost, "OSTELUX"},
        {"OSTELUX without extension", "noext", ost, "OSTELUX"},
        {"empty file", "a.ost", "", "OSTELUX"},
        {"long first line", "a.dat", "IESNA" + longLine, "IES"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReaderFor(c.name, c.bytes), c.reader) << c.what;
}

TEST(LoadDetection, LongHeaderLinesCountAsTwoOfTheSeven)
{
    // Line 1 of 100 characters is two pieces (79 + 21), so the grid line of
    // an OSTELUX file must be the sixth line of the file.
    std::vector<std::string> lines = {"P" + std::string(78, 'a') + std::string(21, 'b'), "HST 250W",
                                      "3", "4", "5", "1 2 19 4 5 25000 7"};
    // Six header lines, then twenty rows of the values row * 100 + column, then the closing
    // record, which starts with "0.5 ".
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 20; ++c)
            text += FormatC("%d%c", r * 100 + c, c == 19 ? '\n' : ' ');
    text += "0.5 0.01 1 2 3\n";

    CFotometria f;
    std::string error;
    ASSERT_TRUE(f.LoadFromBytes("long.ost", text, &error)) << error;
    ASSERT_EQ(f.m_saHeader.size(), 7u);
    EXPECT_EQ(f.m_saHeader[0].size(), 79u);
    EXPECT_EQ(f.m_strLuminaire, std::string(21, 'b'));
    EXPECT_EQ(f.m_aLamps[0]->m_strType, "HST 250W");
}

// ---------------------------------------------------------------- OSTELUX

TEST(OsteluxReader, GridsAndLayouts)
{
    struct Case
    {
        const char* file;
        int n;
        double firstC, stepC, stepGamma;
        bool planar;   // first character 'P': block rows run over V
    };
    // The polar layouts start C at -90 and step it at twice the gamma step. A grid of 38 gives 37
    // angles on each axis.
    const Case cases[] = {
        {"ostelux/planar19.ost", 19, 0, 5, 5, true},
        {"ostelux/planar19_crlf.ost", 19, 0, 5, 5, true},
        {"ostelux/polar19.ost", 19, -90, 10, 5, false},
        {"ostelux/planar38.ost", 37, 0, 2.5, 2.5, true},
        {"ostelux/polar38.ost", 37, -90, 5, 2.5, false},   // a lower-case 'p' is not 'P'
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CFotometria f;
        std::string error;
        ASSERT_TRUE(f.LoadFromBytes("x.ost", ReadFixture(c.file), &error)) << error;
        EXPECT_EQ(f.m_nFormat, FORMAT_OSTELUX);
        EXPECT_TRUE(f.m_bTypeB);
        EXPECT_TRUE(f.m_bLoadOK);
        ASSERT_EQ(f.m_vC.Size(), c.n);
        ASSERT_EQ(f.m_vGamma.Size(), c.n);
        ASSERT_EQ(f.m_mI.Rows(), c.n);
        ASSERT_EQ(f.m_mI.Cols(), c.n);
        EXPECT_EQ(f.m_vC[0], c.firstC);
        EXPECT_EQ(f.m_vC[1] - f.m_vC[0], c.stepC);
        EXPECT_EQ(f.m_vC[c.n - 1], 90);
        EXPECT_EQ(f.m_vGamma[0], 0);
        EXPECT_EQ(f.m_vGamma[1], c.stepGamma);
        EXPECT_EQ(f.m_vGamma[c.n - 1], 90);
        // The block holds row * 100 + column.
        for (int i : {0, 1, c.n - 1})
            for (int j : {0, 2, c.n - 1}) {
                // In a planar file the value at (i, j) comes from block row j, column i. In a
                // polar file it comes from row i with the columns reversed: column n - 1 - j.
                double expected = c.planar ? j * 100 + i : i * 100 + (c.n - 1 - j);
                EXPECT_EQ(f.m_mI.Get(i, j), expected) << i << "," << j;
            }
        EXPECT_EQ(f.m_saHeader.size(), 7u);
        EXPECT_EQ(f.m_aLamps.size(), 1u);
        EXPECT_EQ(f.m_aLamps[0]->m_dLampFlux, 25000);
        EXPECT_EQ(f.m_aLamps[0]->m_nCount, 1);
        EXPECT_EQ(f.m_aLamps[0]->m_strType, "HST 250W");
        EXPECT_EQ(f.m_strManufacturer, "OSTELUX");
        EXPECT_EQ(f.m_dArea76, 0.0123);
        // OSTELUX gives no zonal fluxes: five zeros, and the flux is not marked as balanced.
        EXPECT_EQ(Values(f.m_vZonalFlux), std::vector<double>(5, 0.0));
        EXPECT_FALSE(f.m_bFluxBalanced);
    }
}

TEST(OsteluxReader, DamagedFilesFailAndSayWhere)
{
    const std::string good = ReadFixture("ostelux/planar19.ost");
    // The offset just past the seventh newline: head is the first seven lines of the file, and
    // block runs from there up to the closing record at "0.5 ".
    const std::size_t line8 = [&] {
        std::size_t p = 0;
        for (int i = 0; i < 7; ++i)
            p = good.find('\n', p) + 1;
        return p;
    }();
    const std::string head = good.substr(0, line8);
    const std::string block = good.substr(line8, good.rfind("0.5 ") - line8);
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // Just past the tenth row of the block, so a file cut here ends before row 11, as the expected
    // error says.
    std::size_t tenRows = 0;
    for (int i = 0; i < 10; ++i)
        tenRows = block.find('\n', tenRows) + 1;
    std::string badGrid = head;
    badGrid.replace(badGrid.find("2 19 4"), 6, "2 20 4");
    const Case cases[] = {
        {"grid neither 38 nor 19", badGrid + block, "OSTELUX: line 7: grid 20 is neither 38 nor 19"},
        {"line 7 short", head.substr(0, head.find("5 25000")) + "\n" + block, "line 7: seven numbers expected"},
        {"block cut", head + block.substr(0, tenRows), "intensity block, row 11, column 1: end of file"},
        {"block with text", head + "1 2 x" + block, "intensity block, row 1, column 3: not a number"},
        {"closing record missing", head + block, "closing record: luminous area missing"},
        {"empty file", "", "line 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFotometria f;
        std::string error;
        EXPECT_FALSE(f.LoadFromBytes("x.ost", c.bytes, &error));
        // A failed read never leaves the load flag set.
        EXPECT_FALSE(f.m_bLoadOK);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// ---------------------------------------------------------------- Load

TEST(Load, StartsFromDefaultsKeepingWhereTheFileLiesAndItsWindow)
{
    TempDir dir;
    WriteFileBytes(dir.Path("downlight.ldt"), ReadFixture("ldt/downlight.ldt"));
    CFotometria expected;
    expected.m_strFileName = "downlight.ldt";
    ASSERT_TRUE(expected.Load(dir.path));

    WndLog log;
    CFotometria f;
    // f already holds an id, data and a window. Load keeps the id and the window (never
    // destroyed), clears the modified flag and otherwise ends up as a fresh read. expected gets
    // the same id and m_bHasData so that the comparison covers the remaining stored members.
    FillPhotometry(f);   // as left by an earlier read and edits
    f.m_pDlg.reset(new CFakeWnd(log));
    f.m_strFileName = "downlight.ldt";
    ASSERT_TRUE(f.Load(dir.path));
    EXPECT_EQ(f.m_nId, 17);
    EXPECT_TRUE(f.m_bHasData);
    EXPECT_NE(f.m_pDlg, nullptr);
    EXPECT_EQ(log.destroyed, 0);
    EXPECT_FALSE(f.m_bModified);
    EXPECT_TRUE(f.m_bLoadOK);
    expected.m_nId = 17;
    expected.m_bHasData = true;
    ExpectSameStoredMembers(f, expected);
}

TEST(Load, FileThatCannotBeOpened)
{
    TempDir dir;
    CFotometria f;
    f.m_saHeader = {"kept"};
    f.m_vZonalFlux = MakeVector<ColumnVector>({1, 2, 3, 4, 5});
    f.m_strFileName = "missing.ldt";
    std::string error;
    // When the file cannot be opened, the folder is still stored with a trailing separator and the
    // header is kept, but the zonal fluxes are reset to five zeros.
    EXPECT_FALSE(f.Load(dir.path, &error));
    EXPECT_EQ(f.m_strFolder, dir.path + "/");
    EXPECT_EQ(f.m_saHeader, std::vector<std::string>{"kept"});
    EXPECT_EQ(Values(f.m_vZonalFlux), std::vector<double>(5, 0.0));
    EXPECT_NE(error.find("cannot open"), std::string::npos);

    // A folder is not a photometric file either.
    f.m_strFileName = "";
    // With an empty file name the path is the folder itself, which fails too.
    EXPECT_FALSE(f.Load(dir.path));
}

// A pipe named like a photometric file (given on the command line, or
// picked in the open dialog) is refused at once with the reason, whichever
// way the format would be told: by the extension or by the first lines.
TEST(Load, APipeIsRefusedWithoutWaitingForIt)
{
    TempDir dir;
    for (const char* name : {"pipe.ies", "pipe.ldt", "pipe"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.Path(name);
        // Opening a FIFO to read blocks until a writer appears, so Load runs on its own thread.
        // The test waits at most ten seconds for it instead of hanging.
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        auto loaded = std::async(std::launch::async, [&dir, name] {
            CFotometria f;
            f.m_strFileName = name;
            std::string error;
            const bool ok = f.Load(dir.path, &error);
            return std::make_pair(ok, error);
        });
        if (loaded.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "still waiting for the pipe";
            // Opening the write end without blocking releases a reader stuck in open, so get()
            // below can return and the loop can go on.
            const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);   // lets it go
            if (fd >= 0)
                close(fd);
        }
        const auto [ok, error] = loaded.get();
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, "cannot open " + path + ": it is a pipe, not a file");
    }
}

TEST(Load, AnEmptyFolderIsTheCurrentOne)
{
    TempDir dir;
    WriteFileBytes(dir.Path("here.ldt"), ReadFixture("ldt/downlight.ldt"));
    const std::filesystem::path before = std::filesystem::current_path();
    // The working directory changes for this test and is restored before the listing is checked.
    // Only EXPECTs come in between, so none of them can skip the restore.
    std::filesystem::current_path(dir.path);
    CFotometria f;
    f.m_strFileName = "here.ldt";
    std::string error;
    EXPECT_TRUE(f.Load("", &error)) << error;
    // An empty folder stays empty instead of gaining a separator, so Save writes beside here.ldt
    // in the current directory.
    EXPECT_EQ(f.m_strFolder, "");
    f.m_strFileName = "there.ldt";
    EXPECT_TRUE(f.Save(&error)) << error;
    std::filesystem::current_path(before);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"here.ldt", "there.ldt"}));
}

TEST(Load, FilesFarLargerThanAnyPhotometryAreRefusedUnread)
{
    // A sparse file: its size is there, its bytes are never read.
    TempDir dir;
    const std::string path = dir.Path("huge.ies");
    WriteFileBytes(path, "IESNA:LM-63-2002\n");
    // truncate grows the file to 200 MB without writing it. The refusal comes from the size alone,
    // and the message reports the 32 MB read limit.
    ASSERT_EQ(truncate(path.c_str(), 200 * 1024 * 1024), 0);
    CFotometria f;
    f.m_strFileName = "huge.ies";
    std::string error;
    EXPECT_FALSE(f.Load(dir.path, &error));
    EXPECT_NE(error.find("huge.ies is 200 MB, larger than any photometric file (at most 32 MB are read)"),
              std::string::npos) << error;

    // Within the limit, a file of short lines before its TILT line would
    // cost many times its size, a string per line: it is refused once the
    // lines outnumber those of any real header.
    std::string lines;
    for (int i = 0; i < 20000; ++i)
        lines += "x\n";
    EXPECT_FALSE(f.LoadFromBytes("lines.ies", "IESNA:LM-63-2002\n" + lines + "TILT=NONE\n", &error));
    EXPECT_EQ(error, "IES: line 10001: more than 10000 lines before the TILT line: not an IES file");
}

TEST(Load, FiguresBeyondTheRangeOfNumbersAreRefused)
{
    // Finite values of the file that make figures no number holds: each is
    // refused, naming the field it concerns.
    const struct
    {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"a.ies", "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 2 1 1 2 0 0 0\n1 1 10\n0 90\n0\n1e308 0\n",
         "IES: the intensity at C 0, gamma 0 is beyond the range of numbers"},
        {"b.ies", "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1e308 2 1 1 2 0 0 0\n1 1 10\n0 90\n0\n100 0\n",
         "IES: candela value 1 of 2 at horizontal angle 1 of 1, 100, times the candela multiplier "
         "1e+308 is beyond range"},
        {"c.ldt", [] {
             std::string text = ReadFixture("ldt/downlight_lf.ldt");
             // Replaces the first 310 standing on a line of its own; the error places that value
             // at C 0, gamma 0.
             text.replace(text.find("\n310\n"), 5, "\n1e308\n");
             return text;
         }(), "EULUMDAT: the intensity at C 0, gamma 0 is beyond the range of numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFotometria f;
        std::string error;
        EXPECT_FALSE(f.LoadFromBytes(c.name, c.bytes, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FALSE(f.m_bLoadOK);
    }
}

TEST(Load, FailedReadLeavesTheLoadFlagCleared)
{
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("a.ldt", ReadFixture("ldt/downlight.ldt")));
    EXPECT_TRUE(f.m_bLoadOK);
    // A good load followed by a failed one on the same object: the flag from the first read does
    // not carry over.
    EXPECT_FALSE(f.LoadFromBytes("a.ldt", "garbage\n"));
    EXPECT_FALSE(f.m_bLoadOK);
}

// ---------------------------------------------------------------- Save

TEST(Save, RefusedWithoutWriterOrWhatTheWriterNeeds)
{
    struct Case
    {
        const char* what;
        int format;
        int headerLines;
        bool lamps;
    };
    // OSTELUX and id 7 have no writer. EULUMDAT needs more than five header lines and TM14 more
    // than seven, and TM14, IES and PHILLUM all need at least one lamp set.
    const Case cases[] = {
        {"OSTELUX", FORMAT_OSTELUX, 8, true},
        {"unknown id", 7, 8, true},
        {"EULUMDAT with five header lines", FORMAT_EULUMDAT, 5, true},
        {"TM14 with seven header lines", FORMAT_TM14, 7, true},
        {"TM14 without lamp set", FORMAT_TM14, 8, false},
        {"IES without lamp set", FORMAT_IES2002, 8, false},
        {"PHILLUM without lamp set", FORMAT_PHILLUM, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteFileBytes(dir.Path("a.x"), "old");
        CFotometria f;
        f.m_strFolder = dir.path;
        f.m_strFileName = "a.x";
        f.m_nFormat = c.format;
        f.m_saHeader.assign(c.headerLines, "h");
        if (!c.lamps)
            f.m_aLamps.clear();
        f.m_bModified = true;
        // On refusal the modified flag stays, the old file is untouched and no new file appears
        // beside it.
        EXPECT_FALSE(f.Save());
        EXPECT_TRUE(f.m_bModified);
        EXPECT_EQ(ReadFileBytes(dir.Path("a.x")), "old");
        EXPECT_EQ(dir.List(), std::vector<std::string>{"a.x"});
    }
}

TEST(Save, WritesTheFileNameIntoLine11AndClearsTheModifiedFlag)
{
    TempDir dir;
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("downlight.ldt", ReadFixture("ldt/downlight.ldt")));
    // Save joins folder and name whether or not the folder ends in a separator.
    f.m_strFolder = dir.path;   // no trailing separator, as after Save As
    f.m_strFileName = "renamed.ldt";
    f.m_bModified = true;
    int titles = 0;
    f.m_pDlg.reset(new CTitleWnd(titles));
    ASSERT_TRUE(f.Save());
    EXPECT_FALSE(f.m_bModified);
    EXPECT_EQ(titles, 1);
    // Save stores the new name in header entry 4, and the file shows it as its eleventh line.
    // Lines are split on CRLF, and any text after the last CRLF is not kept.
    EXPECT_EQ(f.m_saHeader[4], "renamed.ldt");
    std::string text = ReadFileBytes(dir.Path("renamed.ldt"));
    std::vector<std::string> lines;
    for (std::size_t p = 0, e; (e = text.find("\r\n", p)) != std::string::npos; p = e + 2)
        lines.push_back(text.substr(p, e - p));
    ASSERT_GT(lines.size(), 11u);
    EXPECT_EQ(lines[10], "renamed.ldt");

    // Without a window (the preview's photometry) there is no caption to refresh.
    f.m_pDlg.reset();
    f.m_bModified = true;
    EXPECT_TRUE(f.Save());
    EXPECT_FALSE(f.m_bModified);
}

TEST(Save, WriteFailureKeepsTheOldFileAndTheModifiedFlag)
{
    TempDir dir;
    WriteFileBytes(dir.Path("old.ldt"), "old contents");
    mkdir(dir.Path("folder.ldt").c_str(), 0755);
    struct Case
    {
        const char* what;
        std::string folder;
        std::string name;
        std::string error;
    };
    // Failures that need no permissions, so that they happen for root too.
    std::vector<Case> cases = {
        {"missing folder", dir.Path("missing"), "a.ldt", "the folder " + dir.Path("missing") +
                                                         " cannot be reached: No such file or directory"},
        {"target is a folder", dir.path, "folder.ldt", dir.Path("folder.ldt") + " is not a file"},
        {"folder is a file", dir.Path("old.ldt"), "a.ldt", dir.Path("old.ldt") + " is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFotometria f;
        ASSERT_TRUE(f.LoadFromBytes("x.ldt", ReadFixture("ldt/downlight.ldt")));
        f.m_strFolder = c.folder;
        f.m_strFileName = c.name;
        f.m_bModified = true;
        std::string error;
        EXPECT_FALSE(f.Save(&error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(f.m_bModified);
        EXPECT_EQ(ReadFileBytes(dir.Path("old.ldt")), "old contents");
        // The listing shows that the failed saves created nothing in the folder.
        EXPECT_EQ(dir.List(), (std::vector<std::string>{"folder.ldt", "old.ldt"}));
    }
}

TEST(Save, NeverWritesANumberThatIsNotFinite)
{
    // "inf" in a file is refused by our own reader: Save fails, says which
    // value, and keeps the old file.
    const SaveRefusal cases[] = {
        {"intensity", "ldt/downlight.ldt", [](CFotometria& f) { f.m_mI.Element(2, 3) = HUGE_VAL; },
         "intensity 24 of 49 is not a finite number and cannot be written"},
        {"multiplier", "ldt/downlight.ldt", [](CFotometria& f) { f.m_dMultiplier = std::nan(""); },
         "the multiplier is not a finite number and cannot be written"},
        {"lamp flux", "tm14/typec.cib", [](CFotometria& f) { f.m_aLamps[0]->m_dLampFlux = -HUGE_VAL; },
         "the flux or wattage of lamp set 1 is not a finite number and cannot be written"},
        // Finite values whose candela value is not: 1e308 / 0.5.
        {"candela value", "ies/unversioned.ies", [](CFotometria& f) {
             f.m_mI.Element(0, 0) = 1e308;
             f.m_dMultiplier = 0.5;
         }, "the candela multiplier 0.5 takes the intensity of 1e+308 cd per 1000 lm"},
    };
    for (const SaveRefusal& c : cases)
        ExpectSaveRefused(c);
}

TEST(Save, ReplacesAnExistingFileWhole)
{
    TempDir dir;
    // The old file is longer than the new text, so any leftover tail would break the reload below;
    // a single file in the listing shows nothing else was left behind.
    WriteFileBytes(dir.Path("a.ldt"), std::string(5000, 'z'));   // longer than the new text
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("a.ldt", ReadFixture("ldt/downlight.ldt")));
    f.m_strFolder = dir.path + "/";
    ASSERT_TRUE(f.Save());
    CFotometria back;
    back.m_strFileName = "a.ldt";
    ASSERT_TRUE(back.Load(dir.path));
    EXPECT_EQ(Values(back.m_mI), Values(f.m_mI));
    EXPECT_EQ(dir.List(), std::vector<std::string>{"a.ldt"});
}
