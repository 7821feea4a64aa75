// The language packs and help books shipped beside the program: each holds
// everything the program asks for, a damaged pack gives way to a sound one,
// and help topics are found by their numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/html/helpdata.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "app/OrvantaApp.h"
#include "platform/gui/Help.h"
#include "platform/gui/LanguagePack.h"
#include "platform/gui/WxText.h"
#include "res/PackNeeds.h"
#include "res/ResourceDiagrams.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"

namespace {

const char* const kShipped[] = {"ESN", "ENG"};

// The English pack as shipped, with the text of string `id` replaced by
// `text` (the string left out when there is none), packed as
// dir/OrvantaENG.lng. It starts from the built pack, in which the pieces of
// the layouts and of the string table are already joined.
void WriteEditedEnglishPack(const TempDir& dir, int id, const std::optional<std::string>& text)
{
    const std::string shipped = COrvantaApp::ResourceFolder() + "/" + CLanguagePack::FileName("ENG");
    std::filesystem::create_directories(dir.Path("src"));
    const std::string unpack = "cd '" + dir.Path("src") + "' && cmake -E tar xf '" + shipped + "'";
    ASSERT_EQ(std::system(unpack.c_str()), 0);
    std::string strings = ReadFileBytes(dir.Path("src/strings.txt"));
    const std::size_t at = strings.find("\n" + std::to_string(id) + "\t");
    ASSERT_NE(at, std::string::npos) << id;
    const std::size_t begin = at + 1;
    std::size_t end = strings.find('\n', begin);
    if (end == std::string::npos)
        end = strings.size();
    else if (!text)
        ++end;   // the line end goes with the line
    strings.replace(begin, end - begin, text ? std::to_string(id) + "\t" + *text : std::string());
    WriteFileBytes(dir.Path("src/strings.txt"), strings);
    // Packed as the build packs it: the pieces of the layouts and of the
    // string table joined.
    const std::string cmd = "cmake -DSRC='" + dir.Path("src") + "' -DSTAGE='" + dir.Path("stage") +
                            "' -DOUT='" + dir.Path("OrvantaENG.lng") + "' -P '" +
                            std::string(ORVANTA_SAMPLES_DIR) + "/../cmake/MakePack.cmake'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

// Every layout, menu, toolbar and image the program asks for builds from
// the pack installed.
void ExpectEveryResourceBuilds()
{
    wxXmlResource& xrc = *wxXmlResource::Get();
    wxFrame parent(nullptr, wxID_ANY, "test");
    for (int id : res::AllRequiredDialogs()) {
        wxDialog dlg;
        EXPECT_TRUE(xrc.LoadDialog(&dlg, &parent, ResName(id))) << id;
    }
    for (int id : res::AllRequiredFrames()) {
        auto* frame = new wxFrame;
        EXPECT_TRUE(xrc.LoadFrame(frame, nullptr, ResName(id))) << id;
        frame->Destroy();
    }
    for (int id : res::AllRequiredPanels()) {
        wxPanel* panel = xrc.LoadPanel(&parent, ResName(id));
        EXPECT_NE(panel, nullptr) << id;
        delete panel;
    }
    for (int id : res::AllRequiredMenuBars()) {
        wxMenuBar* bar = xrc.LoadMenuBar(ResName(id));
        ASSERT_NE(bar, nullptr) << id;
        for (int command : {res::ID_FILE_SAVE, res::ID_CHECK_UPDATES, res::ID_SELECT_LANGUAGE})
            EXPECT_NE(bar->FindItem(res::WxId(command)), nullptr) << command;
        delete bar;
    }
    for (int id : res::AllRequiredMenus()) {
        wxMenu* menu = xrc.LoadMenu(ResName(id));
        EXPECT_NE(menu, nullptr) << id;
        delete menu;
    }
    for (int id : res::AllRequiredToolBars()) {
        wxToolBar* bar = xrc.LoadToolBar(&parent, ResName(id));
        EXPECT_NE(bar, nullptr) << id;
    }
    for (int id : res::AllRequiredBitmaps())
        EXPECT_TRUE(xrc.LoadBitmap(ResName(id)).IsOk()) << id;
    // Two menu commands are in the pack under their resource numbers.
    wxMenu* popup = xrc.LoadMenu(ResName(res::IDR_POPUP_EDIT));
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->FindItem(res::WxId(res::ID_EDIT_UNDO)), nullptr);
    delete popup;
}

TEST(LanguagePacks, EveryPackHoldsEverythingTheProgramAsksFor)
{
    const std::string folder = COrvantaApp::ResourceFolder();
    EXPECT_EQ(CLanguagePack::FindPacks(folder), (std::vector<std::string>{"ENG", "ESN"}));
    for (const char* code : kShipped) {
        SCOPED_TRACE(code);
        CLanguagePack pack;
        std::string why;
        ASSERT_TRUE(pack.Open(folder + "/" + CLanguagePack::FileName(code), &why)) << why;
        EXPECT_EQ(pack.Code(), code);
        EXPECT_FALSE(pack.Name().empty());
        for (int id : res::AllRequiredStrings())
            EXPECT_FALSE(pack.Strings()->Get(static_cast<unsigned>(id)).empty()) << id;
        for (int id : res::AllFileNameStrings())
            EXPECT_NE(pack.Strings()->Get(static_cast<unsigned>(id)).find("%1"), std::string::npos) << id;

        // Load every resource for real, as the program would.
        pack.Install();
        ExpectEveryResourceBuilds();
    }
    // Back to the language the program started with.
    CLanguagePack start;
    ASSERT_TRUE(start.Open(folder + "/" + CLanguagePack::FileName("ESN"), nullptr));
    start.Install();
}

// A pack is read whole when it is opened: installing it and building
// windows from it afterwards never go back to its archive, which start-up
// would otherwise open again for every window and every image.
TEST(LanguagePacks, AnOpenedPackNeedsItsArchiveNoMore)
{
    const std::string folder = COrvantaApp::ResourceFolder();
    TempDir dir;
    std::filesystem::copy_file(folder + "/OrvantaENG.lng", dir.Path("OrvantaENG.lng"));
    CLanguagePack pack;
    std::string why;
    ASSERT_TRUE(pack.Open(dir.Path("OrvantaENG.lng"), &why)) << why;
    std::filesystem::remove(dir.Path("OrvantaENG.lng"));

    pack.Install();
    ExpectEveryResourceBuilds();

    // Back to the language the program started with.
    CLanguagePack start;
    ASSERT_TRUE(start.Open(folder + "/" + CLanguagePack::FileName("ESN"), nullptr));
    start.Install();
}

TEST(LanguagePacks, ADamagedPackGivesWayToASoundOne)
{
    const std::string folder = COrvantaApp::ResourceFolder();
    TempDir dir;
    std::filesystem::copy_file(folder + "/OrvantaENG.lng", dir.Path("OrvantaENG.lng"));
    WriteFileBytes(dir.Path("OrvantaESN.lng"), "PK\x03\x04 not really a zip");
    CLanguagePack pack;
    std::string notice;
    ASSERT_TRUE(LoadLanguagePack(dir.path, "ESN", pack, notice));
    EXPECT_EQ(pack.Code(), "ENG");
    EXPECT_NE(notice.find("OrvantaESN.lng"), std::string::npos);
    EXPECT_NE(notice.find("OrvantaENG.lng"), std::string::npos);

    // A missing pack the same way; with none sound at all, a failure that says so.
    std::filesystem::remove(dir.Path("OrvantaESN.lng"));
    ASSERT_TRUE(LoadLanguagePack(dir.path, "ESN", pack, notice));
    EXPECT_EQ(pack.Code(), "ENG");
    WriteFileBytes(dir.Path("OrvantaENG.lng"), "");
    EXPECT_FALSE(LoadLanguagePack(dir.path, "ESN", pack, notice));
    EXPECT_NE(notice.find("language pack"), std::string::npos);
}

TEST(LanguagePacks, APackLackingAStringIsRefused)
{
    // A pack is checked, not trusted: a table without one of the texts the
    // program asks for is not taken.
    TempDir dir;
    ASSERT_NO_FATAL_FAILURE(WriteEditedEnglishPack(dir, res::IDS_SAVE_CHANGES, std::nullopt));
    CLanguagePack pack;
    std::string why;
    EXPECT_FALSE(pack.Open(dir.Path("OrvantaENG.lng"), &why));
    EXPECT_NE(why.find("65076"), std::string::npos) << why;
}

TEST(FormatStrings, OnlyIntegerConversionsOfTheRightNumberPass)
{
    struct Case
    {
        const char* format;
        int count;
        bool ok;
    } cases[] = {
        {"%d.%d.%d.%d -> %d.%d.%d.%d", 8, true},
        {"v%u.%02u.%i.%x / %X.%o.%-3d.%+d: 100%%", 8, true},
        {"%d.%d.%d.%d -> %d.%d.%d", 8, false},        // seven
        {"%d.%d.%d.%d -> %d.%d.%d.%d.%d", 8, false},  // nine
        {"%d.%d.%d.%d -> %d.%d.%d.%s", 8, false},     // a string
        {"%d.%d.%d.%d -> %d.%d.%d.%n", 8, false},     // a write
        {"%d.%d.%d.%d -> %d.%d.%d.%ld", 8, false},    // a long
        {"%d.%d.%d.%d -> %d.%d.%d.%*d", 8, false},    // a width argument
        {"%d.%d.%d.%d -> %d.%d.%d.%1$d", 8, false},   // a position
        {"%d.%d.%d.%d -> %d.%d.%d.%999d", 8, false},  // a width beyond reason
        {"%d.%d.%d.%d -> %d.%d.%d.%d %", 8, false},   // a lone percent sign at the end
        {"%f", 1, false},
        {"no numbers", 0, true},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(IsIntegerFormat(c.format, c.count, &why), c.ok) << c.format;
        EXPECT_EQ(why.empty(), c.ok) << c.format << ": " << why;
    }
}

TEST(FormatStrings, APackWhoseQuestionIsNoFormatOfEightIntegersIsRefused)
{
    // The question of a newer version goes to printf with eight numbers.
    for (const char* text : {"Version %d.%d.%d.%d -> %s?", "%d.%d.%d.%d%n -> %d.%d.%d.%d", "%d.%d.%d.%d -> %d.%d.%d"}) {
        SCOPED_TRACE(text);
        TempDir dir;
        ASSERT_NO_FATAL_FAILURE(WriteEditedEnglishPack(dir, res::IDS_UPDATE_ASK, std::string(text)));
        CLanguagePack pack;
        std::string why;
        EXPECT_FALSE(pack.Open(dir.Path("OrvantaENG.lng"), &why));
        EXPECT_NE(why.find("65400"), std::string::npos) << why;
    }
}

TEST(HelpBooks, TopicsAreFoundByTheirNumbers)
{
    const std::string folder = COrvantaApp::ResourceFolder();
    EXPECT_EQ(GetHelpBookPath(), folder + "/OrvantaESN.htb");
    for (const char* code : kShipped) {
        SCOPED_TRACE(code);
        wxHtmlHelpData data;
        ASSERT_TRUE(data.AddBook(ToWx(gui::HelpBookOf(code))));
        const std::set<int> ids = gui::ContentsTopics(data);
        for (int id : {res::HELP_TABLE, res::HELP_3D, res::HELP_2D, res::HELP_LCS,
                       res::HELP_SAVE_CHANGES, res::HELP_LANGUAGE, res::HELP_OPEN})
            EXPECT_TRUE(ids.count(id)) << id;
        EXPECT_FALSE(data.GetIndexArray().empty());
    }
}

} // namespace
