/*
 * Binds the controls of a header layout to the fields of a CHeaderEditor by control number. Each
 * change is written into its field at once: the text or index is stored, Edit is called, the apply
 * box is refreshed and FieldEdited runs. Loading pushes every field into its control, and saving
 * only asks the editor to validate. The EULUMDAT and multi-IES subclasses fill their grids after
 * the base initialisation, and the PHILLUM subclass shows as many dimension edits as the chosen
 * shape has. RunHeaderDialog picks the class from the editor's format and from whether it edits
 * many photometries.
 */
#include "app/dialogs/HeaderDlg.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/Fotometria.h"
#include "platform/Encoding.h"
#include "platform/Numbers.h"
#include "platform/gui/Help.h"
#include "platform/gui/Prompts.h"
#include "platform/gui/WxText.h"
#include "res/ResourceHeaders.h"
#include "workspace/HeaderEditors.h"

namespace hdr = res::headers;

// ---------------------------------------------------------------- CHeaderDlg

CHeaderDlg::CHeaderDlg(CHeaderEditor& editor, wxWindow* parent)
    : COstelDlg(editor.TemplateId(), parent), m_editor(editor)
{
    // Handlers are bound once, here. Each one captures the control number and looks its field up
    // with Find when the event comes, rather than keeping the reference it was given.
    for (CHeaderField& field : m_editor.Fields())
        BindField(field);
}

void CHeaderDlg::BindField(CHeaderField& field)
{
    const int id = field.control;
    switch (field.kind) {
    case FieldKind::Text:
    case FieldKind::Int:
    case FieldKind::Unsigned:
    case FieldKind::Double:
        // A field whose control is missing, or is not a text control, gets no handler. ShowField
        // sets text with ChangeValue, which sends no wxEVT_TEXT, so loading does not count as an
        // edit.
        if (auto* text = dynamic_cast<wxTextCtrl*>(FindWindow(id)))
            text->Bind(wxEVT_TEXT, [this, id, text](wxCommandEvent&) {
                CHeaderField* f = m_editor.Find(id);
                f->text = FromWx(text->GetValue());
                f->Edit();
                // The apply box is refreshed after Edit, so it shows whatever apply holds once
                // Edit has run.
                ShowApplyBox(*f);
                FieldEdited(*f);
            });
        break;
    case FieldKind::Radio:
        // Radio buttons have consecutive numbers starting at field.control, and button i stores
        // index i. For example, with control 100 and 3 choices, buttons 100, 101 and 102 store 0,
        // 1 and 2.
        for (int i = 0; i < field.choices; ++i)
            if (auto* button = dynamic_cast<wxRadioButton*>(FindWindow(id + i)))
                button->Bind(wxEVT_RADIOBUTTON, [this, id, i](wxCommandEvent&) {
                    CHeaderField* f = m_editor.Find(id);
                    f->index = i;
                    f->Edit();
                    ShowApplyBox(*f);
                    FieldEdited(*f);
                });
        break;
    case FieldKind::Choice:
        if (auto* choice = dynamic_cast<wxChoice*>(FindWindow(id)))
            choice->Bind(wxEVT_CHOICE, [this, id, choice](wxCommandEvent&) {
                CHeaderField* f = m_editor.Find(id);
                f->index = choice->GetSelection();
                f->Edit();
                ShowApplyBox(*f);
                FieldEdited(*f);
            });
        break;
    case FieldKind::List:
        break;
    }
    // The apply box changes only apply. It does not call Edit, so the field's value is untouched.
    if (field.box != 0)
        if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(field.box)))
            box->Bind(wxEVT_CHECKBOX, [this, id, box](wxCommandEvent&) {
                CHeaderField* f = m_editor.Find(id);
                f->apply = box->GetValue();
                FieldEdited(*f);
            });
}

std::vector<wxRadioButton*> CHeaderDlg::RadioButtons(const CHeaderField& field)
{
    std::vector<wxRadioButton*> buttons;
    // The result always has choices + 1 entries. Any entry is null when its window is missing or
    // is not a radio button.
    for (int i = 0; i < field.choices; ++i)
        buttons.push_back(dynamic_cast<wxRadioButton*>(FindWindow(field.control + i)));
    // The layout puts a hidden button after the group's last one.
    wxRadioButton* none = nullptr;
    if (wxWindow* last = buttons.empty() ? nullptr : buttons.back()) {
        const wxWindowList& siblings = last->GetParent()->GetChildren();
        bool after = false;
        for (wxWindow* w : siblings) {
            if (after) {
                none = dynamic_cast<wxRadioButton*>(w);
                break;
            }
            // This is true only while looking at the sibling just after the last button; the loop
            // stops there.
            after = w == last;
        }
    }
    // The extra slot is filled only by a radio button that exists and is hidden. Otherwise it is
    // null, and ShowField then selects nothing for an index outside the group.
    buttons.push_back(none && !none->IsShown() ? none : nullptr);
    return buttons;
}

void CHeaderDlg::ShowApplyBox(const CHeaderField& field)
{
    if (field.box == 0)
        return;
    if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(field.box)))
        box->SetValue(field.apply);
}

void CHeaderDlg::ShowField(CHeaderField& field)
{
    wxWindow* window = FindWindow(field.control);
    switch (field.kind) {
    case FieldKind::Text:
    case FieldKind::Int:
    case FieldKind::Unsigned:
    case FieldKind::Double:
        if (auto* text = dynamic_cast<wxTextCtrl*>(window)) {
            // A maximum length is set only for single-line text controls, and only when the
            // current value fits within it.
            text->ChangeValue(ToWx(field.text));
            // A value from the file longer than the field allows is kept
            // whole: a limit would cut it as it is shown.
            if (field.maxLength > 0 && !text->IsMultiLine() &&
                CountCharacters(field.text) <= field.maxLength)
                text->SetMaxLength(static_cast<unsigned long>(field.maxLength));
        }
        break;
    case FieldKind::Radio: {
        std::vector<wxRadioButton*> buttons = RadioButtons(field);
        // An index outside 0..choices-1 maps to the last slot, the hidden button. For example,
        // with 3 choices an index of -1 selects buttons[3], so none of the shown buttons stays
        // selected.
        const int shown = field.index >= 0 && field.index < field.choices ? field.index : field.choices;
        if (wxRadioButton* button = buttons[static_cast<std::size_t>(shown)])
            button->SetValue(true);
        break;
    }
    case FieldKind::Choice:
        // An index past the choice's entries shows no selection instead of failing.
        if (auto* choice = dynamic_cast<wxChoice*>(window))
            choice->SetSelection(field.index >= 0 && field.index < static_cast<int>(choice->GetCount())
                                     ? field.index
                                     : wxNOT_FOUND);
        break;
    case FieldKind::List:
        break;
    }
    // The apply box is shown for every kind, List included.
    ShowApplyBox(field);
}

bool CHeaderDlg::OnInitDialog()
{
    return COstelDlg::OnInitDialog();
}

bool CHeaderDlg::DoDataExchange(bool save)
{
    if (!save) {
        for (CHeaderField& field : m_editor.Fields())
            ShowField(field);
        return true;
    }
    // The fields already hold what the controls show: every change was
    // taken as it was made.
    FieldError error;
    // On failure the prompt is formatted with its argument. Focus moves to the control the error
    // names, and a text control has its whole text selected so it can be retyped.
    if (m_editor.Validate(error))
        return true;
    ShowMessageBox(ToWx(FormatResString(error.prompt, error.arg)), wxOK | wxICON_EXCLAMATION, this);
    if (wxWindow* control = FindWindow(error.control)) {
        control->SetFocus();
        if (auto* text = dynamic_cast<wxTextCtrl*>(control))
            text->SelectAll();
    }
    return false;
}

void CHeaderDlg::FieldEdited(CHeaderField&)
{
}

void CHeaderDlg::ShowHelp()
{
    ShowHelpContext(m_editor.HelpContext());
}

void CHeaderDlg::OnCancel()
{
    // Nothing is kept, so nothing needs to be valid.
    if (IsModal()) {
        // Cancel goes around DoDataExchange(true), so no validation runs. A modeless dialog is
        // hidden with the same return code.
        EndModal(wxID_CANCEL);
    } else {
        SetReturnCode(wxID_CANCEL);
        Hide();
    }
}

// ---------------------------------------------------------------- EULUMDAT

CHeaderLDTDlg::CHeaderLDTDlg(CHeaderEditor& editor, wxWindow* parent) : CHeaderDlg(editor, parent)
{
    // Both grids are optional, and each Fill method returns at once when its grid is absent.
    m_gridRatios = dynamic_cast<wxGrid*>(FindWindow(hdr::IDC_DIRECT_RATIOS));
    m_gridLamps = dynamic_cast<wxGrid*>(FindWindow(hdr::IDC_LAMP_SETS));
    if (m_gridLamps) {
        m_gridLamps->Bind(wxEVT_GRID_CELL_CHANGING, &CHeaderLDTDlg::OnLampCellChanging, this);
        m_gridLamps->Bind(wxEVT_GRID_CELL_CHANGED, &CHeaderLDTDlg::OnLampCellChanged, this);
    }
}

bool CHeaderLDTDlg::OnInitDialog()
{
    const bool ok = CHeaderDlg::OnInitDialog();
    // The grids are filled only after the base initialisation has run.
    FillRatios();
    FillLamps();
    return ok;
}

void CHeaderLDTDlg::FillRatios()
{
    if (!m_gridRatios)
        return;
    auto& ldt = dynamic_cast<CLdtHeaderEditor&>(m_editor);
    // The grid is created only when the layout gives it no columns: one row with ten columns.
    // Ratios past the end of the vector leave their cells empty; with 8 ratios, columns 8 and 9
    // stay blank.
    if (m_gridRatios->GetNumberCols() == 0)
        m_gridRatios->CreateGrid(1, 10);
    m_gridRatios->SetRowLabelSize(0);
    // Column labels are as tall as a row, and there are no row labels.
    m_gridRatios->SetColLabelSize(m_gridRatios->GetDefaultRowSize());
    const std::vector<double>& ratios = ldt.DirectRatios();
    for (int c = 0; c < 10; ++c) {
        m_gridRatios->SetColLabelValue(c, ToWx(FormatC("%.2f", CLdtHeaderEditor::RoomIndex(c))));
        m_gridRatios->SetCellValue(
            0, c, c < static_cast<int>(ratios.size()) ? ToWx(FormatC("%.2f", ratios[static_cast<std::size_t>(c)])) : wxString());
        m_gridRatios->SetCellAlignment(0, c, wxALIGN_CENTRE, wxALIGN_CENTRE);
        m_gridRatios->SetColSize(c, 44);
    }
    m_gridRatios->EnableEditing(false);
    m_gridRatios->DisableDragRowSize();
    m_gridRatios->DisableDragColSize();
}

void CHeaderLDTDlg::FillLamps()
{
    if (!m_gridLamps)
        return;
    auto& ldt = dynamic_cast<CLdtHeaderEditor&>(m_editor);
    if (m_gridLamps->GetNumberCols() == 0) {
        m_gridLamps->CreateGrid(ldt.LampCount(), CLdtHeaderEditor::kLampColumns);
        static const int widths[CLdtHeaderEditor::kLampColumns] = {60, 230, 90, 110, 160, 90};
        for (int c = 0; c < CLdtHeaderEditor::kLampColumns; ++c) {
            m_gridLamps->SetColLabelValue(c, ResString(static_cast<unsigned>(hdr::IDS_LAMP_COLUMN_FIRST + c)));
            // Wide enough for its title in every language.
            m_gridLamps->AutoSizeColLabelSize(c);
            // Each column takes the larger of its fixed width and the width its title needs. For
            // example, a title that needs 72 pixels in column 0 widens it from 60 to 72.
            m_gridLamps->SetColSize(c, std::max(widths[c], m_gridLamps->GetColSize(c)));
        }
        m_gridLamps->SetRowLabelSize(30);
        m_gridLamps->DisableDragRowSize();
    }
    // While the lamp sets are not shown, every cell is blanked but the rows remain.
    const bool shown = ldt.LampRowsShown();
    for (int r = 0; r < ldt.LampCount(); ++r)
        for (int c = 0; c < CLdtHeaderEditor::kLampColumns; ++c)
            m_gridLamps->SetCellValue(r, c, shown ? ToWx(ldt.LampCell(r, c)) : wxString());
}

void CHeaderLDTDlg::OnLampCellChanging(wxGridEvent& event)
{
    // A count or figure that does not read is refused: the cell keeps its
    // value, and the user is told which numbers it takes.
    auto& ldt = dynamic_cast<CLdtHeaderEditor&>(m_editor);
    FieldError error;
    // Skip lets the new text into the cell. Veto keeps the old value.
    if (ldt.CheckLampCell(event.GetCol(), FromWx(event.GetString()), error)) {
        event.Skip();
        return;
    }
    event.Veto();
    // Once the grid has closed its editor, which the message box would
    // otherwise take the focus from.
    const wxString text = ToWx(FormatResString(error.prompt, error.arg));
    // The message box is put off with CallAfter until the veto has been handled.
    CallAfter([this, text] { ShowMessageBox(text, wxOK | wxICON_EXCLAMATION, this); });
}

void CHeaderLDTDlg::OnLampCellChanged(wxGridEvent& event)
{
    auto& ldt = dynamic_cast<CLdtHeaderEditor&>(m_editor);
    // At CELL_CHANGED the grid already holds the new text, and it is passed to the editor.
    // Refilling afterwards makes every cell show the editor's own form of the values.
    ldt.EditLampCell(event.GetRow(), event.GetCol(),
                     FromWx(m_gridLamps->GetCellValue(event.GetRow(), event.GetCol())));
    if (CHeaderField* field = m_editor.Find(hdr::IDC_LAMP_SETS))
        ShowApplyBox(*field);
    FillLamps();
}

void CHeaderLDTDlg::FieldEdited(CHeaderField& field)
{
    // The lamp sets show once their box is ticked: what OK writes is seen.
    if (field.control == hdr::IDC_LAMP_SETS)
        FillLamps();
}

// ---------------------------------------------------------------- IES

CHeaderMultiIESDlg::CHeaderMultiIESDlg(CHeaderEditor& editor, wxWindow* parent)
    : CHeaderDlg(editor, parent)
{
    m_grid = dynamic_cast<wxGrid*>(FindWindow(hdr::IDC_KEYWORDS));
    if (m_grid) {
        m_grid->Bind(wxEVT_GRID_CELL_CHANGED, &CHeaderMultiIESDlg::OnKeywordChanged, this);
        m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CHeaderMultiIESDlg::OnKeywordClick, this);
    }
}

bool CHeaderMultiIESDlg::OnInitDialog()
{
    const bool ok = CHeaderDlg::OnInitDialog();
    FillKeywords();
    return ok;
}

void CHeaderMultiIESDlg::FillKeywords()
{
    if (!m_grid)
        return;
    auto& ies = dynamic_cast<CIesHeaderEditor&>(m_editor);
    const std::vector<CKeywordRecord>& records = ies.Records();
    // The grid is created once, with one row per record and three columns: tick, keyword and
    // value.
    if (m_grid->GetNumberCols() == 0)
        m_grid->CreateGrid(static_cast<int>(records.size()), 3);
    m_grid->SetRowLabelSize(0);
    m_grid->SetColLabelValue(0, wxString());
    m_grid->SetColLabelValue(1, ToWx(ies.KeywordTitle()));
    m_grid->SetColLabelValue(2, wxString());
    m_grid->SetColSize(0, 28);
    m_grid->SetColSize(1, 150);
    m_grid->SetColSize(2, 360);
    // SetColAttr takes ownership of each attribute. The tick column is read-only, so ticks change
    // only through OnKeywordClick.
    wxGridCellAttr* check = new wxGridCellAttr;
    check->SetRenderer(new wxGridCellBoolRenderer);
    check->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    check->SetReadOnly();
    m_grid->SetColAttr(0, check);
    wxGridCellAttr* keyword = new wxGridCellAttr;
    keyword->SetReadOnly();
    m_grid->SetColAttr(1, keyword);
    for (int r = 0; r < static_cast<int>(records.size()); ++r) {
        const CKeywordRecord& record = records[static_cast<std::size_t>(r)];
        // The bool renderer draws "1" as ticked and an empty cell as unticked.
        m_grid->SetCellValue(r, 0, record.apply ? "1" : "");
        m_grid->SetCellValue(r, 1, ToWx(record.keyword));
        m_grid->SetCellValue(r, 2, ToWx(record.value));
    }
    m_grid->DisableDragRowSize();
}

void CHeaderMultiIESDlg::OnKeywordChanged(wxGridEvent& event)
{
    // Only the value column can change, because the other two are read-only.
    if (event.GetCol() != 2)
        return;
    auto& ies = dynamic_cast<CIesHeaderEditor&>(m_editor);
    const int row = event.GetRow();
    // EditRecordValue returns the text to show, which replaces what was typed. The row's tick cell
    // is then set to show ticked.
    const std::string shown = ies.EditRecordValue(row, FromWx(m_grid->GetCellValue(row, 2)));
    m_grid->SetCellValue(row, 2, ToWx(shown));
    m_grid->SetCellValue(row, 0, "1");
}

void CHeaderMultiIESDlg::OnKeywordClick(wxGridEvent& event)
{
    // Clicks outside the tick column keep the grid's usual selection and editing.
    if (event.GetCol() != 0) {
        event.Skip();
        return;
    }
    auto& ies = dynamic_cast<CIesHeaderEditor&>(m_editor);
    const int row = event.GetRow();
    if (row < 0 || row >= static_cast<int>(ies.Records().size()))
        return;
    // The click toggles the record's apply flag. The event is not skipped, so the cursor is moved
    // here by hand.
    const bool ticked = !ies.Records()[static_cast<std::size_t>(row)].apply;
    ies.TickRecord(row, ticked);
    m_grid->SetCellValue(row, 0, ticked ? "1" : "");
    m_grid->SetGridCursor(row, 0);
}

// ---------------------------------------------------------------- PHILLUM

namespace {

// A shape radio group and its three dimension edits. The caption of each edit is at number - 1 and
// its unit at number + 1.
struct DimensionGroup
{
    int radio;
    int edits[3];
};
constexpr DimensionGroup kDimensionGroups[] = {
    {hdr::IDC_PHL_SHAPE, {hdr::IDC_PHL_HEIGHT, hdr::IDC_PHL_WIDTH, hdr::IDC_PHL_LENGTH}},
    {hdr::IDC_PHL_AREA_SHAPE, {hdr::IDC_PHL_AREA_HEIGHT, hdr::IDC_PHL_AREA_WIDTH, hdr::IDC_PHL_AREA_LENGTH}},
};

} // namespace

CHeaderPHLDlg::CHeaderPHLDlg(CHeaderEditor& editor, wxWindow* parent) : CHeaderDlg(editor, parent)
{
}

bool CHeaderPHLDlg::OnInitDialog()
{
    const bool ok = CHeaderDlg::OnInitDialog();
    for (const DimensionGroup& group : kDimensionGroups)
        ShowDimensions(group.radio);
    return ok;
}

void CHeaderPHLDlg::FieldEdited(CHeaderField& field)
{
    // Any radio edit calls ShowDimensions. Numbers that are not a group's radio match no group and
    // change nothing.
    if (field.kind == FieldKind::Radio)
        ShowDimensions(field.control);
}

void CHeaderPHLDlg::ShowDimensions(int radio)
{
    for (const DimensionGroup& group : kDimensionGroups) {
        if (group.radio != radio)
            continue;
        const CHeaderField* shape = m_editor.Find(radio);
        // A shape field missing from the editor counts as index -1.
        const int index = shape ? shape->index : -1;
        const int shown = CPhlHeaderEditor::ShownDimensions(index);
        if (shown < 0)
            return;   // nothing chosen: the fields stay as they are
        for (int slot = 0; slot < 3; ++slot) {
            const int edit = group.edits[slot];
            // A slot is shown when it comes before the count. With a count of 2, slots 0 and 1 are
            // shown and slot 2 with its caption, unit and box is hidden.
            const bool show = slot < shown;
            // Caption, edit and unit; in an editor of many photometries the
            // apply box too.
            std::vector<int> ids = {edit - 1, edit, edit + 1};
            if (const CHeaderField* field = m_editor.Find(edit); field && field->box)
                ids.push_back(field->box);
            for (int id : ids)
                if (wxWindow* w = FindWindow(id))
                    w->Show(show);
            // Captions are set only for shown slots, from the shape index and the slot.
            if (show)
                if (auto* caption = dynamic_cast<wxStaticText*>(FindWindow(edit - 1)))
                    caption->SetLabel(ResString(static_cast<unsigned>(
                        CPhlHeaderEditor::DimensionCaption(index, slot))));
        }
        // The layout is redone so hidden fields give up their space.
        if (GetSizer())
            GetSizer()->Layout();
        return;
    }
}

// ---------------------------------------------------------------- running

namespace {

template <class Dlg>
bool RunModal(CHeaderEditor& editor, wxWindow* parent)
{
    // The dialog lives on the stack and is destroyed when the modal run returns.
    Dlg dlg(editor, parent);
    return dlg.ShowModal() == wxID_OK;
}

} // namespace

bool RunHeaderDialog(CHeaderEditor& editor, wxWindow* parent)
{
    const bool many = editor.IsMany();
    switch (editor.Format()) {
    case FORMAT_TM14:
        return many ? RunModal<CHeaderMultiTM14Dlg>(editor, parent)
                    : RunModal<CHeaderTM14Dlg>(editor, parent);
    case FORMAT_EULUMDAT:
        return many ? RunModal<CHeaderMultiLDTDlg>(editor, parent)
                    : RunModal<CHeaderLDTDlg>(editor, parent);
    case FORMAT_PHILLUM:
        return many ? RunModal<CHeaderMultiPHLDlg>(editor, parent)
                    : RunModal<CHeaderPHLDlg>(editor, parent);
    default:
        // IES and any other format get the IES dialogs.
        return many ? RunModal<CHeaderMultiIESDlg>(editor, parent)
                    : RunModal<CHeaderIESDlg>(editor, parent);
    }
}
