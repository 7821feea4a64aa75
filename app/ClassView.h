#pragma once
// The tree pane: a small toolbar with the sort menu and the tree of open
// photometries, one top-level item each, with a check box that marks it for
// the next command.

#include <functional>

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/treectrl.h>

#include "workspace/WorkspaceTree.h"

class wxAuiToolBar;
class wxAuiToolBarArt;
class wxMenu;
class CMainFrame;

class CViewTree : public wxTreeCtrl, public CWorkspaceTree
{
public:
    CViewTree(wxWindow* parent, wxWindowID id);

    // The tree control's own overloads stay callable beside the workspace's.
    using wxTreeCtrl::GetFirstChild;
    using wxTreeCtrl::GetNextSibling;
    using wxTreeCtrl::InsertItem;
    using wxTreeCtrl::GetItemText;
    using wxTreeCtrl::GetItemImage;
    using wxTreeCtrl::GetItemData;
    using wxTreeCtrl::SetItemData;
    using wxTreeCtrl::SelectItem;
    using wxTreeCtrl::IsExpanded;

    TreeItem GetFirstChild(TreeItem parent) const override;
    TreeItem GetNextSibling(TreeItem item) const override;
    unsigned GetCount() const override;
    TreeItem InsertItem(TreeItem parent, TreeItem after, const std::string& text, int image,
                        int selectedImage) override;
    void DeleteItem(TreeItem item) override;
    void DeleteAllItems() override;
    std::string GetItemText(TreeItem item) const override;
    void GetItemImage(TreeItem item, int& image, int& selectedImage) const override;
    int GetItemData(TreeItem item) const override;
    void SetItemData(TreeItem item, int data) override;
    bool GetCheck(TreeItem item) const override;
    void SetCheck(TreeItem item, bool checked) override;
    bool IsExpanded(TreeItem item) const override;
    void SetExpanded(TreeItem item, bool expanded) override;
    TreeItem GetSelectedItem() const override;
    void SelectItem(TreeItem item) override;

    // Flips the check box of an item (a click on it, or the space bar).
    void ToggleCheck(const wxTreeItemId& item);

    // Whether the checked box has been drawn (when an item was first
    // checked).
    bool CheckedImageMade() const { return m_bCheckedImageMade; }

private:
    wxTreeItemId Id(TreeItem item) const;
    // Draws the checked box in place of its stand-in, once.
    void MakeCheckedImage();
    void OnStateImageClick(wxTreeEvent& event);
    void OnKeyDown(wxTreeEvent& event);

    bool m_bCheckedImageMade = false;
};

class CClassView : public wxPanel
{
public:
    CClassView(CMainFrame* frame, wxWindow* parent);

    CViewTree& Tree() { return *m_wndClassView; }
    // Sorts the top-level items (commands 153 to 155).
    void Sort(int command);
    // The sort toolbar drawn by the look's `art` (taken over), its pictures
    // as `onFace` shows them on the look's face, like the frame's toolbars.
    void ApplyLook(wxAuiToolBarArt* art, const std::function<wxBitmap(const wxBitmap&)>& onFace);
    wxAuiToolBar* SortToolBar() const { return m_pToolBar; }

private:
    void OnSortMenu(wxCommandEvent& event);
    void OnSort(wxCommandEvent& event);
    void OnUpdateSort(wxUpdateUIEvent& event);
    void OnItemMenu(wxTreeEvent& event);
    // The sort button shows the image of the order in use.
    void ShowSortImage();

    CMainFrame* m_pFrame;
    wxAuiToolBar* m_pToolBar = nullptr;
    CViewTree* m_wndClassView = nullptr;
    int m_nCurrSort = 153;
    wxBitmap m_aSortImages[3];   // of the commands 153 to 155
    wxBitmap m_aShownImages[3];  // the same on the look's face
};
