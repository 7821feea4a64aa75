// The application looks of the View menu: each gives the docked panes its
// colours, the menu shows the one in use, and the choice is stored as
// "ApplicationLook" for the next start, which builds the frame with it.
#include <gtest/gtest.h>

#include <string>

#include <wx/aui/aui.h>
#include <wx/menu.h>

#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "platform/Settings.h"
#include "res/Resource.h"
#include "tests/gui/GuiHarness.h"

using namespace gui;

namespace {

std::string StoredValue()
{
    std::string text;
    CRegSettings(COrvantaApp::ProfileKey()).ReadString("Workspace", "ApplicationLook", text);
    return text;
}

bool IsChecked(int id)
{
    wxUpdateUIEvent event(id);
    event.SetEventObject(&Frame());
    Frame().GetEventHandler()->ProcessEvent(event);
    return event.GetSetChecked() && event.GetChecked();
}

wxColour PaneBackground()
{
    return Frame().Panes().GetArtProvider()->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR);
}

} // namespace

TEST(AppLook, AChosenLookColoursThePanesAndIsBackAtTheNextStart)
{
    const int looks[] = {res::ID_VIEW_APPLOOK_LIGHT, res::ID_VIEW_APPLOOK_DARK,
                         res::ID_VIEW_APPLOOK_BLUE, res::ID_VIEW_APPLOOK_BLACK,
                         res::ID_VIEW_APPLOOK_SILVER, res::ID_VIEW_APPLOOK_AQUA,
                         res::ID_VIEW_APPLOOK_STANDARD};
    // Every look is in the View menu of both packs.
    for (const char* code : {"ESN", "ENG"}) {
        ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" +
                                              CLanguagePack::FileName(code)));
        Pump();
        for (int look : looks) {
            wxMenuItem* item = Frame().GetMenuBar()->FindItem(look);
            ASSERT_NE(item, nullptr) << code << " " << look;
            EXPECT_TRUE(item->IsRadio()) << code << " " << look;
        }
    }
    wxColour previous;
    for (int look : looks) {
        SCOPED_TRACE(look);
        Command(look);
        EXPECT_EQ(Frame().AppLook(), look);
        EXPECT_TRUE(IsChecked(look));
        for (int other : looks) {
            if (other != look)
                EXPECT_FALSE(IsChecked(other)) << other;
        }
        EXPECT_NE(PaneBackground(), previous);   // each look its own colours
        previous = PaneBackground();
        // Stored at once; the frame of the next start is built with it.
        EXPECT_EQ(StoredValue(), std::to_string(look));
        EXPECT_EQ(CMainFrame::StoredAppLook(), look);
    }
    // A stored value that is no look gives the standard one.
    CRegSettings(COrvantaApp::ProfileKey()).WriteString("Workspace", "ApplicationLook", "42");
    EXPECT_EQ(CMainFrame::StoredAppLook(), res::ID_VIEW_APPLOOK_STANDARD);
    Command(res::ID_VIEW_APPLOOK_STANDARD);
    SaveScreenshot("look-standard");
}
