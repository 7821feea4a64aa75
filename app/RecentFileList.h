#pragma once
// The recent-file list of the File menu. Every entry names its file with
// its folder, whatever folder the other entries lie in: the toolkit's list
// names a file alone when it lies in the folder of the first entry, and
// bare names beside full paths read as two kinds of entry. Entries of
// different files never read the same, and the status bar shows the whole
// path of the entry highlighted.

#include <string>

#include <wx/filehistory.h>

class CRecentFileList : public wxFileHistory
{
public:
    CRecentFileList(size_t maxFiles, wxWindowID firstId) : wxFileHistory(maxFiles, firstId) {}


    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(size_t i) override;
    void AddFilesToMenu() override;
    void AddFilesToMenu(wxMenu* menu) override;

private:
    // The label of the entry at `index` (from 0) showing its path as
    // `shown`: its number as the mnemonic, then the path.
    static wxString EntryLabel(size_t index, const std::string& shown);
    // Every menu of the list labelled anew: each path shortened for a menu,
    // no two alike, and whole as the entry's help.
    void Relabel();
};
