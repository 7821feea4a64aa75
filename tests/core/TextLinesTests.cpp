#include <gtest/gtest.h>

#include "model/TextLines.h"
#include "platform/Exceptions.h"
#include "platform/TextFile.h"

namespace {

TEST(TextLines, ReadNumberLine)
{
    CTextReader r;
    r.OpenBytes("  12.5 mm\r\nletters\n");
    bool isNumber = false;
    EXPECT_EQ(ReadNumberLine(r, &isNumber), 12.5);
    EXPECT_TRUE(isNumber);
    EXPECT_EQ(ReadNumberLine(r, &isNumber), 0.0);
    EXPECT_FALSE(isNumber);
    EXPECT_THROW(ReadNumberLine(r), CUserException);
}

TEST(TextLines, ReadNextIesNumberAcrossLinesAndSeparators)
{
    CTextReader r;
    // Commas and blanks, tabs, a blank line in the data, then the end.
    r.OpenBytes("1,2 3\n\n  4\t5,\r\n6");
    CPendingText pending;
    std::vector<double> got;
    bool ok = true;
    for (;;) {
        double v = ReadNextIesNumber(r, pending, &ok);
        if (!ok)
            break;
        got.push_back(v);
    }
    EXPECT_EQ(got, (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ReadNextIesNumber(r, pending, &ok), 0.0);
    EXPECT_FALSE(ok);
}

TEST(TextLines, ReadNextIesNumberKeepsNumbersOfLongLinesWhole)
{
    // A data line far longer than one read: no number may be cut in two.
    std::string line;
    for (int i = 0; i < 2000; ++i)
        line += "123.456 ";
    CTextReader r;
    r.OpenBytes(line + "\n");
    CPendingText pending;
    bool ok = false;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(ReadNextIesNumber(r, pending, &ok), 123.456) << "number " << i;
        ASSERT_TRUE(ok);
    }
}

// The numbers are read from the file's bytes: a number cut at the end of a
// piece goes back by its bytes, whichever encoding the file has. The same
// data in 1252 and in UTF-8, each number followed by a degree sign (one byte
// or two) and a comma or a blank.
TEST(TextLines, ReadNextIesNumberKeepsNumbersWholeInLongLinesOfEitherEncoding)
{
    for (const char* degree : {"\xB0", "\xC2\xB0"}) {
        std::string line;
        for (int i = 0; i < 1500; ++i)
            line += std::to_string(i) + ".25" + degree + (i % 3 == 0 ? "," : " ");
        CTextReader r;
        r.OpenBytes(line + "\r\n7\r\n");
        CPendingText pending;
        bool ok = false;
        for (int i = 0; i < 1500; ++i) {
            ASSERT_EQ(ReadNextIesNumber(r, pending, &ok), i + 0.25) << "number " << i;
            ASSERT_TRUE(ok);
        }
        EXPECT_EQ(ReadNextIesNumber(r, pending, &ok), 7.0);
        EXPECT_EQ(r.LastReadLine(), 2);
    }
}

TEST(TextLines, SplitKeyValueAndKeyword)
{
    std::string key, value;
    EXPECT_TRUE(SplitKeyValue("LAMP = HIT 70W ", key, value));
    EXPECT_EQ(key, "LAMP ");
    EXPECT_EQ(value, "HIT 70W");
    EXPECT_TRUE(SplitKeyValue("A=b=c", key, value));
    EXPECT_EQ(key, "A");
    EXPECT_EQ(value, "b=c");
    EXPECT_FALSE(SplitKeyValue("", key, value));
    EXPECT_FALSE(SplitKeyValue("no equals", key, value));

    std::string keyword;
    EXPECT_TRUE(SplitKeyword("  [TEST]  value ", keyword, value));
    EXPECT_EQ(keyword, "[TEST]");
    EXPECT_EQ(value, "value");
    EXPECT_TRUE(SplitKeyword("[MANUFAC]", keyword, value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(SplitKeyword("TEST] value", keyword, value));
    EXPECT_FALSE(SplitKeyword("[TEST value", keyword, value));
    EXPECT_FALSE(SplitKeyword("   ", keyword, value));
}

TEST(TextLines, StripAndReplace)
{
    std::string s = "a\n\n";
    EXPECT_EQ(StripTrailingNewline(s), "a\n");
    EXPECT_EQ(s, "a\n");
    std::string empty;
    EXPECT_EQ(StripTrailingNewline(empty), "");

    std::string t = "1,2,3,4";
    EXPECT_EQ(ReplaceCommasWithBlanks(t), 3);
    EXPECT_EQ(t, "1 2 3 4");
    std::string u = "1 2";
    EXPECT_EQ(ReplaceCommasWithBlanks(u), 0);
    EXPECT_EQ(u, "1 2");
}

} // namespace

namespace {
// A whole file on one line: every number whole, and no quadratic slowdown
// (a 300 KB line once took minutes).
TEST(TextLines, ReadNextIesNumberOnAVeryLongLine)
{
    std::string line;
    const int count = 40000;
    for (int i = 0; i < count; ++i)
        line += std::to_string(i % 1000) + ".5" + (i % 7 == 0 ? "," : " ");
    CTextReader r;
    r.OpenBytes(line);
    CPendingText pending;
    bool ok = false;
    for (int i = 0; i < count; ++i) {
        double v = ReadNextIesNumber(r, pending, &ok);
        ASSERT_TRUE(ok) << "number " << i;
        ASSERT_EQ(v, i % 1000 + 0.5) << "number " << i;
    }
    ReadNextIesNumber(r, pending, &ok);
    EXPECT_FALSE(ok);
}
} // namespace
