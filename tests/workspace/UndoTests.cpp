// The undo history within its memory limit: the oldest states go first; the
// current state, the one before it and the states Redo restores always
// stay; and the limit comes from the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Array.h"
#include "platform/Archive.h"
#include "tests/core/TestUtil.h"
#include "workspace/Undo.h"

namespace {

constexpr std::size_t kMB = 1u << 20;

// A workspace that is one text: its snapshot is about as large as the text.
class TextUndo : public CUndo
{
public:
    std::string text;

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << text;
        else
            ar >> text;
    }
    void DeleteContents() override { text.clear(); }

    // A state of `mb` megabytes, told apart by its first character.
    void Set(char name, double mb)
    {
        text.assign(static_cast<std::size_t>(mb * kMB), '.');
        text[0] = name;
    }
    void Record(char name, double mb)
    {
        Set(name, mb);
        CheckPoint();
    }
    char Name() const { return text.empty() ? '?' : text[0]; }
};

// Without a setting: ten states of a workspace of 4 MB would take 40 MB.
TEST(UndoMemory, TheDefaultLimitBoundsAHistoryOfLargeStates)
{
    TextUndo u;
    for (int i = 0; i < 12; ++i)
        u.Record(static_cast<char>('A' + i), 4);
    int undos = 0;
    while (u.CanUndo() && u.Undo())
        ++undos;
    EXPECT_EQ(undos, 7);
    EXPECT_EQ(u.Name(), 'E');
}

TEST(UndoMemory, OldestStatesGoFirstOnceTheLimitIsReached)
{
    TextUndo u;
    u.SetMemoryLimit(2 * kMB + kMB / 2);
    for (char name : std::string("ABCDEF"))
        u.Record(name, 1);
    // Two earlier states of 1 MB fit in 2.5 MB, a third would not.
    EXPECT_EQ(u.UndoCount(), 3u);
    EXPECT_LE(u.HistoryBytes(), u.MemoryLimit());
    std::string reached;
    while (u.CanUndo()) {
        ASSERT_TRUE(u.Undo());
        reached += u.Name();
    }
    EXPECT_EQ(reached, "ED");
    // The steps dropped are gone; those kept redo in order.
    while (u.CanRedo()) {
        ASSERT_TRUE(u.Redo());
        reached += u.Name();
    }
    EXPECT_EQ(reached, "EDEF");
}

// The program says so when the memory limit drops steps that Undo would
// otherwise reach: it counts those, not the ones beyond the ten levels.
TEST(UndoMemory, CountsTheStatesTheLimitDropsNotThoseBeyondTheLevels)
{
    TextUndo levels;
    for (int i = 0; i < 14; ++i)
        levels.Record(static_cast<char>('a' + i), 0.01);
    EXPECT_EQ(levels.UndoCount(), 11u);
    EXPECT_EQ(levels.StatesDroppedForMemory(), 0u);

    TextUndo u;
    u.SetMemoryLimit(2 * kMB + kMB / 2);
    u.Record('A', 1);
    u.Record('B', 1);
    u.Record('C', 1);
    EXPECT_EQ(u.StatesDroppedForMemory(), 0u);
    u.Record('D', 1);
    EXPECT_EQ(u.StatesDroppedForMemory(), 1u);
    u.Record('E', 1);
    EXPECT_EQ(u.StatesDroppedForMemory(), 2u);
    u.ResetHistory();
    EXPECT_EQ(u.StatesDroppedForMemory(), 0u);
}

TEST(UndoMemory, RedoStatesStayWhenUndoMakesTheHistoryLarger)
{
    TextUndo u;
    u.SetMemoryLimit(2 * kMB + kMB / 2);
    u.Record('a', 0.01);
    u.Record('B', 1);
    u.Record('C', 1);
    u.Record('d', 0.01);
    u.Record('E', 1);
    ASSERT_EQ(u.UndoCount(), 5u);
    // Back to the small state: the large one becomes a redo state, and the
    // oldest undo states make room for it.
    ASSERT_TRUE(u.Undo());
    EXPECT_EQ(u.Name(), 'd');
    EXPECT_LE(u.HistoryBytes(), u.MemoryLimit());
    ASSERT_TRUE(u.CanRedo());
    ASSERT_TRUE(u.Undo());
    EXPECT_EQ(u.Name(), 'C');
    EXPECT_FALSE(u.CanUndo()) << "B and a made room for the two redo states";
    ASSERT_TRUE(u.Redo());
    EXPECT_EQ(u.Name(), 'd');
    ASSERT_TRUE(u.Redo());
    EXPECT_EQ(u.Name(), 'E');
    EXPECT_EQ(u.text.size(), kMB);
}

TEST(UndoMemory, TheLastChangeCanAlwaysBeUndone)
{
    for (std::size_t limit : {std::size_t(0), kMB / 2}) {
        SCOPED_TRACE(limit);
        TextUndo u;
        u.SetMemoryLimit(limit);
        u.Record('A', 1);
        u.Record('B', 1);
        u.Record('C', 1);
        EXPECT_EQ(u.UndoCount(), 2u);
        // What the current state is for: telling and undoing a failed change.
        EXPECT_TRUE(u.MatchesCheckPoint());
        u.Set('X', 0.1);
        EXPECT_FALSE(u.MatchesCheckPoint());
        ASSERT_TRUE(u.RevertToCheckPoint());
        EXPECT_EQ(u.Name(), 'C');
        EXPECT_EQ(u.text.size(), kMB);
        ASSERT_TRUE(u.Undo());
        EXPECT_EQ(u.Name(), 'B');
        EXPECT_FALSE(u.CanUndo());
        ASSERT_TRUE(u.Redo());
        EXPECT_EQ(u.Name(), 'C');
    }
}

TEST(UndoMemory, LoweringTheLimitDropsTheOldestAtOnce)
{
    TextUndo u;
    for (char name : std::string("ABCD"))
        u.Record(name, 1);
    ASSERT_EQ(u.UndoCount(), 4u);
    u.SetMemoryLimit(kMB + kMB / 2);
    EXPECT_EQ(u.UndoCount(), 2u);
    ASSERT_TRUE(u.Undo());
    EXPECT_EQ(u.Name(), 'C');
}

TEST(UndoMemory, MemoryLetGoIsToldOnce)
{
    TextUndo u;
    u.SetMemoryLimit(kMB / 2);
    u.Record('A', 0.01);
    EXPECT_FALSE(u.TakeMemoryReleased()) << "nothing worth returning";
    u.Record('B', 2);
    u.TakeMemoryReleased();
    // Closing everything: a workspace of 2 MB became an empty one.
    u.Record('c', 0.001);
    EXPECT_TRUE(u.TakeMemoryReleased());
    EXPECT_FALSE(u.TakeMemoryReleased());
}

TEST(UndoMemory, LevelsStillBoundASmallHistory)
{
    TextUndo u;
    for (int i = 0; i < 15; ++i)
        u.Record(static_cast<char>('a' + i), 0.001);
    EXPECT_EQ(u.UndoCount(), 11u);
}

TEST(UndoMemorySetting, MegabytesFromTheSettingsElseTheDefault)
{
    ScopedSettingsFiles files;
    const std::size_t fallback = CUndo::kDefaultMemoryLimitMB * kMB;
    EXPECT_EQ(ReadUndoMemoryLimit(), fallback) << "not set";
    const struct
    {
        const char* text;
        std::size_t bytes;
    } cases[] = {
        {"64", 64 * kMB},
        {" 8 ", 8 * kMB},
        {"0", 0},
        {"1048576", std::size_t(1) << 40},
        {"99999999999", std::size_t(1) << 40},   // more than any machine: the largest taken
        {"", fallback},
        {"abc", fallback},
        {"-5", fallback},
        {"1.5", fallback},
        {"12 MB", fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        {
            CRegSettings settings(GetAppRegistryKey());
            ASSERT_TRUE(settings.WriteString("Settings", "UndoMemoryMB", c.text));
        }
        EXPECT_EQ(ReadUndoMemoryLimit(), c.bytes);
    }
}

} // namespace

// A workspace of intensity tables of 160 KB each.
class TableUndo : public CUndo
{
public:
    static constexpr int kRows = 200;
    static constexpr int kCols = 100;
    static constexpr std::size_t kTableBytes = kRows * kCols * sizeof(double);
    std::vector<Array2> tables;

    explicit TableUndo(int n)
    {
        for (int i = 0; i < n; ++i)
            tables.emplace_back(kRows, kCols);   // each with storage of its own
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(tables.size());
            for (const Array2& t : tables)
                ar << t;
            return;
        }
        std::vector<Array2> read(ar.ReadCount(4));
        for (Array2& t : read)
            ar >> t;
        tables.swap(read);
    }
    void DeleteContents() override { tables.clear(); }
};

// States share the tables that did not change between them: a history of
// edits to single cells holds one table per edit, not the whole workspace
// per state, and each state still reads back as it was.
TEST(UndoSharing, AStateCostsWhatChangedSinceTheOneBefore)
{
    TableUndo u(10);
    u.CheckPoint();
    for (int step = 1; step <= 5; ++step) {
        u.tables[static_cast<std::size_t>(step)].Element(0, 0) = step;
        u.CheckPoint();
    }
    EXPECT_GE(u.HistoryBytes(), 5 * TableUndo::kTableBytes);
    EXPECT_LT(u.HistoryBytes(), 6 * TableUndo::kTableBytes);
    for (int state = 4; state >= 0; --state) {
        ASSERT_TRUE(u.Undo());
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(u.tables[static_cast<std::size_t>(i)].Get(0, 0), i <= state ? i : 0)
                << "state " << state << ", table " << i;
    }
    // A table read back and written to leaves the states as recorded.
    u.tables[1].Element(0, 0) = 99;
    ASSERT_TRUE(u.Redo());
    EXPECT_EQ(u.tables[1].Get(0, 0), 1);
    ASSERT_TRUE(u.Undo());
    EXPECT_EQ(u.tables[1].Get(0, 0), 0);
}
