// The main window around the photometries: their windows inside the main
// view (cascade, front, maximise), printing and its preview, the toolkit's
// own wording, the status bar and the tree pane's sort button.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <libintl.h>

#include <wx/aui/auibar.h>
#include <wx/app.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/print.h>
#include <wx/stockitem.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "app/ClassView.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaView.h"
#include "model/Fotometria.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"
#include "platform/Numbers.h"
#include "platform/gui/PageSizes.h"
#include "views/2DViewDlg.h"
#include "views/3DViewDlg.h"
#include "views/FotometDlg.h"
#include "views/GridDlg.h"
#include "views/LCSDlg.h"
#include "workspace/FieldExchange.h"

using namespace gui;

namespace {

// Holds the building of pages at idle time off while it lives, for what a
// window does before the program is idle.
struct NoPagesBuiltWhenIdle
{
    NoPagesBuiltWhenIdle() { CFotometDlg::BuildPagesWhenIdle(false); }
    ~NoPagesBuiltWhenIdle() { CFotometDlg::BuildPagesWhenIdle(true); }
};

std::vector<int> OpenCopies(std::initializer_list<const char*> names)
{
    OpenSampleCopies(names);
    std::vector<int> ids;
    for (const auto& p : Doc().m_aPhotometries)
        ids.push_back(p->m_nId);
    return ids;
}

// A click as the mouse gives it, on `target`.
void ClickOn(wxWindow* target)
{
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(target);
    down.SetPosition(wxPoint(5, 5));
    target->GetEventHandler()->ProcessEvent(down);
    Pump();
}

wxPreviewFrame* FindPreviewFrame()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<wxPreviewFrame*>(w); frame && !wxTheApp->IsScheduledForDestruction(w))
            return frame;
    return nullptr;
}

bool SameImage(const wxBitmap& a, const wxBitmap& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
    return std::equal(ia.GetData(), ia.GetData() + 3 * ia.GetWidth() * ia.GetHeight(), ib.GetData());
}

} // namespace

TEST(PhotometryWindows, CascadeInsideTheViewAndComeToTheFrontWhenClicked)
{
    const std::vector<int> ids = OpenCopies({"w1.ldt", "w2.ldt", "w3.ldt"});
    ASSERT_EQ(ids.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        CFotometDlg* w = WindowOf(ids[i]);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetParent(), static_cast<wxWindow*>(&Frame().View()));
        EXPECT_EQ(w->GetPosition(), wxPoint(26 * i, 26 * i));
        EXPECT_GE(w->GetClient()->GetSize().x, w->FromDIP(CFotometDlg::LeastClientSize()).x);
        EXPECT_GE(w->GetClient()->GetSize().y, w->FromDIP(CFotometDlg::LeastClientSize()).y);
    }
    EXPECT_EQ(Frame().ActivePhotometryWindow(), WindowOf(ids[2]));
    EXPECT_TRUE(WindowOf(ids[2])->IsActive());

    // A click anywhere in a window behind, on its table too, brings it forward.
    ClickOn(WindowOf(ids[0])->GridPage()->Grid()->GetGridWindow());
    EXPECT_EQ(Frame().ActivePhotometryWindow(), WindowOf(ids[0]));
    EXPECT_FALSE(WindowOf(ids[2])->IsActive());
    SaveScreenshot("windows-cascaded");

    // Maximised, it covers the view and follows its size; the main window
    // stays as it was.
    CFotometDlg* first = WindowOf(ids[0]);
    const wxRect before = first->GetRect();
    first->Maximize();
    EXPECT_EQ(first->GetRect(), wxRect(wxPoint(0, 0), Frame().View().GetClientSize()));
    EXPECT_FALSE(Frame().IsMaximized());
    Frame().SetSize(Frame().GetSize() + wxSize(40, 30));
    Pump();
    EXPECT_EQ(first->GetRect(), wxRect(wxPoint(0, 0), Frame().View().GetClientSize()));
    SaveScreenshot("window-maximised");
    first->Restore();
    EXPECT_EQ(first->GetRect(), before);
    Frame().SetSize(Frame().GetSize() - wxSize(40, 30));

    // Closing the window in front gives the front to the one before it.
    Answers().messages.push_back(wxNO);
    first->Close();
    Pump();
    EXPECT_EQ(WindowOf(ids[0]), nullptr);
    EXPECT_EQ(Frame().ActivePhotometryWindow(), WindowOf(ids[2]));
}

// The windows are larger than 600 x 400: in a main window of 1000 x 720 the
// fifth ran past the view's right edge, its close button out of reach, and
// of twenty the lower ones past its bottom.
TEST(PhotometryWindows, TwentyWindowsCascadeWhollyInsideTheView)
{
    const wxSize frameBefore = Frame().GetSize();
    Frame().SetSize(Frame().FromDIP(wxSize(1000, 720)));
    Pump();
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i)
        names.push_back("c" + std::to_string(i) + ".ldt");
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(CopySample(name));
    FileOpen(paths);
    ASSERT_EQ(Doc().m_aPhotometries.size(), 20u);
    const wxRect view(wxPoint(0, 0), Frame().View().GetClientSize());
    int restarts = 0;
    wxPoint last(-1, -1);
    for (const auto& p : Doc().m_aPhotometries) {
        CFotometDlg* w = WindowOf(p->m_nId);
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(p->m_strFileName);
        EXPECT_TRUE(view.Contains(w->GetRect())) << w->GetRect().x << "," << w->GetRect().y << " "
                                                  << w->GetSize().x << "x" << w->GetSize().y;
        wxRect close = w->CloseButtonRect();
        close.Offset(w->GetPosition());
        EXPECT_TRUE(view.Contains(close));
        if (w->GetPosition() == wxPoint(0, 0))
            ++restarts;
        else
            EXPECT_EQ(w->GetPosition(), last + wxPoint(26, 26));
        last = w->GetPosition();
    }
    EXPECT_GE(restarts, 2);   // started again at the corner
    SaveScreenshot("windows-twenty-cascaded");
    ResetWorkspace();
    Frame().SetSize(frameBefore);
    Pump();
}

// A title too long for the caption is shortened: the "*" of a modified
// photometry at its end went with the cut, in a window at its smallest as
// in one of its usual size.
TEST(PhotometryWindows, AShortenedCaptionKeepsTheModifiedMark)
{
    const std::string name = "luminaire-of-a-maker-with-a-very-long-model-name-and-its-variant-"
                             "and-lamp-and-optics-as-engineers-name-their-files.ldt";
    OpenSampleCopies({name.c_str()});
    ASSERT_EQ(Doc().m_aPhotometries.size(), 1u);
    CFotometria& p = *Doc().m_aPhotometries[0];
    CFotometDlg* w = WindowOf(p.m_nId);
    ASSERT_NE(w, nullptr);
    p.m_bModified = true;
    w->UpdateTitle();
    EXPECT_EQ(w->GetTitle(), name + "*");
    for (const wxSize& size : {w->GetSize(), wxSize(1, 1)}) {
        w->Place(wxRect(w->GetPosition(), size));   // grown to the smallest it takes
        Pump();
        const wxString shown = w->ShownTitle();
        EXPECT_LT(shown.length(), w->GetTitle().length()) << shown;
        EXPECT_TRUE(shown.EndsWith(".ldt*")) << shown;
        EXPECT_TRUE(shown.StartsWith("luminaire")) << shown;
    }
    SaveScreenshot("window-long-title-modified");
    ResetWorkspace();
}

// The recent-file list named the files in the folder of the newest one
// alone and the others by their whole paths: every entry names its folder,
// the one of the newest too.
TEST(RecentFiles, EveryEntryNamesItsFolder)
{
    wxFileHistory& recent = wxGetApp().RecentFiles();
    std::vector<wxString> before;
    for (size_t i = 0; i < recent.GetCount(); ++i)
        before.push_back(recent.GetHistoryFile(i));
    const wxString work = ToWx(WorkFolder());
    const wxString paths[] = {work + "/elsewhere/far.ldt", work + "/near.ldt", work + "/nearer & more.ldt"};
    for (const wxString& path : paths)
        recent.AddFileToHistory(path);
    wxMenuItem* submenu = Frame().GetMenuBar()->FindItem(XRCID("ID_RECENT_FILES"));
    ASSERT_NE(submenu, nullptr);
    wxMenu* menu = submenu->GetSubMenu();
    ASSERT_NE(menu, nullptr);
    for (size_t i = 0; i < 3; ++i) {
        wxMenuItem* item = menu->FindItem(recent.GetBaseId() + static_cast<int>(i));
        ASSERT_NE(item, nullptr) << i;
        const wxString label = item->GetItemLabelText();
        const wxString path = recent.GetHistoryFile(i);
        SCOPED_TRACE(FromWx(label));
        EXPECT_TRUE(label.EndsWith(wxFileName(path).GetFullName()));
        EXPECT_NE(label.Find('/'), wxNOT_FOUND);   // its folder, shortened or not
        EXPECT_TRUE(label.StartsWith(wxString::Format("%d ", static_cast<int>(i + 1))));
    }
    SaveScreenshot("recent-files");
    // The list as it was.
    while (recent.GetCount() > 0)
        recent.RemoveFileFromHistory(0);
    for (auto it = before.rbegin(); it != before.rend(); ++it)
        recent.AddFileToHistory(*it);
}

// Two projects' files of one name in folders of one name both read
// ".../Calle Mayor/luminaria.ldt": the entries differ wherever their paths
// do, and the status bar shows the whole path of the entry highlighted.
TEST(RecentFiles, EntriesOfDifferentFilesReadApartAndShowTheirWholePath)
{
    wxFileHistory& recent = wxGetApp().RecentFiles();
    std::vector<wxString> before;
    for (size_t i = 0; i < recent.GetCount(); ++i)
        before.push_back(recent.GetHistoryFile(i));
    const wxString projects = ToWx(WorkFolder()) + "/Proyectos/Ayuntamiento de ";
    const wxString paths[] = {projects + "Madrid - alumbrado viario 2025/Calle Mayor/luminaria.ldt",
                              projects + "Sevilla - alumbrado viario 2025/Calle Mayor/luminaria.ldt"};
    for (const wxString& path : paths)
        recent.AddFileToHistory(path);
    for (const char* code : {"ESN", "ENG"}) {
        SCOPED_TRACE(code);
        UseLanguage(code);   // the menus made anew
        wxMenuItem* submenu = Frame().GetMenuBar()->FindItem(XRCID("ID_RECENT_FILES"));
        ASSERT_NE(submenu, nullptr);
        wxMenu* menu = submenu->GetSubMenu();
        ASSERT_NE(menu, nullptr);
        const wxString sevilla = menu->FindItem(recent.GetBaseId())->GetItemLabelText();
        const wxString madrid = menu->FindItem(recent.GetBaseId() + 1)->GetItemLabelText();
        EXPECT_TRUE(sevilla.Contains("Sevilla")) << sevilla;
        EXPECT_TRUE(madrid.Contains("Madrid")) << madrid;
        for (size_t i = 0; i < 2; ++i) {
            wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, recent.GetBaseId() + static_cast<int>(i), menu);
            highlight.SetEventObject(menu);
            Frame().ProcessWindowEvent(highlight);
            EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(0), recent.GetHistoryFile(i));
        }
    }
    SaveScreenshot("recent-files-apart");
    while (recent.GetCount() > 0)
        recent.RemoveFileFromHistory(0);
    for (auto it = before.rbegin(); it != before.rend(); ++it)
        recent.AddFileToHistory(*it);
    ResetWorkspace();
}

// The table's corner names its angles in the labels' bold font: "C/Gamma"
// was cut by the column of the plane angles.
TEST(PhotometryWindows, TheTableCornerShowsItsTextWhole)
{
    const std::vector<int> ids = OpenCopies({"corner.ldt"});
    ASSERT_EQ(ids.size(), 1u);
    wxGrid* grid = WindowOf(ids[0])->GridPage()->Grid();
    ASSERT_NE(grid, nullptr);
    for (const char* text : {"C/Gamma", "B/Beta"}) {
        int width = 0, height = 0;
        const wxFont font = grid->GetLabelFont();
        grid->GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
        // Room for the text and a margin of a few pixels either side.
        EXPECT_GE(grid->GetRowLabelSize(), width + grid->FromDIP(8)) << text;
    }
    EXPECT_EQ(grid->GetCornerLabelValue(), "C/Gamma");
    SaveScreenshot("table-corner");
    ResetWorkspace();
}

TEST(PhotometryWindows, TheCaptionButtonsMaximiseAndClose)
{
    const std::vector<int> ids = OpenCopies({"b1.ldt"});
    CFotometDlg* w = WindowOf(ids.at(0));
    auto press = [w](const wxRect& button) {
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetEventObject(w);
            event.SetPosition(button.GetPosition() + wxPoint(2, 2));
            w->GetEventHandler()->ProcessEvent(event);
        }
    };
    press(w->MaximizeButtonRect());
    EXPECT_TRUE(w->IsMaximized());
    press(w->MaximizeButtonRect());
    EXPECT_FALSE(w->IsMaximized());
    Doc().m_aPhotometries[0]->m_bModified = true;
    Answers().messages.push_back(wxCANCEL);
    press(w->CloseButtonRect());
    Pump();
    ASSERT_EQ(Answers().shownMessages.size(), 1u);   // asked to save, kept
    EXPECT_EQ(WindowOf(ids[0]), w);
    // Ctrl+F4 closes it as the button does.
    Answers().messages.push_back(wxNO);
    EXPECT_TRUE(PressAccelerator(w->GridPage()->Grid()->GetGridWindow(), wxACCEL_CTRL, WXK_F4));
    Pump();
    EXPECT_EQ(WindowOf(ids[0]), nullptr);
}

// Whether GTK has `w` shown (wx may say so before GTK does). GTK is looked
// up at run time, as the program does.
bool GtkShown(const wxWindow* w)
{
    using Visible = int (*)(void*);
    auto visible = reinterpret_cast<Visible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
    return visible && w && w->m_widget && visible(w->m_widget) != 0;
}

// The tabs and the table stand shown as the window is made, before any idle
// time: GTK shows a control moved into its place only at the next idle time,
// and the window's first picture would lack them.
TEST(PhotometryWindows, TheTabsAndTheTableStandShownAsTheWindowIsMade)
{
    const std::string path = CopySample("shown.ldt");
    ASSERT_EQ(Doc().OpenDocumentFile(path), COrvantaDoc::OpenResult::Opened);
    CFotometDlg* w = WindowOf(Doc().m_aPhotometries.back()->m_nId);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(GtkShown(w->Tabs()));
    EXPECT_TRUE(GtkShown(w->GridPage()->Grid()));
    Pump();
    // In place and filling it, as when the toolkit showed them itself.
    EXPECT_EQ(w->Tabs()->GetSize(), w->Tabs()->GetParent()->GetClientSize());
    EXPECT_EQ(w->GridPage()->Grid()->GetSize(), w->GridPage()->Grid()->GetParent()->GetClientSize());
}

TEST(PhotometryWindows, PagesBeyondTheTableAreBuiltWhenFirstShownAndShowThePhotometry)
{
    // The first window measures what its pages need; the second opens at
    // that size and builds only its table. (A page may be asked for before
    // the program has been idle.)
    NoPagesBuiltWhenIdle notYet;
    const std::vector<int> ids = OpenCopies({"l1.ldt", "l2.ldt"});
    CFotometDlg* w = WindowOf(ids.at(1));
    ASSERT_NE(w, nullptr);
    CTalmTabCtrl& tabs = *w->Tabs();
    EXPECT_EQ(tabs.GetPageCount(), 4u);
    EXPECT_EQ(tabs.BuiltPage(0), w->GridPage());
    for (int page = 1; page < CTalmTabCtrl::kPages; ++page)
        EXPECT_EQ(tabs.BuiltPage(page), nullptr) << "page " << page;

    // Chosen as the user does (with the tab's events), chosen without
    // events, and asked for without being shown.
    tabs.SetSelection(2);
    Pump();
    auto* page2d = dynamic_cast<C2DViewDlg*>(tabs.BuiltPage(2));
    ASSERT_NE(page2d, nullptr);
    EXPECT_EQ(page2d->Graph().m_pFotometria, Doc().FindPhotometry(ids[1]));
    EXPECT_EQ(page2d->GetSize(), page2d->GetParent()->GetClientSize());
    tabs.ChangeSelection(1);
    Pump();
    EXPECT_NE(dynamic_cast<C3DViewDlg*>(tabs.BuiltPage(1)), nullptr);
    EXPECT_EQ(tabs.BuiltPage(3), nullptr);
    auto* lcs = dynamic_cast<CLCSDlg*>(tabs.Page(3));
    ASSERT_NE(lcs, nullptr);
    EXPECT_EQ(tabs.BuiltPage(3), lcs);
    EXPECT_EQ(tabs.GetSelection(), 1);
    // An edit reaches the pages built since.
    const double before = page2d->Graph().m_dIMax;
    ASSERT_EQ(w->GridPage()->PasteText(0, 0, FormatC("%.1f", 10 * before)), 1);
    Pump();
    EXPECT_GT(page2d->Graph().m_dIMax, before);
}

TEST(PhotometryWindows, PagesBuiltAtIdleTimeLeaveTheShownPageAsItIs)
{
    // What the program builds while the user looks at the table changes
    // nothing on screen, so nothing of it is painted again.
    NoPagesBuiltWhenIdle notYet;
    const std::vector<int> ids = OpenCopies({"q1.ldt", "q2.ldt"});
    CFotometDlg* w = WindowOf(ids.at(1));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return w->IsDrawn(); }));
    auto pumpFor = [](int ms) {
        const wxLongLong end = wxGetLocalTimeMillis() + ms;
        while (wxGetLocalTimeMillis() < end) {
            Pump();
            wxMilliSleep(5);
        }
    };
    pumpFor(300);
    wxGrid* grid = w->GridPage()->Grid();
    std::vector<wxWindow*> shown = {w->GridPage(), grid->GetGridWindow(), grid->GetGridColLabelWindow(),
                                    grid->GetGridRowLabelWindow()};
    int paints = 0;
    auto count = [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    };
    for (wxWindow* window : shown)
        window->Bind(wxEVT_PAINT, count);
    int steps = 0;
    while (w->BuildNextPage() && ++steps < 10)
        pumpFor(60);
    pumpFor(300);
    for (wxWindow* window : shown)
        window->Unbind(wxEVT_PAINT, count);
    EXPECT_EQ(paints, 0);

    // The pages so built fill their tab when shown.
    CTalmTabCtrl& tabs = *w->Tabs();
    for (int page = 1; page < CTalmTabCtrl::kPages; ++page) {
        wxWindow* built = tabs.BuiltPage(page);
        ASSERT_NE(built, nullptr) << "page " << page;
        tabs.SetSelection(static_cast<size_t>(page));
        EXPECT_TRUE(PumpUntil([&] {
            return built->IsShownOnScreen() && built->GetSize() == built->GetParent()->GetClientSize();
        })) << "page " << page;
    }
}

TEST(PhotometryWindows, OpenAtTheSizeEveryPageNeedsWhetherOrNotItWasMeasuredBefore)
{
    // A size kept for another program, pack, theme, font or scale is not
    // taken: the window measures its pages again.
    NoPagesBuiltWhenIdle notYet;
    const std::string setup = PageSizeSetup(Frame().View().GetDPIScaleFactor());
    WritePageSize(setup + " of another build", wxSize(300, 200));
    const std::vector<int> ids = OpenCopies({"m1.ldt", "m2.ldt"});
    CFotometDlg* measured = WindowOf(ids.at(0));
    CFotometDlg* remembered = WindowOf(ids.at(1));
    ASSERT_NE(measured, nullptr);
    ASSERT_NE(remembered, nullptr);
    for (int page = 1; page < CTalmTabCtrl::kPages; ++page) {
        EXPECT_NE(measured->Tabs()->BuiltPage(page), nullptr) << "page " << page;
        EXPECT_EQ(remembered->Tabs()->BuiltPage(page), nullptr) << "page " << page;
    }
    EXPECT_EQ(remembered->GetSize(), measured->GetSize());
    wxSize kept;
    ASSERT_TRUE(ReadPageSize(setup, kept));
    const wxSize least = measured->FromDIP(CFotometDlg::LeastClientSize());
    EXPECT_EQ(measured->FrameSizeFor(wxSize(std::max(kept.x, least.x), std::max(kept.y, least.y))),
              measured->GetSize());
    EXPECT_FALSE(ReadPageSize(setup + " of another build", kept));
}

TEST(Printing, ThePreviewShowsThePageAsItWillBePrinted)
{
    wxPrintData& data = wxGetApp().PrintData();
    ASSERT_TRUE(data.IsOk());
    const wxPrintOrientation orientation = data.GetOrientation();
    data.SetOrientation(wxLANDSCAPE);
    Command(res::ID_FILE_PRINT_PREVIEW);
    Pump();
    wxPreviewFrame* frame = FindPreviewFrame();
    ASSERT_NE(frame, nullptr);
    wxPreviewControlBar* bar = nullptr;
    for (wxWindow* child : frame->GetChildren())
        if ((bar = dynamic_cast<wxPreviewControlBar*>(child)))
            break;
    ASSERT_NE(bar, nullptr);
    wxPrintPreviewBase* preview = bar->GetPrintPreview();
    ASSERT_TRUE(preview->IsOk());
    EXPECT_EQ(preview->GetMinPage(), 1);
    EXPECT_EQ(preview->GetMaxPage(), 1);
    EXPECT_EQ(preview->GetPrintDialogData().GetPrintData().GetOrientation(), wxLANDSCAPE);
    int w = 0, h = 0;
    preview->GetPrintout()->GetPageSizeMM(&w, &h);
    EXPECT_GT(w, h);   // the paper lies as it will be printed
    SaveScreenshot("print-preview");
    frame->Close(true);
    Pump();
    data.SetOrientation(orientation);
}

TEST(ToolkitWording, TheToolkitSpeaksThePacksLanguage)
{
    // The toolkit's own buttons and GTK's dialogs, in Spanish...
    EXPECT_EQ(wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS), "Cancelar");
    double typed = 0;
    EXPECT_TRUE(ScanDoubleField("12,5", typed));
    EXPECT_EQ(typed, 12.5);
    EXPECT_STREQ(dgettext("gtk30", "_Cancel"), "_Cancelar");
    // ...and in English after a switch.
    ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" +
                                          CLanguagePack::FileName("ENG")));
    Pump();
    EXPECT_EQ(wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS), "Cancel");
    EXPECT_STREQ(dgettext("gtk30", "_Cancel"), "_Cancel");
    // The decimal separator a user types follows the language too.
    EXPECT_FALSE(ScanDoubleField("12,5", typed));
    EXPECT_TRUE(ScanDoubleField("12.5", typed));
}

TEST(TreePane, TheSortButtonShowsTheOrderInUse)
{
    CClassView& pane = Frame().ClassView();
    wxAuiToolBar* bar = pane.SortToolBar();
    ASSERT_NE(bar, nullptr);
    // The pack's images of the three orders, and only the button shown.
    wxFrame scratch(nullptr, wxID_ANY, "");
    wxToolBar* images = wxXmlResource::Get()->LoadToolBar(&scratch, ResName(res::IDR_SORT_256));
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(bar->GetToolCount(), 1u);
    for (int command : {res::ID_SORTING_SORTBYNAME, res::ID_SORTING_SORTBYFORMAT,
                        res::ID_SORTING_SORTALPHABETIC}) {
        pane.Sort(command);
        wxAuiToolBarItem* tool = bar->FindTool(res::ID_SORT_MENU);
        ASSERT_NE(tool, nullptr);
        ASSERT_NE(images->FindById(command), nullptr);
        EXPECT_TRUE(SameImage(tool->GetBitmapBundle().GetBitmap(wxDefaultSize),
                              images->FindById(command)->GetNormalBitmap()))
            << command;
    }
}
