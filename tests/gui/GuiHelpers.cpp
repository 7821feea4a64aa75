// What many GUI tests do alike: the tree, opening copies of the sample,
// pressing a dialog's button and keeping pictures of what is shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <wx/bitmap.h>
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
        out += Tree().GetItemText(item) + (Tree().GetCheck(item) ? "+" : "");
    }
    return out;
}

void FileOpen(const std::vector<std::string>& paths)
{
    wxArrayString chosen;
    for (const std::string& path : paths)
        chosen.push_back(ToWx(path));
    Answers().opens.push_back(chosen);
    Command(res::ID_FILE_OPEN);
    Pump();
}

std::vector<std::string> OpenSampleCopies(std::initializer_list<const char*> names)
{
    std::vector<std::string> paths;
    for (const char* name : names)
        paths.push_back(CopySample(name));
    FileOpen(paths);
    return paths;
}

void Click(wxWindow& dlg, int id)
{
    wxWindow* button = dlg.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

namespace {

// The folder pictures are kept in; null when none is named.
const char* ScreenshotFolder()
{
    const char* folder = std::getenv("ORVANTA_SCREENSHOTS");
    return folder && *folder ? folder : nullptr;
}

// What `source` shows in (0, 0, size), saved as <folder>/<name>.png.
void SavePicture(wxDC& source, const wxSize& size, const char* folder, const char* name)
{
    wxBitmap bitmap(size);
    wxMemoryDC mem(bitmap);
    mem.Blit(0, 0, size.x, size.y, &source, 0, 0);
    mem.SelectObject(wxNullBitmap);
    bitmap.SaveFile(wxString::Format("%s/%s.png", folder, name), wxBITMAP_TYPE_PNG);
}

} // namespace

void SaveScreenshot(const char* name)
{
    const char* folder = ScreenshotFolder();
    if (!folder)
        return;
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

std::shared_ptr<CMapStringTable> PackStrings(const std::string& code)
{
    namespace fs = std::filesystem;
    auto table = std::make_shared<CMapStringTable>();
    const fs::path pack = fs::path(ORVANTA_SAMPLES_DIR) / ".." / "lang" / code / "pack";
    std::string error;
    EXPECT_TRUE(table->Parse(ReadFileBytes((pack / "strings.txt").string()), &error)) << error;
    for (const auto& piece : fs::directory_iterator(pack / "strings"))
        EXPECT_TRUE(table->Parse(ReadFileBytes(piece.path().string()), &error)) << error;
    return table;
}

} // namespace gui
