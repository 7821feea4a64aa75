// Orientation, subtraction, new angle grids and format conversion as a
// person uses them: the menu command, its dialog, the copy in its window
// and the tree, and Undo.
#include <gtest/gtest.h>

#include <set>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/html/helpdata.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/ClassView.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/dialogs/AngulosDlg.h"
#include "app/dialogs/CambioDlg.h"
#include "app/dialogs/ExComboBox.h"
#include "app/dialogs/OrientarDlg.h"
#include "app/dialogs/RestaDlg.h"
#include "model/Fotometria.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/ResourceTransforms.h"
#include "tests/gui/GuiHarness.h"
#include "views/FotometDlg.h"

using namespace gui;

namespace {

// Selects `entry` and then sends the dialog the wxEVT_COMBOBOX event that a user's pick would
// raise. SetSelection alone raises no event, so without the second step the dialog's handlers
// would never see the choice. This template takes any combo box class that offers SetSelection,
// GetId and ProcessWindowEvent.
template <class ComboBox>
void Choose(ComboBox& list, int entry)
{
    list.SetSelection(entry);
    wxCommandEvent event(wxEVT_COMBOBOX, list.GetId());
    event.SetEventObject(&list);
    list.ProcessWindowEvent(event);
}

// Ends a dialog a test left open, so that a failure never hangs the run.
void EndIfOpen(wxDialog& dlg)
{
    // The callbacks call this right after clicking OK. If the dialog refused the input and stayed
    // modal, the command's ShowModal would never return. Ending it with wxID_CANCEL lets the run
    // go on, and the failure is still recorded.
    if (dlg.IsModal()) {
        ADD_FAILURE() << "the dialog is still open";
        dlg.EndModal(wxID_CANCEL);
    }
}

// SetUp empties the workspace, so each test starts with no photometries. TearDown fails a test
// that queued message answers which no message box took.
class TransformsGui : public ::testing::Test
{
protected:
    void SetUp() override { ResetWorkspace(); }
    void TearDown() override { EXPECT_TRUE(Answers().messages.empty()) << "unused scripted answers"; }

    // Opens copies of the sample and checks the first.
    void Open(std::initializer_list<const char*> names)
    {
        // The first item the tree returns for a null parent is checked, and that check is what
        // enables the commands. A second call checks that same first item again, not the newly
        // opened one.
        OpenSampleCopies(names);
        Tree().SetCheck(Tree().GetFirstChild(nullptr), true);
    }
};

TEST_F(TransformsGui, ConvertingAddsTheCopyInItsWindowAndUndoTakesItAway)
{
    Open({"lamp.ldt"});
    ASSERT_EQ(Doc().m_aPhotometries.size(), 1u);
    ASSERT_TRUE(IsEnabled(res::ID_CONVERT_FORMAT));
    const std::vector<double> planes(Doc().m_aPhotometries[0]->m_vC.Data(),
                                     Doc().m_aPhotometries[0]->m_vC.Data() +
                                         Doc().m_aPhotometries[0]->m_vC.Size());

    // The dialog is modal, so Command does not return while it is up. This callback is queued
    // first and runs inside the dialog's own loop once it shows, and it drives the dialog from
    // there.
    wxTheApp->CallAfter([] {
        CCambioDlg* dlg = ShownDialog<CCambioDlg>();
        ASSERT_NE(dlg, nullptr);
        wxCheckBox* reorient = dlg->ReorientBox();
        ASSERT_NE(reorient, nullptr);
        EXPECT_FALSE(reorient->IsEnabled());   // TM14 cannot be turned
        ChooseRadio(*dlg, res::IDC_TARGET_FIRST + 5);   // IES 2002
        EXPECT_TRUE(reorient->IsEnabled());
        reorient->SetValue(true);
        SaveDialogImage(*dlg, "conversion");
        ChooseRadio(*dlg, res::IDC_TARGET_LAST);   // PHILLUM clears the box
        EXPECT_FALSE(reorient->IsEnabled());
        EXPECT_FALSE(reorient->GetValue());
        ChooseRadio(*dlg, res::IDC_TARGET_FIRST + 5);
        Click(*dlg, res::IDOK);
        EndIfOpen(*dlg);
    });
    Command(res::ID_CONVERT_FORMAT);
    Pump();

    ASSERT_EQ(Doc().m_aPhotometries.size(), 2u);
    const CFotometria& copy = *Doc().m_aPhotometries[1];
    EXPECT_EQ(copy.m_nFormat, FORMAT_IES2002);
    EXPECT_EQ(copy.m_strFileName, "lamp.ies");
    // The conversion must leave the C planes exactly as they were in the source.
    EXPECT_EQ(std::vector<double>(copy.m_vC.Data(), copy.m_vC.Data() + copy.m_vC.Size()), planes);
    ASSERT_NE(WindowOf(copy.m_nId), nullptr);
    EXPECT_EQ(FromWx(WindowOf(copy.m_nId)->GetTitle()), "lamp.ies*");
    EXPECT_EQ(TreeText(), "lamp.ldt+ lamp.ies");

    Command(res::ID_EDIT_UNDO);
    Pump();
    // Undo removes the converted copy and keeps only the original.
    EXPECT_EQ(Doc().m_aPhotometries.size(), 1u);
    // The check box is no edit: the state before is the one File Open left.
    EXPECT_EQ(TreeText(), "lamp.ldt");
}

TEST_F(TransformsGui, OrientationRefusesAnAngleThatIsNoNumber)
{
    Open({"turn.ldt"});
    wxTheApp->CallAfter([] {
        COrientarDlg* dlg = ShownDialog<COrientarDlg>();
        ASSERT_NE(dlg, nullptr);
        auto* turn = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(res::IDC_ROT_Z));
        auto* tilt = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(res::IDC_ROT_X));
        ASSERT_TRUE(turn && tilt);
        EXPECT_EQ(turn->GetValue(), "0");
        turn->SetValue("ninety");
        // The scripted OK answers the message about the unreadable angle. The dialog must stay
        // open, and exactly one message must have been shown.
        Answers().messages.push_back(wxOK);
        Click(*dlg, res::IDOK);
        EXPECT_TRUE(dlg->IsModal());
        EXPECT_EQ(Answers().shownMessages.size(), 1u);
        turn->SetValue("90");
        tilt->SetValue("7,5");   // the decimal comma of the Spanish pack
        SaveDialogImage(*dlg, "orientation");
        Click(*dlg, res::IDOK);
        EndIfOpen(*dlg);
        // The dialog's members hold the parsed numbers after OK, with "7,5" read as 7.5.
        EXPECT_EQ(dlg->m_dRotZ, 90);
        EXPECT_EQ(dlg->m_dRotX, 7.5);
    });
    Command(res::ID_ORIENTATION);
    Pump();
    ASSERT_EQ(Doc().m_aPhotometries.size(), 2u);
    EXPECT_EQ(Doc().m_aPhotometries[1]->m_vGamma[Doc().m_aPhotometries[1]->m_vGamma.Size() - 1], 180);
    EXPECT_NE(WindowOf(Doc().m_aPhotometries[1]->m_nId), nullptr);
}

TEST_F(TransformsGui, NewGridsKeepTheSelectionWhenTheSystemChanges)
{
    Open({"grid.ldt"});
    wxTheApp->CallAfter([] {
        CAngulosDlg* dlg = ShownDialog<CAngulosDlg>();
        ASSERT_NE(dlg, nullptr);
        wxComboBox* planes = dlg->PlaneList();
        ASSERT_NE(planes, nullptr);
        // The 13th plane entry, at index 12, gives a grid of 360 columns.
        ASSERT_EQ(planes->GetCount(), 13u);
        Choose(*planes, 12);
        EXPECT_EQ(dlg->PlaneGridCtrl()->GetNumberCols(), 360);
        Choose(*dlg->AngleList(), 1);   // 37 angles, 0 to 180
        EXPECT_EQ(dlg->AngleGridCtrl()->GetNumberCols(), 37);
        EXPECT_EQ(dlg->AngleGridCtrl()->GetCellValue(0, 36), "180");
        SaveDialogImage(*dlg, "newgrids-c");
        // Switching to system B leaves 6 plane entries, and index 5 is selected. The last of 13
        // maps to the last of 6, so the chosen end of the list is kept.
        ChooseRadio(*dlg, res::IDC_SYSTEM_B);
        EXPECT_EQ(planes->GetCount(), 6u);
        EXPECT_EQ(planes->GetSelection(), 5);
        EXPECT_TRUE(dlg->FindWindow(res::IDOK)->IsEnabled());
        Choose(*dlg->AngleList(), 3);   // beta -90 to 90: a range type B takes
        SaveDialogImage(*dlg, "newgrids-b");
        Click(*dlg, res::IDOK);
        EndIfOpen(*dlg);
    });
    // The refusal comes after the dialog has closed, outside the callback, so its answer is queued
    // here before the command runs.
    Answers().messages.push_back(wxOK);
    Command(res::ID_NEW_GRIDS);
    Pump();
    // EULUMDAT holds type C tables only: refused with a message.
    ASSERT_EQ(Doc().m_aPhotometries.size(), 1u);
    ASSERT_EQ(Answers().shownMessages.size(), 1u);
    EXPECT_NE(FromWx(Answers().shownMessages.front()).find("grid.ldt"), std::string::npos);
    Answers().shownMessages.clear();
}

TEST_F(TransformsGui, SubtractionNeedsTwoPhotometriesAndTakesThoseChosen)
{
    Open({"a.ldt"});
    // With only one photometry open, subtraction stays disabled. Opening the second one enables
    // it.
    EXPECT_FALSE(IsEnabled(res::ID_SUBTRACTION));
    Open({"b.ldt"});
    ASSERT_TRUE(IsEnabled(res::ID_SUBTRACTION));
    wxTheApp->CallAfter([] {
        CRestaDlg* dlg = ShownDialog<CRestaDlg>();
        ASSERT_NE(dlg, nullptr);
        // The lists show the photometries in the order they were opened. Index 1 of the second
        // list therefore picks "b.ldt".
        ASSERT_EQ(dlg->FirstList()->GetCount(), 2u);
        EXPECT_EQ(dlg->FirstList()->GetString(0), "a.ldt");
        Choose(*dlg->SecondList(), 1);
        SaveDialogImage(*dlg, "subtraction");
        Click(*dlg, res::IDOK);
        EndIfOpen(*dlg);
    });
    Command(res::ID_SUBTRACTION);
    Pump();
    ASSERT_EQ(Doc().m_aPhotometries.size(), 3u);
    // The same file read twice: the difference is nothing.
    const CFotometria& d = *Doc().m_aPhotometries[2];
    // Both files are copies of the same sample, so every cell of the difference must be 0. ASSERT
    // stops at the first cell that is not.
    for (int i = 0; i < d.m_mI.Size(); ++i)
        ASSERT_EQ(d.m_mI[i], 0.0);
    EXPECT_EQ(d.m_strFileName, "Fotomet" + std::to_string(d.m_nId) + ".ldt");
}

TEST(TransformsHelp, EveryDialogHasItsTopicInBothBooks)
{
    // Each language's help book is loaded and its contents topics collected. All four transform
    // dialogs' help ids must be among them, and SCOPED_TRACE names the language of any miss.
    for (const char* code : {"ESN", "ENG"}) {
        SCOPED_TRACE(code);
        wxHtmlHelpData data;
        ASSERT_TRUE(data.AddBook(ToWx(HelpBookOf(code))));
        const std::set<int> ids = ContentsTopics(data);
        for (int id : {res::HELP_ORIENTATION, res::HELP_NEW_GRIDS, res::HELP_SUBTRACTION,
                       res::HELP_CONVERSION})
            EXPECT_TRUE(ids.count(id)) << id;
    }
}

} // namespace
