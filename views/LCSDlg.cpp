// The LCS diagram page of a photometry window.
#include "views/LCSDlg.h"

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <vector>

#include "widgets/IconBtn.h"
#include "model/Fotometria.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/ResourceDiagrams.h"
#include "views/DcCanvas.h"
#include "views/DiagramArea.h"
#include "views/FotometDlg.h"

namespace {

template <class T>
T* Find(wxWindow* page, int id)
{
    return dynamic_cast<T*>(page->FindWindow(id));
}

// What stands between the zones of a line ("FL=... - FM=...").
const wxString kZoneSeparator = " - ";

// The zones of a line, in their order.
std::vector<wxString> Zones(const wxString& line)
{
    std::vector<wxString> zones;
    wxString rest = line;
    for (int at; (at = rest.Find(kZoneSeparator)) != wxNOT_FOUND; rest = rest.Mid(at + kZoneSeparator.length()))
        zones.push_back(rest.Left(at));
    zones.push_back(rest);
    return zones;
}

// `zones` joined, `perLine` of them on each line.
wxString ZoneLines(const std::vector<wxString>& zones, size_t perLine)
{
    wxString lines;
    for (size_t i = 0; i < zones.size(); ++i)
        lines += (i == 0 ? "" : i % perLine == 0 ? "\n" : kZoneSeparator) + zones[i];
    return lines;
}

// The width of the widest of `lines` in the font of `text`.
int LinesWidth(const wxString& lines, const wxWindow& text)
{
    int widest = 0;
    for (const wxString& line : wxSplit(lines, '\n', '\0'))
        widest = std::max(widest, text.GetTextExtent(line).x);
    return widest;
}

// The width the line takes broken in two: what the zone lines need at the
// least, whatever the figures.
int HalfLineWidth(const wxString& line, const wxWindow& text)
{
    const std::vector<wxString> zones = Zones(line);
    return LinesWidth(ZoneLines(zones, (zones.size() + 1) / 2), text);
}

} // namespace

CLCSDlg::CLCSDlg(CFotometDlg& owner, wxWindow* parent) : m_owner(owner)
{
    if (!wxXmlResource::Get()->LoadPanel(this, parent, ResName(res::IDD_LCS)))
        Create(parent, wxID_ANY);

    m_wndArea = PlaceDiagramArea(this, res::IDC_LCS_AREA,
                                 [this](CCanvas& dc, const DrawRect& area) { Draw(dc, area); });

    // The buttons in their order, FL to UH; each shows its zone's default.
    for (int i = 0; i < 10; ++i) {
        m_btnColour[i] = Find<wxColourPickerCtrl>(this, res::IDC_LCS_COLOUR_FL + i);
        if (!m_btnColour[i])
            continue;
        m_btnColour[i]->SetColour(ToColour(CGraphFotomet::kDefaultZoneColours[kLcsButtonToDrawer[i]]));
        m_btnColour[i]->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent&) { OnOptionChanged(); });
    }
    const int modes[] = {res::IDC_LCS_MODE_LAMP, res::IDC_LCS_MODE_LUMINAIRE, res::IDC_LCS_MODE_LUMENS};
    for (int i = 0; i < 3; ++i) {
        m_radioMode[i] = Find<wxRadioButton>(this, modes[i]);
        if (m_radioMode[i])
            m_radioMode[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnOptionChanged(); });
    }
    if (m_radioMode[0])
        m_radioMode[0]->SetValue(true);
    const int lines[] = {res::IDC_LCS_FORWARD, res::IDC_LCS_BACK, res::IDC_LCS_UPLIGHT};
    // The lines at their widest: zones of six-figure lumens.
    CLcsFigures widest;
    for (double* zone : {&widest.zones.FL, &widest.zones.FM, &widest.zones.FH, &widest.zones.FVH,
                         &widest.zones.BL, &widest.zones.BM, &widest.zones.BH, &widest.zones.BVH,
                         &widest.zones.UL, &widest.zones.UH})
        *zone = 888888.8;
    FormatLCSLines(widest, 2);
    const std::string* texts[] = {&widest.forward, &widest.back, &widest.uplight};
    // A line wider than the page leaves it goes on below: room for half of
    // each, so that none takes more than two.
    for (int i = 0; i < 3; ++i) {
        m_txtLines[i] = Find<wxStaticText>(this, lines[i]);
        if (!m_txtLines[i])
            continue;
        const wxString line = ToWx(*texts[i]);
        const int half = HalfLineWidth(line, *m_txtLines[i]);
        m_txtLines[i]->SetMinSize(wxSize(half, -1));
        m_nWholeLinesExtra = std::max(m_nWholeLinesExtra, m_txtLines[i]->GetTextExtent(line).x - half);
    }
    m_txtRating = Find<wxStaticText>(this, res::IDC_LCS_RATING);
    if (auto* copy = Find<wxButton>(this, res::IDC_COPY_DIAGRAM)) {
        if (auto* icon = dynamic_cast<CIconBtn*>(copy))
            icon->SetIcon(res::IDI_COPY, 16, 16);
        copy->SetToolTip(ResString(res::IDS_COPY_TOOLTIP));
        copy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopy(); });
    }
    Bind(wxEVT_HELP, [](wxHelpEvent&) { ShowHelpContext(res::HELP_LCS); });
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) { ShowHelpContext(res::HELP_LCS); }, res::ID_HELP_BUTTON);
    // Whatever changed the photometry without telling the window: look
    // again whenever the page comes up.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown())
            Compute();
        event.Skip();
    });
    Compute();
}

void CLCSDlg::Compute()
{
    for (int i = 0; i < 3; ++i)
        if (m_radioMode[i] && m_radioMode[i]->GetValue())
            m_nMode = i;
    const CFotometria* f = m_owner.Photometry();
    if (!f)
        return;
    m_figures = ComputeLCS(*f, m_nMode);
    m_bHasFigures = true;
    if (m_txtRating)
        m_txtRating->SetLabel(ToWx(m_figures.rating));
    Layout();
    m_wndArea->Refresh(false);
}

wxSize CLCSDlg::DoGetBestSize() const
{
    // A window opens wide enough for the lines whole, at their widest.
    return wxPanel::DoGetBestSize() + wxSize(m_nWholeLinesExtra, 0);
}

bool CLCSDlg::Layout()
{
    wxPanel::Layout();
    // The lines take the width the diagram has above them; a line broken
    // anew changes their height, and the diagram's.
    if (FitZoneLines())
        wxPanel::Layout();
    return true;
}

bool CLCSDlg::FitZoneLines()
{
    if (!m_wndArea)
        return false;
    const std::string* texts[] = {&m_figures.forward, &m_figures.back, &m_figures.uplight};
    std::vector<wxString> zones[3];
    size_t most = 1;
    for (int i = 0; i < 3; ++i) {
        zones[i] = Zones(ToWx(*texts[i]));
        most = std::max(most, zones[i].size());
    }
    // As few lines as fit, the zones shared out evenly, and as many zones on
    // each line of all three, so that the lines keep their columns.
    const int width = m_wndArea->GetSize().x;
    auto fit = [&](size_t perLine) {
        for (int i = 0; i < 3; ++i)
            if (m_txtLines[i] && LinesWidth(ZoneLines(zones[i], perLine), *m_txtLines[i]) > width)
                return false;
        return true;
    };
    size_t perLine = 1;
    for (size_t lines = 1; lines <= most; ++lines)
        if (fit((most + lines - 1) / lines)) {
            perLine = (most + lines - 1) / lines;
            break;
        }
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        if (!m_txtLines[i])
            continue;
        const wxString shown = ZoneLines(zones[i], perLine);
        if (shown != m_txtLines[i]->GetLabel()) {
            m_txtLines[i]->SetLabel(shown);
            changed = true;
        }
    }
    return changed;
}

void CLCSDlg::GetColours(Rgb colours[10]) const
{
    for (int i = 0; i < 10; ++i)
        colours[i] = m_btnColour[i] ? FromColour(m_btnColour[i]->GetColour())
                                    : CGraphFotomet::kDefaultZoneColours[kLcsButtonToDrawer[i]];
}

void CLCSDlg::SetChoices(int mode, const Rgb colours[10])
{
    for (int i = 0; i < 10; ++i)
        if (m_btnColour[i])
            m_btnColour[i]->SetColour(ToColour(colours[i]));
    if (mode >= 0 && mode < 3 && m_radioMode[mode])
        m_radioMode[mode]->SetValue(true);
    Compute();
}

void CLCSDlg::Draw(CCanvas& dc, const DrawRect& area)
{
    Rgb buttons[10];
    GetColours(buttons);
    Rgb colours[10];
    for (int i = 0; i < 10; ++i)
        colours[kLcsButtonToDrawer[i]] = buttons[i];
    DrawLCSView(dc, m_bHasFigures && m_owner.Photometry(), m_figures.zones, m_nMode, colours, area);
}

bool CLCSDlg::OnCopy()
{
    return m_wndArea->CopyToClipboard();
}

void CLCSDlg::OnOptionChanged()
{
    Compute();
}

wxWindow* CreateLCSPage(CFotometDlg& owner, wxWindow* parent)
{
    return new CLCSDlg(owner, parent);
}
