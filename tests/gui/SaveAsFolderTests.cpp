// Where the Save As dialog opens for a photometry that has no file yet: in
// the folder of the photometry it was made from, and for one made from
// nothing (File New) where the user last opened files, never in the folder
// the program happened to start in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ClassView.h"
#include "app/MainFrame.h"
#include "model/Fotometria.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "res/ResourceTools.h"
#include "tests/gui/GuiHarness.h"

using namespace gui;

namespace {

std::string WithoutTrailingSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Only the photometry `id` checked.
void CheckOnly(int id)
{
    for (TreeItem item = TopItem(0); item; item = Tree().GetNextSibling(item))
        Tree().SetCheck(item, Tree().GetItemData(item) == id);
}

// The folder the Save As dialog opened in for the photometry `id` alone
// checked (the dialog is cancelled).
std::string SaveAsFolderOf(int id)
{
    CheckOnly(id);
    Answers().saveAsFolders.clear();
    Answers().saveAsPaths.push_back(wxString());
    Command(res::ID_FILE_SAVE_AS);
    Pump();
    if (Answers().saveAsFolders.size() != 1)
        return "<" + std::to_string(Answers().saveAsFolders.size()) + " dialogs>";
    return WithoutTrailingSlash(FromWx(Answers().saveAsFolders.front()));
}

// The photometry added last.
int LastId()
{
    return Doc().m_aPhotometries.back()->m_nId;
}

} // namespace

TEST(SaveAsFolder, ANewPhotometryIsSavedWhereItsOriginLies)
{
    // A file in a folder of its own, then one in the work folder: the work
    // folder is where files were opened from last.
    const std::string sub = WorkFolder() + "/elsewhere";
    std::filesystem::create_directories(sub);
    const std::string source = sub + "/origin.ldt";
    std::filesystem::copy_file(CopySample("origin-src.ldt"), source,
                               std::filesystem::copy_options::overwrite_existing);
    FileOpen({source});
    const int origin = LastId();
    FileOpen({CopySample("last.ldt")});

    Command(res::ID_FILE_NEW);
    const int blank = LastId();

    CheckOnly(origin);
    Command(res::ID_DUPLICATE_CHECKED);
    const int copy = LastId();
    Doc().ConvertChecked(2, false);   // into IES
    const int converted = LastId();
    CheckOnly(blank);
    Command(res::ID_DUPLICATE_CHECKED);
    const int blankCopy = LastId();
    ASSERT_EQ(Doc().m_aPhotometries.size(), 6u);

    struct Case
    {
        const char* what;
        int id;
        std::string folder;
    };
    const Case cases[] = {
        {"File New", blank, WorkFolder()},
        {"a copy of a File New photometry", blankCopy, WorkFolder()},
        {"a copy of an opened file", copy, sub},
        {"a conversion of an opened file", converted, sub},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveAsFolderOf(c.id), c.folder) << c.what;
}
