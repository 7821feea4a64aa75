// What many GUI tests do alike: the tree, opening copies of the sample,
// pressing a dialog's button and keeping pictures of what is shown.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/html/helpdata.h>

#include "app/ClassView.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"

namespace gui {

CViewTree& Tree()
{
    return Frame().ClassView().Tree();
}

TreeItem TopItem(int index)
{
    // GetFirstChild(nullptr) gives the first top-level item, and the loop steps `index` siblings
    // on from it; it stops early on a null item, so TopItem(2) on a tree of two items returns
    // null.
    TreeItem item = Tree().GetFirstChild(nullptr);
    while (item && index-- > 0)
        item = Tree().GetNextSibling(item);
    return item;
}

std::string TreeText()
{
    std::string out;
    for (TreeItem item = Tree().GetFirstChild(nullptr); item; item = Tree().GetNextSibling(item)) {
        if (!out.empty())
            out += ' ';
        // Items are joined by single spaces and a checked item gets "+", so a checked "A" followed
        // by an unchecked "B" reads "A+ B".
        out += Tree().GetItemText(item) + (Tree().GetCheck(item) ? "+" : "");
    }
    return out;
}

void FileOpen(const std::vector<std::string>& paths)
{
    wxArrayString chosen;
    for (const std::string& path : paths)
        chosen.push_back(ToWx(path));
    // The paths are queued before the command runs, because the open hook takes the front of
    // Answers().opens when the dialog would show; Pump then handles what the opening posted.
    Answers().opens.push_back(chosen);
    Command(res::ID_FILE_OPEN);
    Pump();
}

std::vector<std::string> OpenSampleCopies(std::initializer_list<const char*> names)
{
    std::vector<std::string> paths;
    for (const char* name : names)
        paths.push_back(CopySample(name));
    // All copies go through one File Open, as if they were chosen together in a single dialog.
    FileOpen(paths);
    return paths;
}

void Click(wxWindow& dlg, int id)
{
    wxWindow* button = dlg.FindWindow(id);
    // ASSERT_NE returns only from this function, so a missing button stops the click but not the
    // calling test.
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    // The button handles the event itself, so it travels on to the dialog's handlers as a real
    // press would.
    button->ProcessWindowEvent(event);
}

namespace {

// The folder pictures are kept in; null when none is named.
const char* ScreenshotFolder()
{
    const char* folder = std::getenv("ORVANTA_SCREENSHOTS");
    // An unset variable and an empty one both mean no folder.
    return folder && *folder ? folder : nullptr;
}

// What `source` shows in (0, 0, size), saved as <folder>/<name>.png.
void SavePicture(wxDC& source, const wxSize& size, const char* folder, const char* name)
{
    wxBitmap bitmap(size);
    wxMemoryDC mem(bitmap);
    mem.Blit(0, 0, size.x, size.y, &source, 0, 0);
    // The bitmap is taken out of the memory DC before it is written to the file.
    mem.SelectObject(wxNullBitmap);
    bitmap.SaveFile(wxString::Format("%s/%s.png", folder, name), wxBITMAP_TYPE_PNG);
}

} // namespace

void SaveScreenshot(const char* name)
{
    const char* folder = ScreenshotFolder();
    if (!folder)
        return;
    // Pending events are handled first, so repaints waiting to happen are drawn before the screen
    // is copied.
    Pump();
    wxScreenDC screen;
    SavePicture(screen, screen.GetSize(), folder, name);
}

void SaveDialogImage(wxWindow& dlg, const char* name)
{
    const char* folder = ScreenshotFolder();
    if (!folder)
        return;
    Pump();
    // Update paints whatever is still pending now, so the client DC copies drawn content.
    dlg.Update();
    wxClientDC dc(&dlg);
    SavePicture(dc, dlg.GetClientSize(), folder, name);
}

std::string HelpBookOf(const std::string& code)
{
    return COrvantaApp::ResourceFolder() + "/" + HelpBookFileName(code);
}

std::set<int> ContentsTopics(const wxHtmlHelpData& book)
{
    std::set<int> ids;
    const wxHtmlHelpDataItems& contents = book.GetContentsArray();
    for (size_t i = 0; i < contents.size(); ++i)
        ids.insert(contents[i].id);
    return ids;
}

void ChooseRadio(wxWindow& parent, int id)
{
    // The cast yields null both when no window has `id` and when that window is no radio button;
    // either way the assertion fails.
    auto* radio = dynamic_cast<wxRadioButton*>(parent.FindWindow(id));
    ASSERT_NE(radio, nullptr) << id;
    // SetValue sends no event of its own, so the radio event follows for the handlers to react as
    // they would to a user's click.
    radio->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, id);
    click.SetEventObject(radio);
    radio->ProcessWindowEvent(click);
}

std::string CutControls(wxWindow& page)
{
    std::string cut;
    const wxRect client(wxPoint(0, 0), page.GetClientSize());
    std::function<void(wxWindow&)> walk = [&](wxWindow& parent) {
        for (wxWindow* child : parent.GetChildren()) {
            if (!child->IsShown())
                continue;
            // Labelled controls need their text's room; an edit box and a
            // colour button have the size their layout gives them.
            // (its swatch inside is no labelled button).
            const bool picker = dynamic_cast<wxColourPickerCtrl*>(child) != nullptr;
            const bool labelled = dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxRadioButton*>(child) ||
                                  dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxButton*>(child);
            if (labelled || picker || dynamic_cast<wxTextCtrl*>(child)) {
                // The child's screen position is turned into page coordinates, so controls nested
                // at any depth are measured against the page's client area.
                const wxRect r(page.ScreenToClient(child->GetScreenPosition()), child->GetSize());
                const wxSize best = child->GetBestSize();
                // Any checked control reaching outside the page is listed; size is checked only
                // for labelled ones. For example, a label 40 pixels wide whose text needs 55 is
                // listed.
                if (!client.Contains(r) || (labelled && (r.width < best.x || r.height < best.y)))
                    cut += " \"" + FromWx(child->GetLabel()) + "\"";
            }
            // The picker's inner windows are not walked, so its swatch is not judged as a labelled
            // button.
            if (!picker)
                walk(*child);
        }
    };
    walk(page);
    return cut;
}

void UseLanguage(const std::string& code)
{
    // The pack is named by its file in the resource folder; Pump lets the work the switch posted
    // finish.
    ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" + CLanguagePack::FileName(code)));
    Pump();
}

GtkComplaints::GtkComplaints()
{
    // GTK logs through GLib's structured writer, which only writes to
    // standard error: that is where its complaints are read.
    std::fflush(stderr);
    m_pCaught = std::tmpfile();
    m_nStandardError = dup(STDERR_FILENO);
    if (m_pCaught && m_nStandardError >= 0)
        dup2(fileno(m_pCaught), STDERR_FILENO);
}

GtkComplaints::~GtkComplaints()
{
    std::fflush(stderr);
    if (m_nStandardError >= 0) {
        // Standard error gets its old descriptor back before the captured text is copied onto it.
        dup2(m_nStandardError, STDERR_FILENO);
        close(m_nStandardError);
    }
    if (m_pCaught) {
        // What was written meanwhile goes where it was meant to.
        std::rewind(m_pCaught);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_pCaught)) > 0;)
            std::fwrite(buffer, 1, n, stderr);
        std::fclose(m_pCaught);
    }
}

std::string GtkComplaints::Text() const
{
    if (!m_pCaught)
        return "standard error could not be read\n";
    // Flushing sends buffered writes to the file before it is read.
    std::fflush(stderr);
    std::string text;
    std::rewind(m_pCaught);
    char line[4096];
    while (std::fgets(line, sizeof line, m_pCaught))
        if (std::strstr(line, "Gtk-WARNING") || std::strstr(line, "Gtk-CRITICAL"))
            text += line;
    // Standard error shares this file's offset, so seeking to the end makes later complaints land
    // after the captured text instead of where the reading stopped.
    std::fseek(m_pCaught, 0, SEEK_END);
    return text;
}

std::shared_ptr<CMapStringTable> PackStrings(const std::string& code)
{
    namespace fs = std::filesystem;
    auto table = std::make_shared<CMapStringTable>();
    const fs::path pack = fs::path(ORVANTA_SAMPLES_DIR) / ".." / "lang" / code / "pack";
    std::string error;
    // strings.txt is parsed first, then every file under strings, all into one table; a failed
    // parse is recorded but the loading goes on.
    EXPECT_TRUE(table->Parse(ReadFileBytes((pack / "strings.txt").string()), &error)) << error;
    for (const auto& piece : fs::directory_iterator(pack / "strings"))
        EXPECT_TRUE(table->Parse(ReadFileBytes(piece.path().string()), &error)) << error;
    return table;
}

} // namespace gui
