#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/TextLines.h"
#include "platform/TextFile.h"
#include "tests/core/TestUtil.h"

namespace {

std::vector<std::string> AllLines(CTextReader& r, std::size_t max)
{
    std::vector<std::string> lines;
    std::string line;
    while (r.ReadLine(line, max))
        lines.push_back(line);
    return lines;
}

// The same text as it may lie on disk: CR LF or LF, Windows-1252 or UTF-8
// (with or without a byte-order mark). Every twin must read the same.
TEST(TextReader, EncodingAndLineEndTwinsReadAlike)
{
    const std::vector<std::string> expected = {"Luminaria 30°\n", "Peña\n", "€ 5\n", "last"};
    const char* twins[] = {
        "Luminaria 30\xB0\r\nPe\xF1" "a\r\n\x80 5\r\nlast",
        "Luminaria 30\xB0\nPe\xF1" "a\n\x80 5\nlast",
        "Luminaria 30\xC2\xB0\nPe\xC3\xB1" "a\n\xE2\x82\xAC 5\nlast",
        "\xEF\xBB\xBFLuminaria 30\xC2\xB0\r\nPe\xC3\xB1" "a\r\n\xE2\x82\xAC 5\r\nlast",
        // A byte-order mark in front of text that is 1252 after all.
        "\xEF\xBB\xBFLuminaria 30\xB0\r\nPe\xF1" "a\r\n\x80 5\r\nlast",
    };
    for (const char* bytes : twins) {
        CTextReader r;
        r.OpenBytes(bytes);
        EXPECT_EQ(AllLines(r, 79), expected) << bytes;
    }
}

TEST(TextReader, CrLfCrAndLfAllEndALine)
{
    struct Case
    {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb\r", "a\nb\n"},           // classic CR-only line ends
        {"a\r\r\nb", "a\n\nb"},         // a CR, then a CR LF: two line ends
        {"\r\n\r\n\n", "\n\n\n"},
        {"\r", "\n"},
        {"a\n\rb", "a\n\nb"},            // LF CR is two line ends, not one
    };
    for (const auto& c : cases) {
        CTextReader r;
        r.OpenBytes(c.bytes);
        std::string text;
        for (const std::string& line : AllLines(r, 79))
            text += line;
        EXPECT_EQ(text, c.text) << '"' << c.bytes << '"';
    }
}

// The reader goes over a file sixteen or thirty-two bytes at a time: line
// ends and an accented letter (UTF-8, 1252, or behind a byte-order mark) at
// every place around those steps must read as the same lines.
TEST(TextReader, LineEndsAndAccentsAtEveryPlaceReadAlike)
{
    const char* ends[] = {"\r\n", "\r", "\n", "\r\r\n"};
    const char* accents[] = {"\xC3\xA9", "\xE9"};   // é in UTF-8 and in 1252
    const char* marks[] = {"", "\xEF\xBB\xBF"};
    // Twenty lines: the text shrinks by more than a block before the last.
    constexpr std::size_t kLines = 20;
    for (const char* eol : ends)
        for (std::size_t length : {0u, 3u, 14u, 15u, 16u, 17u, 31u, 32u, 33u, 65u})
            for (std::size_t place = 0; place <= kLines * length; ++place)
                for (const char* accent : accents)
                    for (const char* mark : marks) {
                        // Lines of `length` letters; the accent replaces the
                        // letter at `place` when there is one there.
                        std::string bytes = mark, expected;
                        std::size_t letter = 0;
                        for (std::size_t line = 0; line < kLines; ++line) {
                            for (std::size_t i = 0; i < length; ++i, ++letter) {
                                const bool accented = letter == place;
                                bytes += accented ? accent : "x";
                                expected += accented ? "\xC3\xA9" : "x";
                            }
                            bytes += eol;
                            expected += std::string(eol) == "\r\r\n" ? "\n\n" : "\n";
                        }
                        CTextReader r;
                        r.OpenBytes(bytes);
                        std::string text;
                        for (const std::string& line : AllLines(r, 200))
                            text += line;
                        EXPECT_EQ(text, expected) << "line length " << length << ", accent at "
                                                  << place << ": " << bytes;
                    }
}

TEST(TextReader, UnreadStepsBackWholeCharacters)
{
    // The same text in 1252 and in UTF-8: "ñ" is one character in both.
    for (const char* bytes : {"\xF1" "a\xF1" "b\n", "\xC3\xB1" "a\xC3\xB1" "b\n"}) {
        CTextReader r;
        r.OpenBytes(bytes);
        std::string line;
        ASSERT_TRUE(r.ReadLine(line, 3));
        EXPECT_EQ(line, "ñañ");
        r.Unread(2);
        ASSERT_TRUE(r.ReadLine(line, 79));
        EXPECT_EQ(line, "añb\n") << bytes;
        r.Unread(100);   // no further back than the start
        ASSERT_TRUE(r.ReadLine(line, 1));
        EXPECT_EQ(line, "ñ") << bytes;
    }
}

TEST(TextReader, LongLinesComeInPiecesOfTheLimit)
{
    CTextReader r;
    r.OpenBytes(std::string(100, 'a') + "\r\nb\n");
    // 79 characters, then the 21 left with their line feed, then the next line.
    auto lines = AllLines(r, 79);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(79, 'a'));
    EXPECT_EQ(lines[1], std::string(21, 'a') + "\n");
    EXPECT_EQ(lines[2], "b\n");

    // In a UTF-8 file the limit counts characters, not bytes.
    r.OpenBytes("\xC3\xB1\xC3\xB1\xC3\xB1\n");
    lines = AllLines(r, 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ññ");
}

TEST(TextReader, NumbersAcrossLinesLikeFscanf)
{
    CTextReader r;
    r.OpenBytes("  1.5\r\n-2e1\t3\n x 4");
    double v = 0;
    ASSERT_TRUE(r.ReadDouble(v));
    EXPECT_EQ(v, 1.5);
    ASSERT_TRUE(r.ReadDouble(v));
    EXPECT_EQ(v, -20);
    int n = 0;
    ASSERT_TRUE(r.ReadInt(n));
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(r.ReadDouble(v)); // stops at the x, stays there
    EXPECT_FALSE(r.ReadDouble(v));
    std::string rest;
    ASSERT_TRUE(r.ReadLine(rest, 79));
    EXPECT_EQ(rest, "x 4");
    r.Rewind();
    ASSERT_TRUE(r.ReadDouble(v));
    EXPECT_EQ(v, 1.5);
}

// The same text with every kind of line end, and with a byte-order mark.
std::vector<std::string> LineEndTwins(const std::string& lf)
{
    std::string crlf, cr;
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    return {lf, crlf, cr, "\xEF\xBB\xBF" + crlf, "\xEF\xBB\xBF" + lf};
}

// Lines of one number are read straight from the bytes; the first line
// that is anything else is left whole for the line reader, and the line
// counts stay right whatever ends the lines.
TEST(TextReader, NumberLinesStopBeforeTheFirstOtherLine)
{
    const std::string longLine = std::string(176, ' ') + "123456";   // 182 characters
    const std::string others[] = {"", "  ", "7 8", "4,5", "1e", "x", "+-1", "9d", longLine,
                                  "5\xB0", "\xC3\xA9"};
    for (const std::string& other : others) {
        for (const std::string& bytes :
             LineEndTwins("1.5\n  -2 \t\n\v3\f\n1e2\n0.30000000000000004\n" + other + "\n6\n7")) {
            SCOPED_TRACE('"' + other + "\" in \"" + bytes + '"');
            CTextReader r;
            r.OpenBytes(bytes);
            double values[8] = {};
            ASSERT_EQ(r.ReadNumberLines(values, 8, 179), 5u);
            EXPECT_EQ(values[0], 1.5);
            EXPECT_EQ(values[1], -2.0);
            EXPECT_EQ(values[2], 3.0);
            EXPECT_EQ(values[3], 100.0);
            EXPECT_EQ(values[4], 0.1 + 0.2);
            EXPECT_EQ(r.LastReadLine(), 5);
            EXPECT_EQ(r.ReadNumberLines(values, 8, 179), 0u) << "it stays before the line";
            std::string line;
            ASSERT_TRUE(ReadWholeLine(r, line, 179));
            EXPECT_EQ(line, r.Text(other));
            EXPECT_EQ(r.LastReadLine(), 6);
            ASSERT_EQ(r.ReadNumberLines(values, 8, 179), 2u) << "the last line has no line end";
            EXPECT_EQ(values[0], 6.0);
            EXPECT_EQ(values[1], 7.0);
            EXPECT_EQ(r.LastReadLine(), 8);
            EXPECT_TRUE(r.AtEnd());
        }
    }
    // No more lines than asked for, and none longer than the limit.
    CTextReader r;
    r.OpenBytes("1\n  2\n3\n");
    double values[3] = {};
    EXPECT_EQ(r.ReadNumberLines(values, 1, 179), 1u);
    EXPECT_EQ(r.ReadNumberLines(values, 3, 2), 0u);
    EXPECT_EQ(r.ReadNumberLines(values, 3, 3), 2u);
}

// Numbers read in a row give what ReadDouble gives, with the line each
// began on; a missing one is left for ReadDouble.
TEST(TextReader, NumbersInARowStopAtTheFirstMissing)
{
    for (const std::string& bytes : LineEndTwins("1 2\n\n  3e1 0.30000000000000004,5\n-6")) {
        SCOPED_TRACE(bytes);
        CTextReader r;
        r.OpenBytes(bytes);
        double values[8] = {};
        ASSERT_EQ(r.ReadDoubles(values, 8), 4u);
        EXPECT_EQ(values[1], 2.0);
        EXPECT_EQ(values[2], 30.0);
        EXPECT_EQ(values[3], 0.1 + 0.2);
        EXPECT_EQ(r.LastReadLine(), 3);
        EXPECT_EQ(r.ReadDoubles(values, 8), 0u) << "the comma is no number";
        double v = 0;
        EXPECT_FALSE(r.ReadDouble(v));
        EXPECT_EQ(r.LastReadLine(), 3);
    }
    CTextReader r;
    r.OpenBytes("1 2 3\n 4");
    double values[2] = {};
    EXPECT_EQ(r.ReadDoubles(values, 2), 2u);
    EXPECT_EQ(r.ReadDoubles(values, 2), 2u);
    EXPECT_EQ(values[1], 4.0);
    EXPECT_EQ(r.LastReadLine(), 2);
    EXPECT_EQ(r.ReadDoubles(values, 2), 0u);
}

// With a stride the numbers of a row go down a column of a table kept
// column by column, and nothing between them is written.
TEST(TextReader, NumbersInARowFillEveryStrideThElement)
{
    CTextReader r;
    r.OpenBytes("1 2 3\n4 x");
    double table[9] = {0, -1, -1, 0, -1, -1, 0, -1, -1};
    ASSERT_EQ(r.ReadDoubles(table, 3, 3), 3u);
    EXPECT_EQ(table[0], 1.0);
    EXPECT_EQ(table[3], 2.0);
    EXPECT_EQ(table[6], 3.0);
    ASSERT_EQ(r.ReadDoubles(&table[1], 3, 3), 1u) << "x is no number";
    EXPECT_EQ(table[1], 4.0);
    for (int untouched : {2, 4, 5, 7, 8})
        EXPECT_EQ(table[untouched], -1.0) << untouched;
}

TEST(TextReader, MissingFileAndFolderDoNotOpen)
{
    TempDir dir;
    CTextReader r;
    EXPECT_FALSE(r.Open(dir.Path("none.ldt")));
    EXPECT_FALSE(r.Open(dir.path));
    std::string line;
    EXPECT_FALSE(r.ReadLine(line, 79));
}

// A pipe named like a photometric file has no end until something writes
// to it: opening it must not wait for that, and only a file is read.
TEST(TextReader, APipeDeviceOrFolderIsRefusedAtOnce)
{
    TempDir dir;
    const std::string pipe = dir.Path("pipe.ies");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    ASSERT_EQ(mkdir(dir.Path("folder.ldt").c_str(), 0755), 0);
    const struct
    {
        std::string path;
        const char* error;
    } cases[] = {
        {pipe, ": it is a pipe, not a file"},
        {"/dev/null", ": it is a device, not a file"},
        {dir.Path("folder.ldt"), ": it is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto opened = std::async(std::launch::async, [&c] {
            CTextReader r;
            std::string error;
            const bool ok = r.Open(c.path, &error);
            return std::make_pair(ok, error);
        });
        if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "still waiting for something to write to " << c.path;
            // Let the reader go: a writer that comes and goes ends its wait.
            const int fd = open(c.path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                close(fd);
        }
        const auto [ok, error] = opened.get();
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, "cannot open " + c.path + c.error);
    }
}

TEST(TextReader, LinesAreCountedForwardsAndBackwards)
{
    CTextReader r;
    r.OpenBytes("1\n2\n\n3 4\n5");
    double v = 0;
    std::vector<int> lines;
    while (r.ReadDouble(v))
        lines.push_back(r.LastReadLine());
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 4, 4, 5}));
    r.Rewind();
    ASSERT_TRUE(r.ReadDouble(v));
    EXPECT_EQ(r.LastReadLine(), 1);
    r.OpenBytes("a\nb");
    std::string line;
    r.ReadLine(line, 79);
    r.ReadLine(line, 79);
    EXPECT_EQ(r.LastReadLine(), 2) << "counted anew for another text";
}

TEST(TextWriter, WritesCp1252WithCrLf)
{
    TempDir dir;
    std::string path = dir.Path("out.ldt");
    CTextWriter w;
    ASSERT_TRUE(w.Open(path));
    w.Write("Peña 30°\n");
    w.Printf("%g|%.1f\r\n", 0.5, 2.25);
    w.Write("€ ✓\n"); // the check mark has no 1252 form
    ASSERT_TRUE(w.Commit());
    EXPECT_EQ(ReadFileBytes(path), "Pe\xF1" "a 30\xB0\r\n0.5|2.2\r\n\x80 ?\r\n");
}

TEST(TextWriter, FailedOrAbandonedWriteKeepsTheOldFile)
{
    TempDir dir;
    std::string path = dir.Path("keep.ies");
    WriteFileBytes(path, "old contents");
    {
        CTextWriter w;
        ASSERT_TRUE(w.Open(path));
        w.Write("new");
        // destroyed without Commit
    }
    EXPECT_EQ(ReadFileBytes(path), "old contents");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"keep.ies"}) << "no temporary left behind";

    CTextWriter w;
    EXPECT_FALSE(w.Open(dir.Path("no/such/folder/x.ies")));
    EXPECT_FALSE(w.Commit());
    EXPECT_FALSE(w.Open(dir.path)) << "a folder is not a file to replace";
}

TEST(TextWriter, CommitReplacesAndKeepsPermissions)
{
    TempDir dir;
    std::string path = dir.Path("perm.cib");
    WriteFileBytes(path, "x");
    chmod(path.c_str(), 0640);
    CTextWriter w;
    ASSERT_TRUE(w.Open(path));
    w.Write("y\n");
    ASSERT_TRUE(w.Commit());
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadFileBytes(path), "y\r\n");
}

TEST(TextWriter, ACommitThatCannotReplaceTheTargetFailsWithoutDamage)
{
    // Failures that need no permissions, so that they happen for root too:
    // the target turns into a folder after Open, or its folder is a file.
    TempDir dir;
    const std::string path = dir.Path("late.ldt");
    CTextWriter w;
    ASSERT_TRUE(w.Open(path));
    w.Write("new\n");
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    WriteFileBytes(path + "/inside", "kept");
    EXPECT_FALSE(w.Commit());
    EXPECT_NE(w.Error().find("cannot write " + path), std::string::npos) << w.Error();
    EXPECT_EQ(ReadFileBytes(path + "/inside"), "kept");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"late.ldt"}) << "no temporary left behind";

    WriteFileBytes(dir.Path("file"), "old");
    EXPECT_FALSE(w.Open(dir.Path("file/x.ldt")));
    EXPECT_EQ(w.Error(), dir.Path("file") + " is not a folder");
    EXPECT_FALSE(w.Commit());
    EXPECT_EQ(ReadFileBytes(dir.Path("file")), "old");
}

// ------------------------------------------------------- temporaries

// Every test of how a save uses its temporary runs both ways: with an
// unnamed temporary, and named from the start as on file systems without
// unnamed files.
class TemporaryFiles : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { UseUnnamedTemporaryFiles(GetParam()); }
    void TearDown() override { UseUnnamedTemporaryFiles(true); }
};

INSTANTIATE_TEST_SUITE_P(Saves, TemporaryFiles, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Unnamed" : "NamedFromTheStart";
                         });

bool Commit(const std::string& path, const std::string& text, std::string* pError = nullptr)
{
    CTextWriter w;
    if (!w.Open(path))
        return false;
    w.Write(text);
    const bool ok = w.Commit();
    if (pError)
        *pError = w.Error();
    return ok;
}

// The number of a process that has ended.
pid_t EndedProcess()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

// Whether process `pid` holds a file of `folder` open.
bool HoldsFileIn(pid_t pid, const std::string& folder)
{
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = opendir(fds.c_str());
    if (dir == nullptr)
        return false;
    bool holds = false;
    while (const dirent* e = readdir(dir)) {
        char target[4096];
        const ssize_t n = readlink((fds + "/" + e->d_name).c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, static_cast<std::size_t>(n)).rfind(folder + "/", 0) == 0)
            holds = true;
    }
    closedir(dir);
    return holds;
}

// A save killed in the middle of writing (kill -9, a crash, a power cut
// of the process) leaves the old file whole and nothing else behind;
// where a temporary had to be named, the next save of the file removes it.
TEST_P(TemporaryFiles, ASaveKilledWhileWritingLeavesNothingBehind)
{
    TempDir dir;
    const std::string path = dir.Path("f8.ies");
    WriteFileBytes(path, "old");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        CTextWriter w;
        if (!w.Open(path))
            _exit(1);
        w.Write(std::string(64 << 20, 'x'));   // long enough to be caught writing
        if (write(ready[1], "!", 1) != 1)
            _exit(1);
        w.Commit();
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    // Killed as soon as it writes into the folder.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!HoldsFileIn(child, dir.path) && std::chrono::steady_clock::now() < end)
        usleep(100);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save ended before it could be killed";

    EXPECT_EQ(ReadFileBytes(path), "old");
    if (GetParam()) {
        EXPECT_EQ(dir.List(), std::vector<std::string>{"f8.ies"}) << "the unnamed temporary went";
    }
    ASSERT_TRUE(Commit(path, "new\n"));
    EXPECT_EQ(dir.List(), std::vector<std::string>{"f8.ies"});
    EXPECT_EQ(ReadFileBytes(path), "new\r\n");
}

// The next save of a file removes only the temporaries of that file whose
// process has ended; another running save's, other files' and the user's
// own files stay.
TEST_P(TemporaryFiles, TheNextSaveRemovesOnlyStaleTemporariesOfItsFile)
{
    TempDir dir;
    const std::string prefix = TemporaryFilePrefix("f.ldt");
    EXPECT_EQ(prefix, ".f.ldt.~");
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(getppid());
    const std::vector<std::string> kept = {
        prefix + running + ".AbC123",             // a save under way elsewhere
        TemporaryFilePrefix("g.ldt") + ended + ".AbC123",   // another file's
        "f.ldt.UXPuT7",                           // not ours to judge
        prefix + "x.AbC123",                      // no process number
        "f.ldt",
    };
    for (const std::string& name : kept)
        WriteFileBytes(dir.Path(name), "x");
    WriteFileBytes(dir.Path(prefix + ended + ".AbC123"), "stale");
    WriteFileBytes(dir.Path(prefix + std::to_string(getpid()) + ".Zz9"), "stale");

    ASSERT_TRUE(Commit(dir.Path("f.ldt"), "new\n"));
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.List(), expected);
}

// A disk that fills up while the file is written: the save fails with the
// reason, the old file stays, and no temporary is left.
TEST_P(TemporaryFiles, AFullDiskFailsTheSaveAndKeepsTheOldFile)
{
    TempDir dir;
    const std::string path = dir.Path("full.cib");
    WriteFileBytes(path, "old");
    // A limit on the size of files a process may write stands in for the
    // full disk, in a process of its own.
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool ok = Commit(path, std::string(100000, 'x'), &error);
        _exit(!ok && error == "cannot write " + path + ": File too large" ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save did not fail with its reason";
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"full.cib"});
}

// A photometry opened through a symbolic link is saved into the file the
// link leads to; the link stays a link.
TEST_P(TemporaryFiles, ASaveThroughASymbolicLinkReplacesItsFile)
{
    TempDir dir;
    ASSERT_EQ(mkdir(dir.Path("data").c_str(), 0755), 0);
    WriteFileBytes(dir.Path("data/real.ldt"), "old");
    chmod(dir.Path("data/real.ldt").c_str(), 0640);
    ASSERT_EQ(symlink("data/real.ldt", dir.Path("near.ldt").c_str()), 0);   // relative
    ASSERT_EQ(symlink(dir.Path("near.ldt").c_str(), dir.Path("far.ldt").c_str()), 0);  // a chain
    ASSERT_EQ(symlink("data/new.ldt", dir.Path("dangling.ldt").c_str()), 0);

    ASSERT_TRUE(Commit(dir.Path("far.ldt"), "new\n"));
    EXPECT_EQ(ReadFileBytes(dir.Path("data/real.ldt")), "new\r\n");
    struct stat st {};
    ASSERT_EQ(lstat(dir.Path("far.ldt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(lstat(dir.Path("near.ldt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(dir.Path("data/real.ldt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A link to a file not yet there makes the file.
    ASSERT_TRUE(Commit(dir.Path("dangling.ldt"), "made\n"));
    EXPECT_EQ(ReadFileBytes(dir.Path("data/new.ldt")), "made\r\n");
    ASSERT_EQ(lstat(dir.Path("dangling.ldt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"dangling.ldt", "data", "far.ldt", "near.ldt"}));

    // Links that go round in a circle lead to no file.
    ASSERT_EQ(symlink("loop2.ldt", dir.Path("loop1.ldt").c_str()), 0);
    ASSERT_EQ(symlink("loop1.ldt", dir.Path("loop2.ldt").c_str()), 0);
    CTextWriter w;
    EXPECT_FALSE(w.Open(dir.Path("loop1.ldt")));
    EXPECT_EQ(w.Error(), dir.Path("loop1.ldt") + " is a symbolic link that leads round in a circle");
}

} // namespace
