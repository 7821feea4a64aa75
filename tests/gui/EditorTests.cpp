// The editor as a person uses it: start-up with a file, opening, the table,
// undo and redo, saving, closing, and quitting with the save prompts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <wx/accel.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/filehistory.h>
#include <wx/toolbar.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ClassView.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaView.h"
#include "app/dialogs/AboutDlg.h"
#include "model/Fotometria.h"
#include "platform/Numbers.h"
#include "platform/gui/LanguagePack.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "res/ResourceHeaders.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"
#include "views/FotometDlg.h"
#include "views/GridDlg.h"

using namespace gui;

namespace {

std::string Caption(int id)
{
    CFotometDlg* w = WindowOf(id);
    return w ? FromWx(w->GetTitle()) : std::string("<no window>");
}

// Types `text` into cell (row, col) of a photometry's table the way the
// grid's editor hands it over.
void TypeIntoCell(CGridDlg& page, int row, int col, const wxString& text)
{
    wxGrid* grid = page.Grid();
    grid->SetGridCursor(row, col);
    grid->EnableCellEditControl();
    ASSERT_TRUE(grid->IsCellEditControlShown());
    wxGridCellEditor* editor = grid->GetCellEditor(row, col);
    auto* control = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    editor->DecRef();
    ASSERT_NE(control, nullptr);
    control->SetValue(text);
    grid->DisableCellEditControl();   // as Enter does: the value is handed over
}

std::string ClipboardText()
{
    wxTextDataObject data;
    if (!wxTheClipboard->Open())
        return std::string();
    wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return FromWx(data.GetText());
}

void SetClipboardText(const std::string& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(ToWx(text)));
    wxTheClipboard->Close();
    CGridDlg::LookAtClipboard();
}

class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Doc().m_aPhotometries.empty());
        ASSERT_FALSE(Doc().CanUndo());
    }

    void TearDown() override
    {
        EXPECT_TRUE(Answers().messages.empty()) << "unused scripted answers";
    }

    // Opens copies of the sample through File Open; returns their paths.
    std::vector<std::string> Open(std::initializer_list<const char*> names)
    {
        return OpenSampleCopies(names);
    }
};

} // namespace

TEST(StartUp, TheFileOnTheCommandLineIsOpenInItsWindow)
{
    const StartUpState& s = StartUp();
    EXPECT_EQ(s.frameTitle, "Orvantis 3.0 - Espacio de trabajo");
    ASSERT_EQ(s.fileNames, std::vector<std::string>{"sample.ldt"});
    EXPECT_EQ(s.formats[0], FORMAT_EULUMDAT);
    EXPECT_EQ(s.captions[0], "sample.ldt");
    EXPECT_TRUE(s.windowShown);
    EXPECT_TRUE(s.windowInsideView);
    EXPECT_EQ(s.treeText, "sample.ldt");
    EXPECT_EQ(s.treeImage, 7);
    // The workspace as the program starts is its first state, file or not.
    EXPECT_FALSE(s.undoEnabled);
    EXPECT_FALSE(s.redoEnabled);
    EXPECT_FALSE(s.closeEnabled);   // nothing checked yet
    // The print setup is made once the toolkit is up and is sound.
    EXPECT_TRUE(s.printDataOk);
    EXPECT_TRUE(s.pageSetupOk);
}

TEST(StartUp, TheSilentUpdateCheckBeginsOnceTheFirstPictureIsOnScreen)
{
    const StartUpState& s = StartUp();
    EXPECT_TRUE(s.updateCheckStarted);
    EXPECT_FALSE(s.updateCheckBeforePicture);
}

namespace {
// A check box as the platform draws it on white, as the tree shows it.
wxImage DrawnBox(wxWindow* win, int flags)
{
    const wxSize size = win->FromDIP(wxSize(16, 16));
    wxBitmap bmp(size);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxRendererNative::Get().DrawCheckBox(win, dc, wxRect(size), flags);
    }
    return bmp.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}
} // namespace

// The tree's check boxes are the ones the platform draws. The checked one
// is drawn when an item is first checked (the theme draws its mark from a
// vector image, whose loader would cost start-up time), by a click or the
// space bar as by a command.
TEST(TreeChecks, TheCheckedBoxIsDrawnWhenAnItemIsFirstChecked)
{
    for (bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "click" : "command");
        wxFrame frame(nullptr, wxID_ANY, "test");
        auto* tree = new CViewTree(&frame, wxID_ANY);
        const TreeItem item = tree->InsertItem(nullptr, nullptr, "a.ldt", 7, 7);
        tree->InsertItem(nullptr, item, "b.ldt", 7, 7);
        EXPECT_FALSE(tree->CheckedImageMade());
        EXPECT_FALSE(tree->GetCheck(item));
        if (byClick)
            tree->ToggleCheck(wxTreeItemId(item));
        else
            tree->SetCheck(item, true);
        EXPECT_TRUE(tree->CheckedImageMade());
        EXPECT_TRUE(tree->GetCheck(item));
        wxImageList* images = tree->GetStateImageList();
        ASSERT_NE(images, nullptr);
        ASSERT_EQ(images->GetImageCount(), 2);
        const wxImage unchecked = images->GetBitmap(0).ConvertToImage();
        const wxImage checked = images->GetBitmap(1).ConvertToImage();
        EXPECT_TRUE(SamePixels(unchecked, DrawnBox(tree, 0)));
        EXPECT_TRUE(SamePixels(checked, DrawnBox(tree, wxCONTROL_CHECKED)));
        EXPECT_FALSE(SamePixels(checked, unchecked));
    }
}

TEST_F(EditorTest, TheTableShowsTheIntensitiesTimesTheLampFlux)
{
    Open({"table.ldt"});
    CFotometria* p = Doc().m_aPhotometries.at(0).get();
    // 7 stored planes (symmetric to both planes) by 37 angles, shown times
    // the lamp flux in klm (2000 lm: F = 2).
    CGridDlg* page = WindowOf(p->m_nId)->GridPage();
    wxGrid* grid = page->Grid();
    EXPECT_EQ(grid->GetNumberRows(), 7);
    EXPECT_EQ(grid->GetNumberCols(), 37);
    EXPECT_EQ(grid->GetCornerLabelValue(), "C/Gamma");
    EXPECT_EQ(grid->GetRowLabelValue(6), "90.0");
    EXPECT_EQ(grid->GetColLabelValue(36), "180.0");
    EXPECT_EQ(FromWx(grid->GetCellValue(0, 0)), FormatC("%.1f", 2 * p->m_mI.Get(0, 0)));
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 0), wxColour(255, 128, 128));   // the largest
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 36), wxColour(255, 255, 255));  // 0 cd
    SaveScreenshot("table");
}

TEST_F(EditorTest, PackLayoutsKeepTheirNumbersAsWindowIds)
{
    Open({"ids.ldt"});
    CFotometDlg* w = WindowOf(Doc().m_aPhotometries.at(0)->m_nId);
    ASSERT_NE(w, nullptr);
    // Items named by numbers in the pack carry those numbers as ids.
    wxWindow* box = w->FindWindow(res::IDC_PERKLM);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(dynamic_cast<wxCheckBox*>(box), nullptr);
    EXPECT_EQ(w->Tabs()->GetId(), res::IDC_TAB);
    EXPECT_EQ(w->Tabs()->GetPageCount(), 4u);
    EXPECT_EQ(w->Tabs()->GetPageText(0), "Tabla");
    EXPECT_NE(w->FindWindow(res::ID_HELP_BUTTON), nullptr);
    // Commands above the window-id range arrive under their mapped ids.
    wxMenuBar* bar = Frame().GetMenuBar();
    ASSERT_NE(bar->FindItem(res::WxId(res::ID_FILE_OPEN)), nullptr);
    ASSERT_NE(bar->FindItem(res::WxId(res::ID_SAVE_TO_FOLDER)), nullptr);
    EXPECT_NE(Frame().StandardToolBar()->FindTool(res::WxId(res::ID_FILE_SAVE)), nullptr);
    EXPECT_EQ(w->HelpContext(), res::HELP_TABLE);
    w->Tabs()->SetSelection(2);
    EXPECT_EQ(w->HelpContext(), 431);
    w->Tabs()->SetSelection(0);
}

TEST(StartUp, AboutShowsTheVersion)
{
    CAboutDlg dlg(&Frame());
    auto* text = dynamic_cast<wxStaticText*>(dlg.FindWindow(res::IDC_VERSION));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLabel(), "v. 3.0.0.1");
    EXPECT_EQ(dlg.GetAffirmativeId(), res::IDOK);
}

TEST_F(EditorTest, FileOpenAddsEachFileInItsOwnWindow)
{
    WriteFileBytes(WorkFolder() + "/broken.ldt", "not a photometry\r\n");
    wxArrayString chosen;
    chosen.push_back(ToWx(CopySample("a.ldt")));
    chosen.push_back(ToWx(WorkFolder() + "/broken.ldt"));
    chosen.push_back(ToWx(CopySample("b.ldt")));
    const long before = Doc().CheckPointCount();
    Answers().opens.push_back(chosen);
    Answers().messages.push_back(wxOK);   // the file that could not be read, and why
    Command(res::ID_FILE_OPEN);
    Pump();
    ASSERT_EQ(Doc().m_aPhotometries.size(), 2u);
    EXPECT_EQ(TreeText(), "a.ldt b.ldt");
    const int idA = Doc().m_aPhotometries[0]->m_nId, idB = Doc().m_aPhotometries[1]->m_nId;
    EXPECT_EQ(Caption(idA), "a.ldt");
    EXPECT_EQ(Caption(idB), "b.ldt");
    EXPECT_EQ(Doc().CheckPointCount(), before + 1);
    ASSERT_EQ(Answers().shownMessages.size(), 1u);
    EXPECT_NE(Answers().shownMessages[0].Find(ToWx(WorkFolder() + "/broken.ldt")), wxNOT_FOUND);
    // Inside the main view: the first at its corner, the second cascaded
    // below and right of it, and in front.
    EXPECT_EQ(WindowOf(idA)->GetParent(), static_cast<wxWindow*>(&Frame().View()));
    EXPECT_EQ(WindowOf(idA)->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(WindowOf(idB)->GetPosition(), wxPoint(26, 26));
    EXPECT_EQ(Frame().ActivePhotometryWindow(), WindowOf(idB));
    // Both went to the recent files, the last one first.
    EXPECT_EQ(FromWx(wxGetApp().RecentFiles().GetHistoryFile(0)), WorkFolder() + "/b.ldt");

    // Opening an open file again only brings its window forward.
    EXPECT_EQ(wxGetApp().OpenDocumentFile(ToWx(WorkFolder() + "/a.ldt")),
              COrvantaDoc::OpenResult::AlreadyOpen);
    EXPECT_EQ(Doc().m_aPhotometries.size(), 2u);
    EXPECT_EQ(Frame().ActivePhotometryWindow(), WindowOf(idA));

    // A dropped file opens the same way.
    const std::string dropped = CopySample("dropped.ldt");
    auto* files = new wxString[1]{ToWx(dropped)};   // the event owns them
    wxDropFilesEvent drop(wxEVT_DROP_FILES, 1, files);
    Frame().GetEventHandler()->ProcessEvent(drop);
    EXPECT_EQ(TreeText(), "a.ldt b.ldt dropped.ldt");
}

// A path that is not UTF-8 (as a command line of another system's encoding
// hands it over) opens; its name shows with replacement characters and the
// file keeps its own bytes. It stays out of the recent files, which hold
// text and could not give the path back.
TEST_F(EditorTest, ANameThatIsNotUtf8OpensAndShowsWithReplacementCharacters)
{
    const std::string path = CopySample("caf\xe9.ldt");
    const std::size_t recent = wxGetApp().RecentFiles().GetCount();
    ASSERT_EQ(wxGetApp().OpenDocumentFile(path), COrvantaDoc::OpenResult::Opened);
    CFotometria* p = Doc().m_aPhotometries.back().get();
    EXPECT_EQ(p->m_strFileName, "caf\xe9.ldt");
    EXPECT_EQ(FromWx(WindowOf(p->m_nId)->GetTitle()), "caf\xEF\xBF\xBD.ldt");
    EXPECT_EQ(TreeText(), "caf\xEF\xBF\xBD.ldt");
    EXPECT_EQ(wxGetApp().RecentFiles().GetCount(), recent);
    SaveScreenshot("not-utf8-name");
}

TEST_F(EditorTest, EditingACellUndoAndRedo)
{
    Open({"edit.ldt"});
    CFotometria* p = Doc().m_aPhotometries.at(0).get();
    const int id = p->m_nId;
    CGridDlg& page = *WindowOf(id)->GridPage();
    const double original = p->m_mI.Get(1, 2);
    const long before = Doc().CheckPointCount();

    TypeIntoCell(page, 1, 2, "450");
    EXPECT_DOUBLE_EQ(Doc().FindPhotometry(id)->m_mI.Get(1, 2), 225.0);   // 450 / F
    EXPECT_EQ(page.Grid()->GetCellValue(1, 2), "450.0");
    EXPECT_EQ(Caption(id), "edit.ldt*");
    EXPECT_EQ(Doc().CheckPointCount(), before + 1);

    // Not a number: refused with the message that says which separators
    // the table takes; the value and the undo list stay.
    for (const char* typed : {"abc", "4.500,5"}) {
        Answers().messages = {wxOK};
        TypeIntoCell(page, 1, 2, typed);
        Pump();
        ASSERT_EQ(Answers().shownMessages.size(), 1u) << typed;
        EXPECT_EQ(Answers().shownMessages[0], ResString(res::headers::IDP_PARSE_REAL));
        Answers() = Script();
        EXPECT_DOUBLE_EQ(Doc().FindPhotometry(id)->m_mI.Get(1, 2), 225.0);
        EXPECT_EQ(page.Grid()->GetCellValue(1, 2), "450.0");
        EXPECT_EQ(Doc().CheckPointCount(), before + 1);
    }

    Command(res::ID_EDIT_UNDO);
    Pump();
    EXPECT_DOUBLE_EQ(Doc().FindPhotometry(id)->m_mI.Get(1, 2), original);
    EXPECT_EQ(Caption(id), "edit.ldt");
    EXPECT_EQ(FromWx(page.Grid()->GetCellValue(1, 2)), FormatC("%.1f", 2 * original));
    EXPECT_TRUE(IsEnabled(res::ID_EDIT_REDO));
    Command(res::ID_EDIT_REDO);
    Pump();
    EXPECT_DOUBLE_EQ(Doc().FindPhotometry(id)->m_mI.Get(1, 2), 225.0);
    EXPECT_EQ(Caption(id), "edit.ldt*");
    // The window survived both: it is rebound, not rebuilt.
    EXPECT_EQ(WindowOf(id)->GridPage(), &page);

    // Ticking the box shows the stored values per klm.
    auto* box = dynamic_cast<wxCheckBox*>(WindowOf(id)->FindWindow(res::IDC_PERKLM));
    box->SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, res::IDC_PERKLM);
    click.SetInt(1);
    click.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(page.Grid()->GetCellValue(1, 2), "225.0");
}

TEST_F(EditorTest, TheTableTakesTheLanguagesDecimalSeparator)
{
    Open({"comma.ldt"});
    const int id = Doc().m_aPhotometries.at(0)->m_nId;
    // In Spanish: "12,5" is twelve and a half (shown times F = 2).
    TypeIntoCell(*WindowOf(id)->GridPage(), 0, 0, "12,5");
    EXPECT_DOUBLE_EQ(Doc().FindPhotometry(id)->m_mI.Get(0, 0), 6.25);
    TypeIntoCell(*WindowOf(id)->GridPage(), 0, 1, "7.5");
    EXPECT_DOUBLE_EQ(Doc().FindPhotometry(id)->m_mI.Get(0, 1), 3.75);

    // In English the comma is refused, with the English message.
    ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" +
                                          CLanguagePack::FileName("ENG")));
    Pump();
    CGridDlg& page = *WindowOf(id)->GridPage();
    Answers().messages = {wxOK};
    TypeIntoCell(page, 0, 0, "12,5");
    Pump();
    ASSERT_EQ(Answers().shownMessages.size(), 1u);
    EXPECT_EQ(Answers().shownMessages[0], ResString(res::headers::IDP_PARSE_REAL));
    EXPECT_NE(Answers().shownMessages[0].find("(.)"), wxNOT_FOUND);
    Answers() = Script();
    EXPECT_DOUBLE_EQ(Doc().FindPhotometry(id)->m_mI.Get(0, 0), 6.25);
    // A paste with a cell that is no number says so once and takes the rest.
    SetClipboardText("30\t1,5\t40\n");
    page.Grid()->SetGridCursor(0, 0);
    Answers().messages = {wxOK};
    page.OnEditPaste();
    Pump();
    EXPECT_EQ(Answers().shownMessages.size(), 1u);
    Answers() = Script();
    EXPECT_DOUBLE_EQ(Doc().FindPhotometry(id)->m_mI.Get(0, 0), 15.0);
    EXPECT_DOUBLE_EQ(Doc().FindPhotometry(id)->m_mI.Get(0, 1), 3.75);
    EXPECT_DOUBLE_EQ(Doc().FindPhotometry(id)->m_mI.Get(0, 2), 20.0);
    ResetWorkspace();
}

TEST_F(EditorTest, PasteAndCutRecordOneCheckpointEach)
{
    Open({"paste.ldt"});
    const int id = Doc().m_aPhotometries.at(0)->m_nId;
    CGridDlg& page = *WindowOf(id)->GridPage();
    page.SetPerKlm(true);
    const long before = Doc().CheckPointCount();
    const double kept = Doc().FindPhotometry(id)->m_mI.Get(1, 1);
    // "x" is no number: the cell keeps its value, and the user is told.
    Answers().messages = {wxOK};
    EXPECT_EQ(page.PasteText(0, 0, "1\t2\t3\r\n4\tx\t6\r\n"), 5);
    Pump();
    EXPECT_EQ(Answers().shownMessages.size(), 1u);
    Answers() = Script();
    EXPECT_EQ(Doc().CheckPointCount(), before + 1);
    CFotometria* p = Doc().FindPhotometry(id);
    EXPECT_DOUBLE_EQ(p->m_mI.Get(1, 2), 6.0);
    EXPECT_DOUBLE_EQ(p->m_mI.Get(1, 1), kept);

    page.Grid()->SelectBlock(0, 0, 1, 1);
    page.OnEditCut();
    EXPECT_EQ(Doc().CheckPointCount(), before + 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_DOUBLE_EQ(p->m_mI.Get(r, c), 0.0);
    Command(res::ID_EDIT_UNDO);
    Pump();
    p = Doc().FindPhotometry(id);
    EXPECT_DOUBLE_EQ(p->m_mI.Get(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(p->m_mI.Get(1, 1), kept);
    EXPECT_DOUBLE_EQ(p->m_mI.Get(0, 1), 2.0);
}

TEST_F(EditorTest, WithoutLampFluxOnlyPerKlmEditing)
{
    Open({"noflux.ldt"});
    CFotometria* p = Doc().m_aPhotometries.at(0).get();
    for (auto& lamp : p->m_aLamps)
        lamp->m_dLampFlux = 0;
    CGridDlg& page = *WindowOf(p->m_nId)->GridPage();
    page.SetPerKlm(false);
    EXPECT_FALSE(page.Grid()->IsEditable());
    EXPECT_EQ(page.Grid()->GetCellValue(0, 0), "0.0");
    page.SetPerKlm(true);
    EXPECT_TRUE(page.Grid()->IsEditable());
    TypeIntoCell(page, 0, 0, "77");
    EXPECT_DOUBLE_EQ(Doc().FindPhotometry(p->m_nId)->m_mI.Get(0, 0), 77.0);
}

TEST_F(EditorTest, LeavingTheTableWithAnUnfinishedNonNumberIsRefused)
{
    Open({"tabs.ldt"});
    CFotometDlg& w = *WindowOf(Doc().m_aPhotometries.at(0)->m_nId);
    wxGrid* grid = w.GridPage()->Grid();
    grid->SetGridCursor(0, 0);
    grid->EnableCellEditControl();
    wxGridCellEditor* editor = grid->GetCellEditor(0, 0);
    auto* control = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    editor->DecRef();
    control->SetValue("twelve");
    EXPECT_FALSE(w.GridPage()->Validate());
    // The tab control refuses the change a click on another tab asks for.
    wxBookCtrlEvent leave(wxEVT_NOTEBOOK_PAGE_CHANGING, w.Tabs()->GetId(), 1, 0);
    leave.SetEventObject(w.Tabs());
    w.Tabs()->GetEventHandler()->ProcessEvent(leave);
    EXPECT_FALSE(leave.IsAllowed());
    control->SetValue("12");
    wxBookCtrlEvent again(wxEVT_NOTEBOOK_PAGE_CHANGING, w.Tabs()->GetId(), 1, 0);
    again.SetEventObject(w.Tabs());
    w.Tabs()->GetEventHandler()->ProcessEvent(again);
    EXPECT_TRUE(again.IsAllowed());
    grid->DisableCellEditControl();
}

TEST_F(EditorTest, WhileTypingInACellTheKeysActOnItsText)
{
    Open({"keys.ldt"});
    CFotometria* p = Doc().m_aPhotometries.at(0).get();
    CGridDlg& page = *WindowOf(p->m_nId)->GridPage();
    wxGrid* grid = page.Grid();
    const double stored = p->m_mI.Get(1, 1);
    const wxString shown = grid->GetCellValue(1, 1);
    const long checkpoints = Doc().CheckPointCount();
    grid->SetGridCursor(1, 1);
    grid->EnableCellEditControl();
    wxTextCtrl* text = page.EditText();
    ASSERT_NE(text, nullptr);
    text->SetValue("123.5");

    text->SetSelection(0, 3);
    EXPECT_TRUE(PressAccelerator(text, wxACCEL_CTRL, 'C'));
    EXPECT_EQ(ClipboardText(), "123");
    EXPECT_TRUE(CGridDlg::ClipboardHoldsTable());   // a number, for the cells too
    text->SetSelection(3, 5);
    EXPECT_TRUE(PressAccelerator(text, wxACCEL_CTRL, 'X'));
    EXPECT_EQ(text->GetValue(), "123");
    EXPECT_EQ(ClipboardText(), ".5");
    text->SetInsertionPoint(0);
    EXPECT_TRUE(PressAccelerator(text, wxACCEL_CTRL, 'V'));
    EXPECT_EQ(text->GetValue(), ".5123");
    // Undo and redo step through the typing, and so do the Edit menu's.
    EXPECT_TRUE(PressAccelerator(text, wxACCEL_CTRL, 'Z'));
    EXPECT_EQ(text->GetValue(), "123");
    Command(res::ID_EDIT_UNDO);
    EXPECT_EQ(text->GetValue(), "123.5");
    EXPECT_TRUE(PressAccelerator(text, wxACCEL_CTRL, 'Y'));
    EXPECT_EQ(text->GetValue(), "123");
    EXPECT_TRUE(IsEnabled(res::ID_EDIT_UNDO));
    EXPECT_TRUE(IsEnabled(res::ID_EDIT_REDO));
    // None of it reached the table or the workspace.
    EXPECT_TRUE(grid->IsCellEditControlShown());
    EXPECT_DOUBLE_EQ(Doc().FindPhotometry(p->m_nId)->m_mI.Get(1, 1), stored);
    EXPECT_EQ(Doc().CheckPointCount(), checkpoints);

    // Escape takes the edit back.
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(text);
    text->GetEventHandler()->ProcessEvent(escape);
    Pump();
    EXPECT_FALSE(grid->IsCellEditControlShown());
    EXPECT_EQ(grid->GetCellValue(1, 1), shown);
    EXPECT_DOUBLE_EQ(Doc().FindPhotometry(p->m_nId)->m_mI.Get(1, 1), stored);
    EXPECT_EQ(Doc().CheckPointCount(), checkpoints);
    EXPECT_EQ(Caption(p->m_nId), "keys.ldt");
}

TEST_F(EditorTest, ADecimalCommaIsTakenAndTheBandsFollowTheEdits)
{
    Open({"comma.ldt"});
    CFotometria* p = Doc().m_aPhotometries.at(0).get();
    const int id = p->m_nId;
    CGridDlg& page = *WindowOf(id)->GridPage();
    wxGrid* grid = page.Grid();
    TypeIntoCell(page, 1, 2, "12,5");
    EXPECT_DOUBLE_EQ(Doc().FindPhotometry(id)->m_mI.Get(1, 2), 6.25);   // 12.5 / F
    EXPECT_EQ(grid->GetCellValue(1, 2), "12.5");

    // A new largest value takes the top band at once; the old one leaves it.
    const wxColour top(255, 128, 128);
    ASSERT_EQ(grid->GetCellBackgroundColour(0, 0), top);
    TypeIntoCell(page, 3, 3, FormatC("%.1f", 8 * p->m_mI.Get(0, 0)));
    EXPECT_EQ(grid->GetCellBackgroundColour(3, 3), top);
    EXPECT_NE(grid->GetCellBackgroundColour(0, 0), top);
    Command(res::ID_EDIT_UNDO);
    Pump();
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 0), top);
}

TEST_F(EditorTest, TheEditMenuActsOnTheTableInFrontWhenItCan)
{
    // Nothing to act on without a photometry window.
    EXPECT_FALSE(IsEnabled(res::ID_EDIT_COPY));
    EXPECT_FALSE(IsEnabled(res::ID_EDIT_PASTE));
    Open({"menu.ldt"});
    CFotometria* p = Doc().m_aPhotometries.at(0).get();
    const int id = p->m_nId;
    CGridDlg& page = *WindowOf(id)->GridPage();
    page.SetPerKlm(true);
    SetClipboardText("not a table");
    EXPECT_TRUE(IsEnabled(res::ID_EDIT_COPY));
    EXPECT_TRUE(IsEnabled(res::ID_EDIT_CUT));
    EXPECT_FALSE(IsEnabled(res::ID_EDIT_PASTE));

    page.Grid()->SelectBlock(0, 0, 0, 1);
    Command(res::ID_EDIT_COPY);
    EXPECT_EQ(ClipboardText(), FormatC("%.1f\t%.1f\r\n", p->m_mI.Get(0, 0), p->m_mI.Get(0, 1)));
    ASSERT_TRUE(IsEnabled(res::ID_EDIT_PASTE));
    page.Grid()->ClearSelection();
    page.Grid()->SetGridCursor(2, 0);
    const long checkpoints = Doc().CheckPointCount();
    Command(res::ID_EDIT_PASTE);
    p = Doc().FindPhotometry(id);
    EXPECT_DOUBLE_EQ(p->m_mI.Get(2, 1), p->m_mI.Get(0, 1));
    EXPECT_EQ(Doc().CheckPointCount(), checkpoints + 1);

    // A table that cannot be edited (no lamp flux, values times the flux)
    // may still be copied, not cut or pasted into.
    for (auto& lamp : p->m_aLamps)
        lamp->m_dLampFlux = 0;
    page.SetPerKlm(false);
    EXPECT_TRUE(IsEnabled(res::ID_EDIT_COPY));
    EXPECT_FALSE(IsEnabled(res::ID_EDIT_CUT));
    EXPECT_FALSE(IsEnabled(res::ID_EDIT_PASTE));
}

TEST_F(EditorTest, CtrlSInAWindowSavesItsPhotometry)
{
    Open({"k1.ldt", "k2.ldt"});
    CFotometria* second = Doc().m_aPhotometries.at(1).get();
    const int id = second->m_nId;
    for (auto& p : Doc().m_aPhotometries) {
        p->m_bModified = true;
        WindowOf(p->m_nId)->UpdateTitle();
    }
    // Typed into a cell and not yet entered: it goes in, then the file.
    CGridDlg& page = *WindowOf(id)->GridPage();
    page.Grid()->SetGridCursor(0, 0);
    page.Grid()->EnableCellEditControl();
    page.EditText()->SetValue("50");
    EXPECT_TRUE(PressAccelerator(page.EditText(), wxACCEL_CTRL, 'S'));
    Pump();
    EXPECT_EQ(Caption(id), "k2.ldt");
    EXPECT_EQ(Caption(Doc().m_aPhotometries.at(0)->m_nId), "k1.ldt*");
    CFotometria reread;
    reread.m_strFileName = "k2.ldt";
    ASSERT_TRUE(reread.Load(WorkFolder()));
    EXPECT_NEAR(reread.m_mI.Get(0, 0), 25.0, 1e-9);   // 50 / F
    EXPECT_TRUE(Answers().shownMessages.empty());
}

TEST_F(EditorTest, SavingWithNothingCheckedSaysSo)
{
    Open({"n1.ldt"});
    Answers().folders.push_back(ToWx(WorkFolder()));
    for (int command : {res::ID_FILE_SAVE, res::ID_FILE_SAVE_AS, res::ID_SAVE_TO_FOLDER}) {
        Answers().messages.push_back(wxOK);
        Command(command);
        Pump();
    }
    ASSERT_EQ(Answers().shownMessages.size(), 3u);
    for (const wxString& text : Answers().shownMessages)
        EXPECT_EQ(text, ResString(res::IDS_NOTHING_CHECKED));
    // No dialog was shown: the folder browser's answer is still there.
    EXPECT_EQ(Answers().folders.size(), 1u);
    EXPECT_TRUE(Answers().saveAsPaths.empty());
}

TEST_F(EditorTest, SaveAndSaveAsKeepTheTreeInStep)
{
    Open({"s1.ldt", "s2.ldt"});
    for (auto& p : Doc().m_aPhotometries)
        p->m_bModified = true;
    Tree().SetCheck(TopItem(0), true);
    Tree().SetCheck(TopItem(1), true);
    EXPECT_TRUE(IsEnabled(res::ID_FILE_CLOSE));
    std::filesystem::remove(WorkFolder() + "/s2.ldt");   // cannot be saved in place
    Answers().saveAsPaths.push_back(ToWx(WorkFolder() + "/renamed"));
    Command(res::ID_FILE_SAVE);
    Pump();
    const int id1 = Doc().m_aPhotometries[0]->m_nId, id2 = Doc().m_aPhotometries[1]->m_nId;
    EXPECT_EQ(Caption(id1), "s1.ldt");
    // The format's extension is added to a name without one.
    EXPECT_EQ(Caption(id2), "renamed.ldt");
    EXPECT_EQ(TreeText(), "s1.ldt+ renamed.ldt+");
    EXPECT_TRUE(std::filesystem::exists(WorkFolder() + "/renamed.ldt"));

    // Save As to a folder that does not exist: reported, nothing changes.
    Doc().m_aPhotometries[1]->m_bModified = true;
    Tree().SetCheck(TopItem(0), false);
    Answers().saveAsPaths.push_back(ToWx(WorkFolder() + "/missing/x.ldt"));
    Answers().messages.push_back(wxOK);
    Command(res::ID_FILE_SAVE_AS);
    Pump();
    EXPECT_EQ(Caption(id2), "renamed.ldt*");
    EXPECT_EQ(TreeText(), "s1.ldt renamed.ldt+");
    ASSERT_EQ(Answers().shownMessages.size(), 1u);
    EXPECT_NE(Answers().shownMessages[0].Find("missing/x.ldt"), wxNOT_FOUND);
}

TEST_F(EditorTest, SaveToFolderAsksBeforeReplacing)
{
    Open({"f1.ldt"});
    Tree().SetCheck(TopItem(0), true);
    TempDir target;
    WriteFileBytes(target.Path("f1.ldt"), "keep");
    const std::string cwd = std::filesystem::current_path().string();
    Answers().folders.push_back(ToWx(target.path));
    Answers().saveAsPaths.push_back(wxString());   // cancelled: keep the file there
    Command(res::ID_SAVE_TO_FOLDER);
    Pump();
    EXPECT_EQ(ReadFileBytes(target.Path("f1.ldt")), "keep");
    EXPECT_EQ(Doc().m_aPhotometries[0]->m_strFolder, WorkFolder() + "/");
    std::filesystem::current_path(cwd);
}

TEST_F(EditorTest, ClosingAWindowAsksAndUndoBringsItBack)
{
    Open({"c1.ldt", "c2.ldt"});
    CFotometria* p = Doc().m_aPhotometries[1].get();
    const int id = p->m_nId;
    p->m_bModified = true;
    Tree().SetCheck(TopItem(1), true);
    WindowOf(id)->UpdateTitle();
    Doc().CheckPoint();   // as the edit that modified it would

    // Cancel keeps it open.
    Answers().messages.push_back(wxCANCEL);
    WindowOf(id)->Close();
    Pump();
    ASSERT_NE(WindowOf(id), nullptr);
    EXPECT_EQ(FromWx(Answers().shownMessages.back()), "¿Desea guardar los cambios de c2.ldt?");

    Answers().messages.push_back(wxNO);
    WindowOf(id)->Close();
    Pump();
    EXPECT_EQ(WindowOf(id), nullptr);
    EXPECT_EQ(TreeText(), "c1.ldt");
    Command(res::ID_EDIT_UNDO);
    Pump();
    ASSERT_NE(WindowOf(id), nullptr);
    EXPECT_EQ(Caption(id), "c2.ldt*");
    EXPECT_EQ(TreeText(), "c1.ldt c2.ldt+");
    // Rebuilt at its cascade place and at the size a window opened from a
    // file has, so that no page hides a control: no smaller than the least
    // a window takes.
    const int first = Doc().m_aPhotometries[0]->m_nId;
    EXPECT_EQ(WindowOf(id)->GetSize(), WindowOf(first)->GetSize());
    const wxSize least = WindowOf(id)->FromDIP(CFotometDlg::LeastClientSize());
    EXPECT_GE(WindowOf(id)->GetClient()->GetSize().x, least.x);
    EXPECT_GE(WindowOf(id)->GetClient()->GetSize().y, least.y);
}

TEST_F(EditorTest, RecentFilesOpenAndSurviveARestartOfTheList)
{
    const std::vector<std::string> paths = Open({"r1.ldt"});
    Command(res::ID_CLOSE_ALL);
    Pump();
    ASSERT_TRUE(Doc().m_aPhotometries.empty());
    ASSERT_EQ(FromWx(wxGetApp().RecentFiles().GetHistoryFile(0)), paths[0]);
    Command(res::ID_FILE_MRU_FILE1);
    Pump();
    ASSERT_EQ(Doc().m_aPhotometries.size(), 1u);
    EXPECT_EQ(Doc().m_aPhotometries[0]->m_strFileName, "r1.ldt");
    // An entry whose file has gone leaves the list when chosen, with a
    // message saying why it did not open.
    Command(res::ID_CLOSE_ALL);
    std::filesystem::remove(paths[0]);
    const std::size_t count = wxGetApp().RecentFiles().GetCount();
    Answers().messages.push_back(wxOK);
    Command(res::ID_FILE_MRU_FILE1);
    EXPECT_EQ(wxGetApp().RecentFiles().GetCount(), count - 1);
}

TEST_F(EditorTest, TreeSortAndChecks)
{
    Open({"b.ldt", "C.ldt", "a.ldt"});
    Tree().SetCheck(TopItem(1), true);
    Frame().ClassView().Sort(res::ID_SORTING_SORTBYNAME);
    EXPECT_EQ(TreeText(), "b.ldt a.ldt C.ldt+");
    Frame().ClassView().Sort(res::ID_SORTING_SORTALPHABETIC);
    EXPECT_EQ(TreeText(), "a.ldt b.ldt C.ldt+");
    EXPECT_EQ(Frame().CountCheckedItems(), 1);
    Tree().ToggleCheck(wxTreeItemId(TopItem(0)));
    EXPECT_EQ(TreeText(), "a.ldt+ b.ldt C.ldt+");
}

// Last: quitting asks for every modified photometry, from the last one.
TEST_F(EditorTest, QuittingWithNoNoCancelKeepsTheFirstOpen)
{
    Open({"q1.ldt", "q2.ldt", "q3.ldt"});
    for (auto& p : Doc().m_aPhotometries)
        p->m_bModified = true;
    const int first = Doc().m_aPhotometries[0]->m_nId;
    Answers().messages = {wxNO, wxNO, wxCANCEL};
    Frame().Close();
    Pump();
    ASSERT_NE(wxGetApp().GetMainFrame(), nullptr);
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(&Frame()));
    ASSERT_EQ(Doc().m_aPhotometries.size(), 1u);
    EXPECT_EQ(Doc().m_aPhotometries[0]->m_nId, first);
    EXPECT_NE(WindowOf(first), nullptr);
    EXPECT_EQ(TreeText(), "q1.ldt");
    // Undo stays in step: the two closed ones come back.
    Command(res::ID_EDIT_UNDO);
    Pump();
    EXPECT_EQ(TreeText(), "q1.ldt q2.ldt q3.ldt");
}

// When the undo memory limit dropped older steps, Undo only greyed out
// sooner than the ten steps a user expects: the status bar says so, once,
// in the language in use.
TEST(UndoBound, DroppedStepsAreToldOnceOnTheStatusBar)
{
    const std::size_t limit = Doc().MemoryLimit();
    // What the field shows: the toolkit restores an empty field after menu
    // help as a lone NUL, its marker for "nothing was there".
    const auto shown = [] {
        std::string text = FromWx(Frame().GetStatusBar()->GetStatusText(0));
        text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
        return text;
    };
    const std::pair<const char*, const char*> told[] = {
        {"ESN", "Deshacer: se han descartado los pasos más antiguos para no pasar de 0 MB"},
        {"ENG", "Undo: older steps dropped to stay within 0 MB"}};
    for (const auto& [code, text] : told) {
        SCOPED_TRACE(code);
        ResetWorkspace();
        UseLanguage(code);
        OpenSampleCopies({"bound.ldt"});
        CFotometDlg* w = WindowOf(Doc().m_aPhotometries.at(0)->m_nId);
        ASSERT_NE(w, nullptr);
        // No memory for earlier steps but the last: from the second edit on,
        // each drops one.
        Doc().ResetHistory();
        Doc().SetMemoryLimit(0);
        ASSERT_EQ(w->GridPage()->PasteText(0, 0, "900.0"), 1);
        Pump();
        EXPECT_EQ(Doc().StatesDroppedForMemory(), 0u);
        EXPECT_EQ(shown(), "");
        ASSERT_EQ(w->GridPage()->PasteText(0, 0, "910.0"), 1);
        Pump();
        EXPECT_GT(Doc().StatesDroppedForMemory(), 0u);
        EXPECT_EQ(shown(), text);
        // Once: the next step dropped goes unsaid.
        Frame().SetStatusText(wxString(), 0);
        ASSERT_EQ(w->GridPage()->PasteText(0, 0, "920.0"), 1);
        Pump();
        EXPECT_EQ(shown(), "");
        SaveScreenshot((std::string("undo-steps-dropped-") + code).c_str());
        Doc().SetMemoryLimit(limit);
    }
    ResetWorkspace();
}
