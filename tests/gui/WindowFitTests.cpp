// Photometry windows at the edges of their sizes: every control of every
// page whole at the smallest window, in either language, and new windows
// inside a small main window's view, their caption's buttons in reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/app.h>

#include "app/MainFrame.h"
#include "app/OrvantaView.h"
#include "model/Fotometria.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "res/ResourceDiagrams.h"
#include "tests/gui/GuiHarness.h"
#include "views/FotometDlg.h"
#include "views/LCSDlg.h"
#include "workspace/OrvantaDoc.h"

using namespace gui;

namespace {

wxRect ClientOnScreen(const wxWindow* w)
{
    return wxRect(w->ClientToScreen(wxPoint(0, 0)), w->GetClientSize());
}

// Shows page `index` of the window and lets GTK lay it out.
wxWindow* ShowPage(CFotometDlg& w, int index)
{
    w.Tabs()->SetSelection(static_cast<size_t>(index));
    wxWindow* page = w.Tabs()->Page(index);
    PumpUntil([page] { return page->IsShownOnScreen(); });
    Pump();
    return page;
}

} // namespace

// At its smallest the 3D page lost its Front and Side views and its Copy
// button, the LCS page its third choice and the FVH and BVH figures, and
// GTK complained of widgets given less than no room.
TEST(SmallestWindow, EveryControlOfEveryPageShowsWholeInEitherLanguage)
{
    for (const char* code : {"ESN", "ENG"}) {
        SCOPED_TRACE(code);
        UseLanguage(code);
        OpenSampleCopies({"smallest.ldt"});
        ASSERT_EQ(Doc().m_aPhotometries.size(), 1u);
        CFotometDlg* w = WindowOf(Doc().m_aPhotometries[0]->m_nId);
        ASSERT_NE(w, nullptr);
        GtkComplaints gtk;
        w->Place(wxRect(0, 0, 1, 1));   // grown to the smallest it takes
        Pump();
        EXPECT_EQ(w->GetClient()->GetSize(), w->FromDIP(CFotometDlg::LeastClientSize()));
        for (int index = 0; index < CTalmTabCtrl::kPages; ++index) {
            SCOPED_TRACE("page " + std::to_string(index));
            EXPECT_EQ(CutControls(*ShowPage(*w, index)), "");
        }
        // The Help button of the window, below the pages.
        wxWindow* help = w->FindWindow(res::ID_HELP_BUTTON);
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(ClientOnScreen(w->GetClient()).Contains(help->GetScreenRect()));

        // The LCS lines whole, broken at their separators where they must
        // be, in every mode: the lumens are the widest figures.
        auto* lcs = dynamic_cast<CLCSDlg*>(ShowPage(*w, 3));
        ASSERT_NE(lcs, nullptr);
        for (int mode : {res::IDC_LCS_MODE_LUMINAIRE, res::IDC_LCS_MODE_LUMENS}) {
            SCOPED_TRACE(mode);
            ChooseRadio(*lcs, mode);
            Pump();
            const CLcsFigures& figures = lcs->Figures();
            const std::pair<int, std::string> lines[] = {{res::IDC_LCS_FORWARD, figures.forward},
                                                         {res::IDC_LCS_BACK, figures.back},
                                                         {res::IDC_LCS_UPLIGHT, figures.uplight}};
            for (const auto& [id, text] : lines) {
                wxString shown = lcs->FindWindow(id)->GetLabel();
                shown.Replace("\n", " - ");
                EXPECT_EQ(FromWx(shown), text);
            }
            EXPECT_EQ(CutControls(*lcs), "");
        }
        // Six-figure lumens: the widest lines there are.
        Doc().m_aPhotometries[0]->m_aLamps[0]->m_dLampFlux *= 1000;
        w->RefreshPages();
        Pump();
        EXPECT_EQ(CutControls(*lcs), "") << FromWx(lcs->FindWindow(res::IDC_LCS_FORWARD)->GetLabel());
        SaveScreenshot((std::string("smallest-window-lcs-") + code).c_str());
        ShowPage(*w, 1);
        SaveScreenshot((std::string("smallest-window-3d-") + code).c_str());
        EXPECT_EQ(gtk.Text(), "");
        ResetWorkspace();
    }
}

// With the main window at 800 x 600 new windows were larger than the view,
// their close, maximise and Help buttons beyond its edge.
TEST(WindowsInTheView, NewAndRebuiltWindowsFitASmallMainWindow)
{
    const wxSize frameBefore = Frame().GetSize();
    for (const char* code : {"ESN", "ENG"}) {
        SCOPED_TRACE(code);
        UseLanguage(code);
        Frame().SetSize(Frame().FromDIP(wxSize(800, 600)));
        Pump();
        OpenSampleCopies({"v1.ldt", "v2.ldt", "v3.ldt"});
        ASSERT_EQ(Doc().m_aPhotometries.size(), 3u);
        // The first closed and brought back by Undo: a window made anew.
        WindowOf(Doc().m_aPhotometries[0]->m_nId)->Close();
        Pump();
        Command(res::ID_EDIT_UNDO);
        Pump();
        ASSERT_EQ(Doc().m_aPhotometries.size(), 3u);
        const wxRect view = ClientOnScreen(&Frame().View());
        for (const auto& p : Doc().m_aPhotometries) {
            SCOPED_TRACE(p->m_strFileName);
            CFotometDlg* w = WindowOf(p->m_nId);
            ASSERT_NE(w, nullptr);
            const wxRect frame = w->GetScreenRect();
            EXPECT_TRUE(view.Contains(frame)) << frame.width << "x" << frame.height << " in " << view.width
                                               << "x" << view.height;
            for (wxRect button : {w->CloseButtonRect(), w->MaximizeButtonRect(), w->CaptionRect()}) {
                button.Offset(frame.GetPosition());
                EXPECT_TRUE(view.Contains(button));
            }
            wxWindow* help = w->FindWindow(res::ID_HELP_BUTTON);
            ASSERT_NE(help, nullptr);
            EXPECT_TRUE(view.Contains(help->GetScreenRect()));
            // No smaller than it takes: every page whole.
            EXPECT_GE(w->GetSize().x, w->GetMinFrameSize().x);
            EXPECT_GE(w->GetSize().y, w->GetMinFrameSize().y);
        }
        SaveScreenshot((std::string("windows-in-800x600-") + code).c_str());
        ResetWorkspace();
        Frame().SetSize(frameBefore);
        Pump();
    }
}
