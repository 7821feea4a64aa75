// Switching the language while photometries are open: everything is built
// anew from the other pack and the workspace is as it was; a pack that
// cannot be loaded changes nothing.
#include <gtest/gtest.h>

#include <tuple>

#include <wx/app.h>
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
#include "views/FotometDlg.h"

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
    return COrvantaApp::ResourceFolder() + "/" + CLanguagePack::FileName(code);
}

class LanguageSwitchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(wxGetApp().LanguagePack().Code(), "ESN");
    }

    void TearDown() override
    {
        // The other tests expect the language the program started with.
        if (wxGetApp().LanguagePack().Code() != "ESN") {
            EXPECT_TRUE(wxGetApp().SwitchLanguage(PackPath("ESN")));
        }
        Pump();
    }
};

TEST_F(LanguageSwitchTest, EveryPhotometryKeepsItsStateInWindowsOfTheNewLanguage)
{
    OpenSampleCopies({"l1.ldt", "l2.ldt", "l3.ldt"});
    CViewTree& tree = Frame().ClassView().Tree();
    tree.SetCheck(tree.GetFirstChild(nullptr), true);
    CFotometria* second = Doc().m_aPhotometries.at(1).get();
    second->m_bModified = true;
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
            if (dlg->IsModal())
                dlg->EndModal(wxID_CANCEL);
        }
    });
    Command(res::ID_SELECT_LANGUAGE);
    Pump();
    EXPECT_TRUE(listed);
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
        EXPECT_EQ(w->Tabs()->GetPageText(0), "Table");
    }
    EXPECT_EQ(Frame().GetMenuBar()->GetMenuLabelText(0), "File");
    EXPECT_EQ(FromWx(Frame().GetTitle()), "Orvantis 3.0 - Workspace");
    wxAuiManager* mgr = wxAuiManager::GetManager(&Frame().ClassView());
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->GetPane(&Frame().ClassView()).caption, "Photometries");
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

TEST_F(LanguageSwitchTest, APackThatCannotBeLoadedKeepsTheLanguage)
{
    OpenSampleCopies({"k1.ldt"});
    const int id = Doc().m_aPhotometries.at(0)->m_nId;
    CFotometDlg* window = WindowOf(id);
    const long checkpoints = Doc().CheckPointCount();
    TempDir dir;
    WriteFileBytes(dir.Path("OrvantaDEU.lng"), "PK\x03\x04 not really a zip");

    Answers().messages.push_back(wxOK);
    EXPECT_FALSE(wxGetApp().SwitchLanguage(dir.Path("OrvantaDEU.lng")));
    Pump();
    ASSERT_EQ(Answers().shownMessages.size(), 1u);
    EXPECT_NE(Answers().shownMessages[0].Find("OrvantaDEU.lng"), wxNOT_FOUND);
    EXPECT_NE(Answers().shownMessages[0].Find("OrvantaESN.lng"), wxNOT_FOUND);

    EXPECT_EQ(wxGetApp().LanguagePack().Code(), "ESN");
    EXPECT_EQ(CRegSettings(kProgramKey).ReadLanguage(), "ESN");
    EXPECT_EQ(LoadResString(res::IDS_DOC_TITLE), "Espacio de trabajo");
    EXPECT_EQ(Frame().GetMenuBar()->GetMenuLabelText(0), "Archivo");
    EXPECT_EQ(WindowOf(id), window);   // nothing was rebuilt
    EXPECT_EQ(Doc().CheckPointCount(), checkpoints);
}

} // namespace
