// The toolbars as the user arranges them: the customisation (command 150)
// hides, orders and adds buttons and makes toolbars of the user's own; the
// arrangement is stored and read back at the next start, in either
// language; every toolbar ends in a menu with the customisation, and the
// pane menu shows or hides each.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/helpdata.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/dialogs/CustomizeDlg.h"
#include "platform/Settings.h"
#include "platform/gui/LanguagePack.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "res/ResourceSheets.h"
#include "tests/gui/GuiHarness.h"

using namespace gui;

namespace {

// Runs `body` on the customisation once it is up; the timer goes once the
// body has returned.
void WhenCustomizing(std::function<void(CCustomizeDlg*)> body, int tries = 500)
{
    auto* timer = new wxTimer();
    timer->Bind(wxEVT_TIMER, [timer, body, tries](wxTimerEvent&) {
        CCustomizeDlg* dlg = ShownDialog<CCustomizeDlg>();
        if (dlg || tries == 0)
            body(dlg);
        else
            WhenCustomizing(body, tries - 1);
        wxTheApp->CallAfter([timer] { delete timer; });
    });
    timer->StartOnce(20);
}

// Whether the dialog's button with the pack's string `text` is enabled.
bool ButtonEnabled(wxWindow* dlg, int text)
{
    for (wxWindow* w : dlg->GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(w); button && button->GetLabel() == ResString(text))
            return button->IsEnabled();
    ADD_FAILURE() << "no button " << text;
    return false;
}

int ToolCount(wxAuiToolBar* bar)
{
    int n = 0;
    for (size_t i = 0; i < bar->GetToolCount(); ++i)
        if (bar->FindToolByIndex(static_cast<int>(i))->GetKind() != wxITEM_SEPARATOR)
            ++n;
    return n;
}

} // namespace

TEST(Toolbars, ACustomisedToolbarIsBackAtTheNextStartInEitherLanguage)
{
    const int save = res::WxId(res::ID_FILE_SAVE), open = res::WxId(res::ID_FILE_OPEN);
    const int sheets = res::WxId(res::ID_CHARACTERISTICS), about = res::WxId(res::ID_APP_ABOUT);
    ASSERT_NE(Frame().StandardToolBar(), nullptr);
    const std::vector<ToolbarLayout> before = Frame().ToolbarLayouts();

    bool customised = false;
    WhenCustomizing([&](CCustomizeDlg* dlg) {
        ASSERT_NE(dlg, nullptr);
        dlg->SetShown(save, false);
        dlg->MoveEntry(1, -1);   // Open before New
        ASSERT_TRUE(dlg->NewToolbar("Mine"));
        dlg->SetShown(sheets, true);
        dlg->SetShown(about, true);
        SaveDialogImage(*dlg, "customize-first-language");
        customised = true;
        dlg->EndModal(wxID_OK);
    });
    Command(res::ID_CUSTOMIZE);
    Pump();
    ASSERT_TRUE(customised);

    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        wxAuiToolBar* standard = Frame().StandardToolBar();
        ASSERT_NE(standard, nullptr);
        EXPECT_EQ(standard->FindTool(save), nullptr);
        EXPECT_EQ(standard->FindToolByIndex(0)->GetId(), open);
        wxAuiToolBar* mine = Frame().ToolBarById(ToolbarLayout::kFirstUser);
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(ToolCount(mine), 2);
        EXPECT_NE(mine->FindTool(sheets), nullptr);
        EXPECT_TRUE(Frame().Panes().GetPane(mine).IsShown());
        EXPECT_EQ(Frame().Panes().GetPane(mine).caption, "Mine");
        for (wxAuiToolBar* bar : {standard, mine}) {
            auto* own = dynamic_cast<CFrameToolBar*>(bar);
            ASSERT_NE(own, nullptr);
            EXPECT_TRUE(own->EndMenuOffers(res::ID_CUSTOMIZE));
        }
    };
    check("customised");
    // The next start reads the arrangement from the profile.
    const std::vector<ToolbarLayout> chosen = Frame().ToolbarLayouts();
    Frame().LoadToolbarLayouts();
    EXPECT_TRUE(Frame().ToolbarLayouts() == chosen);
    // The toolbars are built anew from the other pack, arrangement and all.
    ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" +
                                          CLanguagePack::FileName("ENG")));
    Pump();
    check("in the other language");
    SaveScreenshot("toolbars-customised");
    // The dialog in the other language shows the arrangement as it is.
    WhenCustomizing([&](CCustomizeDlg* dlg) {
        ASSERT_NE(dlg, nullptr);
        // Only a toolbar of the user's own is renamed or deleted.
        EXPECT_FALSE(ButtonEnabled(dlg, res::IDS_CUSTOM_DELETE));
        EXPECT_FALSE(ButtonEnabled(dlg, res::IDS_CUSTOM_RENAME));
        dlg->SelectToolbar(1);
        EXPECT_EQ(dlg->Entries().at(0), sheets);
        EXPECT_TRUE(ButtonEnabled(dlg, res::IDS_CUSTOM_DELETE));
        EXPECT_TRUE(ButtonEnabled(dlg, res::IDS_CUSTOM_RENAME));
        // The toolkit fades a button's new state in.
        PumpUntil([] { return false; }, 400);
        SaveDialogImage(*dlg, "customize-other-language");
        dlg->EndModal(wxID_CANCEL);
    });
    Command(res::ID_CUSTOMIZE);
    Pump();
    EXPECT_TRUE(Frame().ToolbarLayouts() == chosen);

    // The pane menu: each toolbar, the tree pane, and the customisation.
    std::unique_ptr<wxMenu> menu(Frame().MakePaneMenu());
    EXPECT_EQ(menu->GetMenuItemCount(), chosen.size() + 3);
    EXPECT_NE(menu->FindItem(res::ID_CUSTOMIZE), nullptr);
    wxMenuItem* mineItem = menu->FindItemByPosition(1);
    EXPECT_TRUE(mineItem->IsChecked());
    wxCommandEvent hide(wxEVT_MENU, mineItem->GetId());
    menu->ProcessEvent(hide);
    EXPECT_FALSE(Frame().Panes().GetPane(Frame().ToolBarById(ToolbarLayout::kFirstUser)).IsShown());

    // Back to the pack's toolbar for the tests that follow.
    Frame().SetToolbarLayouts(before);
    EXPECT_EQ(Frame().ToolBarById(ToolbarLayout::kFirstUser), nullptr);
    EXPECT_NE(Frame().StandardToolBar()->FindTool(save), nullptr);
}

// The next start of the program is a new main window built from the
// settings the last one left: the look chosen and the toolbars as the user
// arranged them, docked and shown, come back with it.
TEST(Toolbars, TheLookAndACustomisedToolbarAreBackAfterARestart)
{
    const int save = res::WxId(res::ID_FILE_SAVE), sheets = res::WxId(res::ID_CHARACTERISTICS);
    const std::vector<ToolbarLayout> before = Frame().ToolbarLayouts();
    const int lookBefore = Frame().AppLook();

    Command(res::ID_VIEW_APPLOOK_DARK);
    WhenCustomizing([&](CCustomizeDlg* dlg) {
        ASSERT_NE(dlg, nullptr);
        dlg->SetShown(save, false);
        ASSERT_TRUE(dlg->NewToolbar("Mine"));
        dlg->SetShown(sheets, true);
        dlg->EndModal(wxID_OK);
    });
    Command(res::ID_CUSTOMIZE);
    Pump();
    ASSERT_NE(Frame().ToolBarById(ToolbarLayout::kFirstUser), nullptr);
    // What closing the main window stores.
    Frame().SaveFrameState();

    auto* next = new CMainFrame;
    ASSERT_TRUE(next->Build());
    next->Show();
    Pump();
    EXPECT_EQ(next->AppLook(), res::ID_VIEW_APPLOOK_DARK);
    EXPECT_EQ(next->Panes().GetArtProvider()->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR),
              Frame().Panes().GetArtProvider()->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR));
    wxAuiToolBar* mine = next->ToolBarById(ToolbarLayout::kFirstUser);
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine->FindTool(sheets), nullptr);
    EXPECT_EQ(ToolCount(mine), 1);
    EXPECT_TRUE(next->Panes().GetPane(mine).IsShown());
    EXPECT_TRUE(next->Panes().GetPane(mine).IsToolbar());
    EXPECT_EQ(next->Panes().GetPane(mine).caption, "Mine");
    EXPECT_EQ(next->StandardToolBar()->FindTool(save), nullptr);
    next->Raise();
    SaveScreenshot("restarted-dark");
    next->Destroy();
    Pump();

    Frame().SetToolbarLayouts(before);
    Command(lookBefore);
    Frame().SaveFrameState();
}

namespace {
// A strip of 16 x 16 images, one of each colour, written as a BMP file.
void WriteStrip(const wxString& path, std::initializer_list<wxColour> colours)
{
    wxImage strip(16 * static_cast<int>(colours.size()), 16);
    int x = 0;
    for (const wxColour& c : colours) {
        strip.SetRGB(wxRect(x, 0, 16, 16), c.Red(), c.Green(), c.Blue());
        x += 16;
    }
    ASSERT_TRUE(strip.SaveFile(path, wxBITMAP_TYPE_BMP));
}

wxColour Centre(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(8, 8), image.GetGreen(8, 8), image.GetBlue(8, 8));
}
} // namespace

// The user's button images come from UserImages.bmp beside the settings
// file, never from the folder the program was started in; each image goes,
// in turn, to a command that has none of its own.
TEST(Toolbars, UserImagesComeFromTheSettingsFolder)
{
    const std::vector<ToolCommand> plain = Frame().ToolCommands();
    const wxString settingsFolder = wxFileName(ToWx(GetSettingsLocations().userFile)).GetPath();
    const wxString userImages = settingsFolder + "/UserImages.bmp";
    const wxString current = wxGetCwd();
    const wxString elsewhere = ToWx(WorkFolder()) + "/started-here";
    ASSERT_TRUE(wxFileName::Mkdir(elsewhere, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    WriteStrip(elsewhere + "/UserImages.bmp", {*wxBLUE, *wxBLUE});
    ASSERT_TRUE(wxSetWorkingDirectory(elsewhere));
    auto reload = [] {
        ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" +
                                              wxGetApp().m_strLangDll));
        Pump();
    };

    reload();   // only the current folder has images: none are taken
    for (const ToolCommand& c : Frame().ToolCommands())
        EXPECT_NE(Centre(c.bitmap), *wxBLUE) << c.label;

    WriteStrip(userImages, {*wxRED, *wxGREEN});
    reload();
    std::vector<wxColour> given;
    const std::vector<ToolCommand>& now = Frame().ToolCommands();
    ASSERT_EQ(now.size(), plain.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!plain[i].bitmap.IsSameAs(now[i].bitmap) && Centre(plain[i].bitmap) != Centre(now[i].bitmap))
            given.push_back(Centre(now[i].bitmap));
    }
    EXPECT_EQ(given, (std::vector<wxColour>{*wxRED, *wxGREEN}));

    wxSetWorkingDirectory(current);
    wxRemoveFile(userImages);
    reload();
}

namespace {
// The standard toolbar's commands as the toolkit's loader builds them into a
// real toolbar: what the commands read from the pack's layout must equal.
struct LoadedTools {
    std::vector<int> items;   // with separators between groups
    std::vector<ToolCommand> commands;
};

LoadedTools LoadedStandardToolbar()
{
    LoadedTools loaded;
    wxFrame scratch(nullptr, wxID_ANY, wxString());
    wxToolBar* bar = wxXmlResource::Get()->LoadToolBar(&scratch, "119");
    if (!bar)
        return loaded;
    for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
        if (tool->IsSeparator()) {
            if (!loaded.items.empty())
                loaded.items.push_back(ToolbarLayout::kSeparator);
            continue;
        }
        loaded.items.push_back(tool->GetId());
        loaded.commands.push_back({tool->GetId(), tool->GetShortHelp(), tool->GetNormalBitmap()});
    }
    return loaded;
}

// Size, colours and transparency, pixel by pixel.
bool SamePixels(const wxBitmap& a, const wxBitmap& b)
{
    if (!a.IsOk() || !b.IsOk())
        return a.IsOk() == b.IsOk();
    const wxImage x = a.ConvertToImage();
    const wxImage y = b.ConvertToImage();
    const size_t n = static_cast<size_t>(x.GetWidth()) * x.GetHeight();
    if (x.GetSize() != y.GetSize() || x.HasAlpha() != y.HasAlpha() ||
        std::memcmp(x.GetData(), y.GetData(), 3 * n) != 0)
        return false;
    return !x.HasAlpha() || std::memcmp(x.GetAlpha(), y.GetAlpha(), n) == 0;
}
} // namespace

// The standard toolbar's commands are read from the pack's layout without
// building a toolbar: the same commands, order, separators, names and
// pictures as a toolbar the toolkit builds from it, in either language.
TEST(Toolbars, StandardCommandsReadFromThePackAsItsToolbarHasThem)
{
    const std::string started = wxGetApp().m_strLangDll;
    for (const char* code : {"ENG", "ESN"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" +
                                              CLanguagePack::FileName(code)));
        Pump();
        const LoadedTools loaded = LoadedStandardToolbar();
        ASSERT_GT(loaded.commands.size(), 5u);
        EXPECT_EQ(Frame().DefaultStandardItems(), loaded.items);
        const std::vector<ToolCommand>& read = Frame().ToolCommands();
        ASSERT_GE(read.size(), loaded.commands.size());
        for (size_t i = 0; i < loaded.commands.size(); ++i) {
            SCOPED_TRACE(FromWx(loaded.commands[i].label));
            EXPECT_EQ(read[i].id, loaded.commands[i].id);
            EXPECT_EQ(FromWx(read[i].label), FromWx(loaded.commands[i].label));
            EXPECT_TRUE(read[i].bitmap.IsOk());
            EXPECT_TRUE(SamePixels(read[i].bitmap, loaded.commands[i].bitmap));
        }
    }
    ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" + started));
    Pump();
}

namespace {
template <class T>
T* ChildOf(wxWindow* dlg)
{
    for (wxWindow* w : dlg->GetChildren())
        if (auto* found = dynamic_cast<T*>(w))
            return found;
    return nullptr;
}

// A new toolbar made in the customisation: sheets, a separator and about.
void CheckNewToolbarDialog(CCustomizeDlg& dlg, const std::string& name, int sheets, int about,
                           const char* code)
{
    ASSERT_TRUE(dlg.NewToolbar(name));
    dlg.SetShown(sheets, true);
    dlg.AddSeparator();
    dlg.SetShown(about, true);
    auto* list = ChildOf<wxCheckListBox>(&dlg);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(dlg.Entries().at(1), ToolbarLayout::kSeparator);
    const wxString row = list->GetString(1);
    EXPECT_EQ(row.Find('&'), wxNOT_FOUND) << row;
    EXPECT_EQ(row, "---- " + ResString(res::IDS_CUSTOM_SEPARATOR_ENTRY) + " ----");
    EXPECT_NE(ResString(res::IDS_CUSTOM_SEPARATOR_ENTRY), ResString(res::IDS_CUSTOM_SEPARATOR));
    auto* chooser = ChildOf<wxChoice>(&dlg);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->GetStringSelection(), ToWx(name));
    EXPECT_GE(chooser->GetSize().x, chooser->GetBestSize().x);
    wxWindow* help = dlg.FindWindow(wxID_HELP);
    EXPECT_TRUE(help && help->IsShown());
    const std::string image = std::string("customize-") + code;
    SaveDialogImage(dlg, image.c_str());
}
} // namespace

// The customisation as it reads, in either language: a separator's row says
// what it is (not the add button's text with its "&"), the chooser shows a
// long toolbar name whole, the dialog has its Help button and the help a
// topic for it; and a new toolbar of two buttons shows both at once.
TEST(Toolbars, TheCustomisationReadsCleanlyAndANewToolbarShowsEveryButton)
{
    const int sheets = res::WxId(res::ID_CHARACTERISTICS), about = res::WxId(res::ID_APP_ABOUT);
    const std::vector<ToolbarLayout> before = Frame().ToolbarLayouts();
    for (const char* code : {"ESN", "ENG"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" +
                                              CLanguagePack::FileName(code)));
        Pump();
        const std::string name = std::string(code) == "ESN" ? "Ingeniería de alumbrado" : "Engineering tools";
        bool customised = false;
        WhenCustomizing([&](CCustomizeDlg* dlg) {
            ASSERT_NE(dlg, nullptr);
            // The dialog is closed whatever the checks find.
            CheckNewToolbarDialog(*dlg, name, sheets, about, code);
            customised = true;
            dlg->EndModal(wxID_OK);
        });
        Command(res::ID_CUSTOMIZE);
        Pump();
        ASSERT_TRUE(customised);
        wxAuiToolBar* mine = Frame().ToolBarById(ToolbarLayout::kFirstUser);
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(ToolCount(mine), 2);
        for (int id : {sheets, about}) {
            ASSERT_NE(mine->FindTool(id), nullptr);
            EXPECT_TRUE(mine->GetToolFits(id)) << id;   // not in the menu at the end
        }
        Frame().SetToolbarLayouts(before);
    }
    for (const char* code : {"ESN", "ENG"}) {
        wxHtmlHelpData data;
        ASSERT_TRUE(data.AddBook(ToWx(HelpBookOf(code))));
        EXPECT_TRUE(ContentsTopics(data).count(res::HELP_CUSTOMIZE)) << code;
    }
}
