// The language packs and help books shipped beside the program: each holds
// everything the program asks for, a damaged pack gives way to a sound one,
// and help topics are found by their numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/html/helpdata.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/toolbar.h>
#include <wx/xml/xml.h>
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

// The English pack as shipped, unpacked into dir/src, changed by `edit`
// (given that folder) and packed again as dir/OrvantaENG.lng, as the build
// packs it. It starts from the built pack, in which the pieces of the
// layouts and of the string table are already joined.
void WriteChangedEnglishPack(const TempDir& dir, const std::function<void(const std::string&)>& edit)
{
    const std::string shipped = COrvantaApp::ResourceFolder() + "/" + CLanguagePack::FileName("ENG");
    std::filesystem::create_directories(dir.Path("src"));
    const std::string unpack = "cd '" + dir.Path("src") + "' && cmake -E tar xf '" + shipped + "'";
    ASSERT_EQ(std::system(unpack.c_str()), 0);
    edit(dir.Path("src"));
    const std::string cmd = "cmake -DSRC='" + dir.Path("src") + "' -DSTAGE='" + dir.Path("stage") +
                            "' -DOUT='" + dir.Path("OrvantaENG.lng") + "' -P '" +
                            std::string(ORVANTA_SAMPLES_DIR) + "/../cmake/MakePack.cmake'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

// The English pack as shipped, with the text of string `id` replaced by
// `text` (the string left out when there is none), packed as
// dir/OrvantaENG.lng.
void WriteEditedEnglishPack(const TempDir& dir, int id, const std::optional<std::string>& text)
{
    WriteChangedEnglishPack(dir, [&](const std::string& src) {
        std::string strings = ReadFileBytes(src + "/strings.txt");
        const std::size_t at = strings.find("\n" + std::to_string(id) + "\t");
        ASSERT_NE(at, std::string::npos) << id;
        const std::size_t begin = at + 1;
        std::size_t end = strings.find('\n', begin);
        if (end == std::string::npos)
            end = strings.size();
        else if (!text)
            ++end;   // the line end goes with the line
        strings.replace(begin, end - begin, text ? std::to_string(id) + "\t" + *text : std::string());
        WriteFileBytes(src + "/strings.txt", strings);
    });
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

// Back to the language the tests start with, installed as `Install` is
// told.
void InstallStartingPack(bool dialogsWhenFirstNeeded = false)
{
    CLanguagePack start;
    ASSERT_TRUE(start.Open(COrvantaApp::ResourceFolder() + "/" + CLanguagePack::FileName("ESN"), nullptr));
    start.Install(dialogsWhenFirstNeeded);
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
    InstallStartingPack();
}

// The letter after "&" in a label, lower case; none when it has no mnemonic.
wxString Mnemonic(const wxString& label)
{
    for (size_t i = 0; i + 1 < label.length(); ++i) {
        if (label[i] != '&')
            continue;
        if (label[i + 1] == '&') {
            ++i;   // a literal ampersand
            continue;
        }
        return wxString(label[i + 1]).Lower();
    }
    return wxString();
}

// No two items of one menu answer to the same letter: with two alike, GTK
// only moves between them and the key runs neither.
void ExpectDistinctMnemonics(const wxMenu& menu, const wxString& where)
{
    std::map<wxString, wxString> seen;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const wxString label = item->GetItemLabel().BeforeFirst('\t');
        if (const wxString key = Mnemonic(label); !key.empty()) {
            const auto [at, added] = seen.emplace(key, label);
            EXPECT_TRUE(added) << where << ": \"" << label << "\" and \"" << at->second << "\" share \"" << key << "\"";
        }
        if (const wxMenu* sub = item->GetSubMenu())
            ExpectDistinctMnemonics(*sub, where + " > " + label);
    }
}

TEST(LanguagePacks, NoTwoItemsOfAMenuShareTheirLetter)
{
    for (const char* code : kShipped) {
        SCOPED_TRACE(code);
        CLanguagePack pack;
        ASSERT_TRUE(pack.Open(COrvantaApp::ResourceFolder() + "/" + CLanguagePack::FileName(code), nullptr));
        pack.Install();
        std::unique_ptr<wxMenuBar> bar(wxXmlResource::Get()->LoadMenuBar(nullptr, ResName(res::IDR_MAINFRAME)));
        ASSERT_TRUE(bar);
        std::map<wxString, wxString> titles;
        for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
            const wxString title = bar->GetMenuLabel(i);
            if (const wxString key = Mnemonic(title); !key.empty())
                EXPECT_TRUE(titles.emplace(key, title).second) << "menu bar: \"" << title << "\"";
            ExpectDistinctMnemonics(*bar->GetMenu(i), title);
        }
        for (int id : res::kRequiredMenus) {
            std::unique_ptr<wxMenu> menu(wxXmlResource::Get()->LoadMenu(ResName(id)));
            ASSERT_TRUE(menu) << id;
            ExpectDistinctMnemonics(*menu, wxString::Format("menu %d", id));
        }
    }
    InstallStartingPack();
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

    InstallStartingPack();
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

TEST(LanguagePacks, APackWhoseMessageDropsAnArgumentIsRefused)
{
    // The reason would lose what the system said went wrong.
    TempDir dir;
    const int id = static_cast<int>(res::IDS_FILE_CANNOT_OPEN.id);
    ASSERT_NO_FATAL_FAILURE(WriteEditedEnglishPack(dir, id, std::string("cannot open %1")));
    CLanguagePack pack;
    std::string why;
    EXPECT_FALSE(pack.Open(dir.Path("OrvantaENG.lng"), &why));
    EXPECT_NE(why.find(std::to_string(id)), std::string::npos) << why;
}

// The top-level object of class `cls` named `name` cut out of the pack's
// resources (top-level objects stand two blanks in).
void CutObject(std::string& xrc, const std::string& cls, const std::string& name)
{
    const std::size_t begin = xrc.find("\n  <object class=\"" + cls + "\" name=\"" + name + "\">");
    ASSERT_NE(begin, std::string::npos) << cls << " " << name;
    const std::size_t end = xrc.find("\n  </object>", begin);
    ASSERT_NE(end, std::string::npos) << cls << " " << name;
    xrc.erase(begin, end + 12 - begin);
}

// `what` put in place of the first `text` after `after` in the resources.
void Replace(std::string& xrc, const std::string& after, const std::string& text, const std::string& what)
{
    const std::size_t at = xrc.find(text, xrc.find(after));
    ASSERT_NE(at, std::string::npos) << text;
    xrc.replace(at, text.size(), what);
}

// Packs whose resources are damaged are refused with what is wrong, the
// dialogs' layouts as much as the rest, although those are read whole only
// when a dialog first opens; sound ones, however written, give every
// resource.
TEST(LanguagePacks, ResourcesAreCheckedWholeWhenAPackIsOpened)
{
    struct Case
    {
        const char* what;
        std::function<void(std::string&)> edit;
        const char* refusal;   // none: the pack is taken
    };
    const Case cases[] = {
        {"a dialog left out", [](std::string& x) { CutObject(x, "wxDialog", "404"); }, "wxDialog 404 is missing"},
        {"the last dialog left out", [](std::string& x) { CutObject(x, "wxDialog", "65303"); },
         "wxDialog 65303 is missing"},
        {"a page left out", [](std::string& x) { CutObject(x, "wxPanel", "433"); }, "wxPanel 433 is missing"},
        {"a tag left open in the last dialog",
         [](std::string& x) { Replace(x, "name=\"65303\"", "<object", "<object><object"); },
         "the resources cannot be read"},
        {"a byte that is no UTF-8 in a dialog's label",
         [](std::string& x) { Replace(x, "name=\"400\"", "<title>", "<title>\xff"); },
         "the resources cannot be read"},
        {"the root named otherwise",
         [](std::string& x) {
             Replace(x, "", "<resource ", "<resources ");
             Replace(x, "", "</resource>", "</resources>");
         },
         "the resources cannot be read"},
        {"an image the archive lacks",
         [](std::string& x) { Replace(x, "name=\"128\"", "images/app.png", "images/none.png"); },
         "image 128 (images/none.png) is missing"},
        {"declared in windows-1252",
         [](std::string& x) { Replace(x, "", "encoding=\"UTF-8\"", "encoding=\"windows-1252\""); }, nullptr},
        {"a comment before an image's file",
         [](std::string& x) { Replace(x, "name=\"128\"", "images/app.png", "<!-- the icon -->images/app.png"); },
         nullptr},
        {"no line ends between the objects",
         [](std::string& x) {
             for (std::size_t at = x.find(">\n"); at != std::string::npos; at = x.find(">\n", at))
                 x.erase(at + 1, 1);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_NO_FATAL_FAILURE(WriteChangedEnglishPack(dir, [&](const std::string& src) {
            std::string xrc = ReadFileBytes(src + "/resources.xrc");
            c.edit(xrc);
            WriteFileBytes(src + "/resources.xrc", xrc);
        }));
        CLanguagePack pack;
        std::string why;
        const bool opened = pack.Open(dir.Path("OrvantaENG.lng"), &why);
        if (c.refusal) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(why, c.refusal);
            continue;
        }
        ASSERT_TRUE(opened) << why;
        pack.Install(true);
        CLanguagePack::ProvideDialogs();
        ExpectEveryResourceBuilds();
    }
    InstallStartingPack();
}

// At start no dialog is needed: their layouts are read when the first one
// is, and a pack installed later never leaves those of the one before.
TEST(LanguagePacks, DialogLayoutsAreReadWhenTheFirstDialogNeedsThem)
{
    const std::string folder = COrvantaApp::ResourceFolder();
    wxXmlResource& xrc = *wxXmlResource::Get();
    for (const char* code : kShipped) {
        SCOPED_TRACE(code);
        CLanguagePack pack;
        ASSERT_TRUE(pack.Open(folder + "/" + CLanguagePack::FileName(code), nullptr));
        pack.Install(true);
        EXPECT_NE(xrc.GetResourceNode(ResName(res::IDD_GRID)), nullptr);
        EXPECT_EQ(xrc.GetResourceNode(ResName(res::IDD_ABOUTBOX)), nullptr);
        CLanguagePack::ProvideDialogs();
        CLanguagePack::ProvideDialogs();   // once is enough
        ExpectEveryResourceBuilds();
    }
    // The English dialogs read, the Spanish pack comes without its own yet:
    // none of the English ones is left to be found.
    InstallStartingPack(true);
    EXPECT_EQ(xrc.GetResourceNode(ResName(res::IDD_ABOUTBOX)), nullptr);
    CLanguagePack::ProvideDialogs();
    const wxXmlNode* about = xrc.GetResourceNode(ResName(res::IDD_ABOUTBOX));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->GetAttribute("class"), "wxDialog");
    InstallStartingPack();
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
