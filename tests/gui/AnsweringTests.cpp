// The program keeps answering: every window takes input after an open that
// brought a window forward while files were being read, whatever mix of
// the files could not be read; a table without gamma angles goes through
// every page, sheet and preview; and an exception that escapes a command is
// reported, the workspace goes back to its last checkpoint, and the program
// goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/print.h>
#include <wx/timer.h>

#include "app/ClassView.h"
#include "app/MainFrame.h"
#include "app/OrvantaView.h"
#include "app/dialogs/DocFotDlg.h"
#include "model/Fotometria.h"
#include "platform/Exceptions.h"
#include "platform/StringTable.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "res/ResourceSheets.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"
#include "views/FotometDlg.h"
#include "views/sheets/CaractOstelDlg.h"

using namespace gui;

namespace {

// Windows whose native state says otherwise than the toolkit's own enabled
// flag: GTK greys them and drops their clicks although nothing disabled
// them. "class (label)" each.
void CollectMismatches(wxWindow* w, std::vector<std::string>& out)
{
    if (wxTheApp->IsScheduledForDestruction(w))
        return;
    GtkWidget* widget = static_cast<GtkWidget*>(w->GetHandle());
    if (widget && w->IsShownOnScreen() &&
        static_cast<bool>(gtk_widget_is_sensitive(widget)) != w->IsEnabled())
        out.push_back(std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str().data()) +
                      " (" + w->GetLabel().utf8_str().data() + ")");
    for (wxWindow* child : w->GetChildren())
        if (!child->IsTopLevel())
            CollectMismatches(child, out);
}

std::vector<std::string> WindowsThatDoNotAnswer()
{
    std::vector<std::string> out;
    CollectMismatches(&Frame(), out);
    for (wxWindow* w : Frame().View().GetChildren())
        if (auto* dlg = dynamic_cast<CFotometDlg*>(w); dlg && !wxTheApp->IsScheduledForDestruction(dlg))
            if (!dlg->IsEnabled())
                out.push_back("photometry window " + std::string(dlg->GetTitle().utf8_str().data()) +
                              " disabled");
    return out;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += "\n  " + name;
    return text;
}

std::string Fixture(const std::string& from, const std::string& name)
{
    const std::string path = WorkFolder() + "/" + name;
    WriteFileBytes(path, ReadFileBytes(FixturePath(from)));
    return path;
}

// Runs `body` on the modal dialog of type T once it is up (null when none
// comes up), looking again at each turn of the event loop. The body may
// run the event loop itself: the timer goes only once it has returned.
template <class T>
void WhenModal(std::function<void(T*)> body, int tries = 500)
{
    auto* timer = new wxTimer();
    timer->Bind(wxEVT_TIMER, [timer, body, tries](wxTimerEvent&) {
        T* dlg = ShownDialog<T>();
        if (dlg || tries == 0)
            body(dlg);
        else
            WhenModal<T>(body, tries - 1);
        wxTheApp->CallAfter([timer] { delete timer; });
    });
    timer->StartOnce(20);
}

wxPreviewFrame* PreviewFrame()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<wxPreviewFrame*>(w); frame && !wxTheApp->IsScheduledForDestruction(w))
            return frame;
    return nullptr;
}

} // namespace

TEST(Answering, EveryWindowAnswersAfterAnOpenThatBroughtAWindowForward)
{
    const std::string phillum = Fixture("phillum/linea.phl", "first.phl");
    const std::string ldt = ReadFileBytes(FixturePath("ldt/downlight.ldt"));
    const std::string truncated = WorkFolder() + "/truncated.ldt";
    WriteFileBytes(truncated, ldt.substr(0, ldt.size() / 5));
    const std::string random = WorkFolder() + "/random.ies";
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>((i * 7919 + 13) % 251);
    WriteFileBytes(random, bytes);

    struct Case
    {
        const char* what;
        std::vector<std::string> third;   // chosen at once in the last File Open
        int failures;
    };
    const std::string second = CopySample("second.ldt");
    const std::string good = CopySample("good.ldt");
    const Case cases[] = {
        {"two unreadable files, then the first file again", {truncated, random, phillum}, 2},
        {"the first file again, then an unreadable one", {phillum, truncated}, 1},
        {"both open files again", {second, phillum}, 0},
        {"unreadable files only", {truncated, random}, 2},
        {"a new file, the first again, an unreadable one", {good, phillum, random}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetWorkspace();
        FileOpen({phillum});
        FileOpen({second});
        ASSERT_EQ(Doc().m_aPhotometries.size(), 2u);
        const int first = Doc().m_aPhotometries[0]->m_nId;
        if (c.failures > 0)
            Answers().messages.push_back(wxOK);   // the files that could not be opened
        FileOpen(c.third);
        Pump();
        EXPECT_TRUE(Answers().messages.empty());
        EXPECT_EQ(Answers().shownMessages.size(), c.failures > 0 ? 1u : 0u);
        EXPECT_EQ(Joined(WindowsThatDoNotAnswer()), "");
        // The first photometry's window came to the front and takes input.
        CFotometDlg* window = WindowOf(first);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsEnabled());
        EXPECT_TRUE(gtk_widget_is_sensitive(static_cast<GtkWidget*>(window->GetHandle())));
    }
    SaveScreenshot("answering-after-open");
}

TEST(Answering, TablesWithoutAnglesGoThroughEveryPageSheetAndPreview)
{
    // What deleting every gamma column, or every C-plane, leaves.
    const std::pair<const char*, bool> shapes[] = {{"no gamma angles", true}, {"no C-planes", false}};
    for (const auto& [what, noGamma] : shapes) {
        SCOPED_TRACE(what);
        ResetWorkspace();
        FileOpen({CopySample("empty-table.ldt")});
        ASSERT_EQ(Doc().m_aPhotometries.size(), 1u);
        CFotometria& p = *Doc().m_aPhotometries[0];
        if (noGamma) {
            p.m_vGamma = RowVector();
            p.m_mI = Matrix(p.m_vC.Size(), 0);
        } else {
            p.m_vC = ColumnVector();
            p.m_mI = Matrix(0, p.m_vGamma.Size());
        }
        p.m_bModified = true;
        Doc().RefreshAllWindows();
        Doc().CheckPoint();
        CFotometDlg* window = WindowOf(p.m_nId);
        ASSERT_NE(window, nullptr);
        for (size_t page = 0; page < window->Tabs()->GetPageCount(); ++page) {
            window->Tabs()->SetSelection(page);
            Pump();
        }
        window->Tabs()->SetSelection(0);

        Tree().SetCheck(TopItem(0), true);
        bool previewed = false;
        WhenModal<CDocFotDlg>([&](CDocFotDlg* chooser) {
            ASSERT_NE(chooser, nullptr);
            WhenModal<CCaractOstelDlg>([&](CCaractOstelDlg* sheet) {
                ASSERT_NE(sheet, nullptr);
                Click(*sheet, res::IDC_SHEET_PREVIEW);
                Pump();
                if (wxPreviewFrame* preview = PreviewFrame()) {
                    previewed = true;
                    preview->Update();
                    Pump();
                    SaveScreenshot(noGamma ? "no-gamma-preview" : "no-planes-preview");
                    preview->Close(true);
                    Pump();
                }
                sheet->EndModal(wxID_OK);
            });
            Click(*chooser, res::IDOK);   // the interior sheet
        });
        Command(res::ID_CHARACTERISTICS);
        Pump();
        EXPECT_TRUE(previewed);
        EXPECT_TRUE(Answers().shownMessages.empty());
        EXPECT_EQ(Joined(WindowsThatDoNotAnswer()), "");
    }
}

TEST(Answering, AnExceptionEscapingACommandIsReportedAndTheWorkspaceGoesBack)
{
    FileOpen({CopySample("fault.ldt")});
    ASSERT_EQ(Doc().m_aPhotometries.size(), 1u);
    const int id = Doc().m_aPhotometries[0]->m_nId;
    const double first = Doc().m_aPhotometries[0]->m_mI.Get(0, 0);
    const int failing = wxID_HIGHEST + 901, inner = wxID_HIGHEST + 902;
    // A command that changes a table and adds a copy, then fails; either
    // itself or in a handler it runs.
    auto halfDone = [id](wxCommandEvent&) {
        CFotometria* p = Doc().FindPhotometry(id);
        p->m_mI.Element(0, 0) = 12345;
        Doc().AddPhotometry(std::make_unique<CFotometria>(*p));
        AfxThrowUserException("index out of range");
    };
    auto outer = [inner](wxCommandEvent&) {
        wxCommandEvent nested(wxEVT_MENU, inner);
        Frame().GetEventHandler()->ProcessEvent(nested);
    };
    Frame().Bind(wxEVT_MENU, halfDone, inner);

    struct Case
    {
        const char* what;
        std::function<void(wxCommandEvent&)> handler;
        std::vector<std::string> messages;   // the texts shown, in order
    };
    const std::string fault = FormatResString(res::IDS_PROGRAM_FAULT, "index out of range");
    const std::string undone = LoadResString(res::IDS_FAULT_UNDONE);
    const Case cases[] = {
        {"the command itself fails", halfDone, {fault + "\n\n" + undone}},
        {"a handler run by the command fails", outer, {fault, undone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame().Bind(wxEVT_MENU, c.handler, failing);
        Answers().shownMessages.clear();
        Answers().messages.assign(c.messages.size(), wxOK);
        // As a menu command arrives: queued, then handled by the event loop.
        Frame().GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, failing));
        Pump();
        Frame().Unbind(wxEVT_MENU, c.handler, failing);

        ASSERT_EQ(Answers().shownMessages.size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(FromWx(Answers().shownMessages[i]), c.messages[i]);
        // The workspace as it was before the command, and still at work.
        ASSERT_EQ(Doc().m_aPhotometries.size(), 1u);
        EXPECT_EQ(Doc().m_aPhotometries[0]->m_mI.Get(0, 0), first);
        EXPECT_NE(WindowOf(id), nullptr);
        EXPECT_EQ(TreeText(), "fault.ldt");
        EXPECT_FALSE(Doc().CanRedo());
    }
    Frame().Unbind(wxEVT_MENU, halfDone, inner);
    EXPECT_EQ(Joined(WindowsThatDoNotAnswer()), "");
}
