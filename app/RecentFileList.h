#pragma once
// The recent-file list of the File menu. Every entry names its file with
// its folder, whatever folder the other entries lie in: the toolkit's list
// names a file alone when it lies in the folder of the first entry, and
// bare names beside full paths read as two kinds of entry.

#include <wx/filehistory.h>

class CRecentFileList : public wxFileHistory
{
public:
    CRecentFileList(size_t maxFiles, wxWindowID firstId) : wxFileHistory(maxFiles, firstId) {}

    // The label of the entry at `index` (from 0) for `path`: its number as
    // the mnemonic, then the path shortened for a menu.
    static wxString EntryLabel(size_t index, const wxString& path);

    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(size_t i) override;
    void AddFilesToMenu() override;
    void AddFilesToMenu(wxMenu* menu) override;

private:
    // Every menu of the list labelled anew.
    void Relabel();
};
