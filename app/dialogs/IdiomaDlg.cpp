/*
 * Builds the language dialog's list from the pack file names and maps the chosen row back to a
 * file. MakeLanguageList asks `nameOf` for each file's language name, keeps a row only for files
 * that have one, and stores each row's file index, so FileOf and EntryOf convert between rows and
 * files in both directions. OnInitDialog fills the list box from m_list after the base
 * initialisation. DoDataExchange turns the selected row into an index in m_saFiles on save, and
 * selects the row of m_nSel on load.
 */
#include "app/dialogs/IdiomaDlg.h"

#include "app/dialogs/ExListBox.h"
#include "platform/Strings.h"
#include "platform/gui/Help.h"
#include "platform/gui/LanguagePack.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"

int LanguageList::FileOf(int entry) const
{
    // Any row outside the table gives -1, including wxNOT_FOUND (-1) when no row is selected.
    return entry >= 0 && entry < static_cast<int>(files.size()) ? files[static_cast<std::size_t>(entry)]
                                                                : -1;
}

int LanguageList::EntryOf(int file) const
{
    // A linear search for the row holding `file`. Files skipped for lack of a name have no row,
    // and -1 never matches because `files` holds only indices from 0 up.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i] == file)
            return static_cast<int>(i);
    return -1;
}

LanguageList MakeLanguageList(const std::vector<std::string>& files, const std::string& current,
                              const std::function<bool(const std::string&, std::string&)>& nameOf)
{
    LanguageList list;
    int currentFile = -1;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The current file is noted even when it has no name. EntryOf then gives -1 and the last
        // row stays selected. Example: with files a, b, c and b current but nameless, the rows are
        // a (0) and c (2), and the selection is row 1.
        if (EqualsNoCase(files[i], current))
            currentFile = static_cast<int>(i);
        std::string name;
        if (!nameOf(files[i], name))
            continue;
        list.names.push_back(name);
        list.files.push_back(static_cast<int>(i));
        // Each kept row becomes the selection in turn, so after the loop it is the last row, or -1
        // when no file had a name.
        list.selection = static_cast<int>(list.names.size()) - 1;
    }
    if (list.EntryOf(currentFile) >= 0)
        list.selection = list.EntryOf(currentFile);
    return list;
}

CIdiomaDlg::CIdiomaDlg(wxWindow* parent) : COstelDlg(res::IDD_LANGUAGE, parent)
{
    m_lstIdiomas = dynamic_cast<CExListBox*>(FindWindow(res::IDC_LANGUAGES));
}

bool CIdiomaDlg::OnInitDialog()
{
    COstelDlg::OnInitDialog();
    // A local copy, captured by reference; the lambda is used only during this call.
    const std::string folder = m_strFolder;
    m_list = MakeLanguageList(m_saFiles, m_strCurrent,
                              [&folder](const std::string& file, std::string& name) {
                                  return CLanguagePack::ReadLanguageName(folder + "/" + file, name);
                              });
    if (m_lstIdiomas) {
        m_lstIdiomas->Clear();
        for (const std::string& name : m_list.names)
            m_lstIdiomas->Append(ToWx(name));
        // A selection of -1 leaves every row unselected.
        if (m_list.selection >= 0)
            m_lstIdiomas->SetSelection(m_list.selection);
    }
    return true;
}

bool CIdiomaDlg::DoDataExchange(bool save)
{
    if (!COstelDlg::DoDataExchange(save))
        return false;
    if (!m_lstIdiomas)
        return true;
    if (save) {
        m_nSel = m_list.FileOf(m_lstIdiomas->GetSelection());
    } else {
        const int entry = m_list.EntryOf(m_nSel);
        if (entry >= 0)
            m_lstIdiomas->SetSelection(entry);
    }
    return true;
}

void CIdiomaDlg::ShowHelp()
{
    ShowHelpContext(res::HELP_LANGUAGE);
}
