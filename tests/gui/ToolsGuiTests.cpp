// The table tools and workspace commands in the running editor: File New,
// activating a window from the tree, the tool dialogs end to end with undo
// and redo, and the grid selection the table commands read.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/html/helpdata.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "app/ClassView.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/dialogs/CorteDlg.h"
#include "app/dialogs/EditLotesDlg.h"
#include "app/dialogs/InsertAnguloDlg.h"
#include "app/dialogs/SimetriaDlg.h"
#include "model/Fotometria.h"
#include "platform/gui/Help.h"
#include "platform/gui/LanguagePack.h"
#include "platform/gui/WxText.h"
#include "res/ResourceHeaders.h"
#include "res/ResourceTools.h"
#include "tests/gui/GuiHarness.h"
#include "views/FotometDlg.h"
#include "views/GridDlg.h"
#include "workspace/BatchEdit.h"
#include "workspace/OrvantaDoc.h"

using namespace gui;

namespace {

// The figures of every photometry that a command or Undo may change.
struct Figures
{
    std::vector<std::vector<double>> tables;
    std::vector<std::string> names;
    std::vector<bool> modified;
    std::vector<int> isym;
    std::vector<double> ng;
    bool operator==(const Figures& o) const
    {
        return tables == o.tables && names == o.names && modified == o.modified && isym == o.isym &&
               ng == o.ng;
    }
};

Figures Capture()
{
    Figures f;
    for (const auto& p : Doc().m_aPhotometries) {
        std::vector<double> all(p->m_vC.Data(), p->m_vC.Data() + p->m_vC.Size());
        all.insert(all.end(), p->m_vGamma.Data(), p->m_vGamma.Data() + p->m_vGamma.Size());
        all.insert(all.end(), p->m_mI.Data(), p->m_mI.Data() + p->m_mI.Size());
        f.tables.push_back(all);
        f.names.push_back(p->m_strFileName);
        f.modified.push_back(p->m_bModified);
        f.isym.push_back(p->m_nIsym);
        f.ng.push_back(p->m_dNg);
    }
    return f;
}

// Runs `command` and, inside the dialog it shows, `fill`.
template <class T>
void WithDialog(int command, const std::function<void(T&)>& fill)
{
    bool seen = false;
    wxTheApp->CallAfter([&] {
        T* dlg = ShownDialog<T>();
        ASSERT_NE(dlg, nullptr);
        seen = true;
        fill(*dlg);
    });
    Command(command);
    Pump();
    EXPECT_TRUE(seen);
}

void Type(wxWindow& dlg, int id, const wxString& text)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->SetValue(text);
}

// The tools' buttons are pressed only when enabled: a disabled one is a
// failure.
void ClickEnabled(wxWindow& dlg, int id)
{
    wxWindow* button = dlg.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->IsEnabled()) << id;
    Click(dlg, id);
}

// The angle dialog of `command` with `refused` typed: OK keeps it open with
// `message`; with `taken` typed, the button `close` ends it.
template <class T>
void RefusedThenTaken(int command, const wxString& refused, const wxString& message,
                      const wxString& taken, int close = res::IDOK)
{
    WithDialog<T>(command, [&](T& dlg) {
        Type(dlg, res::IDC_ANGLE, refused);
        Answers().messages.push_back(wxOK);
        ClickEnabled(dlg, res::IDOK);
        EXPECT_TRUE(dlg.IsModal());
        ASSERT_EQ(Answers().shownMessages.size(), 1u);
        EXPECT_EQ(Answers().shownMessages[0], message);
        Type(dlg, res::IDC_ANGLE, taken);
        ClickEnabled(dlg, close);
    });
    Answers() = Script();
}

class ToolsGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetWorkspace();
        ASSERT_TRUE(Doc().m_aPhotometries.empty());
    }
    void TearDown() override
    {
        EXPECT_TRUE(Answers().messages.empty()) << "unused scripted answers";
    }

    // Opens a copy of the sample (7 planes 0..90 by 37 angles 0..180),
    // checked.
    CFotometria& OpenChecked(const char* name)
    {
        OpenSampleCopies({name});
        const std::size_t n = Doc().m_aPhotometries.size();
        Tree().SetCheck(TopItem(static_cast<int>(n) - 1), true);
        return *Doc().m_aPhotometries.back();
    }
};

TEST_F(ToolsGuiTest, FileNewOpensABlankPhotometryThatUndoTakesAway)
{
    ASSERT_TRUE(IsEnabled(res::ID_FILE_NEW));
    EXPECT_FALSE(IsEnabled(res::ID_CUTOFF));   // nothing checked
    EXPECT_NE(Frame().StandardToolBar()->FindTool(res::WxId(res::ID_FILE_NEW)), nullptr);
    Command(res::ID_FILE_NEW);
    Pump();
    ASSERT_EQ(Doc().m_aPhotometries.size(), 1u);
    const CFotometria& p = *Doc().m_aPhotometries[0];
    const std::string name = "Fotomet" + std::to_string(p.m_nId) + ".cib";
    EXPECT_EQ(p.m_strFileName, name);
    CFotometDlg* w = WindowOf(p.m_nId);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(FromWx(w->GetTitle()), name + "*");
    EXPECT_EQ(w->GridPage()->Grid()->GetNumberRows(), 1);
    EXPECT_EQ(w->GridPage()->Grid()->GetCellValue(0, 0), "0.0");
    EXPECT_EQ(FromWx(Tree().wxTreeCtrl::GetItemText(wxTreeItemId(TopItem(0)))), name);

    Command(res::ID_EDIT_UNDO);
    Pump();
    EXPECT_TRUE(Doc().m_aPhotometries.empty());
    Command(res::ID_EDIT_REDO);
    Pump();
    ASSERT_EQ(Doc().m_aPhotometries.size(), 1u);
    EXPECT_EQ(Doc().m_aPhotometries[0]->m_strFileName, name);
}

TEST_F(ToolsGuiTest, DoubleClickOrEnterOnATreeItemBringsItsWindowForward)
{
    Command(res::ID_FILE_NEW);
    Command(res::ID_FILE_NEW);
    Pump();
    const int first = Doc().m_aPhotometries[0]->m_nId;
    CFotometDlg* w = WindowOf(first);
    ASSERT_NE(w, nullptr);
    WindowOf(Doc().m_aPhotometries[1]->m_nId)->Raise();
    Pump();
    // Double-click and Enter both arrive as the tree's activation.
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, &Tree(), wxTreeItemId(TopItem(0)));
    Tree().GetEventHandler()->ProcessEvent(event);
    Pump();
    EXPECT_EQ(Tree().GetSelectedItem(), TopItem(0));
    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_TRUE(focus && (focus == w || w->IsDescendant(focus)))
        << "the window of the item has not the focus";
}

TEST_F(ToolsGuiTest, CutOffThroughItsDialogWithUndoAndRedo)
{
    CFotometria& p = OpenChecked("cut.ldt");
    const int id = p.m_nId;
    const Matrix original = p.m_mI;
    const Figures before = Capture();
    const std::size_t undo = Doc().UndoCount();
    ASSERT_TRUE(IsEnabled(res::ID_CUTOFF));

    // Cancelled: nothing at all.
    WithDialog<CCorteDlg>(res::ID_CUTOFF, [](CCorteDlg& dlg) {
        Type(dlg, res::IDC_ANGLE, "60");
        ClickEnabled(dlg, res::IDCANCEL);
    });
    EXPECT_TRUE(Capture() == before);
    EXPECT_EQ(Doc().UndoCount(), undo);

    // A text that is no number keeps the dialog open until it is corrected.
    WithDialog<CCorteDlg>(res::ID_CUTOFF, [](CCorteDlg& dlg) {
        Type(dlg, res::IDC_ANGLE, "sixty");
        Answers().messages.push_back(wxOK);
        ClickEnabled(dlg, res::IDOK);
        EXPECT_TRUE(dlg.IsModal());
        Type(dlg, res::IDC_ANGLE, " 60 ");
        ClickEnabled(dlg, res::IDOK);
    });
    const Figures after = Capture();
    CFotometria& q = *Doc().FindPhotometry(id);
    for (int r = 0; r < q.m_mI.Rows(); ++r)
        for (int j = 0; j < q.m_mI.Cols(); ++j)
            if (q.m_vGamma[j] >= 60)
                EXPECT_EQ(q.m_mI.Get(r, j), 0.0);
            else
                EXPECT_EQ(q.m_mI.Get(r, j), original.Get(r, j));
    EXPECT_EQ(Doc().UndoCount(), std::min<std::size_t>(undo + 1, 11));
    // The page shows the new table at once.
    wxGrid* grid = WindowOf(id)->GridPage()->Grid();
    EXPECT_EQ(grid->GetCellValue(0, 12), "0.0");
    EXPECT_EQ(FromWx(WindowOf(id)->GetTitle()), "cut.ldt*");

    Command(res::ID_EDIT_UNDO);
    Pump();
    EXPECT_TRUE(Capture() == before);
    EXPECT_NE(grid->GetCellValue(0, 12), "0.0");
    Command(res::ID_EDIT_REDO);
    Pump();
    EXPECT_TRUE(Capture() == after);
}

TEST_F(ToolsGuiTest, AngleDialogsTakeTheLanguagesNumbersAndTheAnglesRange)
{
    CFotometria& p = OpenChecked("angles.ldt");
    const int id = p.m_nId;
    // In Spanish a decimal comma; an angle outside 0..180 is refused with
    // the message that names the field, and the dialog stays open.
    RefusedThenTaken<CInsertAnguloDlg>(res::ID_INSERT_GAMMA, "200", ResString(res::IDS_GAMMA_RANGE), "7,5");
    const CFotometria& q = *Doc().FindPhotometry(id);
    EXPECT_EQ(q.m_vGamma[1], 5.0);
    EXPECT_EQ(q.m_vGamma[2], 7.5);
    // Cancel too waits for a value the dialog takes.
    RefusedThenTaken<CCorteDlg>(res::ID_CUTOFF, "-5", ResString(res::IDS_CUTOFF_RANGE), "60",
                                res::IDCANCEL);

    // In English the comma is refused with the English wording of the one
    // message every number entry gives.
    ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" +
                                          CLanguagePack::FileName("ENG")));
    Pump();
    RefusedThenTaken<CCorteDlg>(res::ID_CUTOFF, "37,5", ResString(res::headers::IDP_PARSE_REAL), "37.5");
    const CFotometria& r = *Doc().FindPhotometry(id);
    for (int j = 0; j < r.m_vGamma.Size(); ++j)
        if (r.m_vGamma[j] >= 37.5)
            EXPECT_EQ(r.m_mI.Get(0, j), 0.0) << r.m_vGamma[j];
    ResetWorkspace();
}

TEST_F(ToolsGuiTest, BatchEditAppliesUndoesItsOwnStepsAndCancelKeepsWhatWasApplied)
{
    CFotometria& p = OpenChecked("batch.ldt");
    const int id = p.m_nId;
    const double first = p.m_mI.Get(0, 0);
    const Figures opening = Capture();
    const std::size_t undo = Doc().UndoCount();

    // Opened and cancelled: the undo lists are as they were.
    WithDialog<CEditLotesDlg>(res::ID_BATCH_EDIT, [](CEditLotesDlg& dlg) {
        EXPECT_FALSE(dlg.FindWindow(res::IDC_UNDO_APPLY)->IsEnabled());
        EXPECT_FALSE(dlg.FindWindow(res::IDC_OPERATOR)->IsEnabled());
        ClickEnabled(dlg, res::IDCANCEL);
    });
    EXPECT_EQ(Doc().UndoCount(), undo);

    WithDialog<CEditLotesDlg>(res::ID_BATCH_EDIT, [&](CEditLotesDlg& dlg) {
        // Clicking into the factor's edit chooses multiplying.
        wxWindow* factor = dlg.FindWindow(res::IDC_FACTOR);
        wxFocusEvent focus(wxEVT_SET_FOCUS, res::IDC_FACTOR);
        focus.SetEventObject(factor);
        factor->ProcessWindowEvent(focus);
        EXPECT_TRUE(dynamic_cast<wxRadioButton*>(dlg.FindWindow(res::IDC_OP_MULTIPLY))->GetValue());
        Type(dlg, res::IDC_FACTOR, "2");
        ClickEnabled(dlg, res::IDC_APPLY);
        EXPECT_DOUBLE_EQ(Doc().FindPhotometry(id)->m_mI.Get(0, 0), 2 * first);
        EXPECT_TRUE(dlg.FindWindow(res::IDC_UNDO_APPLY)->IsEnabled());
        // A divisor of 0 is refused with a message.
        dynamic_cast<wxRadioButton*>(dlg.FindWindow(res::IDC_OP_DIVIDE))->SetValue(true);
        Answers().messages.push_back(wxOK);
        ClickEnabled(dlg, res::IDC_APPLY);
        EXPECT_EQ(Doc().UndoCount(), std::min<std::size_t>(undo + 2, 11));
        ClickEnabled(dlg, res::IDC_UNDO_APPLY);
        EXPECT_TRUE(Capture() == opening);
        EXPECT_FALSE(dlg.FindWindow(res::IDC_UNDO_APPLY)->IsEnabled());
        // Applied again and kept by Cancel.
        dynamic_cast<wxRadioButton*>(dlg.FindWindow(res::IDC_OP_MULTIPLY))->SetValue(true);
        ClickEnabled(dlg, res::IDC_APPLY);
        ClickEnabled(dlg, res::IDCANCEL);
    });
    EXPECT_DOUBLE_EQ(Doc().FindPhotometry(id)->m_mI.Get(0, 0), 2 * first);
    Command(res::ID_EDIT_UNDO);
    Pump();
    EXPECT_TRUE(Capture() == opening);
}

TEST_F(ToolsGuiTest, TableCommandsReadAndSetTheGridSelection)
{
    CFotometria& p = OpenChecked("grid.ldt");
    const int id = p.m_nId;
    wxGrid* grid = WindowOf(id)->GridPage()->Grid();
    // A table nobody has clicked into has nothing selected, not even the
    // grid's first cell.
    EXPECT_TRUE(WindowOf(id)->GridPage()->Selection().Empty());

    // Go to maximum: the largest value's cell alone is selected.
    int row = -1, col = -1;
    p.GetMaxIntensity(row, col);
    grid->SelectBlock(3, 3, 4, 4);
    Command(res::ID_GO_TO_MAXIMUM);
    Pump();
    EXPECT_EQ(grid->GetGridCursorRow(), row);
    EXPECT_EQ(grid->GetGridCursorCol(), col);
    EXPECT_TRUE(grid->IsInSelection(row, col));
    EXPECT_FALSE(grid->IsInSelection(3, 3));
    EXPECT_FALSE(Doc().FindPhotometry(id)->m_bModified);

    // Batch edit on the selected cells: without a selected block, the cell
    // the user put the cursor on; it shows its new value and colour band.
    grid->ClearSelection();
    grid->SetGridCursor(0, 1);
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 1), wxColour(255, 128, 128));
    BatchEditSettings zero;
    zero.nScope = BATCH_SELECTED_CELLS;
    zero.nOperation = BATCH_SET;
    EXPECT_TRUE(Doc().OnBatchApply(zero));
    EXPECT_EQ(Doc().FindPhotometry(id)->m_mI.Get(0, 1), 0.0);
    EXPECT_NE(Doc().FindPhotometry(id)->m_mI.Get(1, 1), 0.0);
    EXPECT_EQ(grid->GetCellValue(0, 1), "0.0");
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 1), wxColour(255, 255, 255));

    // Two gamma columns picked by their labels go.
    grid->ClearSelection();
    grid->SelectCol(2);
    grid->SelectCol(5, true);
    Command(res::ID_DELETE_GAMMAS);
    Pump();
    CFotometria& q = *Doc().FindPhotometry(id);
    EXPECT_EQ(q.m_vGamma.Size(), 35);
    EXPECT_EQ(q.m_vGamma[2], 15.0);
    EXPECT_EQ(q.m_vGamma[4], 30.0);
    EXPECT_EQ(q.m_dNg, 35);
    EXPECT_EQ(grid->GetNumberCols(), 35);
}

TEST_F(ToolsGuiTest, ToolDialogsShowWhatTheyAreFor)
{
    {
        CInsertAnguloDlg gamma(true);
        gamma.InitDialog();
        EXPECT_EQ(gamma.GetTitle(), ResString(res::IDS_INSERT_GAMMA_TITLE));
        CInsertAnguloDlg plane(false);
        plane.InitDialog();
        EXPECT_EQ(plane.GetTitle(), ResString(res::IDS_INSERT_CPLANE_TITLE));
        EXPECT_NE(gamma.GetTitle(), plane.GetTitle());
    }
    // Symmetry 0 keeps every direction: averaging is not offered there.
    CSimetriaDlg dlg;
    dlg.InitDialog();
    wxWindow* average = dlg.FindWindow(res::IDC_AVERAGE);
    ASSERT_NE(average, nullptr);
    EXPECT_FALSE(average->IsEnabled());
    for (int isym : {2, 0}) {
        auto* radio = dynamic_cast<wxRadioButton*>(dlg.FindWindow(res::IDC_SYMMETRY_0 + isym));
        ASSERT_NE(radio, nullptr);
        radio->SetValue(true);
        wxCommandEvent click(wxEVT_RADIOBUTTON, radio->GetId());
        click.SetEventObject(radio);
        radio->ProcessWindowEvent(click);
        EXPECT_EQ(average->IsEnabled(), isym != 0);
    }
}

TEST(ToolsHelp, EveryToolDialogHasItsTopicInBothBooks)
{
    for (const char* code : {"ESN", "ENG"}) {
        SCOPED_TRACE(code);
        wxHtmlHelpData data;
        ASSERT_TRUE(data.AddBook(ToWx(HelpBookOf(code))));
        const std::set<int> ids = ContentsTopics(data);
        for (int id : {res::HELP_EDIT_LOTES, res::HELP_INSERT_ANGULO, res::HELP_CORTE, res::HELP_SIMETRIA})
            EXPECT_TRUE(ids.count(id)) << id;
    }
}

} // namespace
