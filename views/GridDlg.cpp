#include "views/GridDlg.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dc.h>
#include <wx/grid.h>
#include <wx/generic/gridctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "workspace/OrvantaDoc.h"
#include "model/Fotometria.h"
#include "platform/StringTable.h"
#include "platform/gui/LanguagePack.h"
#include "platform/gui/Prompts.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "res/ResourceHeaders.h"
#include "views/FotometDlg.h"

#include <gtk/gtk.h>

// The grid's view of the table page's model.
class CGridTable : public wxGridTableBase
{
public:
    explicit CGridTable(CGridDlg& page) : m_page(page) {}

    int GetNumberRows() override { return m_page.IsCurrent() ? m_page.m_table.Rows() : 0; }
    int GetNumberCols() override { return m_page.IsCurrent() ? m_page.m_table.Cols() : 0; }
    bool IsEmptyCell(int, int) override { return false; }
    wxString GetValue(int row, int col) override
    {
        return m_page.IsCurrent() ? ToWx(m_page.m_table.CellText(row, col)) : wxString();
    }
    void SetValue(int row, int col, const wxString& value) override
    {
        m_page.EditCell(row, col, FromWx(value));
    }
    wxString GetRowLabelValue(int row) override
    {
        return m_page.IsCurrent() ? ToWx(m_page.m_table.RowLabel(row)) : wxString();
    }
    wxString GetColLabelValue(int col) override
    {
        return m_page.IsCurrent() ? ToWx(m_page.m_table.ColLabel(col)) : wxString();
    }
    wxString GetCornerLabelValue() const override
    {
        return m_page.IsCurrent() ? ToWx(m_page.m_table.CornerText()) : wxString();
    }
    bool CanHaveAttributes() override { return true; }
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) override
    {
        // A window whose photometry has gone shows nothing until it is deleted.
        wxGridCellAttr* attr = !m_page.IsCurrent() ? m_gone.get()
                               : m_page.m_table.CanEdit()
                                   ? m_bands[m_page.m_table.Band(row, col)].get()
                                   : m_readOnlyBands[m_page.m_table.Band(row, col)].get();
        attr->IncRef();
        return attr;
    }

    // Tells the grid that the table now has `rows` x `cols` cells.
    void Resize(int oldRows, int oldCols, int rows, int cols)
    {
        wxGrid* grid = GetView();
        if (!grid)
            return;
        if (rows < oldRows) {
            wxGridTableMessage m(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, rows, oldRows - rows);
            grid->ProcessTableMessage(m);
        } else if (rows > oldRows) {
            wxGridTableMessage m(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - oldRows);
            grid->ProcessTableMessage(m);
        }
        if (cols < oldCols) {
            wxGridTableMessage m(this, wxGRIDTABLE_NOTIFY_COLS_DELETED, cols, oldCols - cols);
            grid->ProcessTableMessage(m);
        } else if (cols > oldCols) {
            wxGridTableMessage m(this, wxGRIDTABLE_NOTIFY_COLS_APPENDED, cols - oldCols);
            grid->ProcessTableMessage(m);
        }
    }

private:
    // Made once: every cell drawn asks for its attributes.
    struct DecRef
    {
        void operator()(wxGridCellAttr* attr) const { attr->DecRef(); }
    };
    using AttrPtr = std::unique_ptr<wxGridCellAttr, DecRef>;
    static AttrPtr MakeAttr(int band, bool readOnly)
    {
        AttrPtr attr(new wxGridCellAttr);
        attr->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
        if (band >= 0) {
            const unsigned char* rgb = CIntensityTable::kBandColours[band];
            attr->SetBackgroundColour(wxColour(rgb[0], rgb[1], rgb[2]));
        }
        attr->SetReadOnly(readOnly);
        return attr;
    }

    CGridDlg& m_page;
    AttrPtr m_bands[CIntensityTable::kBands] = {MakeAttr(0, false), MakeAttr(1, false), MakeAttr(2, false),
                                                MakeAttr(3, false), MakeAttr(4, false), MakeAttr(5, false)};
    AttrPtr m_readOnlyBands[CIntensityTable::kBands] = {MakeAttr(0, true), MakeAttr(1, true),
                                                        MakeAttr(2, true), MakeAttr(3, true),
                                                        MakeAttr(4, true), MakeAttr(5, true)};
    AttrPtr m_gone = MakeAttr(-1, true);
};

// Draws a value cell as the toolkit's text renderer draws it (the cell's
// background, its text centred and cut at the cell's edges) but measures a
// text only the first time it is drawn in a font: every repaint of a table
// draws the same numbers again, and measuring them cost more than drawing.
class CIntensityRenderer : public wxGridCellStringRenderer
{
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rectCell, int row, int col,
              bool isSelected) override
    {
        wxGridCellRenderer::Draw(grid, attr, dc, rectCell, row, col, isSelected);
        SetTextColoursAndFont(grid, attr, dc, isSelected);
        const wxString text = grid.GetCellValue(row, col);
        if (text.empty())
            return;
        // Every cell of the table is centred both ways.
        wxRect rect = rectCell;
        rect.Inflate(-1);
        const wxSize extent = Extent(dc, text);
        wxDCClipper clip(dc, rect);
        dc.DrawText(text, rect.x + (rect.width - extent.x) / 2, rect.y + (rect.height - extent.y) / 2);
    }
    wxGridCellRenderer* Clone() const override { return new CIntensityRenderer; }

private:
    struct Extents
    {
        wxFont font;
        std::unordered_map<wxString, wxSize> extents;
    };
    static Extents& Cache()
    {
        static Extents cache;
        return cache;
    }
    static wxSize Extent(wxDC& dc, const wxString& text)
    {
        Extents& cache = Cache();
        // The cache holds one font's measures, and no more than a few
        // screens' worth of texts.
        if (!(dc.GetFont() == cache.font) || cache.extents.size() >= 100000) {
            cache.extents.clear();
            cache.font = dc.GetFont();
        }
        auto found = cache.extents.find(text);
        if (found == cache.extents.end())
            found = cache.extents.emplace(text, dc.GetTextExtent(text)).first;
        return found->second;
    }
};

// The grid keeps the attributes of the last cell drawn: a refill must make
// it forget them, or that cell keeps its old colour band.
class CIntensityGrid : public wxGrid
{
public:
    CIntensityGrid(wxWindow* parent, wxWindowID id) : wxGrid(parent, id) {}
    void ForgetAttributes() { ClearAttrCache(); }
};

// The cell editor: a text box whose own undo and redo go back and forth
// through what was typed since the edit began.
class CCellEditor : public wxGridCellTextEditor
{
public:
    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override
    {
        wxGridCellTextEditor::Create(parent, id, evtHandler);
        Text()->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            if (!m_bApplying && Text()->GetValue() != m_strCurrent) {
                m_undo.push_back(m_strCurrent);
                m_redo.clear();
                m_strCurrent = Text()->GetValue();
            }
            event.Skip();
        });
    }
    // The text box is taken out of sight without hiding it in the toolkit's
    // sense: a hidden child makes the toolkit lay out the window holding the
    // grid again, and draw it all again, at every Return of an edit.
    void Show(bool show, wxGridCellAttr* attr) override
    {
        GtkWidget* widget = m_control ? m_control->GetHandle() : nullptr;
        if (show) {
            wxGridCellTextEditor::Show(true, attr);
            if (widget)
                gtk_widget_set_child_visible(widget, TRUE);
            return;
        }
        if (widget && m_control->IsShown()) {
            gtk_widget_set_child_visible(widget, FALSE);
            m_control->wxWindowBase::Show(false);
        }
        wxGridCellTextEditor::Show(false, attr);
    }
    void BeginEdit(int row, int col, wxGrid* grid) override
    {
        wxGridCellTextEditor::BeginEdit(row, col, grid);
        m_undo.clear();
        m_redo.clear();
        m_strCurrent = Text()->GetValue();
    }
    wxGridCellEditor* Clone() const override { return new CCellEditor; }

    wxTextCtrl* Control() const { return IsCreated() ? Text() : nullptr; }
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    void Undo() { Step(m_undo, m_redo); }
    void Redo() { Step(m_redo, m_undo); }

private:
    void Step(std::vector<wxString>& from, std::vector<wxString>& to)
    {
        if (from.empty())
            return;
        to.push_back(m_strCurrent);
        m_strCurrent = from.back();
        from.pop_back();
        m_bApplying = true;
        Text()->ChangeValue(m_strCurrent);
        Text()->SetInsertionPointEnd();
        m_bApplying = false;
    }

    std::vector<wxString> m_undo;
    std::vector<wxString> m_redo;
    wxString m_strCurrent;
    bool m_bApplying = false;
};

namespace {
// The width of a value column, unless a huge value needs more.
constexpr int kColumnDip = 60;
// What the clipboard held when last looked at.
bool g_bClipboardHoldsTable = false;
} // namespace

CGridDlg::CGridDlg(CFotometDlg* owner, wxWindow* parent) : m_pOwner(owner)
{
    wxXmlResource::Get()->LoadPanel(this, parent, ResName(res::IDD_GRID));
    m_pPerKlm = dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_PERKLM));

    m_wndGrid = new CIntensityGrid(this, res::IDC_GRID);
    m_pModel = new CGridTable(*this);
    m_wndGrid->SetTable(m_pModel, true, wxGrid::wxGridSelectCells);
    m_pEditor = new CCellEditor;
    m_pEditor->IncRef();
    m_wndGrid->RegisterDataType(wxGRID_VALUE_STRING, new CIntensityRenderer, m_pEditor);
    if (!AttachPackControl(res::IDC_GRID, m_wndGrid, this)) {
        auto* sizer = GetSizer() ? GetSizer() : new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_wndGrid, 1, wxEXPAND | wxALL, 7);
        if (!GetSizer())
            SetSizer(sizer);
    }
    m_wndGrid->SetDefaultColSize(FromDIP(kColumnDip), true);
    // The corner shows "C/Gamma" or "B/Beta" in the labels' bold font: the
    // angle column as wide as the longer with room either side.
    int corner = 0;
    const wxFont labels = m_wndGrid->GetLabelFont();
    for (const char* text : {"C/Gamma", "B/Beta"}) {
        int width = 0, height = 0;
        m_wndGrid->GetTextExtent(text, &width, &height, nullptr, nullptr, &labels);
        corner = std::max(corner, width);
    }
    m_wndGrid->SetRowLabelSize(std::max(FromDIP(72), corner + FromDIP(12)));
    m_wndGrid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_wndGrid->DisableDragRowSize();
    m_wndGrid->DisableDragColSize();

    if (m_pPerKlm)
        m_pPerKlm->Bind(wxEVT_CHECKBOX, &CGridDlg::OnPerKlm, this);
    m_wndGrid->Bind(wxEVT_GRID_CELL_CHANGING, &CGridDlg::OnCellChanging, this);
    m_wndGrid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &CGridDlg::OnContextMenu, this);
    m_wndGrid->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& event) {
        // The grid puts its cursor on the first cell by itself when the
        // table is filled: only a cell chosen afterwards counts.
        if (!m_bFilling)
            m_bCursorChosen = true;
        event.Skip();
    });
}

CGridDlg::~CGridDlg()
{
    m_pEditor->DecRef();
}

bool CGridDlg::IsCurrent() const
{
    CFotometria* p = m_table.Photometry();
    return p && m_pOwner->Photometry() == p;
}

bool CGridDlg::FitColumns()
{
    int width = FromDIP(kColumnDip);
    if (const std::string& text = m_table.WidestShortText(); !text.empty()) {
        const wxFont font = m_wndGrid->GetDefaultCellFont();
        int textWidth = 0, textHeight = 0;
        m_wndGrid->GetTextExtent(ToWx(text), &textWidth, &textHeight, nullptr, nullptr, &font);
        width = std::max(width, textWidth + FromDIP(8));
    }
    if (width == m_wndGrid->GetDefaultColSize())
        return false;
    m_wndGrid->SetDefaultColSize(width, true);
    return true;
}

void CGridDlg::Fill()
{
    CFotometria* p = m_pOwner->Photometry();
    if (!p)
        return;   // the table keeps what it shows
    m_pOwner->UpdateTitle();
    m_bFilling = true;
    const int oldRows = m_wndGrid->GetNumberRows();
    const int oldCols = m_wndGrid->GetNumberCols();
    m_table.Fill(p, m_bPerKlm);
    FitColumns();
    // Planes or angles came or went: a selection would now mark other ones.
    if (oldRows != m_table.Rows() || oldCols != m_table.Cols())
        m_wndGrid->ClearSelection();
    m_pModel->Resize(oldRows, oldCols, m_table.Rows(), m_table.Cols());
    m_wndGrid->EnableEditing(m_table.CanEdit());
    static_cast<CIntensityGrid*>(m_wndGrid)->ForgetAttributes();
    m_wndGrid->ForceRefresh();
    m_bFilling = false;
}

void CGridDlg::SetPerKlm(bool perKlm)
{
    m_bPerKlm = perKlm;
    if (m_pPerKlm)
        m_pPerKlm->SetValue(perKlm);
    Fill();
}

void CGridDlg::OnPerKlm(wxCommandEvent& event)
{
    if (!Validate()) {
        m_pPerKlm->SetValue(m_bPerKlm);
        return;
    }
    m_wndGrid->SaveEditControlValue();
    SetPerKlm(event.IsChecked());
}

bool CGridDlg::Validate()
{
    if (!m_wndGrid->IsCellEditControlShown())
        return true;
    const int row = m_wndGrid->GetGridCursorRow();
    const int col = m_wndGrid->GetGridCursorCol();
    wxGridCellEditor* editor = m_wndGrid->GetCellEditor(row, col);
    const wxString text = editor->GetValue();
    editor->DecRef();
    double v = 0;
    return CIntensityTable::ParseValue(FromWx(text), v);
}

void CGridDlg::Changed(const CellBlock& cells)
{
    m_pOwner->UpdateTitle();
    // The colour bands follow the new extremes of the table; while no band
    // moves and no column widens, only the cells changed are drawn again.
    const bool bandsMoved = m_table.Fill(m_table.Photometry(), m_bPerKlm) | FitColumns();
    m_pOwner->Doc().CheckPoint();
    if (bandsMoved) {
        static_cast<CIntensityGrid*>(m_wndGrid)->ForgetAttributes();
        m_wndGrid->ForceRefresh();
    } else if (!cells.Empty()) {
        m_wndGrid->RefreshBlock(cells.top, cells.left, cells.bottom, cells.right);
    }
    // The diagrams and the figures of the other pages follow the edit.
    m_pOwner->TableEdited();
}

void CGridDlg::Rebind()
{
    if (CFotometria* p = m_pOwner->Photometry())
        m_table.Rebind(p);
}

bool CGridDlg::EditCell(int row, int col, const std::string& text)
{
    if (!IsCurrent() || !m_table.SetCellText(row, col, text))
        return false;
    Changed({row, col, row, col});
    return true;
}

void CGridDlg::OnCellChanging(wxGridEvent& event)
{
    // A value that is not a number is refused: the cell keeps its value,
    // and the user is told which numbers the table takes.
    double v = 0;
    if (!CIntensityTable::ParseValue(FromWx(event.GetString()), v)) {
        event.Veto();
        TellNotANumber();
        return;
    }
    event.Skip();
}

void CGridDlg::TellNotANumber()
{
    // Once the grid has closed its editor: a message box inside the grid's
    // own event would take the focus from an editor still open.
    CallAfter([this] {
        ShowMessageBox(ResString(res::headers::IDP_PARSE_REAL), wxOK | wxICON_EXCLAMATION, this);
    });
}

CellBlock CGridDlg::SelectedBlock() const
{
    CellBlock block;
    bool any = false;
    for (const wxGridBlockCoords& b : m_wndGrid->GetSelectedBlocks()) {
        if (!any) {
            block = {b.GetTopRow(), b.GetLeftCol(), b.GetBottomRow(), b.GetRightCol()};
            any = true;
        } else {
            block.top = std::min(block.top, b.GetTopRow());
            block.left = std::min(block.left, b.GetLeftCol());
            block.bottom = std::max(block.bottom, b.GetBottomRow());
            block.right = std::max(block.right, b.GetRightCol());
        }
    }
    if (!any && m_wndGrid->GetGridCursorRow() >= 0 && m_wndGrid->GetGridCursorCol() >= 0)
        block = {m_wndGrid->GetGridCursorRow(), m_wndGrid->GetGridCursorCol(),
                 m_wndGrid->GetGridCursorRow(), m_wndGrid->GetGridCursorCol()};
    return block;
}

bool CGridDlg::HasSelection() const
{
    if (!IsCurrent())
        return false;
    const CellBlock block = SelectedBlock();
    return !block.Empty() && block.top < m_table.Rows() && block.left < m_table.Cols();
}

bool CGridDlg::CanCut() const
{
    return HasSelection() && m_table.CanEdit();
}

bool CGridDlg::CanPaste() const
{
    return IsCurrent() && m_table.CanEdit() && ClipboardHoldsTable() &&
           m_wndGrid->GetGridCursorRow() >= 0;
}

bool CGridDlg::IsTableText(const std::string& text)
{
    // Fields separated by tabs and line ends, at least one a number.
    std::string field;
    const std::string normal = text + '\n';
    for (char c : normal) {
        if (c == '\t' || c == '\n' || c == '\r') {
            double v = 0;
            if (!field.empty() && CIntensityTable::ParseValue(field, v))
                return true;
            field.clear();
        } else {
            field += c;
        }
    }
    return false;
}

bool CGridDlg::ClipboardHoldsTable()
{
    return g_bClipboardHoldsTable;
}

void CGridDlg::LookAtClipboard()
{
    wxString text;
    if (wxTheClipboard->Open()) {
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data))
                text = data.GetText();
        }
        wxTheClipboard->Close();
    }
    g_bClipboardHoldsTable = IsTableText(FromWx(text));
}

void CGridDlg::OnEditCopy()
{
    const std::string text = m_table.Copy(SelectedBlock());
    if (text.empty() || !wxTheClipboard->Open())
        return;
    wxTheClipboard->SetData(new wxTextDataObject(ToWx(text)));
    wxTheClipboard->Close();
    g_bClipboardHoldsTable = IsTableText(text);
}

void CGridDlg::OnEditCut()
{
    if (!CanCut())
        return;
    OnEditCopy();
    const CellBlock block = SelectedBlock();
    if (m_table.Clear(block) > 0)
        Changed(block);
}

void CGridDlg::OnEditPaste()
{
    if (!IsCurrent() || !m_table.CanEdit() || !wxTheClipboard->Open())
        return;
    wxTextDataObject data;
    const bool got = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    if (!got)
        return;
    g_bClipboardHoldsTable = IsTableText(FromWx(data.GetText()));
    const CellBlock block = SelectedBlock();
    if (!block.Empty())
        PasteText(block.top, block.left, FromWx(data.GetText()));
}

wxTextCtrl* CGridDlg::EditText() const
{
    if (!m_wndGrid->IsCellEditControlShown())
        return nullptr;
    return m_pEditor->Control();
}

bool CGridDlg::CanUndoText() const
{
    return EditText() && m_pEditor->CanUndo();
}

bool CGridDlg::CanRedoText() const
{
    return EditText() && m_pEditor->CanRedo();
}

void CGridDlg::UndoText()
{
    if (EditText())
        m_pEditor->Undo();
}

void CGridDlg::RedoText()
{
    if (EditText())
        m_pEditor->Redo();
}

int CGridDlg::PasteText(int row, int col, const std::string& text)
{
    if (!IsCurrent())
        return 0;
    int unreadable = 0;
    CellBlock reached;
    const int changed = m_table.Paste(row, col, text, &unreadable, &reached);
    if (changed > 0)
        Changed(reached);
    if (unreadable > 0)
        TellNotANumber();
    return changed;
}

void CGridDlg::OnContextMenu(wxGridEvent& event)
{
    if (wxMenu* menu = wxXmlResource::Get()->LoadMenu(ResName(res::IDR_POPUP_EDIT))) {
        LookAtClipboard();
        if (!m_wndGrid->IsInSelection(event.GetRow(), event.GetCol()))
            m_wndGrid->SetGridCursor(event.GetRow(), event.GetCol());
        // The commands go to the photometry window, which owns the keys too.
        m_pOwner->PopupMenu(menu);
        delete menu;
    }
}

CellSelection CGridDlg::Selection() const
{
    CellSelection selection;
    if (!IsCurrent())
        return selection;
    for (const wxGridBlockCoords& b : m_wndGrid->GetSelectedBlocks())
        selection.blocks.push_back({b.GetTopRow(), b.GetLeftCol(), b.GetBottomRow(), b.GetRightCol()});
    const int row = m_wndGrid->GetGridCursorRow();
    const int col = m_wndGrid->GetGridCursorCol();
    if (selection.blocks.empty() && m_bCursorChosen && row >= 0 && col >= 0)
        selection.blocks.push_back({row, col, row, col});
    return selection;
}

void CGridDlg::ShowCell(int row, int col)
{
    if (!IsCurrent() || row < 0 || col < 0 || row >= m_wndGrid->GetNumberRows() ||
        col >= m_wndGrid->GetNumberCols())
        return;
    m_wndGrid->MakeCellVisible(row, col);
    m_wndGrid->SetGridCursor(row, col);
    m_wndGrid->SelectBlock(row, col, row, col);
}
