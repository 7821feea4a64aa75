// The application looks of the View menu: each gives the docked panes its
// colours, the menu shows the one in use, and the choice is stored as
// "ApplicationLook" for the next start, which builds the frame with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include <wx/aui/aui.h>
#include <wx/aui/auibar.h>
#include <wx/image.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

#include "app/ClassView.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaView.h"
#include "platform/Settings.h"
#include "platform/gui/InnerFrame.h"
#include "platform/gui/LanguagePack.h"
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

// Every look of the View menu, in the order tried: each differs from the
// one before.
const int kLooks[] = {res::ID_VIEW_APPLOOK_LIGHT,      res::ID_VIEW_APPLOOK_DARK,
                      res::ID_VIEW_APPLOOK_BASE,       res::ID_VIEW_APPLOOK_WINDOWS,
                      res::ID_VIEW_APPLOOK_OFFICE2003, res::ID_VIEW_APPLOOK_BLUE,
                      res::ID_VIEW_APPLOOK_BLACK,      res::ID_VIEW_APPLOOK_SILVER,
                      res::ID_VIEW_APPLOOK_AQUA,       res::ID_VIEW_APPLOOK_WINDOWS7,
                      res::ID_VIEW_APPLOOK_OFFICE2007, res::ID_VIEW_APPLOOK_STANDARD};

TEST(AppLook, AChosenLookColoursThePanesAndIsBackAtTheNextStart)
{
    // Every look is in the View menu of both packs, one radio group.
    for (const char* code : {"ESN", "ENG"}) {
        ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" +
                                              CLanguagePack::FileName(code)));
        Pump();
        wxMenu* menu = nullptr;
        for (int look : kLooks) {
            wxMenuItem* item = Frame().GetMenuBar()->FindItem(look);
            ASSERT_NE(item, nullptr) << code << " " << look;
            EXPECT_TRUE(item->IsRadio()) << code << " " << look;
            if (!menu)
                menu = item->GetMenu();
            EXPECT_EQ(item->GetMenu(), menu) << code << " " << look;
        }
        for (wxMenuItem* item : menu->GetMenuItems())
            EXPECT_FALSE(item->IsSeparator()) << code;   // a separator would split the group
        // 312 to 314 are the same look as 311: no items of their own.
        for (int same = 312; same <= 314; ++same)
            EXPECT_EQ(Frame().GetMenuBar()->FindItem(same), nullptr) << code << " " << same;
    }
    wxColour previous;
    for (int look : kLooks) {
        SCOPED_TRACE(look);
        Command(look);
        EXPECT_EQ(Frame().AppLook(), look);
        EXPECT_TRUE(IsChecked(look));
        for (int other : kLooks) {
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

// 311 to 314 stand for Office 2007 in the style it has now: the last of
// blue, black, silver and aqua chosen, blue at the start.
TEST(AppLook, Office2007InItsCurrentStyleShowsTheLastStyleChosen)
{
    auto background = [](int look) {
        Command(look);
        return PaneBackground();
    };
    const wxColour black = background(res::ID_VIEW_APPLOOK_BLACK);
    EXPECT_EQ(background(res::ID_VIEW_APPLOOK_OFFICE2007), black);
    const wxColour silver = background(res::ID_VIEW_APPLOOK_SILVER);
    Command(res::ID_VIEW_APPLOOK_DARK);
    EXPECT_EQ(background(res::ID_VIEW_APPLOOK_OFFICE2007), silver);

    // A value 311 to 314 stored by another installation: that look, shown
    // by the one item; a new start shows it in blue.
    const wxColour blue = background(res::ID_VIEW_APPLOOK_BLUE);
    for (int stored : {312, 314}) {
        CRegSettings(COrvantaApp::ProfileKey()).WriteString("Workspace", "ApplicationLook",
                                                             std::to_string(stored));
        auto* next = new CMainFrame;
        ASSERT_TRUE(next->Build());
        EXPECT_EQ(next->AppLook(), stored);
        EXPECT_EQ(next->Panes().GetArtProvider()->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR), blue);
        wxUpdateUIEvent event(res::ID_VIEW_APPLOOK_OFFICE2007);
        event.SetEventObject(next);
        next->GetEventHandler()->ProcessEvent(event);
        EXPECT_TRUE(event.GetChecked());
        next->Destroy();
        Pump();
    }
    Command(res::ID_VIEW_APPLOOK_STANDARD);
}

// The new looks come back with a new start of the program in either
// language, each in its colours.
TEST(AppLook, EachLookIsBackAtTheNextStartInEitherLanguage)
{
    // Office 2007 starts in blue: the style this run has is blue too.
    Command(res::ID_VIEW_APPLOOK_BLUE);
    for (const char* code : {"ENG", "ESN"}) {
        ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" +
                                              CLanguagePack::FileName(code)));
        Pump();
        for (int look : {res::ID_VIEW_APPLOOK_BASE, res::ID_VIEW_APPLOOK_WINDOWS,
                         res::ID_VIEW_APPLOOK_OFFICE2003, res::ID_VIEW_APPLOOK_OFFICE2007,
                         res::ID_VIEW_APPLOOK_WINDOWS7}) {
            SCOPED_TRACE(std::string(code) + " " + std::to_string(look));
            Command(look);
            auto* next = new CMainFrame;
            ASSERT_TRUE(next->Build());
            EXPECT_EQ(next->AppLook(), look);
            EXPECT_EQ(next->Panes().GetArtProvider()->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR),
                      PaneBackground());
            EXPECT_NE(next->GetMenuBar()->FindItem(look), nullptr);
            next->Destroy();
            Pump();
        }
    }
    Command(res::ID_VIEW_APPLOOK_STANDARD);
}

namespace {
// How far the opaque pixels of a toolbar picture lie from the face they are
// drawn on, on average: 0 (invisible) to 1 (black on white).
double ContrastOnFace(const wxBitmap& picture, const wxColour& face)
{
    const wxImage image = picture.ConvertToImage();
    const double faceLuminance = face.GetLuminance();
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.IsTransparent(x, y))
                continue;
            const wxColour c(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
            sum += std::fabs(c.GetLuminance() - faceLuminance);
            ++n;
        }
    return n ? sum / n : 0;
}
} // namespace

// On a dark face the printers' dark bodies hardly showed: on the dark looks
// every picture of the toolbar stands out from the face it is drawn on.
TEST(AppLook, ToolbarPicturesShowOnADarkFace)
{
    int dark = 0;
    for (int look : kLooks) {
        SCOPED_TRACE(look);
        Command(look);
        const wxColour face = PaneBackground();   // the toolbars' face too
        if (face.GetLuminance() >= 0.5)
            continue;
        ++dark;
        wxAuiToolBar* bar = Frame().StandardToolBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->FindTool(res::WxId(res::ID_FILE_PRINT)), nullptr);
        for (size_t i = 0; i < bar->GetToolCount(); ++i) {
            wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
            if (tool->GetKind() == wxITEM_SEPARATOR)
                continue;
            const wxBitmap shown = tool->GetBitmapBundle().GetBitmap(wxDefaultSize);
            EXPECT_GT(ContrastOnFace(shown, face), 0.3) << tool->GetId();
        }
    }
    EXPECT_GE(dark, 2);   // the dark look and the black one
    Command(res::ID_VIEW_APPLOOK_STANDARD);
}

// The sort toolbar of the tree pane kept the desktop's grey in every look:
// it is drawn in the look's face as the frame's toolbars are, in a dark
// look and in a light one, its picture made to show on that face.
TEST(AppLook, TheTreePanesSortToolbarTakesTheLooksFace)
{
    for (int look : {res::ID_VIEW_APPLOOK_DARK, res::ID_VIEW_APPLOOK_LIGHT, res::ID_VIEW_APPLOOK_BLACK}) {
        SCOPED_TRACE(look);
        Command(look);
        Pump();
        wxAuiToolBar* bar = Frame().ClassView().SortToolBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->GetArtProvider(), nullptr);
        const wxColour face = PaneBackground();   // the toolbars' face too
        // What the toolbar paints as its background.
        const wxSize size = bar->GetClientSize();
        ASSERT_GT(size.x, 0);
        ASSERT_GT(size.y, 0);
        wxBitmap painted(size);
        {
            wxMemoryDC dc(painted);
            dc.SetBackground(*wxRED_BRUSH);
            dc.Clear();
            bar->GetArtProvider()->DrawPlainBackground(dc, bar, wxRect(size));
        }
        const wxImage image = painted.ConvertToImage();
        const wxColour middle(image.GetRed(size.x / 2, size.y / 2), image.GetGreen(size.x / 2, size.y / 2),
                              image.GetBlue(size.x / 2, size.y / 2));
        EXPECT_EQ(middle, face) << middle.GetAsString(wxC2S_HTML_SYNTAX) << " on a face of "
                                << face.GetAsString(wxC2S_HTML_SYNTAX);
        // On a dark face the sort picture stands out as the frame's do.
        wxAuiToolBarItem* sort = bar->FindTool(res::ID_SORT_MENU);
        ASSERT_NE(sort, nullptr);
        if (face.GetLuminance() < 0.5)
            EXPECT_GT(ContrastOnFace(sort->GetBitmapBundle().GetBitmap(wxDefaultSize), face), 0.3);
    }
    SaveScreenshot("look-black-tree-toolbar");
    Command(res::ID_VIEW_APPLOOK_STANDARD);
}

namespace {
// The contrast of text on a ground as WCAG 2 reckons it: 1 to 21.
double ReadingContrast(const wxColour& a, const wxColour& b)
{
    auto luminance = [](const wxColour& c) {
        auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.Red()) + 0.7152 * linear(c.Green()) + 0.0722 * linear(c.Blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

// The caption of the tree pane, unfocused, reached only 1.2 to 2.6:1 in the
// Basic, Windows and Office 2003 looks, and active captions fell short in
// others; the disabled Redo button could not be seen on Office 2003's
// toolbar. Every caption reads at 4.5:1 over its whole shading, and every
// disabled picture shows on its face, in every look and either language.
TEST(AppLook, CaptionsReadAndDisabledPicturesShowInEveryLook)
{
    for (const char* code : {"ESN", "ENG"}) {
        SCOPED_TRACE(code);
        UseLanguage(code);
        OpenSampleCopies({"look.ldt"});
        for (int look : kLooks) {
            SCOPED_TRACE(look);
            Command(look);
            Pump();
            wxAuiDockArt* art = Frame().Panes().GetArtProvider();
            for (const auto& [text, from, to] : {std::tuple{wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR,
                                                            wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR,
                                                            wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR},
                                                 std::tuple{wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR,
                                                            wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR,
                                                            wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR}}) {
                EXPECT_GE(ReadingContrast(art->GetColour(text), art->GetColour(from)), 4.5) << text;
                EXPECT_GE(ReadingContrast(art->GetColour(text), art->GetColour(to)), 4.5) << text;
            }
            // The photometry window's caption, in front and behind.
            CInnerFrame* window = CInnerFrame::GetActive(&Frame().View());
            ASSERT_NE(window, nullptr);
            wxColour text, back;
            window->CaptionColours(text, back);
            EXPECT_GE(ReadingContrast(text, back), 4.5);
            // Every picture of the toolbar shows greyed as well.
            const wxColour face = PaneBackground();
            wxAuiToolBar* bar = Frame().StandardToolBar();
            ASSERT_NE(bar, nullptr);
            ASSERT_NE(bar->FindTool(res::WxId(res::ID_EDIT_REDO)), nullptr);
            for (size_t i = 0; i < bar->GetToolCount(); ++i) {
                wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
                if (tool->GetKind() != wxITEM_SEPARATOR)
                    EXPECT_GT(ContrastOnFace(tool->GetDisabledBitmapBundle().GetBitmap(wxDefaultSize), face), 0.12)
                        << tool->GetId();
            }
        }
        SaveScreenshot((std::string("look-captions-") + code).c_str());
        ResetWorkspace();
    }
    Command(res::ID_VIEW_APPLOOK_STANDARD);
}
