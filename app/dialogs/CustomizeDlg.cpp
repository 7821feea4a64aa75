/*
 * Edits a private copy of the toolbar layouts that Layouts() hands back; the caller's vectors are
 * copied in and never touched. The constructor builds the layout in code and selects toolbar 0. A
 * chooser picks the current toolbar (m_nToolbar), and a check list shows its entries. Every edit
 * changes Current().items and then calls Refill, which rebuilds the chooser, the buttons' enabled
 * state and the list from m_layouts. This keeps m_entries, the map from list rows to command ids,
 * always matching the list.
 */
#include "app/dialogs/CustomizeDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include "platform/StringTable.h"
#include "platform/gui/Help.h"
#include "platform/gui/Prompts.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"

namespace {
// Window ids of the dialog's own buttons.
enum { kNew = wxID_HIGHEST + 1, kRename, kDelete, kUp, kDown, kSeparator, kReset };

// The pack's "Customize..." without its dots, as the title.
wxString Title()
{
    wxString title = ResString(res::IDS_TOOLBAR_CUSTOMIZE);
    // Removes every "..." in the string, not just a trailing one.
    title.Replace("...", "");
    return title;
}
} // namespace

CCustomizeDlg::CCustomizeDlg(wxWindow* parent, const std::vector<ToolCommand>& commands,
                             const std::vector<ToolbarLayout>& layouts,
                             const std::vector<int>& defaultStandard, const wxString& standardName)
    : wxDialog(parent, wxID_ANY, Title(), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_commands(commands), m_layouts(layouts), m_defaultStandard(defaultStandard),
      m_strStandardName(standardName)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, ResString(res::IDS_CUSTOM_TOOLBAR)), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_wndToolbars = new wxChoice(this, wxID_ANY);
    row->Add(m_wndToolbars, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxButton(this, kNew, ResString(res::IDS_CUSTOM_NEW)), 0, wxLEFT, 6);
    m_btnRename = new wxButton(this, kRename, ResString(res::IDS_CUSTOM_RENAME));
    row->Add(m_btnRename, 0, wxLEFT, 6);
    m_btnDelete = new wxButton(this, kDelete, ResString(res::IDS_CUSTOM_DELETE));
    row->Add(m_btnDelete, 0, wxLEFT, 6);
    top->Add(row, 0, wxEXPAND | wxALL, 10);

    top->Add(new wxStaticText(this, wxID_ANY, ResString(res::IDS_CUSTOM_BUTTONS)), 0,
             wxLEFT | wxRIGHT, 10);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    m_wndButtons = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(320, 300)));
    middle->Add(m_wndButtons, 1, wxEXPAND);
    auto* side = new wxBoxSizer(wxVERTICAL);
    // Up, Down, Separator and Reset are stacked in this order down the right side.
    for (auto [id, text] : {std::pair{kUp, res::IDS_CUSTOM_UP}, std::pair{kDown, res::IDS_CUSTOM_DOWN},
                            std::pair{kSeparator, res::IDS_CUSTOM_SEPARATOR},
                            std::pair{kReset, res::IDS_CUSTOM_RESET}})
        side->Add(new wxButton(this, id, ResString(text)), 0, wxEXPAND | wxBOTTOM, 6);
    middle->Add(side, 0, wxLEFT, 8);
    top->Add(middle, 1, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxHELP), 0, wxEXPAND | wxALL, 10);
    // The standard buttons are relabelled from the string table when present.
    for (auto [id, text] : {std::pair{wxID_OK, res::IDS_BUTTON_OK}, std::pair{wxID_CANCEL, res::IDS_BUTTON_CANCEL},
                            std::pair{wxID_HELP, res::IDS_BUTTON_HELP}})
        if (wxWindow* button = FindWindow(id))
            button->SetLabel(ResString(text));
    SetSizerAndFit(top);

    m_wndToolbars->Bind(wxEVT_CHOICE, &CCustomizeDlg::OnToolbar, this);
    m_wndButtons->Bind(wxEVT_CHECKLISTBOX, &CCustomizeDlg::OnCheck, this);
    Bind(wxEVT_BUTTON, &CCustomizeDlg::OnNew, this, kNew);
    Bind(wxEVT_BUTTON, &CCustomizeDlg::OnRename, this, kRename);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteToolbar(); }, kDelete);
    // Up and Down act on the list's selected row; MoveEntry ignores a row of -1 (no selection).
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveEntry(m_wndButtons->GetSelection(), -1); }, kUp);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveEntry(m_wndButtons->GetSelection(), +1); }, kDown);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddSeparator(); }, kSeparator);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ResetToolbar(); }, kReset);
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) { ShowHelpContext(res::HELP_CUSTOMIZE); }, wxID_HELP);
    Bind(wxEVT_HELP, [](wxHelpEvent&) { ShowHelpContext(res::HELP_CUSTOMIZE); });
    // Opens on the first toolbar in the layouts given.
    SelectToolbar(0);
}

// Linear search; returns the first command with that id, or null.
const ToolCommand* CCustomizeDlg::Find(int id) const
{
    for (const ToolCommand& c : m_commands)
        if (c.id == id)
            return &c;
    return nullptr;
}

wxString CCustomizeDlg::ToolbarName(const ToolbarLayout& layout) const
{
    // Toolbars that are not the user's own all show the caller's standard name, whatever name they
    // store.
    return layout.IsUser() ? ToWx(layout.name) : m_strStandardName;
}

// An index out of range, including -1 from an empty chooser or from deleting toolbar 0, falls back
// to 0.
void CCustomizeDlg::SelectToolbar(int index)
{
    if (index < 0 || index >= static_cast<int>(m_layouts.size()))
        index = 0;
    m_nToolbar = index;
    Refill();
}

void CCustomizeDlg::Refill()
{
    m_wndToolbars->Clear();
    for (const ToolbarLayout& layout : m_layouts)
        m_wndToolbars->Append(ToolbarName(layout));
    m_wndToolbars->SetSelection(m_nToolbar);
    FitToolbarNames();
    m_btnDelete->Enable(Current().IsUser());
    m_btnRename->Enable(Current().IsUser());

    // The row selected is kept by position, not by command, so after a change the same row number
    // stays selected if it still exists.
    const int selected = m_wndButtons->GetSelection();
    // Entries are the toolbar's items in order, then each remaining command in m_commands order.
    // For example, items {5, 7} with commands {5, 6, 7} give entries {5, 7, 6}.
    m_entries = Current().items;
    for (const ToolCommand& c : m_commands)
        if (std::find(m_entries.begin(), m_entries.end(), c.id) == m_entries.end())
            m_entries.push_back(c.id);
    m_wndButtons->Clear();
    // Only the first items.size() rows are ticked; in the example rows 0 and 1 are ticked and row
    // 2 is not.
    const std::size_t shown = Current().items.size();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const int id = m_entries[i];
        const ToolCommand* c = Find(id);
        m_wndButtons->Append(id == ToolbarLayout::kSeparator
                                 ? "---- " + ResString(res::IDS_CUSTOM_SEPARATOR_ENTRY) + " ----"
                                 : (c ? c->label : wxString::Format("%d", id)));
        m_wndButtons->Check(static_cast<unsigned>(i), i < shown);
    }
    if (selected >= 0 && selected < static_cast<int>(m_entries.size()))
        m_wndButtons->SetSelection(selected);
}

void CCustomizeDlg::FitToolbarNames()
{
    // The chooser as wide as its longest name, the dialog grown to hold it
    // (never shrunk under the user's hands).
    m_wndToolbars->InvalidateBestSize();
    m_wndToolbars->SetMinSize(m_wndToolbars->GetBestSize());
    if (!GetSizer())
        return;
    // The dialog grows on either axis when the sizer needs more, but never shrinks; the minimum
    // size follows the fitting size.
    const wxSize fitting = GetSizer()->ComputeFittingWindowSize(this);
    const wxSize now = GetSize();
    if (fitting.x > now.x || fitting.y > now.y)
        SetSize(std::max(fitting.x, now.x), std::max(fitting.y, now.y));
    SetMinSize(fitting);
    Layout();
}

void CCustomizeDlg::SetShown(int command, bool shown)
{
    std::vector<int>& items = Current().items;
    const auto at = std::find(items.begin(), items.end(), command);
    // Showing a command already shown, or hiding one not shown, leaves items as they were; a newly
    // shown command is appended.
    if (shown && at == items.end())
        items.push_back(command);
    else if (!shown && at != items.end())
        items.erase(at);
    Refill();
}

void CCustomizeDlg::MoveEntry(int row, int delta)
{
    std::vector<int>& items = Current().items;
    const int target = row + delta;
    // Only the buttons shown have an order.
    if (row < 0 || target < 0 || row >= static_cast<int>(items.size()) ||
        target >= static_cast<int>(items.size()))
        return;
    std::swap(items[static_cast<std::size_t>(row)], items[static_cast<std::size_t>(target)]);
    Refill();
    // Refill restores the old row number, so the moved entry is selected again at its new row.
    m_wndButtons->SetSelection(target);
}

void CCustomizeDlg::AddSeparator()
{
    std::vector<int>& items = Current().items;
    // No separator is added to an empty toolbar or straight after another separator.
    if (!items.empty() && items.back() != ToolbarLayout::kSeparator)
        items.push_back(ToolbarLayout::kSeparator);
    Refill();
}

bool CCustomizeDlg::NewToolbar(const std::string& name)
{
    // An id of 0 from FreeUserToolbarId means no free id is left.
    const int id = FreeUserToolbarId(m_layouts);
    if (id == 0) {
        ShowMessageBox(ResString(res::IDS_CUSTOM_TOO_MANY), wxOK | wxICON_INFORMATION, this);
        return false;
    }
    // The new toolbar starts with no buttons and becomes the selection.
    m_layouts.push_back({id, name, {}});
    SelectToolbar(static_cast<int>(m_layouts.size()) - 1);
    return true;
}

void CCustomizeDlg::RenameToolbar(const std::string& name)
{
    if (Current().IsUser() && !name.empty())
        Current().name = name;
    Refill();
}

void CCustomizeDlg::DeleteToolbar()
{
    if (!Current().IsUser())
        return;
    m_layouts.erase(m_layouts.begin() + m_nToolbar);
    // Selects the toolbar before the one removed; deleting index 0 falls back to 0 in
    // SelectToolbar.
    SelectToolbar(m_nToolbar - 1);
}

void CCustomizeDlg::ResetToolbar()
{
    // A user toolbar is emptied; the standard one goes back to the default it was given.
    Current().items = Current().IsUser() ? std::vector<int>() : m_defaultStandard;
    Refill();
}

void CCustomizeDlg::OnCheck(wxCommandEvent& event)
{
    const int row = event.GetInt();
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return;
    const int id = m_entries[static_cast<std::size_t>(row)];
    // Separator rows appear only among the items, so the row number is also its index in items.
    if (id == ToolbarLayout::kSeparator) {
        // A separator's tick takes it away; it is not a button to show.
        std::vector<int>& items = Current().items;
        if (row < static_cast<int>(items.size()))
            items.erase(items.begin() + row);
        Refill();
        return;
    }
    SetShown(id, m_wndButtons->IsChecked(static_cast<unsigned>(row)));
}

void CCustomizeDlg::OnToolbar(wxCommandEvent&)
{
    SelectToolbar(m_wndToolbars->GetSelection());
}

std::string CCustomizeDlg::AskName(const wxString& initial) const
{
    wxTextEntryDialog dlg(const_cast<CCustomizeDlg*>(this), ResString(res::IDS_CUSTOM_NAME), Title(),
                          initial);
    if (dlg.ShowModal() != wxID_OK)
        return std::string();
    // Trims both ends; Cancel or an all-blank entry gives an empty string, which the callers
    // ignore.
    return FromWx(dlg.GetValue().Trim().Trim(false));
}

void CCustomizeDlg::OnNew(wxCommandEvent&)
{
    // The suggested name is numbered one past the count of user toolbars; with two it gets "3".
    const int user = static_cast<int>(std::count_if(m_layouts.begin(), m_layouts.end(),
                                                    [](const ToolbarLayout& l) { return l.IsUser(); }));
    const std::string name =
        AskName(ToWx(FormatResString(res::IDS_CUSTOM_DEFAULT_NAME, std::to_string(user + 1))));
    if (!name.empty())
        NewToolbar(name);
}

void CCustomizeDlg::OnRename(wxCommandEvent&)
{
    const std::string name = AskName(ToWx(Current().name));
    if (!name.empty())
        RenameToolbar(name);
}
