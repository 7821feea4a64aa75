#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

TEST(TextReader, MissingFileAndFolderDoNotOpen)
{
    TempDir dir;
    CTextReader r;
    EXPECT_FALSE(r.Open(dir.Path("none.ldt")));
    EXPECT_FALSE(r.Open(dir.path));
    std::string line;
    EXPECT_FALSE(r.ReadLine(line, 79));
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

} // namespace
