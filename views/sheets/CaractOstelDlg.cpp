/*
 * Opens a characteristic sheet on screen. The constructor gives the sheet its pack images, lets it
 * compute, then puts a drawing area into each placeholder its drawings name and wires the print,
 * preview and table buttons. OnInitDialog writes the sheet's texts into their labels, fits the
 * title, regrows and recentres the dialog, and enables the buttons. Area looks a drawing area up
 * by its control, and the three print handlers pass the sheet on with the sheet or table mode.
 */
#include "views/sheets/CaractOstelDlg.h"

#include <wx/button.h>
#include <wx/log.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "diagrams/SheetBase.h"
#include "diagrams/SheetInterior.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/ResourceSheets.h"
#include "views/DcCanvas.h"
#include "views/DiagramArea.h"
#include "views/sheets/SheetPrintout.h"

RgbaImage LoadPackImage(int id)
{
    // Keeps a missing bitmap from raising a logged error; the caller only sees an empty image.
    wxLogNull quiet;
    const wxBitmap bitmap = wxXmlResource::Get()->LoadBitmap(ResName(id));
    if (!bitmap.IsOk())
        return {};
    return ToRgbaImage(bitmap.ConvertToImage());
}

CCaractOstelDlg::CCaractOstelDlg(CCaractOstel& sheet, const stCalcSettings& settings, wxWindow* parent)
    : COstelDlg(sheet.TemplateId(), parent), m_sheet(sheet)
{
    // The figures are computed once, as the sheet opens.
    m_sheet.m_logo = LoadPackImage(res::IDB_SHEET_LOGO);
    // Only an interior sheet takes the picture; every kind takes the logo.
    if (auto* interior = dynamic_cast<CCaractInterior*>(&m_sheet))
        interior->m_picture = LoadPackImage(res::IDB_SHEET_PICTURE);
    // Both images are set on the sheet before Open runs.
    m_sheet.Open(settings);

    for (const SheetDrawing& drawing : m_sheet.Drawings()) {
        auto draw = drawing.draw;
        auto* area = new CDiagramArea(this, drawing.control, draw, FromDIP(wxSize(120, 120)));
        if (!wxXmlResource::Get()->AttachUnknownControl(ResName(drawing.control), area, this)) {
            // A layout without the placeholder: the drawing goes at the end.
            if (!GetSizer())
                SetSizer(new wxBoxSizer(wxVERTICAL));
            GetSizer()->Add(area, 1, wxEXPAND | wxALL, 6);
        }
        // Keyed by control: a second drawing with the same control replaces the first here, though
        // both areas stay children of the dialog.
        m_areas[drawing.control] = area;
    }

    if (auto* print = dynamic_cast<wxButton*>(FindWindow(res::IDC_SHEET_PRINT))) {
        // Only the print button gets an icon, at 16 x 16, and only when the layout made it a
        // CIconBtn.
        if (auto* icon = dynamic_cast<CIconBtn*>(print))
            icon->SetIcon(res::IDI_SHEET_PRINT, 16, 16);
        print->SetToolTip(ResString(res::IDS_SHEET_PRINT_TIP));
        print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrintSheet(); });
    }
    if (auto* preview = dynamic_cast<wxButton*>(FindWindow(res::IDC_SHEET_PREVIEW))) {
        preview->SetToolTip(ResString(res::IDS_SHEET_PREVIEW_TIP));
        preview->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPreviewSheet(); });
    }
    if (auto* table = dynamic_cast<wxButton*>(FindWindow(res::WxId(res::IDC_SHEET_PRINT_TABLE)))) {
        table->SetToolTip(ResString(res::IDS_SHEET_TABLE_TIP));
        table->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrintTable(); });
    }
    // The dialog is made at least as large as its content, including any areas appended above.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

bool CCaractOstelDlg::OnInitDialog()
{
    // The base runs first, so the labels below are written after its transfer to the window.
    COstelDlg::OnInitDialog();
    for (const SheetText& text : m_sheet.Texts()) {
        // A text whose control is missing or is not a static text is skipped.
        auto* label = dynamic_cast<wxStaticText*>(FindWindow(text.control));
        if (!label)
            continue;
        if (text.control != res::IDC_SHEET_TITLE) {
            label->SetLabel(ToWx(text.text));
            continue;
        }
        // The luminaire and its lamps read whole within the caption's
        // width, in as many lines as they need up to a few each.
        const TextMeasure measure = [label](const std::string& s) { return label->GetTextExtent(ToWx(s)).x; };
        // The width is the label's client width in pixels, and the measure uses the label's own
        // font.
        label->SetLabel(ToWx(m_sheet.FittedTitle(text.text, label->GetClientSize().x, measure)));
    }
    // The dialog grows to show every line of the caption, and is centred
    // again at its new size.
    if (GetSizer()) {
        const wxSize before = GetSize();
        GetSizer()->SetSizeHints(this);
        if (GetSize() != before)
            Centre(wxBOTH);
    }
    // Enabled here whatever state the layout gave them.
    for (int id : {res::IDC_SHEET_PRINT, res::IDC_SHEET_PREVIEW, res::WxId(res::IDC_SHEET_PRINT_TABLE), res::IDOK})
        if (wxWindow* w = FindWindow(id))
            w->Enable();
    Layout();
    return true;
}

void CCaractOstelDlg::ShowHelp()
{
    // The help topic is the sheet's template id, the same id its layout was loaded by.
    ShowHelpContext(m_sheet.TemplateId());
}

CDiagramArea* CCaractOstelDlg::Area(int control) const
{
    auto it = m_areas.find(control);
    // Null for a control that got no drawing.
    return it == m_areas.end() ? nullptr : it->second;
}

void CCaractOstelDlg::OnPrintSheet()
{
    PrintSheet(this, m_sheet, SheetPrintMode::Sheet);
}

void CCaractOstelDlg::OnPreviewSheet()
{
    PreviewSheet(this, m_sheet, SheetPrintMode::Sheet);
}

void CCaractOstelDlg::OnPrintTable()
{
    PrintSheet(this, m_sheet, SheetPrintMode::Table);
}
