// Switching the language while photometries are open: everything is built
// anew from the other pack and the workspace is as it was; a pack that
// cannot be loaded changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <tuple>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/aui/aui.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include "app/ClassView.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/dialogs/ExListBox.h"
#include "app/dialogs/IdiomaDlg.h"
#include "model/Fotometria.h"
#include "platform/Settings.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"
#include "res/ResourceDiagrams.h"
#include "views/2DViewDlg.h"
#include "views/FotometDlg.h"
#include "views/LCSDlg.h"

using namespace gui;

namespace {

// What a switch must keep of each photometry, in the tree's order.
using Kept = std::tuple<int, std::string, bool, bool, std::string>;   // id, name, modified, checked, caption

std::vector<Kept> Workspace()
{
    std::vector<Kept> out;
    CViewTree& tree = Frame().ClassView().Tree();
    for (TreeItem item = tree.GetFirstChild(nullptr); item; item = tree.GetNextSibling(item)) {
        const int id = tree.GetItemData(item);
        CFotometria* p = Doc().FindPhotometry(id);
        CFotometDlg* w = WindowOf(id);
        out.emplace_back(id, p ? p->m_strFileName : "<none>", p && p->m_bModified, tree.GetCheck(item),
                         w ? FromWx(w->GetTitle()) : "<no window>");
    }
    return out;
}

std::string PackPath(const char* code)
{
    // Joins the resource folder and the pack's file name for the given code with "/"; the tests
    // switch to a pack by this path.
    return COrvantaApp::ResourceFolder() + "/" + CLanguagePack::FileName(code);
}

class LanguageSwitchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test assumes it starts in "ESN"; asserting here stops a test that an earlier one
        // left in another language.
        ASSERT_EQ(wxGetApp().LanguagePack().Code(), "ESN");
    }

    void TearDown() override
    {
        // The other tests expect the language the program started with.
        if (wxGetApp().LanguagePack().Code() != "ESN") {
            // Puts back the starting pack. The pump then lets queued events and deferred
            // destruction finish before the next test.
            EXPECT_TRUE(wxGetApp().SwitchLanguage(PackPath("ESN")));
        }
        Pump();
    }
};

TEST_F(LanguageSwitchTest, EveryPhotometryKeepsItsStateInWindowsOfTheNewLanguage)
{
    OpenSampleCopies({"l1.ldt", "l2.ldt", "l3.ldt"});
    CViewTree& tree = Frame().ClassView().Tree();
    // Ticking the first item makes the checked flag part of what the switch must keep.
    tree.SetCheck(tree.GetFirstChild(nullptr), true);
    CFotometria* second = Doc().m_aPhotometries.at(1).get();
    second->m_bModified = true;
    // Refreshing the title makes the modified flag show as a trailing "*" in the caption, so
    // Workspace compares it too.
    WindowOf(second->m_nId)->UpdateTitle();
    Doc().CheckPoint();   // as the edit would
    const std::vector<Kept> before = Workspace();
    ASSERT_EQ(std::get<4>(before[1]), "l2.ldt*");
    // Gone once the switch has built the tree anew: an address could come
    // back for the new one.
    wxWeakRef<CViewTree> oldTree(&tree);
    std::vector<wxWeakRef<CFotometDlg>> oldWindows;
    for (auto& p : Doc().m_aPhotometries)
        oldWindows.emplace_back(WindowOf(p->m_nId));

    // The command: the dialog lists both packs, Spanish selected; English is chosen.
    bool listed = false;
    // Queued so that it runs inside the modal loop the command opens. It finds the modal language
    // dialog, records whether it lists two packs with "Español" selected, selects English and
    // sends OK as a click would.
    wxTheApp->CallAfter([&listed] {
        for (wxWindow* w : wxTopLevelWindows) {
            auto* dlg = dynamic_cast<CIdiomaDlg*>(w);
            if (!dlg || !dlg->IsModal())
                continue;
            CExListBox& list = *dlg->ListBox();
            listed = list.GetCount() == 2 && FromWx(list.GetStringSelection()) == "Español";
            list.SetStringSelection("English");
            wxCommandEvent ok(wxEVT_BUTTON, res::IDOK);
            ok.SetEventObject(dlg->FindWindow(res::IDOK));
            dlg->FindWindow(res::IDOK)->ProcessWindowEvent(ok);
            // Ends the dialog if OK left it open, so the test fails instead of waiting forever in
            // the modal loop.
            if (dlg->IsModal())
                dlg->EndModal(wxID_CANCEL);
        }
    });
    Command(res::ID_SELECT_LANGUAGE);
    Pump();
    EXPECT_TRUE(listed);
    // Without the switch every check below would be about the old windows, so this stops the test
    // here.
    ASSERT_EQ(wxGetApp().LanguagePack().Code(), "ENG");

    // The workspace is as it was; its windows and tree are new, in English.
    EXPECT_EQ(Workspace(), before);
    EXPECT_FALSE(oldTree);
    for (const auto& old : oldWindows)
        EXPECT_TRUE(!old || wxTheApp->IsScheduledForDestruction(old.get()));
    for (auto& p : Doc().m_aPhotometries) {
        CFotometDlg* w = WindowOf(p->m_nId);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->IsShown());
        // Tab text from the English pack shows the window was built from it, not just kept.
        EXPECT_EQ(w->Tabs()->GetPageText(0), "Table");
    }
    EXPECT_EQ(Frame().GetMenuBar()->GetMenuLabelText(0), "File");
    EXPECT_EQ(FromWx(Frame().GetTitle()), "Orvantis 3.0 - Workspace");
    wxAuiManager* mgr = wxAuiManager::GetManager(&Frame().ClassView());
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->GetPane(&Frame().ClassView()).caption, "Photometries");
    // The stored language and the help book path both follow the new pack.
    EXPECT_EQ(CRegSettings(kProgramKey).ReadLanguage(), "ENG");
    EXPECT_EQ(GetHelpBookPath(), COrvantaApp::ResourceFolder() + "/OrvantaENG.htb");

    // Redo is there and brings back the very same state.
    EXPECT_TRUE(IsEnabled(res::ID_EDIT_REDO));
    Command(res::ID_EDIT_REDO);
    Pump();
    EXPECT_EQ(Workspace(), before);
    EXPECT_FALSE(IsEnabled(res::ID_EDIT_REDO));
    EXPECT_TRUE(Answers().shownMessages.empty());
}

// A colour chosen, as the user chooses it.
void ChooseColour(wxWindow& page, int id, const wxColour& colour)
{
    // SetColour alone raises no event, so the change event is sent by hand, as a user's choice
    // would send it.
    auto* picker = dynamic_cast<wxColourPickerCtrl*>(page.FindWindow(id));
    ASSERT_NE(picker, nullptr) << id;
    picker->SetColour(colour);
    wxColourPickerEvent changed(picker, id, colour);
    picker->ProcessWindowEvent(changed);
}

TEST_F(LanguageSwitchTest, EveryWindowKeepsWhatTheUserSetInIt)
{
    OpenSampleCopies({"w1.ldt", "w2.ldt"});
    const int first = Doc().m_aPhotometries.at(0)->m_nId;
    const int second = Doc().m_aPhotometries.at(1)->m_nId;
    // The first window maximised on its LCS page, in lumens, with a colour
    // of its own; the second on its 2D page, cones, curve 4 shown in black.
    CFotometDlg* w1 = WindowOf(first);
    CFotometDlg* w2 = WindowOf(second);
    ASSERT_NE(w1, nullptr);
    ASSERT_NE(w2, nullptr);
    // Placed at a known rectangle; the same rectangle must come back after the rebuild.
    w2->Place(wxRect(40, 30, 700, 520));
    w1->Maximize();
    // Page 3 is the LCS page and page 2 the 2D page, as the casts below check.
    w1->Tabs()->SetSelection(3);
    ChooseRadio(*w1->Tabs()->Page(3), res::IDC_LCS_MODE_LUMENS);
    ChooseColour(*w1->Tabs()->Page(3), res::IDC_LCS_COLOUR_FL, *wxBLACK);
    w2->Tabs()->SetSelection(2);
    ChooseRadio(*w2->Tabs()->Page(2), res::IDC_2D_MODE_CONES);
    auto* show4 = dynamic_cast<wxCheckBox*>(w2->Tabs()->Page(2)->FindWindow(res::IDC_2D_SHOW4));
    ASSERT_NE(show4, nullptr);
    // SetValue on a check box sends no event, so the tick is sent explicitly.
    show4->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, res::IDC_2D_SHOW4);
    tick.SetEventObject(show4);
    show4->ProcessWindowEvent(tick);
    ChooseColour(*w2->Tabs()->Page(2), res::IDC_2D_COLOUR4, *wxBLACK);
    auto* angle = dynamic_cast<wxTextCtrl*>(w2->Tabs()->Page(2)->FindWindow(res::IDC_2D_ANGLE3));
    ASSERT_NE(angle, nullptr);
    // SetValue, unlike ChangeValue, emits a text event, so the page takes 25 as if it were typed.
    angle->SetValue("25");
    Pump();
    // Read after the pump, once placement and layout have settled.
    const wxRect rect2 = w2->GetRect();

    ASSERT_TRUE(wxGetApp().SwitchLanguage(PackPath("ENG")));
    Pump();
    // The switch rebuilds the windows, so they are looked up again by id; the earlier pointers may
    // be stale.
    w1 = WindowOf(first);
    w2 = WindowOf(second);
    ASSERT_NE(w1, nullptr);
    ASSERT_NE(w2, nullptr);
    EXPECT_TRUE(w1->IsMaximized());
    EXPECT_EQ(w1->Tabs()->GetSelection(), 3);
    auto* lcs = dynamic_cast<CLCSDlg*>(w1->Tabs()->Page(3));
    ASSERT_NE(lcs, nullptr);
    // The lumens radio reads back as mode 2; on the 2D page cones read back as mode 1 and curve 4
    // as index 3.
    EXPECT_EQ(lcs->Mode(), 2);
    auto* fl = dynamic_cast<wxColourPickerCtrl*>(lcs->FindWindow(res::IDC_LCS_COLOUR_FL));
    ASSERT_NE(fl, nullptr);
    EXPECT_EQ(fl->GetColour(), *wxBLACK);

    EXPECT_FALSE(w2->IsMaximized());
    EXPECT_EQ(w2->GetRect(), rect2);
    EXPECT_EQ(w2->Tabs()->GetSelection(), 2);
    auto* page2d = dynamic_cast<C2DViewDlg*>(w2->Tabs()->Page(2));
    ASSERT_NE(page2d, nullptr);
    EXPECT_EQ(page2d->Options().mode, 1);
    EXPECT_TRUE(page2d->Options().show[3]);
    EXPECT_EQ(page2d->Options().colours[3], (Rgb{0, 0, 0}));
    EXPECT_EQ(page2d->Options().angles[1], 25);
    auto* shown = dynamic_cast<wxTextCtrl*>(page2d->FindWindow(res::IDC_2D_ANGLE3));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetValue(), "25");
}

TEST_F(LanguageSwitchTest, AWindowOpensLargeEnoughForEveryControlOfEveryPage)
{
    // Runs once in each language, switching only when the current pack differs.
    for (const char* code : {"ESN", "ENG"}) {
        SCOPED_TRACE(code);
        if (wxGetApp().LanguagePack().Code() != code) {
            ASSERT_TRUE(wxGetApp().SwitchLanguage(PackPath(code)));
            Pump();
        }
        // A floodlight of 155000 lm: zones of five-figure lumens.
        const std::string flood = SharedPath(
            "corpus/holg+eulumdat-rs/crates/eulumdat-wasm/templates/4058075580664_FL_MAX_LUM_1200W_757_SYM_10_WAL.ldt");
        if (flood.empty() || !std::filesystem::exists(std::filesystem::u8path(flood)))
            GTEST_SKIP() << "corpus not found; ../shared/corpus is needed";
        FileOpen({flood});
        ASSERT_FALSE(Doc().m_aPhotometries.empty());
        CFotometDlg* w = WindowOf(Doc().m_aPhotometries.back()->m_nId);
        ASSERT_NE(w, nullptr);
        // The lines of the LCS page at their widest: lumens.
        auto* lcs = w->Tabs()->Page(3);
        for (int page = 0; page < CTalmTabCtrl::kPages; ++page) {
            w->Tabs()->SetSelection(static_cast<size_t>(page));
            // Waits until the page has a width above 1, that is, until it has been laid out,
            // before its controls are measured.
            PumpUntil([&] { return w->Tabs()->GetPage(static_cast<size_t>(page))->GetSize().x > 1; });
            Pump();
            // An empty result from CutControls is expected on each page; the page index goes into
            // the failure message.
            EXPECT_EQ(CutControls(*w->Tabs()->GetPage(static_cast<size_t>(page))), "") << "page " << page;
        }
        // In lumens, and with ten times the lamp flux: zones of six-figure
        // lumens, as the window was opened for.
        ChooseRadio(*lcs, res::IDC_LCS_MODE_LUMENS);
        // Only the first lamp is scaled: a zone of 15500 lm becomes 155000 lm, one more figure to
        // fit.
        Doc().m_aPhotometries.back()->m_aLamps[0]->m_dLampFlux *= 10;
        // Recomputes the pages so the larger figures are actually displayed before the check.
        w->RefreshPages();
        Pump();
        EXPECT_EQ(CutControls(*lcs), "") << "lumens";
    }
}

TEST_F(LanguageSwitchTest, APackThatCannotBeLoadedKeepsTheLanguage)
{
    OpenSampleCopies({"k1.ldt"});
    const int id = Doc().m_aPhotometries.at(0)->m_nId;
    CFotometDlg* window = WindowOf(id);
    const long checkpoints = Doc().CheckPointCount();
    TempDir dir;
    // Starts with a zip archive's signature but is not an archive, so loading the pack must fail.
    WriteFileBytes(dir.Path("OrvantaDEU.lng"), "PK\x03\x04 not really a zip");

    // Queues the answer for the single message box the failure is expected to show.
    Answers().messages.push_back(wxOK);
    EXPECT_FALSE(wxGetApp().SwitchLanguage(dir.Path("OrvantaDEU.lng")));
    Pump();
    ASSERT_EQ(Answers().shownMessages.size(), 1u);
    // The message must name both the pack that failed and the Spanish pack that stays in use.
    EXPECT_NE(Answers().shownMessages[0].Find("OrvantaDEU.lng"), wxNOT_FOUND);
    EXPECT_NE(Answers().shownMessages[0].Find("OrvantaESN.lng"), wxNOT_FOUND);

    EXPECT_EQ(wxGetApp().LanguagePack().Code(), "ESN");
    EXPECT_EQ(CRegSettings(kProgramKey).ReadLanguage(), "ESN");
    EXPECT_EQ(LoadResString(res::IDS_DOC_TITLE), "Espacio de trabajo");
    EXPECT_EQ(Frame().GetMenuBar()->GetMenuLabelText(0), "Archivo");
    // The same window pointer means nothing was rebuilt; an unchanged checkpoint count means no
    // undo step was added.
    EXPECT_EQ(WindowOf(id), window);   // nothing was rebuilt
    EXPECT_EQ(Doc().CheckPointCount(), checkpoints);
}

} // namespace
