/*
 * Adapts a wxTreeCtrl to the workspace's tree interface and places it in a side panel under a
 * small sort toolbar. A null TreeItem stands for the hidden root, so the workspace can reach and
 * fill the top level without knowing the root. Each item carries an int photometry id in a
 * CItemData. Its check state is the tree's state image index: 0 is unchecked, 1 is checked. The
 * checked picture is drawn only when an item is first checked. CClassView copies the buttons and
 * the three order images from the pack's toolbar, and sorts the top level by keys read from the
 * document. ApplyLook recolours the toolbar and its order images.
 */
#include "app/ClassView.h"

#include <map>
#include <memory>

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/aui/auibar.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "app/MainFrame.h"
#include "workspace/OrvantaDoc.h"
#include "model/Fotometria.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "res/ResourceTools.h"

namespace {
// The photometry id of an item.
class CItemData : public wxTreeItemData
{
public:
    explicit CItemData(int id) : m_nId(id) {}
    int m_nId;
};

// A check box as the platform draws it, in the state `flags` gives.
wxBitmap DrawCheckImage(wxWindow* win, int flags)
{
    // FromDIP scales the 16-pixel box to the window's DPI, e.g. to 32 by 32 at 200 percent.
    const wxSize size = win->FromDIP(wxSize(16, 16));
    wxBitmap bmp(size);
    {
        // The DC sits in its own scope so it lets go of the bitmap before the bitmap is returned.
        wxMemoryDC dc(bmp);
        // A new bitmap's pixels are undefined, so they are filled white before the box is drawn
        // over them.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxRendererNative::Get().DrawCheckBox(win, dc, wxRect(size), flags);
    }
    return bmp;
}

// The unchecked box, and a stand-in for the checked one: the theme draws
// the check mark from a vector image, whose loader is the costliest thing
// the tree would do at start, and no item starts checked.
wxImageList* MakeCheckImages(wxWindow* win)
{
    const wxBitmap unchecked = DrawCheckImage(win, 0);
    // The list is sized from the drawn box, so it follows the DPI scaling; the true argument gives
    // it a mask.
    auto* images = new wxImageList(unchecked.GetWidth(), unchecked.GetHeight(), true);
    images->Add(unchecked);
    images->Add(unchecked);
    return images;
}
} // namespace

// ------------------------------------------------------------ tree

CViewTree::CViewTree(wxWindow* parent, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE)
{
    // The hidden root is what Id maps a null TreeItem to, so every item the workspace adds hangs
    // below it.
    AddRoot(wxString());
    // The indices in this list are the item states: GetCheck, SetCheck and ToggleCheck read and
    // write 0 or 1.
    AssignStateImageList(MakeCheckImages(this));
    // Item images: a strip 16 pixels per image, red shows through.
    wxBitmap strip = wxXmlResource::Get()->LoadBitmap(ResName(res::IDB_FILE_VIEW_24));
    if (strip.IsOk()) {
        // Each image is 16 pixels wide, so a 48-pixel strip gives images 0 to 2 for InsertItem's
        // image arguments.
        auto* images = new wxImageList(16, strip.GetHeight(), true);
        images->Add(strip, wxColour(255, 0, 0));
        AssignImageList(images);
    }
    Bind(wxEVT_TREE_STATE_IMAGE_CLICK, &CViewTree::OnStateImageClick, this);
    Bind(wxEVT_TREE_KEY_DOWN, &CViewTree::OnKeyDown, this);
}

wxTreeItemId CViewTree::Id(TreeItem item) const
{
    // A null item becomes the root, so GetFirstChild(nullptr) yields the first top-level item and
    // a null parent inserts at the top level.
    return item ? wxTreeItemId(item) : GetRootItem();
}

TreeItem CViewTree::GetFirstChild(TreeItem parent) const
{
    wxTreeItemIdValue cookie;
    wxTreeItemId child = wxTreeCtrl::GetFirstChild(Id(parent), cookie);
    // No child gives an invalid id, which becomes nullptr, the workspace's end mark.
    return child.IsOk() ? child.GetID() : nullptr;
}

TreeItem CViewTree::GetNextSibling(TreeItem item) const
{
    wxTreeItemId next = wxTreeCtrl::GetNextSibling(Id(item));
    return next.IsOk() ? next.GetID() : nullptr;
}

unsigned CViewTree::GetCount() const
{
    // The count includes every descendant, not only top-level items, and leaves out the hidden
    // root.
    return static_cast<unsigned>(GetChildrenCount(GetRootItem(), true));
}

TreeItem CViewTree::InsertItem(TreeItem parent, TreeItem after, const std::string& text,
                               int image, int selectedImage)
{
    // Without `after`, the item goes last under its parent; otherwise it goes right after `after`.
    wxTreeItemId item = after ? wxTreeCtrl::InsertItem(Id(parent), Id(after), ToWx(text), image, selectedImage)
                              : AppendItem(Id(parent), ToWx(text), image, selectedImage);
    // Each new item is set to state 0, the unchecked box.
    SetItemState(item, 0);
    return item.GetID();
}

void CViewTree::DeleteItem(TreeItem item)
{
    Delete(Id(item));
}

void CViewTree::DeleteAllItems()
{
    // Only the root's children go, because Id still needs the hidden root.
    DeleteChildren(GetRootItem());
}

std::string CViewTree::GetItemText(TreeItem item) const
{
    return FromWx(wxTreeCtrl::GetItemText(Id(item)));
}

void CViewTree::GetItemImage(TreeItem item, int& image, int& selectedImage) const
{
    image = wxTreeCtrl::GetItemImage(Id(item), wxTreeItemIcon_Normal);
    selectedImage = wxTreeCtrl::GetItemImage(Id(item), wxTreeItemIcon_Selected);
    // A negative selected index means none was set, so the normal image is reported.
    if (selectedImage < 0)
        selectedImage = image;
}

int CViewTree::GetItemData(TreeItem item) const
{
    auto* data = static_cast<CItemData*>(wxTreeCtrl::GetItemData(Id(item)));
    // An item without data reads as id 0.
    return data ? data->m_nId : 0;
}

void CViewTree::SetItemData(TreeItem item, int data)
{
    wxTreeCtrl::SetItemData(Id(item), new CItemData(data));
}

bool CViewTree::GetCheck(TreeItem item) const
{
    // Only state 1 counts as checked.
    return GetItemState(Id(item)) == 1;
}

void CViewTree::SetCheck(TreeItem item, bool checked)
{
    if (checked)
        MakeCheckedImage();
    SetItemState(Id(item), checked ? 1 : 0);
}

void CViewTree::MakeCheckedImage()
{
    if (m_bCheckedImageMade)
        return;
    // The flag is set first, so even a tree without a state list does not try again.
    m_bCheckedImageMade = true;
    if (wxImageList* images = GetStateImageList())
        images->Replace(1, DrawCheckImage(this, wxCONTROL_CHECKED));
}

bool CViewTree::IsExpanded(TreeItem item) const
{
    return wxTreeCtrl::IsExpanded(Id(item));
}

void CViewTree::SetExpanded(TreeItem item, bool expanded)
{
    if (expanded)
        Expand(Id(item));
    else
        Collapse(Id(item));
}

TreeItem CViewTree::GetSelectedItem() const
{
    wxTreeItemId sel = wxTreeCtrl::GetSelection();
    // A selected hidden root counts as no selection.
    return sel.IsOk() && sel != GetRootItem() ? sel.GetID() : nullptr;
}

void CViewTree::SelectItem(TreeItem item)
{
    // A null item selects nothing, unlike Id, which would map it to the root.
    if (item)
        wxTreeCtrl::SelectItem(Id(item));
}

void CViewTree::ToggleCheck(const wxTreeItemId& item)
{
    // The hidden root has no box to flip.
    if (!item.IsOk() || item == GetRootItem())
        return;
    // Any state other than 1 counts as unchecked and flips to checked.
    const bool check = GetItemState(item) != 1;
    if (check)
        MakeCheckedImage();
    SetItemState(item, check ? 1 : 0);
}

void CViewTree::OnStateImageClick(wxTreeEvent& event)
{
    ToggleCheck(event.GetItem());
}

void CViewTree::OnKeyDown(wxTreeEvent& event)
{
    // Space is used up here; other keys are skipped on, so the tree still handles arrows and
    // type-ahead.
    if (event.GetKeyCode() == WXK_SPACE)
        ToggleCheck(wxTreeCtrl::GetSelection());
    else
        event.Skip();
}

// ------------------------------------------------------------ pane

CClassView::CClassView(CMainFrame* frame, wxWindow* parent)
    : wxPanel(parent, res::ID_VIEW_CLASSVIEW), m_pFrame(frame)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The pack's toolbar gives the buttons; they are shown by a toolbar that
    // takes the application's look, as the frame's toolbars do.
    if (wxToolBar* pack = wxXmlResource::Get()->LoadToolBar(this, ResName(res::IDR_SORT_256))) {
        // The loaded toolbar serves only as a source of tools; its tools are copied onto this AUI
        // bar, and the source is then destroyed.
        m_pToolBar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxAUI_TB_HORIZONTAL | wxAUI_TB_PLAIN_BACKGROUND);
        m_pToolBar->SetToolBitmapSize(pack->GetToolBitmapSize());
        for (size_t i = 0; i < pack->GetToolsCount(); ++i) {
            const wxToolBarToolBase* tool = pack->GetToolByPos(static_cast<int>(i));
            const int id = tool->GetId();
            // The tools of the three orders lend the sort button their
            // images; they are not buttons themselves.
            if (id >= res::ID_SORTING_SORTALPHABETIC && id <= res::ID_SORTING_SORTBYFORMAT)
                m_aSortImages[id - res::ID_SORTING_SORTALPHABETIC] = tool->GetNormalBitmap();
            else if (tool->IsSeparator())
                m_pToolBar->AddSeparator();
            else
                m_pToolBar->AddTool(id, tool->GetLabel(), tool->GetNormalBitmap(), tool->GetShortHelp(),
                                    tool->GetKind());
        }
        pack->Destroy();
        // The image of the order in use goes on the sort button before Realize sizes the bar.
        ShowSortImage();
        m_pToolBar->Realize();
        sizer->Add(m_pToolBar, 0, wxEXPAND);
    }
    m_wndClassView = new CViewTree(this, 2);
    sizer->Add(m_wndClassView, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);

    // A click on the button and a click on its drop-down arrow both open the sort menu.
    Bind(wxEVT_TOOL, &CClassView::OnSortMenu, this, res::ID_SORT_MENU);
    Bind(wxEVT_TOOL_DROPDOWN, &CClassView::OnSortMenu, this, res::ID_SORT_MENU);
    Bind(wxEVT_MENU, &CClassView::OnSort, this, res::ID_SORTING_SORTALPHABETIC,
         res::ID_SORTING_SORTBYFORMAT);
    // The check mark in the menu follows m_nCurrSort each time the menu is updated.
    Bind(wxEVT_UPDATE_UI, &CClassView::OnUpdateSort, this, res::ID_SORTING_SORTALPHABETIC,
         res::ID_SORTING_SORTBYFORMAT);
    m_wndClassView->Bind(wxEVT_TREE_ITEM_MENU, &CClassView::OnItemMenu, this);
    // Double-click and Enter bring the item's photometry window forward,
    // once the tree is done with the click.
    m_wndClassView->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) {
        // The activated item becomes the selection, since the queued command acts on the selected
        // item.
        if (event.GetItem().IsOk())
            m_wndClassView->wxTreeCtrl::SelectItem(event.GetItem());
        wxQueueEvent(m_pFrame, new wxCommandEvent(wxEVT_MENU, res::WxId(res::ID_ACTIVATE_SELECTED)));
    });
}

void CClassView::OnSortMenu(wxCommandEvent&)
{
    if (wxMenu* menu = wxXmlResource::Get()->LoadMenu(ResName(res::IDR_SORT_MENU))) {
        // PopupMenu returns only once the menu closes, so the menu can be deleted right after.
        PopupMenu(menu);
        delete menu;
    }
}

void CClassView::OnSort(wxCommandEvent& event)
{
    Sort(event.GetId());
}

void CClassView::OnUpdateSort(wxUpdateUIEvent& event)
{
    event.Check(event.GetId() == m_nCurrSort);
}

void CClassView::Sort(int command)
{
    // Both maps are keyed by photometry id, the same value each tree item holds as its data.
    std::map<int, std::string> names;
    std::map<int, int> formats;
    for (const auto& p : m_pFrame->GetDocument().m_aPhotometries) {
        names[p->m_nId] = p->m_strFileName;
        formats[p->m_nId] = p->m_nFormat;
    }
    // By name sorts on file name, descending; by format sorts on format, descending; any other
    // command sorts on the item text.
    TreeSort how = command == res::ID_SORTING_SORTBYNAME     ? TreeSort::ByFileNameDescending
                   : command == res::ID_SORTING_SORTBYFORMAT ? TreeSort::ByFormatDescending
                                                             : TreeSort::ByText;
    SortTopLevelByKeys(*m_wndClassView, how, names, formats);
    // The order is stored only after sorting, and the button image then follows it.
    m_nCurrSort = command;
    ShowSortImage();
}

void CClassView::ShowSortImage()
{
    const int index = m_nCurrSort - res::ID_SORTING_SORTALPHABETIC;
    // Nothing changes without a toolbar, for a command outside the three orders, or when the pack
    // gave no image for that order.
    if (!m_pToolBar || index < 0 || index > 2 || !m_aSortImages[index].IsOk())
        return;
    // The look's recoloured copy is used if ApplyLook made one; otherwise the pack's own image.
    const wxBitmap& shown = m_aShownImages[index].IsOk() ? m_aShownImages[index] : m_aSortImages[index];
    m_pToolBar->SetToolBitmap(res::ID_SORT_MENU, shown);
    m_pToolBar->Refresh();
}

void CClassView::ApplyLook(wxAuiToolBarArt* art, const std::function<wxBitmap(const wxBitmap&)>& onFace)
{
    // Taking ownership at once frees the art when there is no toolbar to hand it to.
    std::unique_ptr<wxAuiToolBarArt> owned(art);
    if (!m_pToolBar)
        return;
    m_pToolBar->SetArtProvider(owned.release());
    for (int i = 0; i < 3; ++i)
        m_aShownImages[i] = m_aSortImages[i].IsOk() ? onFace(m_aSortImages[i]) : wxBitmap();
    ShowSortImage();
    // Realize runs after the art and images change, so the bar is laid out with them.
    m_pToolBar->Realize();
}

void CClassView::OnItemMenu(wxTreeEvent& event)
{
    // A right-click first selects the item under it, so the popup's commands act on that item.
    if (event.GetItem().IsOk())
        m_wndClassView->wxTreeCtrl::SelectItem(event.GetItem());
    m_wndClassView->SetFocus();
    if (wxMenu* menu = wxXmlResource::Get()->LoadMenu(ResName(res::IDR_POPUP_EXPLORER))) {
        // Owned by the main window, so that its commands reach the document.
        m_pFrame->PopupMenu(menu);
        delete menu;
    }
}
