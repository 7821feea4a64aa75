// Many photometry windows open at once: a window under others draws none of
// what they cover, an undo redraws only the tables it changed, the table's
// cells look as the toolkit draws text, and the pages of the window in
// front are built while the program is idle.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/image.h>

#include <gtk/gtk.h>

#include "model/Fotometria.h"
#include "platform/Strings.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "tests/gui/GuiHarness.h"
#include "views/FotometDlg.h"
#include "views/GridDlg.h"
#include "workspace/OrvantaDoc.h"

using namespace gui;

namespace {

std::vector<int> OpenThree()
{
    OpenSampleCopies({"many1.ldt", "many2.ldt", "many3.ldt"});
    std::vector<int> ids;
    for (const auto& p : Doc().m_aPhotometries)
        ids.push_back(p->m_nId);
    return ids;
}

wxWindow* Cells(CFotometDlg& wnd)
{
    return wnd.GridPage()->Grid()->GetGridWindow();
}

// What reaches a window's own paint handlers: how often, and whether any
// region it was asked to paint met `covered` (in its client coordinates).
struct PaintWatch
{
    int paints = 0;
    bool paintedCovered = false;
    wxRect covered;
};

std::shared_ptr<PaintWatch> WatchPaints(wxWindow* w)
{
    auto watch = std::make_shared<PaintWatch>();
    w->Bind(wxEVT_PAINT, [watch, w](wxPaintEvent& event) {
        ++watch->paints;
        if (!watch->covered.IsEmpty() && w->GetUpdateRegion().Contains(watch->covered) != wxOutRegion)
            watch->paintedCovered = true;
        event.Skip();
    });
    return watch;
}

// The rectangle of `frame` in the client coordinates of `w`.
wxRect RectIn(const wxWindow& frame, const wxWindow& w)
{
    wxRect r = frame.GetScreenRect();
    r.SetPosition(w.ScreenToClient(r.GetPosition()));
    return r;
}

bool AllPagesBuilt(CFotometDlg& wnd)
{
    for (int page = 1; page < CTalmTabCtrl::kPages; ++page)
        if (!wnd.Tabs()->BuiltPage(page))
            return false;
    return true;
}

// A cell of `grid` drawn by `renderer` into a picture of its own.
wxImage DrawCell(wxGrid& grid, wxGridCellRenderer& renderer, int row, int col, bool selected)
{
    const wxRect cell(2, 2, grid.GetColSize(col), grid.GetRowSize(row));
    wxBitmap bitmap(cell.width + 4, cell.height + 4, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        wxGridCellAttr* attr = grid.GetOrCreateCellAttr(row, col);
        renderer.Draw(grid, *attr, dc, cell, row, col, selected);
        attr->DecRef();
    }
    return bitmap.ConvertToImage();
}

} // namespace

TEST(ManyWindows, AWindowUnderOthersPaintsNothingOfWhatTheyCover)
{
    const std::vector<int> ids = OpenThree();
    ASSERT_EQ(ids.size(), 3u);
    CFotometDlg* bottom = WindowOf(ids[0]);
    CFotometDlg* top = WindowOf(ids[2]);
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(top->IsOnTop());
    Pump();
    wxWindow* bottomCells = Cells(*bottom);
    wxWindow* topCells = Cells(*top);
    ASSERT_TRUE(bottomCells->GetScreenRect().Intersects(topCells->GetScreenRect()));

    // The top table drawn again: the table under it is not asked to paint,
    // and the toolkit draws nothing of the tabs around it.
    auto under = WatchPaints(bottomCells);
    auto over = WatchPaints(topCells);
    int tabsDrawn = 0;
    GtkWidget* bottomTabs = bottom->Tabs()->GetHandle();
    const gulong watch = g_signal_connect(
        bottomTabs, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer drawn) -> gboolean {
            ++*static_cast<int*>(drawn);
            return FALSE;
        }),
        &tabsDrawn);
    topCells->Refresh();
    ASSERT_TRUE(PumpUntil([&] { return over->paints > 0; }));
    Pump();
    g_signal_handler_disconnect(bottomTabs, watch);
    EXPECT_EQ(under->paints, 0);
    EXPECT_EQ(tabsDrawn, 0);

    // The lowest window drawn again whole: only what shows of it, its
    // caption's strip.
    CFotometDlg* middle = WindowOf(ids[1]);
    ASSERT_NE(middle, nullptr);
    auto lowest = WatchPaints(bottom);
    lowest->covered = RectIn(*middle, *bottom).Intersect(wxRect(bottom->GetClientSize()));
    ASSERT_FALSE(lowest->covered.IsEmpty());
    bottom->Refresh();
    ASSERT_TRUE(PumpUntil([&] { return lowest->paints > 0; }));
    EXPECT_FALSE(lowest->paintedCovered);
}

TEST(ManyWindows, AnUndoLeavesTheTablesItDidNotChangeShowingTheirValues)
{
    const std::vector<int> ids = OpenThree();
    ASSERT_EQ(ids.size(), 3u);
    CFotometDlg* edited = WindowOf(ids[1]);
    ASSERT_NE(edited, nullptr);
    const std::string before = edited->GridPage()->Table().CellText(1, 1);
    ASSERT_TRUE(edited->GridPage()->EditCell(1, 1, "4321"));
    Command(res::ID_EDIT_UNDO);
    Pump();
    // Every table shows the photometry now open under its id: the edited
    // one its value again, the others theirs.
    for (int id : ids) {
        SCOPED_TRACE(id);
        CFotometDlg* wnd = WindowOf(id);
        ASSERT_NE(wnd, nullptr);
        wxGrid* grid = wnd->GridPage()->Grid();
        EXPECT_EQ(wnd->GridPage()->Table().Photometry(), Doc().FindPhotometry(id));
        ASSERT_GT(grid->GetNumberRows(), 1);
        EXPECT_EQ(FromWx(grid->GetCellValue(1, 1)), wnd->GridPage()->Table().CellText(1, 1));
        EXPECT_FALSE(grid->GetCellValue(1, 1).empty());
    }
    EXPECT_EQ(edited->GridPage()->Table().CellText(1, 1), before);
}

TEST(ManyWindows, TableCellsLookAsTheToolkitDrawsText)
{
    const std::vector<int> ids = OpenThree();
    CFotometDlg* wnd = WindowOf(ids.back());
    ASSERT_NE(wnd, nullptr);
    wxGrid& grid = *wnd->GridPage()->Grid();
    // A number too wide for its column is cut at the cell's edges.
    ASSERT_TRUE(wnd->GridPage()->EditCell(0, 1, "1234567890.1"));
    wxGridCellRenderer* ours = grid.GetCellRenderer(0, 0);
    ASSERT_NE(ours, nullptr);
    wxGridCellStringRenderer toolkit;
    for (int col : {0, 1, 2})
        for (bool selected : {false, true}) {
            SCOPED_TRACE(testing::Message() << "column " << col << (selected ? ", selected" : ""));
            const wxImage a = DrawCell(grid, *ours, 0, col, selected);
            const wxImage b = DrawCell(grid, toolkit, 0, col, selected);
            ASSERT_EQ(a.GetWidth() * a.GetHeight(), b.GetWidth() * b.GetHeight());
            EXPECT_TRUE(std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData()));
        }
    ours->DecRef();
}

TEST(ManyWindows, ThePagesOfTheWindowInFrontAreBuiltWhileTheProgramIsIdle)
{
    const std::vector<int> ids = OpenThree();
    CFotometDlg* front = WindowOf(ids.back());
    CFotometDlg* behind = WindowOf(ids.front());
    ASSERT_NE(front, nullptr);
    ASSERT_NE(behind, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return AllPagesBuilt(*front); }));
    // Out of sight: the table stays shown, and the windows behind wait.
    EXPECT_EQ(front->Tabs()->GetSelection(), 0);
    for (int page = 1; page < CTalmTabCtrl::kPages; ++page)
        EXPECT_EQ(behind->Tabs()->BuiltPage(page), nullptr) << "page " << page;
    // A window brought to the front gets its pages in turn.
    behind->Activate();
    EXPECT_TRUE(PumpUntil([&] { return AllPagesBuilt(*behind); }));
    EXPECT_EQ(behind->Tabs()->GetSelection(), 0);
}
