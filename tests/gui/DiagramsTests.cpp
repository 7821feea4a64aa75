// The 2D and LCS pages and the open dialog's preview in the running
// program: what they draw, what the clipboard then holds, and the preview
// following the file chooser's selection.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "app/ClassView.h"
#include "app/MainFrame.h"
#include "model/Fotometria.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"
#include "platform/gui/WxText.h"
#include "res/ResourceDiagrams.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"
#include "views/2DViewDlg.h"
#include "views/DiagramArea.h"
#include "views/FotometDlg.h"
#include "views/FotometFileDlg.h"
#include "views/GridDlg.h"
#include "views/LCSDlg.h"
#include "workspace/BatchEdit.h"
#include "workspace/OrvantaDoc.h"

using namespace gui;

namespace {

const char* const kCorpusIes = "corpus/holg+eulumdat-rs/tests/files/Floodlight_12W 3000K 54\xC2\xB0.ies";

// The corpus file's path; empty (and the test skipped) when absent.
std::string CorpusFile()
{
    const std::string path = SharedPath(kCorpusIes);
    if (path.empty() || !std::filesystem::exists(std::filesystem::u8path(path)))
        return std::string();
    return path;
}

// Share of the pixels that are not white, and whether some pixel is near
// `colour`.
double InkShare(const wxImage& img)
{
    const unsigned char* p = img.GetData();
    const long n = long(img.GetWidth()) * img.GetHeight();
    long ink = 0;
    for (long i = 0; i < n; ++i)
        ink += p[3 * i] < 250 || p[3 * i + 1] < 250 || p[3 * i + 2] < 250;
    return n ? double(ink) / n : 0.0;
}

bool HasColour(const wxImage& img, unsigned char r, unsigned char g, unsigned char b)
{
    const unsigned char* p = img.GetData();
    const long n = long(img.GetWidth()) * img.GetHeight();
    for (long i = 0; i < n; ++i)
        if (std::abs(p[3 * i] - r) < 40 && std::abs(p[3 * i + 1] - g) < 40 && std::abs(p[3 * i + 2] - b) < 40)
            return true;
    return false;
}

// Kept for looking at when ORVANTA_SCREENSHOTS names a folder.
void SavePng(const wxBitmap& bitmap, const char* name)
{
    const char* folder = std::getenv("ORVANTA_SCREENSHOTS");
    if (folder && *folder)
        bitmap.SaveFile(wxString::Format("%s/%s.png", folder, name), wxBITMAP_TYPE_PNG);
}

// What the clipboard offers after a copy of `area`, checked against the
// area's size: a bitmap of its physical size and an SVG document of its
// logical size.
void ExpectClipboardHolds(const CDiagramArea& area)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    const wxSize size = area.GetClientSize();
    const double scale = area.GetContentScaleFactor();
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("image/png")));
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat(kSvgClipboardFormat)));
    wxBitmapDataObject bitmap;
    ASSERT_TRUE(wxTheClipboard->GetData(bitmap));
    EXPECT_EQ(bitmap.GetBitmap().GetWidth(), int(size.x * scale + 0.5));
    EXPECT_EQ(bitmap.GetBitmap().GetHeight(), int(size.y * scale + 0.5));
    EXPECT_GT(InkShare(bitmap.GetBitmap().ConvertToImage()), 0.01);
    wxCustomDataObject svg{wxDataFormat(kSvgClipboardFormat)};
    ASSERT_TRUE(wxTheClipboard->GetData(svg));
    const std::string text(static_cast<const char*>(svg.GetData()), svg.GetSize());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    // The picture spans the area in its units, at 96 units per inch.
    EXPECT_NE(text.find(wxString::Format("viewBox=\"0 0 %d %d\"", size.x, size.y).ToStdString()),
              std::string::npos)
        << text.substr(0, 400);
    // The copy carries the caption; the page on screen does not.
    EXPECT_NE(text.find(LoadResString(res::IDS_COPY_CAPTION)), std::string::npos);
    wxTheClipboard->Close();
}

class DiagramPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetWorkspace();
        m_path = CorpusFile();
        if (m_path.empty())
            GTEST_SKIP() << "corpus not found; ../shared/corpus is needed";
        FileOpen({m_path});
        ASSERT_EQ(Doc().m_aPhotometries.size(), 1u);
        m_pWnd = WindowOf(Doc().m_aPhotometries[0]->m_nId);
        ASSERT_NE(m_pWnd, nullptr);
    }

    void TearDown() override { ResetWorkspace(); }

    std::string m_path;
    CFotometDlg* m_pWnd = nullptr;
};

} // namespace

TEST_F(DiagramPagesTest, TwoDPageDrawsTheCurvesAndCopiesBitmapAndSvg)
{
    m_pWnd->Tabs()->SetSelection(2);
    Pump();
    auto* page = dynamic_cast<C2DViewDlg*>(m_pWnd->Tabs()->Page(2));
    ASSERT_NE(page, nullptr);
    PumpUntil([page] { return page->Area()->GetClientSize().x > 1; });
    const wxSize size = page->Area()->GetClientSize();
    EXPECT_GT(size.x, 100);
    EXPECT_GT(size.y, 100);
    const wxBitmap screen = page->Area()->RenderBitmap(CanvasKind::Screen);
    SavePng(screen, "page_2d");
    const wxImage img = screen.ConvertToImage();
    EXPECT_GT(InkShare(img), 0.01);
    EXPECT_TRUE(HasColour(img, 255, 0, 0));   // curve 2, C 0 / 180
    EXPECT_TRUE(HasColour(img, 0, 128, 0));   // curve 3, C 90 / 270
    // Curve 1 runs through the maximum, under curve 2 here (C 0): shown
    // alone when the others are switched off.
    for (int id : {res::IDC_2D_SHOW2, res::IDC_2D_SHOW3}) {
        auto* box = dynamic_cast<wxCheckBox*>(page->FindWindow(id));
        ASSERT_NE(box, nullptr);
        box->SetValue(false);
        wxCommandEvent click(wxEVT_CHECKBOX, id);
        click.SetEventObject(box);
        box->ProcessWindowEvent(click);
    }
    const wxImage alone = page->Area()->RenderBitmap(CanvasKind::Screen).ConvertToImage();
    EXPECT_TRUE(HasColour(alone, 0, 0, 255));
    EXPECT_FALSE(HasColour(alone, 0, 128, 0));
    EXPECT_EQ(page->Options().firstAngle, int(page->Graph().m_dCMax));

    ASSERT_TRUE(page->OnCopy());
    ExpectClipboardHolds(*page->Area());

    // Cone curves from the mode buttons.
    auto* cones = dynamic_cast<wxRadioButton*>(page->FindWindow(res::IDC_2D_MODE_CONES));
    ASSERT_NE(cones, nullptr);
    cones->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, res::IDC_2D_MODE_CONES);
    click.SetEventObject(cones);
    cones->ProcessWindowEvent(click);
    EXPECT_EQ(page->Options().mode, 1);
    EXPECT_EQ(page->Options().firstAngle, int(page->Graph().m_dGammaMax));
    SavePng(page->Area()->RenderBitmap(CanvasKind::Screen), "page_2d_cones");

    // An angle typed turns into its reduced value and opposite.
    auto* angle = dynamic_cast<wxTextCtrl*>(page->FindWindow(res::IDC_2D_ANGLE2));
    auto* opposite = dynamic_cast<wxTextCtrl*>(page->FindWindow(res::IDC_2D_OPPOSITE2));
    ASSERT_NE(angle, nullptr);
    ASSERT_NE(opposite, nullptr);
    angle->SetValue("400");
    EXPECT_EQ(angle->GetValue(), "40");
    EXPECT_EQ(opposite->GetValue(), "220");
    angle->SetValue("");   // not a number yet: nothing changes
    EXPECT_EQ(page->Options().angles[0], 40);
}

TEST_F(DiagramPagesTest, LcsPageShowsZonesAndCopiesBitmapAndSvg)
{
    m_pWnd->Tabs()->SetSelection(3);
    Pump();
    auto* page = dynamic_cast<CLCSDlg*>(m_pWnd->Tabs()->Page(3));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Figures().forward.substr(0, 3), "FL=");
    auto* rating = dynamic_cast<wxStaticText*>(page->FindWindow(res::IDC_LCS_RATING));
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->GetLabel().substr(0, 1), "B");
    const wxBitmap screen = page->Area()->RenderBitmap(CanvasKind::Screen);
    SavePng(screen, "page_lcs");
    const wxImage img = screen.ConvertToImage();
    EXPECT_GT(InkShare(img), 0.02);
    EXPECT_TRUE(HasColour(img, 100, 255, 100));   // forward low, the largest zone here

    ASSERT_TRUE(page->OnCopy());
    ExpectClipboardHolds(*page->Area());
}

TEST_F(DiagramPagesTest, PagesTakeTheirPhotometryUpAgainOnRefresh)
{
    CFotometria* p = Doc().m_aPhotometries[0].get();
    auto* page2d = dynamic_cast<C2DViewDlg*>(m_pWnd->Tabs()->Page(2));
    auto* lcs = dynamic_cast<CLCSDlg*>(m_pWnd->Tabs()->Page(3));
    ASSERT_NE(page2d, nullptr);
    ASSERT_NE(lcs, nullptr);
    // A table doubled in place shows when the window refreshes its pages.
    const double before = page2d->Graph().m_dIMax;
    const double upBefore = lcs->Figures().zones.Total;
    for (int r = 0; r < p->m_mI.Rows(); ++r)
        for (int c = 0; c < p->m_mI.Cols(); ++c)
            p->m_mI.Element(r, c) *= 2;
    p->ResetZonalFlux();
    m_pWnd->RefreshPages();
    EXPECT_DOUBLE_EQ(page2d->Graph().m_dIMax, 2 * before);
    EXPECT_NEAR(lcs->Figures().zones.Total, 2 * upBefore, 1e-6 * upBefore);
}

// Every page of the window shows the photometry as it now is: the 2D
// page's maximum, its curve 1 and ring step, and the LCS page's zones and
// rating, each against a fresh computation from the table.
static void ExpectPagesShow(CFotometDlg& wnd, const char* after)
{
    SCOPED_TRACE(after);
    const CFotometria* p = wnd.Photometry();
    ASSERT_NE(p, nullptr);
    auto* page2d = dynamic_cast<C2DViewDlg*>(wnd.Tabs()->Page(2));
    auto* lcs = dynamic_cast<CLCSDlg*>(wnd.Tabs()->Page(3));
    ASSERT_NE(page2d, nullptr);
    ASSERT_NE(lcs, nullptr);
    CGraphFotomet fresh;
    fresh.SetFotometria(p);
    EXPECT_EQ(page2d->Graph().m_dIMax, fresh.m_dIMax);
    EXPECT_EQ(page2d->Graph().m_dCMax, fresh.m_dCMax);
    EXPECT_EQ(page2d->Options().firstAngle, static_cast<int>(fresh.m_dCMax));
    const CLcsFigures figures = ComputeLCS(*p, lcs->Mode());
    EXPECT_EQ(lcs->Figures().rating, figures.rating);
    EXPECT_EQ(lcs->Figures().forward, figures.forward);
    EXPECT_EQ(lcs->Figures().back, figures.back);
    auto* rating = dynamic_cast<wxStaticText*>(lcs->FindWindow(res::IDC_LCS_RATING));
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(FromWx(rating->GetLabel()), figures.rating);
}

TEST_F(DiagramPagesTest, EveryPageFollowsEveryChangeOfTheTable)
{
    CFotometria* p = Doc().m_aPhotometries[0].get();
    CGridDlg* grid = m_pWnd->GridPage();
    grid->SetPerKlm(true);
    ExpectPagesShow(*m_pWnd, "opening");
    // A new maximum typed into a plane other than the maximum's, far to
    // the back: the curve, the rings and the zones move with it.
    CGraphFotomet before;
    before.SetFotometria(p);
    const int row = p->m_mI.Rows() - 1, col = p->m_mI.Cols() / 2;
    ASSERT_NE(p->m_vC[row], before.m_dCMax);
    ASSERT_TRUE(grid->EditCell(row, col, FormatC("%.1f", 10 * before.m_dIMax)));
    ASSERT_GT(p->m_mI.Get(row, col), before.m_dIMax);
    ExpectPagesShow(*m_pWnd, "a cell typed");

    // Undo and redo put photometries of their own in place.
    const int id = p->m_nId;
    Doc().OnEditUndo();
    m_pWnd = WindowOf(id);
    ASSERT_NE(m_pWnd, nullptr);
    ExpectPagesShow(*m_pWnd, "undo");
    Doc().OnEditRedo();
    m_pWnd = WindowOf(id);
    ASSERT_NE(m_pWnd, nullptr);
    ExpectPagesShow(*m_pWnd, "redo");

    ASSERT_EQ(m_pWnd->GridPage()->PasteText(0, 0, FormatC("%.1f\t%.1f", 20 * before.m_dIMax, 1.0)), 2);
    ExpectPagesShow(*m_pWnd, "a paste");

    // A command of the workspace on the checked photometry.
    Tree().SetCheck(TopItem(0), true);
    BatchEditSettings halve;
    halve.nOperation = BATCH_MULTIPLY;
    halve.dFactor = 0.5;
    ASSERT_TRUE(Doc().OnBatchApply(halve));
    ExpectPagesShow(*m_pWnd, "a batch edit");
    Doc().OnCutOff(30);
    ExpectPagesShow(*m_pWnd, "a cut-off");
}

TEST_F(DiagramPagesTest, BrokenPensComeOutInSvgAsOnTheScreen)
{
    m_pWnd->Tabs()->SetSelection(2);
    Pump();
    auto* page = dynamic_cast<C2DViewDlg*>(m_pWnd->Tabs()->Page(2));
    ASSERT_NE(page, nullptr);
    PumpUntil([page] { return page->Area()->GetClientSize().x > 1; });
    // Under a locale whose decimal separator is a comma, as the Spanish
    // pack's is, and under the C locale.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* locale : {"es_ES.UTF-8", "C"}) {
        if (!std::setlocale(LC_NUMERIC, locale))
            continue;
        SCOPED_TRACE(locale);
        const std::string svg = page->Area()->RenderSvg();
        std::setlocale(LC_NUMERIC, previous.c_str());
        // The dotted half-maximum circle, at least: every pattern is whole
        // dashes and gaps of at least a unit, in numbers any reader takes.
        const std::regex attribute("stroke-dasharray=\"([^\"]*)\"");
        const std::regex number("[0-9]+(\\.[0-9]+)?");
        int patterns = 0;
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), attribute); it != std::sregex_iterator(); ++it) {
            const std::string value = (*it)[1];
            ++patterns;
            std::vector<double> lengths;
            std::stringstream parts(value);
            for (std::string part; std::getline(parts, part, ',');) {
                EXPECT_TRUE(std::regex_match(part, number)) << value;
                lengths.push_back(std::atof(part.c_str()));
            }
            EXPECT_EQ(lengths.size() % 2, 0u) << value;
            for (double length : lengths)
                EXPECT_GE(length, 1.0) << value;
        }
        EXPECT_GT(patterns, 0) << svg.substr(0, 600);
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(OpenDialog, PreviewFollowsTheChoosersSelection)
{
    std::string corpus = CorpusFile();
    if (corpus.empty())
        GTEST_SKIP() << "corpus not found; ../shared/corpus is needed";
    // The chooser reports paths without ".." and links.
    corpus = std::filesystem::canonical(std::filesystem::u8path(corpus)).u8string();
    const std::string broken =
        std::filesystem::canonical(std::filesystem::u8path(WorkFolder())).u8string() + "/broken.ldt";
    WriteFileBytes(broken, "not a photometry\r\n");

    CFotometFileDlg dlg(&Frame(), ToWx(WorkFolder()));
    wxTimer timer;
    wxStopWatch clock;
    int phase = 0;
    std::string failure;
    // Each phase selects a file in the chooser and waits for the preview
    // to show it; the chooser reports selections on its own time.
    std::string selected;
    long asked = 0;
    auto select = [&](const std::string& path) {
        selected = path;
        asked = 0;
        dlg.SetPath(ToWx(path));
        clock.Start();
    };
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        CFotometPreviewPanel* panel = dlg.PreviewPanel();
        // A selection made while the chooser still reads its first folder
        // may be dropped by it: ask again now and then.
        if (clock.Time() - asked > 2000) {
            asked = clock.Time();
            dlg.SetPath(ToWx(selected));
        }
        if (clock.Time() > 10000) {
            failure = "no preview after 10 s in phase " + std::to_string(phase);
            timer.Stop();
            dlg.EndModal(wxID_CANCEL);
            return;
        }
        if (!panel)
            return;
        const CFilePreview& preview = panel->Preview();
        switch (phase) {
        case 0:
            if (preview.GetState() != CFilePreview::State::Loaded || preview.Path() != corpus)
                return;
            EXPECT_NE(panel->InfoText().Find("Imax = "), wxNOT_FOUND) << panel->InfoText();
            {
                wxBitmap polar = panel->PolarArea()->RenderBitmap(CanvasKind::Screen);
                wxBitmap cartesian = panel->CartesianArea()->RenderBitmap(CanvasKind::Screen);
                SavePng(polar, "preview_polar");
                SavePng(cartesian, "preview_cartesian");
                EXPECT_GT(InkShare(polar.ConvertToImage()), 0.01);
                EXPECT_GT(InkShare(cartesian.ConvertToImage()), 0.01);
            }
            phase = 1;
            select(broken);
            return;
        case 1:
            if (preview.GetState() != CFilePreview::State::Failed || preview.Path() != broken)
                return;
            {
                std::string failed = LoadResString(res::IDS_PREVIEW_FAILED);
                // The message before the reason (the text is wrapped).
                failed = failed.substr(0, failed.find("%1"));
                while (!failed.empty() && failed.back() == ' ')
                    failed.pop_back();
                EXPECT_EQ(FromWx(panel->InfoText()).substr(0, failed.size()), failed);
                wxBitmap polar = panel->PolarArea()->RenderBitmap(CanvasKind::Screen);
                EXPECT_EQ(InkShare(polar.ConvertToImage()), 0.0);
            }
            // Still usable: the next file shows again.
            phase = 2;
            select(corpus);
            return;
        default:
            if (preview.GetState() != CFilePreview::State::Loaded || preview.Path() != corpus)
                return;
            timer.Stop();
            dlg.EndModal(wxID_CANCEL);
        }
    });
    wxTheApp->CallAfter([&] {
        EXPECT_TRUE(dlg.IsModal());
        ASSERT_NE(dlg.PreviewPanel(), nullptr);
        select(corpus);
        timer.Start(50);
    });
    EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(failure.empty()) << failure;
    EXPECT_EQ(phase, 2);
}

TEST(OpenDialog, LongReasonsAreBrokenToTheWidthOfThePreview)
{
    // A reason quoting a long word of the file (the reader quotes forty
    // characters of it), without a blank in it.
    const std::string missing = WorkFolder() + "/long.ldt";
    WriteFileBytes(missing, "x\r\n" + std::string(150, 'q') + "photometry\r\n");
    wxFrame frame(&Frame(), wxID_ANY, "preview");
    auto* panel = new CFotometPreviewPanel(&frame);
    frame.SetClientSize(panel->GetBestSize());
    frame.Show();
    panel->ShowFile(missing);
    Pump();
    ASSERT_EQ(panel->Preview().GetState(), CFilePreview::State::Failed);
    auto* info = dynamic_cast<wxStaticText*>(panel->FindWindow(res::IDC_PREVIEW_INFO));
    ASSERT_NE(info, nullptr);
    const wxString text = panel->InfoText();
    // Whole, though broken inside the word.
    wxString joined = text;
    joined.Replace("\n", "");
    EXPECT_NE(joined.Find("'" + wxString(std::string(40, 'q')) + "'"), wxNOT_FOUND) << text;
    // Every line within the text's own width, and that within the panel.
    const int width = info->GetSize().x;
    for (const wxString& line : wxSplit(text, '\n', '\0'))
        EXPECT_LE(info->GetTextExtent(line).x, width) << line;
    EXPECT_LE(info->GetPosition().x + width, panel->GetClientSize().x);
    frame.Hide();
}

// A table of 1e300 cd: the preview wrote its flux with 300 digits, down
// over its Help button. The figures are short, and however many lines they
// take they end above the button, the largest intensity among them.
TEST(OpenDialog, TheFiguresOfTheFileStayAboveTheHelpButton)
{
    const std::string huge = WorkFolder() + "/huge.ies";
    WriteFileBytes(huge, "IESNA:LM-63-2002\r\n[TEST] huge\r\n[LUMINAIRE] Huge\r\nTILT=NONE\r\n"
                         "1 -1 1 3 1 1 2 0.2 0.2 0\r\n1 1 50\r\n0 45 90\r\n0\r\n1e300 1e300 0\r\n");
    // Many lines: a luminaire and a maker that take several each.
    const std::string wordy = WorkFolder() + "/wordy.ies";
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += "word" + std::to_string(i) + " ";
    WriteFileBytes(wordy, "IESNA:LM-63-2002\r\n[LUMINAIRE] " + words + "\r\n[MANUFAC] " + words +
                              "\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0.2 0.2 0\r\n1 1 50\r\n0 45 90\r\n0\r\n"
                              "100 50 0\r\n");
    wxFrame frame(&Frame(), wxID_ANY, "preview");
    auto* panel = new CFotometPreviewPanel(&frame);
    frame.SetClientSize(panel->GetBestSize());
    frame.Show();
    Pump();
    auto* info = dynamic_cast<wxStaticText*>(panel->FindWindow(res::IDC_PREVIEW_INFO));
    wxWindow* help = panel->FindWindow(res::ID_HELP_BUTTON);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(help, nullptr);
    for (const std::string& path : {huge, wordy}) {
        SCOPED_TRACE(path);
        panel->ShowFile(path);
        Pump();
        ASSERT_EQ(panel->Preview().GetState(), CFilePreview::State::Loaded) << panel->Preview().Message();
        const wxString text = panel->InfoText();
        EXPECT_EQ(text.Find("0000000000"), wxNOT_FOUND) << text;
        // The names give way: the largest intensity always shows.
        EXPECT_NE(text.Find("Imax = "), wxNOT_FOUND) << text;
        const int bottom = info->GetPosition().y + info->GetBestSize().y;
        EXPECT_LE(bottom, help->GetPosition().y) << text;
        EXPECT_LE(help->GetRect().GetBottom(), panel->GetClientSize().y);
    }
    frame.Hide();
}

TEST(OpenDialog, FilterListOfAnyLengthIsTakenWhole)
{
    // The pack's filter list, however long, reaches the dialog whole.
    const std::shared_ptr<const CStringTable> pack = GetStringTable();
    auto* texts = dynamic_cast<const CMapStringTable*>(pack.get());
    ASSERT_NE(texts, nullptr);
    auto table = std::make_shared<CMapStringTable>(*texts);
    std::string filter;
    for (int i = 0; i < 300; ++i)
        filter += "Format " + std::to_string(i) + " (*.x" + std::to_string(i) + ")|*.x" + std::to_string(i) + "|";
    table->Set(res::IDS_OPEN_FILTER, filter + "|");
    SetStringTable(table);
    const wxString taken = CFotometFileDlg::Filter();
    CFotometFileDlg dlg(&Frame(), ToWx(WorkFolder()));
    SetStringTable(pack);
    filter.pop_back();
    EXPECT_GT(filter.size(), 7000u);
    EXPECT_EQ(FromWx(taken), filter);
    EXPECT_EQ(FromWx(dlg.GetWildcard()), filter);
}
