// The language packs and help books shipped beside the program: each holds
// everything the program asks for, a damaged pack gives way to a sound one,
// and help topics are found by their numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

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
#include "res/Resource.h"
#include "tests/core/TestUtil.h"

namespace {

const char* const kShipped[] = {"ESN", "ENG"};

wxString Num(int id)
{
    return wxString::Format("%d", id);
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
        for (int id : res::kRequiredStrings)
            EXPECT_FALSE(pack.Strings()->Get(static_cast<unsigned>(id)).empty()) << id;
        for (int id : res::kFileNameStrings)
            EXPECT_NE(pack.Strings()->Get(static_cast<unsigned>(id)).find("%1"), std::string::npos) << id;

        // Load every resource for real, as the program would.
        pack.Install();
        wxXmlResource& xrc = *wxXmlResource::Get();
        wxFrame parent(nullptr, wxID_ANY, "test");
        for (int id : res::kRequiredDialogs) {
            wxDialog dlg;
            EXPECT_TRUE(xrc.LoadDialog(&dlg, &parent, Num(id))) << id;
        }
        for (int id : res::kRequiredFrames) {
            auto* frame = new wxFrame;
            EXPECT_TRUE(xrc.LoadFrame(frame, nullptr, Num(id))) << id;
            frame->Destroy();
        }
        for (int id : res::kRequiredPanels) {
            wxPanel* panel = xrc.LoadPanel(&parent, Num(id));
            EXPECT_NE(panel, nullptr) << id;
            delete panel;
        }
        for (int id : res::kRequiredMenuBars) {
            wxMenuBar* bar = xrc.LoadMenuBar(Num(id));
            ASSERT_NE(bar, nullptr) << id;
            EXPECT_NE(bar->FindItem(res::WxId(res::ID_FILE_SAVE)), nullptr);
            delete bar;
        }
        for (int id : res::kRequiredMenus) {
            wxMenu* menu = xrc.LoadMenu(Num(id));
            EXPECT_NE(menu, nullptr) << id;
            delete menu;
        }
        for (int id : res::kRequiredToolBars) {
            wxToolBar* bar = xrc.LoadToolBar(&parent, Num(id));
            EXPECT_NE(bar, nullptr) << id;
        }
        for (int id : res::kRequiredBitmaps)
            EXPECT_TRUE(xrc.LoadBitmap(Num(id)).IsOk()) << id;
        // Two menu commands are in the pack under their resource numbers.
        wxMenu* popup = xrc.LoadMenu(Num(res::IDR_POPUP_EDIT));
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(popup->FindItem(res::WxId(res::ID_EDIT_UNDO)), nullptr);
        delete popup;
    }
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
    const std::string src = std::string(ORVANTA_SAMPLES_DIR) + "/../lang/ENG/pack";
    for (const auto& e : std::filesystem::recursive_directory_iterator(src)) {
        const auto rel = std::filesystem::relative(e.path(), src);
        if (e.is_directory())
            std::filesystem::create_directories(dir.Path("src/" + rel.string()));
        else
            std::filesystem::copy_file(e.path(), dir.Path("src/" + rel.string()));
    }
    std::string strings = ReadFileBytes(dir.Path("src/strings.txt"));
    strings.erase(strings.find("65076\t"), strings.find('\n', strings.find("65076\t")) - strings.find("65076\t") + 1);
    WriteFileBytes(dir.Path("src/strings.txt"), strings);
    const std::string cmd = "cd '" + dir.Path("src") + "' && cmake -E tar cf '" +
                            dir.Path("OrvantaENG.lng") + "' --format=zip manifest.txt strings.txt resources.xrc images";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    CLanguagePack pack;
    std::string why;
    EXPECT_FALSE(pack.Open(dir.Path("OrvantaENG.lng"), &why));
    EXPECT_NE(why.find("65076"), std::string::npos) << why;
}

TEST(HelpBooks, TopicsAreFoundByTheirNumbers)
{
    const std::string folder = COrvantaApp::ResourceFolder();
    EXPECT_EQ(GetHelpBookPath(), folder + "/OrvantaESN.htb");
    for (const char* code : kShipped) {
        SCOPED_TRACE(code);
        wxHtmlHelpData data;
        ASSERT_TRUE(data.AddBook(ToWx(folder + "/" + HelpBookFileName(code))));
        std::set<int> ids;
        const wxHtmlHelpDataItems& contents = data.GetContentsArray();
        for (size_t i = 0; i < contents.size(); ++i)
            ids.insert(contents[i].id);
        for (int id : {res::HELP_TABLE, res::HELP_3D, res::HELP_2D, res::HELP_LCS,
                       res::HELP_SAVE_CHANGES})
            EXPECT_TRUE(ids.count(id)) << id;
        EXPECT_FALSE(data.GetIndexArray().empty());
    }
}

} // namespace
