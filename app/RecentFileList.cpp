#include "app/RecentFileList.h"

#include <wx/menu.h>
#include <wx/utils.h>

#include "platform/Paths.h"
#include "platform/gui/WxText.h"

namespace {
// Wide enough for a folder or two and the name; a deeper path gives up
// its middle folders, but for those that tell it from another entry.
constexpr std::size_t kMostCharacters = 60;
} // namespace

wxString CRecentFileList::EntryLabel(size_t index, const std::string& shown)
{
    wxString label = ToWx(shown);
    label.Replace("&", "&&");   // an "&" of the path is no mnemonic
    return wxString::Format("&%d %s", static_cast<int>(index + 1), label);
}

void CRecentFileList::Relabel()
{
    std::vector<std::string> paths;
    for (size_t i = 0; i < GetCount(); ++i)
        paths.push_back(FromWx(GetHistoryFile(i)));
    const std::vector<std::string> shown = ShortenedPaths(paths, FromWx(wxGetHomeDir()), kMostCharacters);
    for (wxList::compatibility_iterator node = GetMenus().GetFirst(); node; node = node->GetNext()) {
        auto* menu = static_cast<wxMenu*>(node->GetData());
        for (size_t i = 0; i < GetCount(); ++i)
            if (wxMenuItem* item = menu->FindItem(GetBaseId() + static_cast<int>(i))) {
                item->SetItemLabel(EntryLabel(i, shown[i]));
                // The whole path on the status bar while the entry is highlighted.
                item->SetHelp(GetHistoryFile(i));
            }
    }
}

void CRecentFileList::AddFileToHistory(const wxString& file)
{
    wxFileHistory::AddFileToHistory(file);
    Relabel();
}

void CRecentFileList::RemoveFileFromHistory(size_t i)
{
    wxFileHistory::RemoveFileFromHistory(i);
    Relabel();
}

void CRecentFileList::AddFilesToMenu()
{
    wxFileHistory::AddFilesToMenu();
    Relabel();
}

void CRecentFileList::AddFilesToMenu(wxMenu* menu)
{
    wxFileHistory::AddFilesToMenu(menu);
    Relabel();
}
