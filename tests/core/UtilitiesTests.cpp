/*
 * Tests for the platform helpers: splitting and shortening paths, reading version numbers from
 * text and from binary files, settings kept in a user file over a system file, and the numbered
 * string table. Most tests run a table of cases through one call and report the failing input with
 * each expectation. The settings tests share a fixture that points the settings locations at a
 * temporary folder and puts the previous locations back afterwards. The string-table test installs
 * a table process-wide and ends by installing another.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "platform/Version.h"
#include "tests/core/TestUtil.h"

namespace {

// Each case gives the expected output of the four helpers for one input. A name without a dot
// makes the whole input its extension ("README" gives "README", "/a/" gives "/a/"). A path without
// a folder reports ".". The separator is added even to an empty path, giving "/".
TEST(Paths, SplitAndJoin)
{
    struct Case
    {
        const char* path;
        const char* withSeparator;
        const char* folder;
        const char* name;
        const char* extension;
    } cases[] = {
        {"/a/b.ies", "/a/b.ies/", "/a", "b.ies", "ies"},
        {"/a/", "/a/", "/a", "", "/a/"},
        {"b.ies", "b.ies/", ".", "b.ies", "ies"},
        {"x.tar.ies", "x.tar.ies/", ".", "x.tar.ies", "ies"},
        {"README", "README/", ".", "README", "README"},
        {"", "/", ".", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddTrailingBackslash(c.path), c.withSeparator) << c.path;
        EXPECT_EQ(GetDirectoryPart(c.path), c.folder) << c.path;
        EXPECT_EQ(GetFileNamePart(c.path), c.name) << c.path;
        EXPECT_EQ(GetExtensionPart(c.path), c.extension) << c.path;
    }
}

// The recent-file list names every file with its folder, short enough for
// a menu: the home folder as "~", folders left out in the middle of a long
// path, the name whole.
TEST(Paths, ShortenedForAListOfFiles)
{
    struct Case
    {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/home/ana/lum/road.ldt", "~/lum/road.ldt"},
        {"/home/ana/road.ldt", "~/road.ldt"},
        {"/home/anabel/road.ldt", "/home/anabel/road.ldt"},   // not below the home folder
        {"/work/shared/corpus/holg+eulumdat-rs/templates/road_luminaire.ldt",
         "/work/.../templates/road_luminaire.ldt"},
        {"/home/ana/projects/2024/client/offices/floor3/downlights/a.ldt",
         "~/.../offices/floor3/downlights/a.ldt"},
        {"/data/a-file-name-longer-than-the-limit-of-forty-characters.ies",
         "/data/a-file-name-longer-than-the-limit-of-forty-characters.ies"},
        {"/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x.ies", "/a/.../j/k/l/m/n/o/p/q/r/s/t/u/v/w/x.ies"},
        {"/ñandú/ñandú/ñandú/ñandú/ñandú/ñandú/ñandú/n.ies", "/ñandú/.../ñandú/ñandú/ñandú/ñandú/n.ies"},
    };
    // Every case here passes the home folder with its trailing separator and a limit of 40
    // characters.
    for (const auto& c : cases)
        EXPECT_EQ(ShortenedPath(c.path, "/home/ana/", 40), c.shown) << c.path;
    // A home folder given without the trailing separator still turns into "~".
    EXPECT_EQ(ShortenedPath("/home/ana/x.ldt", "/home/ana", 40), "~/x.ldt");
    // An empty home folder means no "~" substitution, so a short path comes back unchanged.
    EXPECT_EQ(ShortenedPath("/home/ana/x.ldt", "", 40), "/home/ana/x.ldt");
}

// Two projects' files of the same name in folders of the same name read
// alike, "~/.../Calle Mayor/luminaria.ldt": each entry keeps the folder that
// tells it from the others, wherever the paths differ.
TEST(Paths, ShortenedPathsOfAListDifferWhereverThePathsDo)
{
    struct Case
    {
        std::vector<std::string> paths, shown;
        // Length limit passed to ShortenedPaths for the whole list of this case.
        std::size_t most;
    } cases[] = {
        {{"/home/ana/Proyectos/Ayuntamiento de Madrid - alumbrado viario 2025/Calle Mayor/luminaria.ldt",
          "/home/ana/Proyectos/Ayuntamiento de Sevilla - alumbrado viario 2025/Calle Mayor/luminaria.ldt",
          "/home/ana/Proyectos/Ayuntamiento de Sevilla - alumbrado viario 2025/Calle Mayor/farola.ldt"},
         {"~/.../Ayuntamiento de Madrid - alumbrado viario 2025/Calle Mayor/luminaria.ldt",
          "~/.../Ayuntamiento de Sevilla - alumbrado viario 2025/Calle Mayor/luminaria.ldt",
          "~/.../Calle Mayor/farola.ldt"},
         60},
        // The folder that differs far from the name; the ones between stay out.
        {{"/work/a/2023/x/y/z/q.ldt", "/work/a/2024/x/y/z/q.ldt", "/work/b/x/y/z/q.ldt"},
         {"/work/.../2023/.../y/z/q.ldt", "/work/.../2024/.../y/z/q.ldt", "/work/b/x/y/z/q.ldt"},
         20},
        // One path the end of the other.
        {{"/w/p/q/r/s/n.ldt", "/w/q/r/s/n.ldt"}, {"/w/p/.../n.ldt", "/w/.../n.ldt"}, 12},
        // Short paths read whole, and differ as they are.
        {{"/home/ana/a/x.ldt", "/home/ana/b/x.ldt", "/data/x.ldt"}, {"~/a/x.ldt", "~/b/x.ldt", "/data/x.ldt"}, 40},
        // Alone, a path reads as ShortenedPath has it.
        {{"/work/shared/corpus/holg+eulumdat-rs/templates/road_luminaire.ldt"},
         {"/work/.../templates/road_luminaire.ldt"},
         40},
    };
    for (const Case& c : cases) {
        // The vectors are compared whole, so the trace names the case by its first path.
        SCOPED_TRACE(c.paths.front());
        EXPECT_EQ(ShortenedPaths(c.paths, "/home/ana/", c.most), c.shown);
    }
}

// FileExists is true for a folder as well as a file. It is false for a missing name and for the
// empty string.
TEST(Paths, FileExistsForFilesAndFolders)
{
    TempDir dir;
    WriteFileBytes(dir.Path("f"), "");
    EXPECT_TRUE(FileExists(dir.path));
    EXPECT_TRUE(FileExists(dir.Path("f")));
    EXPECT_FALSE(FileExists(dir.Path("g")));
    EXPECT_FALSE(FileExists(""));
}

// The 70000 case expects 70000 - 65536 = 4464, so each field wraps to 16 bits. Fewer than four
// fields, a non-digit field or empty text must fail.
TEST(Version, ParseVersionString)
{
    struct Case
    {
        const char* text;
        bool ok;
        FileVersion v;
    } cases[] = {
        {"3, 0, 2, 17", true, {3, 0, 2, 17}},
        {"3.0.2.17", true, {3, 0, 2, 17}},
        {"70000.1.2.3", true, {4464, 1, 2, 3}}, // kept as 16-bit values
        {"3.0.2", false, {}},
        {"3.x.2.1", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        FileVersion v;
        // The parsed fields are checked only on success; after a failure the contents of v are not
        // examined.
        EXPECT_EQ(ParseVersionString(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v.major, c.v.major) << c.text;
            EXPECT_EQ(v.minor, c.v.minor);
            EXPECT_EQ(v.build, c.v.build);
            EXPECT_EQ(v.revision, c.v.revision);
        }
    }
}

TEST(Version, FilesCarryTheirVersionBlock)
{
    // The test program's own version block must match the build's version string. Only major and
    // revision are compared.
    FileVersion own;
    ASSERT_TRUE(GetModuleVersion(own)) << "the test program carries the block too";
    FileVersion expected;
    ASSERT_TRUE(ParseVersionString(ORVANTA_FILE_VERSION, expected));
    EXPECT_EQ(own.major, expected.major);
    EXPECT_EQ(own.revision, expected.revision);

    TempDir dir;
    std::string path = dir.Path("other.bin");
    // The marker comes after 100000 filler bytes, so the reader has to reach past them. Its
    // comma-separated value is expected back in dotted form.
    std::string bytes(100000, '\x01');
    // The marker is spelt apart here so that this program holds it only once.
    bytes += std::string("Orvanta") + "FileVersion=" + "2, 5, 0, 9" + '\0';
    WriteFileBytes(path, bytes);
    std::string text = "untouched";
    ASSERT_TRUE(GetFileVersionString(path, text));
    EXPECT_EQ(text, "2.5.0.9");

    // With no marker the call fails and leaves the output string as it was.
    WriteFileBytes(path, "no block here");
    text = "untouched";
    EXPECT_FALSE(GetFileVersionString(path, text));
    EXPECT_EQ(text, "untouched");
}

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The current locations are saved before the temporary ones replace them, so TearDown can
        // restore them.
        saved = GetSettingsLocations();
        // User file first, system file second. The next tests show that a user value overrides the
        // system one.
        SetSettingsLocations({dir.Path("user/orvanta/settings.ini"), dir.Path("system.ini")});
    }
    void TearDown() override { SetSettingsLocations(saved); }

    void WriteSystem(const std::string& text) { WriteFileBytes(dir.Path("system.ini"), text); }

    TempDir dir;
    SettingsLocations saved;
};

TEST_F(SettingsTest, ReadingCreatesNothing)
{
    // With neither file present, the language reads "ESN" and no font is found, and the folder
    // must stay empty.
    CRegSettings settings(kProgramKey);
    EXPECT_EQ(settings.ReadLanguage(), "ESN");
    LogFont font;
    EXPECT_FALSE(settings.ReadDialogFont(&font));
    EXPECT_TRUE(dir.List().empty()) << "reading must not create files or folders";
}

TEST_F(SettingsTest, UserValueWinsOverSystemValue)
{
    WriteSystem("[Software\\TALMEK\\Orvanta 3.0\\Idioma]\nLibreria=ENG\n");
    EXPECT_EQ(CRegSettings(kProgramKey).ReadLanguage(), "ENG");

    CRegSettings writer(kProgramKey);
    // WriteLanguage goes to the user file. The system file keeps its bytes, and the user value now
    // wins.
    ASSERT_TRUE(writer.WriteLanguage("FRA"));
    EXPECT_EQ(CRegSettings(kProgramKey).ReadLanguage(), "FRA");
    EXPECT_EQ(ReadFileBytes(dir.Path("system.ini")),
              "[Software\\TALMEK\\Orvanta 3.0\\Idioma]\nLibreria=ENG\n")
        << "the system file is never written";
}

TEST_F(SettingsTest, LanguageCodesAreThreeLetters)
{
    // The code becomes part of a file name; anything else counts as absent.
    struct Case
    {
        const char* stored;
        const char* read;
    } cases[] = {
        {"ENG", "ENG"}, {"", "DEU"}, {"EN", "DEU"}, {"../x", "DEU"}, {"E1G", "DEU"}, {"ENGL", "DEU"},
    };
    // DEU in the system file is what every rejected user value falls back to.
    WriteSystem("[Software\\TALMEK\\Orvanta 3.0\\Idioma]\nLibreria=DEU\n");
    for (const auto& c : cases) {
        // The user file uses lowercase section and key names, yet "ENG" still reads back, so the
        // lookup is case-insensitive.
        WriteFileBytes(dir.Path("user.ini"),
                       std::string("[software\\talmek\\orvanta 3.0\\idioma]\nlibreria=") + c.stored + "\n");
        // The fixture's user path differs from this file, so the locations are set again on each
        // pass.
        SetSettingsLocations({dir.Path("user.ini"), dir.Path("system.ini")});
        EXPECT_EQ(CRegSettings(kProgramKey).ReadLanguage(), c.read) << '"' << c.stored << '"';
    }
    CRegSettings s(kProgramKey);
    // Codes that fail the three-letter rule are refused on writing too.
    EXPECT_FALSE(s.WriteLanguage("../../etc"));
    EXPECT_FALSE(s.WriteLanguage(""));
}

TEST_F(SettingsTest, SheetFontFromSettingsElseDefault)
{
    LogFont font;
    // With no stored font, the default is Arial at height -13, weight 400.
    GetDialogFont(&font);
    EXPECT_EQ(font.lfFaceName, "Arial");
    EXPECT_EQ(font.lfHeight, -13);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfPitchAndFamily, 0x22);

    LogFont custom = DefaultSheetFont();
    custom.lfFaceName = "DejaVu Sans, Book";
    custom.lfHeight = -16;
    custom.lfItalic = 1;
    // The font is stored as text under the Settings section's "Fuente" key. A face name containing
    // a comma must survive FormatLogFont and back.
    WriteSystem("[" + GetAppRegistryKey() + "\\Settings]\nFuente=" + FormatLogFont(custom) + "\n");
    GetDialogFont(&font);
    EXPECT_EQ(font.lfFaceName, "DejaVu Sans, Book");
    EXPECT_EQ(font.lfHeight, -16);
    EXPECT_EQ(font.lfItalic, 1);

    // Text that does not parse as a font gives the default, as if nothing were stored.
    WriteSystem("[" + GetAppRegistryKey() + "\\Settings]\nFuente=garbage\n");
    GetDialogFont(&font);
    EXPECT_EQ(font.lfFaceName, "Arial") << "an unreadable font counts as missing";
}

TEST_F(SettingsTest, ValuesRoundTripThroughTheUserFile)
{
    CRegSettings s(GetAppRegistryKey());
    // A value holding a space, '=', a newline and a backslash must read back unchanged through a
    // fresh CRegSettings. After DeleteValue the read fails.
    ASSERT_TRUE(s.WriteString("Recent File List", "File1", "/tmp/a b/c=d.ies\nx\\y"));
    std::string v;
    ASSERT_TRUE(CRegSettings(GetAppRegistryKey()).ReadString("Recent File List", "File1", v));
    EXPECT_EQ(v, "/tmp/a b/c=d.ies\nx\\y");
    ASSERT_TRUE(s.DeleteValue("Recent File List", "File1"));
    EXPECT_FALSE(CRegSettings(GetAppRegistryKey()).ReadString("Recent File List", "File1", v));
}

TEST(StringTable, NumberedTextsFromAFixture)
{
    auto table = std::make_shared<CMapStringTable>();
    std::string error;
    // Format: lines starting with '#' are skipped, each entry is an id, a tab and the text, "\n"
    // in the text becomes a newline, CRLF line ends and blank lines are accepted.
    ASSERT_TRUE(table->Parse("# comment\n100\tNo se pudo\\ninicializar\n57344\tOrvantis 3.0\r\n\n", &error))
        << error;
    SetStringTable(table);
    EXPECT_EQ(LoadResString(100), "No se pudo\ninicializar");
    EXPECT_EQ(LoadResString(57344), "Orvantis 3.0");
    EXPECT_EQ(LoadResString(4711), "") << "a missing id gives an empty text";

    CMapStringTable bad;
    EXPECT_FALSE(bad.Parse("100\tok\nnot a number\n", &error));
    EXPECT_EQ(error.rfind("line 2", 0), 0u) << error;
    // With no table installed every id gives an empty text. The test finishes by installing the
    // table PackSourceStrings builds for "ENG".
    SetStringTable(nullptr);
    EXPECT_EQ(LoadResString(100), "");
    SetStringTable(PackSourceStrings("ENG"));
}

} // namespace
