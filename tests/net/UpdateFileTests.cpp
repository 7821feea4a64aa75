#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/net/Http.h"
#include "platform/net/UpdateFile.h"
#include "platform/net/UpdateSettings.h"
#include "tests/core/TestUtil.h"
#include "tests/net/ScopedEnv.h"

namespace {

const char* const kUpdateUrl =
    "http://updater:K7t2w9h3q@update.orvanta.invalid/privado/orvantav3.upd";

FileVersion Running()
{
    FileVersion v;
    v.major = 3;
    v.minor = 1;
    v.build = 16;
    v.revision = 18;
    return v;
}

std::string Padded(std::string text, std::size_t size)
{
    text.resize(size, 'x');
    return text;
}

UpdateAnswer Parse(const std::string& bytes)
{
    return ParseUpdateAnswer(bytes, Running(), kUpdateUrl);
}

} // namespace

TEST(UpdateAnswer, SizeDecidesWhetherItIsParsedAndLogged)
{
    struct Row
    {
        std::string bytes;
        UpdateAnswerKind kind;
        bool logged;
    };
    const Row rows[] = {
        {"", UpdateAnswerKind::ServerFailed, true},
        {"3", UpdateAnswerKind::Malformed, true},
        {Padded("3|1|17|0|", 119), UpdateAnswerKind::Newer, true},
        {Padded("3|1|17|0|", 120), UpdateAnswerKind::ServerFailed, true},
        {Padded("3|1|17|0|", 511), UpdateAnswerKind::ServerFailed, true},
        {Padded("3|1|17|0|", 512), UpdateAnswerKind::ServerFailed, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes.size());
        EXPECT_EQ(Parse(row.bytes).kind, row.kind);
        EXPECT_EQ(ShouldLogUpdateAnswer(row.bytes.size()), row.logged);
    }
}

TEST(UpdateAnswer, ComparesSixteenBitPartsButNamesTheFileWithFullValues)
{
    // The running program is 3.1.16.18.
    struct Row
    {
        const char* text;
        UpdateAnswerKind kind;
        FileVersion compared;    // the parts as compared
        const char* fileName;    // when newer
    };
    const Row rows[] = {
        {"3|1|17|0", UpdateAnswerKind::Newer, {3, 1, 17, 0}, "17.3.1.17.0.exe"},
        {"3|1|16|18", UpdateAnswerKind::NotNewer, {3, 1, 16, 18}, ""},
        {"3|1|16|17", UpdateAnswerKind::NotNewer, {3, 1, 16, 17}, ""},
        {"2|99|99|99", UpdateAnswerKind::NotNewer, {2, 99, 99, 99}, ""},
        // A newer minor wins over a lower build.
        {"3|2|0|0", UpdateAnswerKind::Newer, {3, 2, 0, 0}, "0.3.2.0.0.exe"},
        // 70000 counts as 70000 - 65536 = 4464 but names the file as 70000.
        {"3|70000|0|0", UpdateAnswerKind::Newer, {3, 4464, 0, 0}, "0.3.70000.0.0.exe"},
        {"3|1|70000|0", UpdateAnswerKind::Newer, {3, 1, 4464, 0}, "70000.3.1.70000.0.exe"},
        // 65539 is 3 again: the same version.
        {"65539|1|16|18", UpdateAnswerKind::NotNewer, {3, 1, 16, 18}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        UpdateAnswer a = Parse(row.text);
        ASSERT_EQ(a.kind, row.kind);
        FileVersion v = VersionFromWords(a.version);
        EXPECT_EQ(v.major, row.compared.major);
        EXPECT_EQ(v.minor, row.compared.minor);
        EXPECT_EQ(v.build, row.compared.build);
        EXPECT_EQ(v.revision, row.compared.revision);
        if (row.kind == UpdateAnswerKind::Newer) {
            EXPECT_EQ(a.fileName, row.fileName);
        }
    }
}

TEST(UpdateAnswer, NeedsFourFieldsAndReadsLeadingDigits)
{
    struct Row
    {
        std::string text;
        UpdateAnswerKind kind;
        long fields[4];
    };
    const Row rows[] = {
        {"3|1|17", UpdateAnswerKind::Malformed, {}},              // three fields only
        {"3|1|17|", UpdateAnswerKind::Newer, {3, 1, 17, 0}},      // the fourth empty
        {"3|1|17|0|9|9", UpdateAnswerKind::Newer, {3, 1, 17, 0}}, // more are ignored
        {"3|1|17|0\r\n", UpdateAnswerKind::Newer, {3, 1, 17, 0}},
        {"3a|1setup.exe|17Orvanta|0", UpdateAnswerKind::Newer, {3, 1, 17, 0}},
        {" 4|1|17|0", UpdateAnswerKind::NotNewer, {0, 1, 17, 0}}, // no leading digit
        {"4|1|99999999999|0", UpdateAnswerKind::Newer, {4, 1, 2147483647, 0}},
        {std::string("3|1|17\0|0", 9), UpdateAnswerKind::Malformed, {}},   // a NUL ends it
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        UpdateAnswer a = Parse(row.text);
        ASSERT_EQ(a.kind, row.kind);
        if (row.kind != UpdateAnswerKind::Malformed) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(a.fields[i], row.fields[i]) << "field " << i;
        }
    }
}

TEST(UpdateAnswer, HttpInAnyCaseIsAFullAddressAnythingElseLiesBesideTheUpdateFile)
{
    struct Row
    {
        const char* location;
        std::string installerUrl;
    };
    const std::string folder = "http://updater:K7t2w9h3q@update.orvanta.invalid/privado/";
    const Row rows[] = {
        {"http://files.orvanta.invalid/a.exe", "http://files.orvanta.invalid/a.exe"},
        {"HTTP://files.orvanta.invalid/a.exe", "HTTP://files.orvanta.invalid/a.exe"},
        {"HtTpS://files.orvanta.invalid/a.exe", "HtTpS://files.orvanta.invalid/a.exe"},
        {"1setup.exe", folder + "1setup.exe"},
        {"ftp://files.orvanta.invalid/a.exe", folder + "ftp://files.orvanta.invalid/a.exe"},
        {"htt", folder + "htt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.location);
        UpdateAnswer a = Parse(std::string("4|") + row.location + "|Orvanta|0");
        ASSERT_EQ(a.kind, UpdateAnswerKind::Newer);
        EXPECT_EQ(a.location, row.location);
        EXPECT_EQ(a.installerUrl, row.installerUrl);
        EXPECT_EQ(a.stem, "Orvanta");
    }
}

TEST(UpdateAnswer, InstallerStemIsAPlainFileName)
{
    const char* good[] = {"Orvanta", "Orvanta_Setup-3.1", "17x", "a..b", "setup."};
    for (const char* stem : good)
        EXPECT_TRUE(IsSafeInstallerStem(stem)) << stem;
    const char* bad[] = {"", ".", "..", ".hidden", "../evil", "a/b", "a\\b", "a b",
                         "a\r", "Orvant\xC3\xA1", "a:b", "~x", "a*"};
    for (const char* stem : bad)
        EXPECT_FALSE(IsSafeInstallerStem(stem)) << stem;
}

TEST(UpdateAnswer, RedactUrlDropsTheAccount)
{
    struct Row
    {
        const char* url;
        const char* redacted;
    };
    const Row rows[] = {
        {"http://updater:K7t2w9h3q@host.invalid/privado/orvantav3.upd",
         "http://host.invalid/privado/orvantav3.upd"},
        {"http://updater@host.invalid:8080/x", "http://host.invalid:8080/x"},
        {"http://u:p@host.invalid", "http://host.invalid"},
        {"http://u:p@host.invalid?q=a@b", "http://host.invalid?q=a@b"},
        {"http://host.invalid/a@b", "http://host.invalid/a@b"},
        {"host.invalid/x", "host.invalid/x"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RedactUrl(row.url), row.redacted) << row.url;
}

TEST(UpdateAnswer, LogAppendsEachAnswerAndALineEnd)
{
    TempDir dir;
    // The state folder may not exist yet: it is made, private to the user.
    std::string log = dir.Path("state/orvanta/" + std::string(kUpdateLogName));
    ASSERT_TRUE(AppendUpdateLog("3|1|17|0", log));
    ASSERT_TRUE(AppendUpdateLog("", log));
    EXPECT_EQ(ReadFileBytes(log), "3|1|17|0\n\n");
    struct stat st {};
    ASSERT_EQ(stat(dir.Path("state/orvanta").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A folder that cannot be made (a file is in its way) is no log.
    WriteFileBytes(dir.Path("file"), "x");
    EXPECT_FALSE(AppendUpdateLog("x", dir.Path("file/orvanta/update.log")));
}

TEST(UpdateAnswer, LogLiesInTheStateFolderNeverTheCurrentOne)
{
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv state("XDG_STATE_HOME", "/data/state");
        EXPECT_EQ(GetUpdateLogPath(), "/data/state/orvanta/update.log");
    }
    {
        ScopedEnv state("XDG_STATE_HOME", "relative/state");
        EXPECT_EQ(GetUpdateLogPath(), "/home/someone/.local/state/orvanta/update.log");
    }
    ScopedEnv state("XDG_STATE_HOME", nullptr);
    EXPECT_EQ(GetUpdateLogPath(), "/home/someone/.local/state/orvanta/update.log");
    ScopedEnv noHome("HOME", nullptr);
    EXPECT_EQ(GetUpdateLogPath(), "") << "no log rather than one in the current folder";
    EXPECT_FALSE(AppendUpdateLog("x"));
}

TEST(Download, ProgressPercentRoundsToNearest)
{
    struct Row
    {
        std::uint64_t now, max;
        int percent;
    };
    const Row rows[] = {{0, 0, -1}, {5, 0, -1}, {0, 100, 0}, {4, 1000, 0}, {5, 1000, 1},
                        {199, 200, 100}, {200, 200, 100}, {300, 200, 100},
                        {3000000000ull, 6000000000ull, 50}};
    for (const Row& row : rows) {
        stProgress p;
        p.ulProgress = row.now;
        p.ulProgressMax = row.max;
        EXPECT_EQ(ProgressPercent(p), row.percent) << row.now << "/" << row.max;
    }
}

TEST(Download, EnsureFolderMakesParentsAndRefusesAFile)
{
    TempDir dir;
    EXPECT_TRUE(EnsureFolder(dir.Path("a/b/c")));
    EXPECT_TRUE(EnsureFolder(dir.Path("a/b/c")));
    WriteFileBytes(dir.Path("file"), "x");
    EXPECT_FALSE(EnsureFolder(dir.Path("file")));
    EXPECT_FALSE(EnsureFolder(dir.Path("file/sub")));
}

TEST(UpdateSettingsTest, StoredValuesOverTheDefaults)
{
    TempDir dir;
    SettingsLocations saved = GetSettingsLocations();
    SetSettingsLocations({dir.Path("user.ini"), dir.Path("system.ini")});

    UpdateSettings defaults = ReadUpdateSettings();
    EXPECT_EQ(defaults.primaryUrl, "http://update1.orvanta.invalid/privado/orvantav3.upd");
    EXPECT_EQ(defaults.secondaryUrl, "http://update2.orvanta.invalid/privado/orvantav3.upd");
    EXPECT_EQ(defaults.userName, "updater");
    EXPECT_EQ(defaults.password, "K7t2w9h3q");
    EXPECT_FALSE(FileExists(dir.Path("user.ini")));   // reading writes nothing

    CRegSettings reg(kProgramKey);
    ASSERT_TRUE(reg.WriteString(kUpdateSubKey, kUpdatePrimaryValue, "https://a.invalid/u.upd"));
    ASSERT_TRUE(reg.WriteString(kUpdateSubKey, kUpdatePasswordValue, ""));
    UpdateSettings stored = ReadUpdateSettings();
    EXPECT_EQ(stored.primaryUrl, "https://a.invalid/u.upd");
    EXPECT_EQ(stored.secondaryUrl, defaults.secondaryUrl);
    EXPECT_EQ(stored.password, "");

    SetSettingsLocations(saved);
}
