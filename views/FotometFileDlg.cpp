#include "views/FotometFileDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#if defined(__WXGTK__)
#include <gtk/gtk.h>
#endif

#include "widgets/IconBtn.h"
#include "diagrams/DiagramPages.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/ResourceDiagrams.h"
#include "views/DiagramArea.h"

namespace {

wxWindow* CreatePreviewPanel(wxWindow* parent)
{
    return new CFotometPreviewPanel(parent);
}

// A diagram pane inside the layout's panel `id`, filling it; in a sizer of
// its own when the layout has no such panel. (Created in place: a window
// moved into another one after creation is never painted inside the file
// chooser.)
CDiagramArea* MakePane(wxWindow* page, int id, CDiagramArea::DrawFunction draw, wxSizer*& fallback)
{
    const wxSize size = page->FromDIP(wxSize(280, 200));
    if (wxWindow* host = page->FindWindow(id)) {
        auto* area = new CDiagramArea(host, wxID_ANY, std::move(draw), size);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(area, 1, wxEXPAND);
        host->SetSizer(sizer);
        host->SetMinSize(size);
        return area;
    }
    if (!fallback) {
        fallback = new wxBoxSizer(wxHORIZONTAL);
        page->SetSizer(fallback);
    }
    auto* area = new CDiagramArea(page, id, std::move(draw), size);
    fallback->Add(area, 1, wxEXPAND | wxALL, 4);
    return area;
}

} // namespace

#if defined(__WXGTK__)
// Return in the chooser (in its list or its name box) presses its Open
// button, which the toolkit shows pressed for a quarter of a second before
// the button acts: the user would wait that long for the files to open.
// The button acts at once; whatever the chooser does with a press (a
// folder opened, a typed name checked) it does all the same.
static void PressOpenAtOnce(wxFileDialog& dlg)
{
    auto* dialog = GTK_DIALOG(dlg.GetHandle());
    GtkWidget* open = dialog ? gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_ACCEPT) : nullptr;
    if (!GTK_IS_BUTTON(open))
        return;
    g_signal_connect(open, "activate", G_CALLBACK(+[](GtkButton* button, gpointer) { gtk_button_clicked(button); }),
                     nullptr);
}
#endif

// ------------------------------------------------------------ preview panel

CFotometPreviewPanel::CFotometPreviewPanel(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadPanel(this, parent, ResName(res::IDD_OPEN_PREVIEW)))
        Create(parent, wxID_ANY);

    wxSizer* fallback = nullptr;
    m_wndPolar = MakePane(this, res::IDC_PREVIEW_POLAR,
                          [this](CCanvas& dc, const DrawRect& area) { m_preview.DrawPolar(dc, area); },
                          fallback);
    // Both panes use the font of the polar pane's width.
    m_wndCartesian = MakePane(this, res::IDC_PREVIEW_CARTESIAN,
                              [this](CCanvas& dc, const DrawRect& area) {
                                  CFontScope font(dc, DiagramFont(m_wndPolar->GetClientSize().x));
                                  m_preview.DrawCartesian(dc, area);
                              },
                              fallback);
    m_txtInfo = dynamic_cast<wxStaticText*>(FindWindow(res::IDC_PREVIEW_INFO));
    if (auto* help = dynamic_cast<wxButton*>(FindWindow(res::ID_HELP_BUTTON))) {
        if (auto* icon = dynamic_cast<CIconBtn*>(help))
            icon->SetIcon(res::IDI_HELP, 16, 16);
        help->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { ShowHelpContext(res::HELP_OPEN); });
    }
    Bind(wxEVT_HELP, [](wxHelpEvent&) { ShowHelpContext(res::HELP_OPEN); });
    // The chooser gives its extra control the size the control asks for.
    SetMinSize(GetBestSize());
    Fit();
    // The chooser tells its extra control of every change of selection by
    // an update event.
    Bind(wxEVT_UPDATE_UI, &CFotometPreviewPanel::OnSelectionMaybeChanged, this);
}

wxFileDialog* CFotometPreviewPanel::Dialog() const
{
    for (wxWindow* w = GetParent(); w; w = w->GetParent())
        if (auto* dlg = dynamic_cast<wxFileDialog*>(w))
            return dlg;
    return nullptr;
}

void CFotometPreviewPanel::OnSelectionMaybeChanged(wxUpdateUIEvent& event)
{
    event.Skip();
    wxFileDialog* dlg = Dialog();
    if (!dlg)
        return;
    wxArrayString paths;
    dlg->GetPaths(paths);
    std::string selection;
    if (paths.size() > 1)
        selection = "\n";   // several: no file of its own
    else
        selection = FromWx(dlg->GetCurrentlySelectedFilename());
    if (selection == m_strSelection)
        return;
    m_strSelection = selection;
    if (selection == "\n") {
        ShowSeveral();
        return;
    }
    // Arrow keys run through the list faster than files may be read: only
    // the file the selection rests on once the queue is empty is read.
    m_strPending = wxDirExists(ToWx(selection)) ? std::string() : selection;
    if (!m_bLoadQueued) {
        m_bLoadQueued = true;
        CallAfter(&CFotometPreviewPanel::LoadPending);
    }
}

void CFotometPreviewPanel::LoadPending()
{
    m_bLoadQueued = false;
    if (m_strSelection == "\n")
        return;
    ShowFile(m_strPending);
}

void CFotometPreviewPanel::ShowFile(const std::string& path)
{
    if (path.empty()) {
        m_preview.Clear();
    } else {
        m_preview.Load(path);
        ++m_nLoads;
    }
    Shown();
}

void CFotometPreviewPanel::ShowSeveral()
{
    m_preview.ShowSeveral();
    Shown();
}

void CFotometPreviewPanel::Shown()
{
    if (m_txtInfo) {
        const std::string text =
            m_preview.GetState() == CFilePreview::State::Loaded ? m_preview.Figures() : m_preview.Message();
        // Broken to the width the text has, also inside a word too long for
        // it (a path), so that nothing runs past the edge.
        const int least = m_txtInfo->GetMinSize().x;
        const int width = (least > 0 ? least : FromDIP(220)) - FromDIP(4);
        const auto measure = [this](const std::string& line) { return m_txtInfo->GetTextExtent(ToWx(line)).x; };
        std::string shown = WrapText(text, width, measure);
        // No further down than the Help button below it: the panel keeps the
        // height the chooser gave it.
        const int room = InfoRoom();
        if (room > 0) {
            const auto lines = static_cast<std::size_t>(std::max(1, room / m_txtInfo->GetCharHeight()));
            shown = m_preview.GetState() == CFilePreview::State::Loaded
                        ? m_preview.FittedFigures(width, lines, measure)
                        : KeepLines(shown, lines, width, measure);
        }
        m_txtInfo->SetLabel(ToWx(shown));
        Layout();
    }
    m_wndPolar->Refresh(false);
    m_wndCartesian->Refresh(false);
}

int CFotometPreviewPanel::InfoRoom() const
{
    const int height = GetClientSize().y;
    if (!m_txtInfo || height <= 0)
        return 0;   // not laid out yet: nothing to keep within
    const wxWindow* help = FindWindow(res::ID_HELP_BUTTON);
    const int below = help ? help->GetSize().y + FromDIP(4) : 0;
    return height - m_txtInfo->GetPosition().y - below - FromDIP(4);
}

wxString CFotometPreviewPanel::InfoText() const
{
    return m_txtInfo ? m_txtInfo->GetLabel() : wxString();
}

// ------------------------------------------------------------ dialog

wxString CFotometFileDlg::Filter()
{
    return ResFilter(res::IDS_OPEN_FILTER);
}

CFotometFileDlg::CFotometFileDlg(wxWindow* parent, const wxString& folder)
    : wxFileDialog(parent, ResString(res::IDS_OPEN_TITLE), folder, wxString(), Filter(),
                   wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST)
{
    SetExtraControlCreator(&CreatePreviewPanel);
#if defined(__WXGTK__)
    PressOpenAtOnce(*this);
#endif
}

CFotometPreviewPanel* CFotometFileDlg::PreviewPanel() const
{
    return dynamic_cast<CFotometPreviewPanel*>(GetExtraControl());
}
