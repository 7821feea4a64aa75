// The program keeps answering: every window takes input after an open that
// brought a window forward while files were being read, whatever mix of
// the files could not be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/app.h>

#include "app/MainFrame.h"
#include "app/OrvantaView.h"
#include "model/Fotometria.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"
#include "views/FotometDlg.h"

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
