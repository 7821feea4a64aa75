#pragma once
// Toolbar customisation (command 150): for each toolbar, which buttons it
// shows and in what order; toolbars of the user's own (up to ten) are made,
// renamed and deleted here. Nothing changes until OK.

#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include "workspace/ToolbarLayout.h"

class wxButton;
class wxCheckListBox;
class wxChoice;

// A command a toolbar button may stand for.
struct ToolCommand
{
    int id = 0;          // the command's window id
    wxString label;
    wxBitmap bitmap;     // 16 x 16; may be missing
};

class CCustomizeDlg : public wxDialog
{
public:
    // `defaultStandard`: the standard toolbar as the pack gives it (Reset).
    CCustomizeDlg(wxWindow* parent, const std::vector<ToolCommand>& commands,
                  const std::vector<ToolbarLayout>& layouts,
                  const std::vector<int>& defaultStandard, const wxString& standardName);

    const std::vector<ToolbarLayout>& Layouts() const { return m_layouts; }

    // What the controls do, also for the tests.
    void SelectToolbar(int index);
    int SelectedToolbar() const { return m_nToolbar; }
    // Shows (or hides) the command's button on the selected toolbar; a
    // button shown comes last.
    void SetShown(int command, bool shown);
    // Moves the entry at `row` of the list up (-1) or down (+1).
    void MoveEntry(int row, int delta);
    void AddSeparator();
    // False (with a message) when there are ten toolbars of the user's own.
    bool NewToolbar(const std::string& name);
    void RenameToolbar(const std::string& name);
    // The standard toolbar cannot be deleted; only cleared.
    void DeleteToolbar();
    void ResetToolbar();
    // The list's entries: the toolbar's items in order, then the commands
    // it does not show.
    std::vector<int> Entries() const { return m_entries; }

private:
    void Refill();
    // Every toolbar's name shown whole in the chooser.
    void FitToolbarNames();
    void OnCheck(wxCommandEvent& event);
    void OnToolbar(wxCommandEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnRename(wxCommandEvent& event);
    std::string AskName(const wxString& initial) const;
    ToolbarLayout& Current() { return m_layouts[static_cast<std::size_t>(m_nToolbar)]; }
    wxString ToolbarName(const ToolbarLayout& layout) const;
    const ToolCommand* Find(int id) const;

    std::vector<ToolCommand> m_commands;
    std::vector<ToolbarLayout> m_layouts;
    std::vector<int> m_defaultStandard;
    wxString m_strStandardName;
    int m_nToolbar = 0;
    std::vector<int> m_entries;   // what each list row stands for
    wxChoice* m_wndToolbars = nullptr;
    wxCheckListBox* m_wndButtons = nullptr;
    wxButton* m_btnDelete = nullptr;
    wxButton* m_btnRename = nullptr;
};
