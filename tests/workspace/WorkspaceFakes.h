#pragma once
// A tree, photometry windows and a main frame without a display: what the
// workspace document talks to, with scripted answers for its questions.

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "workspace/OrvantaDoc.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/WorkspaceTree.h"

class FakeTree : public CWorkspaceTree
{
public:
    struct Node
    {
        Node* parent = nullptr;
        std::vector<Node*> children;
        std::string text;
        int image = 0, selectedImage = 0, data = 0;
        bool checked = false, expanded = false;
    };

    TreeItem GetFirstChild(TreeItem parent) const override;
    TreeItem GetNextSibling(TreeItem item) const override;
    unsigned GetCount() const override { return static_cast<unsigned>(m_nodes.size()); }
    TreeItem InsertItem(TreeItem parent, TreeItem after, const std::string& text, int image,
                        int selectedImage) override;
    void DeleteItem(TreeItem item) override;
    void DeleteAllItems() override;
    std::string GetItemText(TreeItem item) const override { return N(item)->text; }
    void GetItemImage(TreeItem item, int& image, int& selected) const override
    {
        image = N(item)->image;
        selected = N(item)->selectedImage;
    }
    int GetItemData(TreeItem item) const override { return N(item)->data; }
    void SetItemData(TreeItem item, int data) override { N(item)->data = data; }
    bool GetCheck(TreeItem item) const override { return N(item)->checked; }
    void SetCheck(TreeItem item, bool checked) override { N(item)->checked = checked; }
    bool IsExpanded(TreeItem item) const override { return N(item)->expanded; }
    void SetExpanded(TreeItem item, bool e) override { N(item)->expanded = e; }
    TreeItem GetSelectedItem() const override { return m_selection; }
    void SelectItem(TreeItem item) override { m_selection = item; }

    // Top-level texts in order, a "+" after each checked one.
    std::string Describe() const;
    TreeItem TopAt(int index) const;

private:
    static Node* N(TreeItem item) { return static_cast<Node*>(item); }
    std::vector<Node*>& Siblings(Node* parent) { return parent ? parent->children : m_top; }
    const std::vector<Node*>& Siblings(Node* parent) const { return parent ? parent->children : m_top; }
    void Forget(Node* node);

    std::list<std::unique_ptr<Node>> m_nodes;
    std::vector<Node*> m_top;
    TreeItem m_selection = nullptr;
};

class FakeHost;

class FakeWindow : public CPhotometryWindow
{
public:
    FakeWindow(FakeHost& host, COrvantaDoc& doc, int id);
    ~FakeWindow() override;

    void UpdateTitle() override;
    void RefreshPages() override;
    void RebindPhotometry() override { ++rebinds; }
    void DestroyWindow() override { destroyed = true; }
    int GetFotometId() const override { return id; }
    WndSize GetSize() const override { return {rect.Width(), rect.Height()}; }
    WndSize GetLeastSize() const override { return least; }
    void Place(const WndRect& rect) override;
    void SetCaption(const std::string& text) override { caption = text; }
    void Show() override { shown = true; }
    void Activate() override { ++activations; }
    CellSelection GetTableSelection() const override { return selection; }
    void ShowTableCell(int row, int col) override { shownCell = {row, col}; }

    FakeHost& host;
    COrvantaDoc& doc;
    int id;
    // Unique for the run: an address may be reused once a window is deleted.
    const int serial;
    std::string caption;
    WndRect rect{0, 0, 640, 480};   // the size it is made at
    WndSize least{600, 430};        // the smallest it takes
    bool shown = false, destroyed = false;
    int activations = 0, refreshes = 0, rebinds = 0;
    CellSelection selection;                 // what the table page has selected
    std::pair<int, int> shownCell{-1, -1};   // the cell the table page was told to show
};

class FakeHost : public CWorkspaceHost
{
public:
    FakeHost() { view.right = 1000; view.bottom = 1000; }

    CWorkspaceTree* GetTree() override { return &tree; }
    CPhotometryWindow* CreatePhotometryWindow(COrvantaDoc& doc, int id) override
    {
        return new FakeWindow(*this, doc, id);
    }
    WndRect GetNextCascadeRect(const WndSize& window, const WndSize& least) override
    {
        return cascade.Next(view, window, least);
    }
    void AddToRecentFileList(const std::string& path) override { recent.push_back(path); }

    SaveAnswer AskSaveChanges(const std::string& name) override;
    bool AskSaveAsPath(int format, const std::string& folder, const std::string& name,
                       std::string& path) override;
    bool BrowseForFolder(std::string& folder) override;
    bool AskOpenPaths(std::vector<std::string>& paths) override;
    void ShowError(const std::string& text) override { errors.push_back(text); }
    bool RunHeaderEditor(CHeaderEditor& editor) override
    {
        ++headerEditorRuns;
        return onHeaderEditor ? onHeaderEditor(editor) : false;
    }
    void BeginWaitCursor() override { ++waitDepth; }
    void EndWaitCursor() override { --waitDepth; }
    void ShowProgress(int done, int total, const std::string& name) override;

    FakeWindow* WindowOf(int id) const;

    FakeTree tree;
    CCascade cascade;
    WndRect view;
    std::set<FakeWindow*> live;            // windows not yet deleted
    std::vector<std::string> recent;
    std::vector<std::string> errors;
    std::vector<std::string> prompts;      // names the save prompt asked about
    std::deque<SaveAnswer> answers;        // scripted save-prompt answers
    std::deque<std::optional<std::string>> saveAsPaths;   // nullopt: cancel
    std::vector<std::string> saveAsAsked;  // initial names of the Save As dialogs
    std::optional<std::string> browseResult;
    std::vector<std::string> openPaths;
    std::function<void(int done, int total)> onProgress;
    // The header editor's dialog: edits the editor and says OK (true) or
    // Cancel; without it every editor is cancelled.
    std::function<bool(CHeaderEditor&)> onHeaderEditor;
    int headerEditorRuns = 0;
    int waitDepth = 0;
    int progressCalls = 0;
};
