// When the settings reach the disk: the changes made through one settings
// object are written together, once, and not at all when they change
// nothing; whoever reads afterwards sees them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/Paths.h"
#include "platform/Settings.h"
#include "tests/core/TestUtil.h"

namespace {

class SettingsWriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = GetSettingsLocations();
        SetSettingsLocations({dir.Path("settings.ini"), std::string()});
    }
    void TearDown() override { SetSettingsLocations(saved); }

    // Each write replaces the file by a new one (all or nothing): a file
    // that was not written keeps its inode.
    ino_t Inode() const
    {
        struct stat st {};
        return stat(dir.Path("settings.ini").c_str(), &st) == 0 ? st.st_ino : 0;
    }
    static std::string Read(const std::string& name)
    {
        std::string value;
        CRegSettings(kProgramKey).ReadString("Workspace", name, value);
        return value;
    }

    TempDir dir;
    SettingsLocations saved;
};

TEST_F(SettingsWriteTest, ChangesAreWrittenOnceWhenTheObjectGoes)
{
    {
        CRegSettings s(kProgramKey);
        for (int i = 1; i <= 10; ++i)
            ASSERT_TRUE(s.WriteString("Workspace", "File" + std::to_string(i), std::to_string(i)));
        ASSERT_TRUE(s.DeleteValue("Workspace", "File10"));
        EXPECT_FALSE(FileExists(dir.Path("settings.ini"))) << "nothing is written per value";
        std::string own;
        EXPECT_TRUE(s.ReadString("Workspace", "File3", own));
        EXPECT_EQ(own, "3") << "the object reads its own changes";
    }
    EXPECT_EQ(Read("File1"), "1");
    EXPECT_EQ(Read("File9"), "9");
    EXPECT_EQ(Read("File10"), "");

    // The same values again, as at every exit: the file is not rewritten.
    const ino_t before = Inode();
    ASSERT_NE(before, 0u);
    {
        CRegSettings s(kProgramKey);
        for (int i = 1; i <= 9; ++i)
            s.WriteString("Workspace", "File" + std::to_string(i), std::to_string(i));
        s.DeleteValue("Workspace", "File10");
        EXPECT_TRUE(s.Flush());
    }
    EXPECT_EQ(Inode(), before);
}

TEST_F(SettingsWriteTest, ReadersSeeWhatOthersChangedAndNothingIsLost)
{
    CRegSettings early(kProgramKey);   // made before the others wrote
    {
        CRegSettings writer(kProgramKey);
        writer.WriteString("Workspace", "Maximized", "1");
        // A settings object made meanwhile, here or on another thread,
        // reads the change although its writer has not gone yet.
        EXPECT_EQ(Read("Maximized"), "1");
        writer.WriteString("Workspace", "Maximized", "0");
    }
    EXPECT_EQ(Read("Maximized"), "0");

    // The early object writes only what it changed, over what is on disk.
    early.WriteString("Workspace", "Perspective", "layout");
    ASSERT_TRUE(early.Flush());
    EXPECT_EQ(Read("Maximized"), "0");
    EXPECT_EQ(Read("Perspective"), "layout");

    // The language is stored at once: its caller needs to know.
    ASSERT_TRUE(early.WriteLanguage("ENG"));
    EXPECT_EQ(CRegSettings(kProgramKey).ReadLanguage(), "ENG");
}

TEST_F(SettingsWriteTest, AFileThatCannotBeWrittenIsReported)
{
    WriteFileBytes(dir.Path("file"), "in the way");
    SetSettingsLocations({dir.Path("file/orvanta/settings.ini"), std::string()});
    CRegSettings s(kProgramKey);
    EXPECT_FALSE(s.WriteLanguage("ENG"));
    s.WriteString("Workspace", "Maximized", "1");
    EXPECT_FALSE(s.Flush());
}

} // namespace
