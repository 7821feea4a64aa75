// The dialog base and the program's own controls: a dialog whose field
// fails cannot be closed, its buttons come from the pack, the language
// dialog lists the packs by their names, and long texts show whole as tips.
#include <gtest/gtest.h>

#include <filesystem>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/vlbox.h>

#include "app/OrvantaApp.h"
#include "app/dialogs/ExComboBox.h"
#include "app/dialogs/ExListBox.h"
#include "widgets/IconBtn.h"
#include "app/dialogs/IdiomaDlg.h"
#include "widgets/OstelDlg.h"
#include "platform/gui/LanguagePack.h"
#include "platform/gui/Prompts.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"

using namespace gui;

namespace {

// A dialog with one field that holds no valid value until `valid` is set.
class CFieldDlg : public COstelDlg
{
public:
    CFieldDlg() : COstelDlg(res::IDD_LANGUAGE) {}

    bool valid = false;
    int helps = 0;

    void ShowHelp() override { ++helps; }

protected:
    bool DoDataExchange(bool save) override
    {
        if (save && !valid) {
            ShowMessageBox("Enter a number.", wxOK | wxICON_EXCLAMATION, this);
            return false;
        }
        return COstelDlg::DoDataExchange(save);
    }
};

void PressKey(wxWindow& dlg, int key)
{
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = key;
    event.SetEventObject(&dlg);
    dlg.ProcessWindowEvent(event);
}

TEST(DialogBase, AFailingFieldKeepsTheDialogOpenWhateverClosesIt)
{
    Answers() = Script();
    CFieldDlg dlg;
    ASSERT_TRUE(dlg.IsLoaded());
    wxTheApp->CallAfter([&dlg] {
        EXPECT_TRUE(dlg.IsModal());
        Answers().messages = {wxOK, wxOK, wxOK, wxOK};
        Click(dlg, res::IDOK);
        Click(dlg, res::IDCANCEL);
        PressKey(dlg, WXK_ESCAPE);
        dlg.Close();   // the close box
        EXPECT_TRUE(dlg.IsModal());
        EXPECT_EQ(Answers().shownMessages.size(), 4u);
        EXPECT_TRUE(Answers().messages.empty());

        // F1 and the Help button open the same help.
        PressKey(dlg, WXK_F1);
        Click(dlg, res::ID_HELP_BUTTON);
        EXPECT_EQ(dlg.helps, 2);

        dlg.valid = true;
        PressKey(dlg, WXK_ESCAPE);
        if (dlg.IsModal()) {   // never hang the tests
            ADD_FAILURE() << "a valid dialog did not close";
            dlg.EndModal(-1);
        }
    });
    EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
}

TEST(DialogBase, OkClosesOnceTheFieldIsValid)
{
    Answers() = Script();
    CFieldDlg dlg;
    dlg.valid = true;
    wxTheApp->CallAfter([&dlg] {
        Click(dlg, res::IDOK);
        if (dlg.IsModal()) {
            ADD_FAILURE() << "OK did not close";
            dlg.EndModal(-1);
        }
    });
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    EXPECT_TRUE(Answers().shownMessages.empty());
}

TEST(DialogBase, ButtonsShowThePacksIconsAndTexts)
{
    CFieldDlg dlg;
    struct Case
    {
        int id;
        const char* text;
    } cases[] = {{res::IDOK, "Aceptar"}, {res::IDCANCEL, "Cancelar"}, {res::ID_HELP_BUTTON, "Ayuda"}};
    for (const Case& c : cases) {
        auto* button = dynamic_cast<CIconBtn*>(dlg.FindWindow(c.id));
        ASSERT_NE(button, nullptr) << c.id;
        EXPECT_EQ(FromWx(button->GetLabel()), c.text);
        EXPECT_TRUE(button->HasIcon()) << c.id;
        EXPECT_EQ(button->IconWidth(), 16);
        EXPECT_EQ(button->IconHeight(), 16);
    }
    // An image the pack lacks leaves the text alone.
    auto* ok = dynamic_cast<CIconBtn*>(dlg.FindWindow(res::IDOK));
    EXPECT_FALSE(ok->SetIcon(res::IDD_LANGUAGE, 16, 16));
    EXPECT_FALSE(ok->HasIcon());
    EXPECT_EQ(FromWx(ok->GetLabel()), "Aceptar");
    // An image of another size is scaled to the size asked for.
    EXPECT_TRUE(ok->SetIcon(res::IDI_CLASS_VIEW_HC, 24, 24));
    EXPECT_EQ(ok->IconWidth(), 24);
    EXPECT_EQ(dlg.GetDocument(), &Doc());
}

TEST(LanguageList, EachEntryKeepsItsOwnFile)
{
    auto names = [](const std::string& file, std::string& name) {
        if (file == "OrvantaENG.lng")
            name = "English";
        else if (file == "OrvantaESN.lng")
            name = "Español";
        else
            return false;   // no manifest, or one without a name
        return true;
    };
    struct Case
    {
        std::vector<std::string> files;
        std::string current;
        std::vector<std::string> names;
        std::vector<int> fileOf;
        int selection;
    } cases[] = {
        {{"OrvantaENG.lng", "OrvantaESN.lng"}, "OrvantaESN.lng", {"English", "Español"}, {0, 1}, 1},
        // the current pack named with another case
        {{"OrvantaENG.lng", "OrvantaESN.lng"}, "orvantaeng.LNG", {"English", "Español"}, {0, 1}, 0},
        // a pack without a name is left out, and the others keep their files
        {{"OrvantaAAA.lng", "OrvantaENG.lng", "OrvantaESN.lng"}, "OrvantaESN.lng",
         {"English", "Español"}, {1, 2}, 1},
        // the current pack has no entry: the last entry is selected
        {{"OrvantaENG.lng", "OrvantaESN.lng", "OrvantaZZZ.lng"}, "OrvantaZZZ.lng",
         {"English", "Español"}, {0, 1}, 1},
        {{}, "OrvantaESN.lng", {}, {}, -1},
    };
    for (const Case& c : cases) {
        LanguageList list = MakeLanguageList(c.files, c.current, names);
        EXPECT_EQ(list.names, c.names) << c.current;
        EXPECT_EQ(list.files, c.fileOf) << c.current;
        EXPECT_EQ(list.selection, c.selection) << c.current;
    }
}

TEST(LanguageDialog, ListsThePacksByTheirNamesAndReturnsTheFileChosen)
{
    // The shipped packs and one whose manifest cannot be read, first in order.
    const std::string shipped = COrvantaApp::ResourceFolder();
    TempDir dir;
    std::filesystem::copy_file(shipped + "/OrvantaENG.lng", dir.Path("OrvantaENG.lng"));
    std::filesystem::copy_file(shipped + "/OrvantaESN.lng", dir.Path("OrvantaESN.lng"));
    WriteFileBytes(dir.Path("OrvantaAAA.lng"), "not a pack");

    CIdiomaDlg dlg;
    ASSERT_NE(dlg.ListBox(), nullptr);
    dlg.m_strFolder = dir.path;
    dlg.m_saFiles = CLanguagePack::FindPackFiles(dir.path);
    ASSERT_EQ(dlg.m_saFiles, (std::vector<std::string>{"OrvantaAAA.lng", "OrvantaENG.lng", "OrvantaESN.lng"}));
    dlg.m_strCurrent = "OrvantaESN.lng";
    dlg.Show();
    Pump();
    CExListBox& list = *dlg.ListBox();
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetString(0), "English");
    EXPECT_EQ(FromWx(list.GetString(1)), "Español");
    EXPECT_EQ(list.GetSelection(), 1);

    // The entry under the mouse shows its text as a tip.
    int y = 0;
    while (y < list.GetClientSize().y && list.HitTest(wxPoint(10, y)) != 1)
        ++y;
    ASSERT_EQ(list.HitTest(wxPoint(10, y)), 1) << "no point of the second entry found";
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(wxPoint(10, y));
    move.SetEventObject(&list);
    list.ProcessWindowEvent(move);
    EXPECT_EQ(FromWx(list.GetToolTipText()), "Español");
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.SetEventObject(&list);
    list.ProcessWindowEvent(leave);
    EXPECT_TRUE(list.GetToolTipText().empty());

    // English: the file after the one without a name.
    list.SetSelection(0);
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.m_nSel, 1);
    dlg.Hide();
}

TEST(ExComboBox, ATextThatDoesNotFitShowsWholeAsATip)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "combo");
    auto* combo = new CExComboBox;
    ASSERT_TRUE(combo->Create(frame, wxID_ANY, wxString(), wxPoint(10, 10), wxSize(140, -1)));
    frame->Show();
    Pump();
    const wxString longText = "Luminaria_de_carretera_con_optica_asimetrica_version_final.ldt";
    combo->SetValue(longText);
    EXPECT_EQ(combo->TipText(), longText);
    EXPECT_EQ(combo->GetToolTipText(), longText);
    combo->SetValue("a.ldt");
    EXPECT_TRUE(combo->TipText().empty());
    EXPECT_TRUE(combo->GetToolTipText().empty());
    // Wide enough for the long text: no tip either.
    combo->SetSize(combo->GetSizeFromTextSize(combo->GetTextExtent(longText).x + 4));
    combo->SetValue(longText);
    EXPECT_TRUE(combo->TipText().empty());
    frame->Destroy();
}

TEST(ExComboBox, AnEntryOfTheDroppedListThatDoesNotFitShowsWholeBesideTheMouse)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "combo", wxPoint(0, 0), wxSize(400, 300));
    // On a panel: the only child of a frame would fill it.
    auto* panel = new wxPanel(frame);
    auto* combo = new CExComboBox;
    ASSERT_TRUE(combo->Create(panel, wxID_ANY, wxString(), wxPoint(10, 10), wxSize(140, -1), 0,
                              nullptr, wxCB_READONLY));
    const wxString longText = "Luminaria_de_carretera_con_optica_asimetrica_version_final.ldt";
    for (const wxString& entry : {wxString("a.ldt"), longText, wxString("b.ldt"), longText + "2"})
        combo->Append(entry);
    combo->SetSelection(0);
    frame->Show();
    Pump();
    combo->Popup();
    ASSERT_TRUE(PumpUntil([&] { return combo->IsPopupShown(); }));
    auto* list = dynamic_cast<wxVListBox*>(combo->GetPopupControl()->GetControl());
    ASSERT_NE(list, nullptr);
    // The mouse moved over an entry, `dx` pixels into it; where it is on
    // the screen.
    auto moveTo = [&](int entry, int dx) {
        const wxRect r = list->GetItemRect(static_cast<size_t>(entry));
        const wxPoint at(r.x + 5 + dx, r.y + r.height / 2);
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(at);
        move.SetEventObject(list);
        list->ProcessWindowEvent(move);
        return list->ClientToScreen(at);
    };

    moveTo(0, 0);
    EXPECT_FALSE(CExComboBox::ListTip().shown) << "a short entry fits";
    const wxPoint mouse = moveTo(1, 0);
    const CExComboBox::ListTipState tip = CExComboBox::ListTip();
    ASSERT_TRUE(tip.shown);
    EXPECT_EQ(tip.text, longText);
    EXPECT_EQ(tip.rect.GetTopLeft(), mouse + wxPoint(10, 10));
    EXPECT_GT(tip.rect.width, list->GetClientSize().x);
    EXPECT_TRUE(tip.timing);   // it goes by itself
    SaveScreenshot("combo-list-tip");
    // Within the same entry the tip stays where it is.
    moveTo(1, 30);
    EXPECT_EQ(CExComboBox::ListTip().rect, tip.rect);
    // Another long entry takes its place; a short one hides it.
    moveTo(3, 0);
    EXPECT_EQ(CExComboBox::ListTip().text, longText + "2");
    moveTo(2, 0);
    EXPECT_FALSE(CExComboBox::ListTip().shown);
    // Leaving the list hides it.
    moveTo(1, 0);
    EXPECT_TRUE(CExComboBox::ListTip().shown);
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.SetEventObject(list);
    list->ProcessWindowEvent(leave);
    EXPECT_FALSE(CExComboBox::ListTip().shown);
    // So does closing the list.
    moveTo(1, 0);
    combo->Dismiss();
    Pump();
    EXPECT_FALSE(CExComboBox::ListTip().shown);
    frame->Destroy();
    Pump();
}

} // namespace
