#pragma once
// The language dialog: lists the language packs beside the program by the
// language names their manifests give, with the pack in use selected, and
// returns the file chosen.

#include <functional>
#include <string>
#include <vector>

#include "widgets/OstelDlg.h"

class CExListBox;

// The entries of the list: one per pack whose manifest names its language,
// each bound to its own file, so that a pack without a name shifts no
// other entry onto the wrong file.
struct LanguageList
{
    std::vector<std::string> names;   // the entries, in the order of the files
    std::vector<int> files;           // entry -> index in the file list
    int selection = -1;               // the entry selected; -1 for none

    // The file of `entry`, -1 for none.
    int FileOf(int entry) const;
    // The entry of file `file`, -1 when it has none.
    int EntryOf(int file) const;
};
// `nameOf` reads a file's language name; false when it has none. The
// current file (compared without regard to case) is selected; without it,
// the last entry is.
LanguageList MakeLanguageList(const std::vector<std::string>& files, const std::string& current,
                              const std::function<bool(const std::string&, std::string&)>& nameOf);

class CIdiomaDlg : public COstelDlg
{
public:
    explicit CIdiomaDlg(wxWindow* parent = nullptr);

    void ShowHelp() override;

    // Set by the caller before the dialog is shown.
    std::string m_strFolder;               // where the packs lie
    std::vector<std::string> m_saFiles;    // their file names
    std::string m_strCurrent;              // the file name of the pack in use
    // After OK: the index in m_saFiles of the chosen pack; -1 for none.
    int m_nSel = -1;

    CExListBox* ListBox() const { return m_lstIdiomas; }

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;

private:
    CExListBox* m_lstIdiomas = nullptr;   // control 7521
    LanguageList m_list;
};
