// The help windows: opened without GTK failing its own assertions, and the
// help a question asks for in front of the window it is asked over.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdlg.h>
#include <wx/html/helpfrm.h>

#include "app/MainFrame.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "tests/gui/GuiHarness.h"

using namespace gui;

namespace {

template <class T>
T* ShownTopLevel()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* found = dynamic_cast<T*>(w); found && found->IsShown() && !wxTheApp->IsScheduledForDestruction(w))
            return found;
    return nullptr;
}

// The page of the book that topic `context` opens.
wxString TopicPage(int context)
{
    wxHtmlHelpData book;
    EXPECT_TRUE(book.AddBook(ToWx(GetHelpBookPath())));
    return book.FindPageById(context);
}

} // namespace

// Every help window made GTK fail two assertions, its scroll bars given
// less room than nothing as it was first shown.
TEST(HelpWindows, OpenWithoutComplaintsFromGtk)
{
    for (const char* code : {"ESN", "ENG"}) {
        SCOPED_TRACE(code);
        UseLanguage(code);
        GtkComplaints gtk;
        ShowHelpContext(res::HELP_TABLE);
        Pump();
        auto* help = ShownTopLevel<wxHtmlHelpFrame>();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().EndsWith(TopicPage(res::HELP_TABLE)));
        SaveScreenshot((std::string("help-window-") + code).c_str());
        EXPECT_EQ(gtk.Text(), "");
        help->Close();
        Pump();
    }
    ResetWorkspace();
}

// Help asked from the save question opened behind the main window, and the
// question, asked again, kept it from taking input: it opens in front of
// the question's window, modal, and the question comes back once it closes.
TEST(HelpWindows, HelpFromAQuestionComesInFrontOfItsWindow)
{
    for (const char* code : {"ESN", "ENG"}) {
        SCOPED_TRACE(code);
        UseLanguage(code);
        GtkComplaints gtk;
        bool seen = false;
        wxTheApp->CallAfter([&] {
            auto* help = ShownTopLevel<wxHtmlHelpDialog>();
            ASSERT_NE(help, nullptr);
            seen = true;
            EXPECT_TRUE(help->IsModal());
            EXPECT_EQ(help->GetParent(), &Frame());
            EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(help->m_widget)), GTK_WINDOW(Frame().m_widget));
            EXPECT_TRUE(help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().EndsWith(
                TopicPage(res::HELP_SAVE_CHANGES)));
            SaveScreenshot((std::string("help-over-question-") + code).c_str());
            help->EndModal(wxID_OK);
        });
        ShowHelpOver(res::HELP_SAVE_CHANGES, &Frame());
        EXPECT_TRUE(seen);
        EXPECT_EQ(ShownTopLevel<wxHtmlHelpDialog>(), nullptr);
        EXPECT_EQ(gtk.Text(), "");
    }
    ResetWorkspace();
}
