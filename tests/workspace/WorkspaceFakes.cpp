/*
 * Fakes for the tree control, the document windows and the host's dialogs in workspace tests.
 * FakeTree owns every node in m_nodes and keeps child order in the sibling lists that Siblings
 * returns. Each FakeWindow is in its host's live set from construction to destruction. FakeHost
 * answers save prompts and Save As dialogs from queues the test fills beforehand, and throws when
 * a prompt arrives with no answer queued.
 */
#include "tests/workspace/WorkspaceFakes.h"

#include <algorithm>
#include <stdexcept>

#include "model/Fotometria.h"

// ------------------------------------------------------------ tree

TreeItem FakeTree::GetFirstChild(TreeItem parent) const
{
    const auto& s = Siblings(N(parent));
    return s.empty() ? nullptr : s.front();
}

TreeItem FakeTree::GetNextSibling(TreeItem item) const
{
    const auto& s = Siblings(N(item)->parent);
    // The last child, or an item missing from its parent's list, gives null.
    auto it = std::find(s.begin(), s.end(), N(item));
    return (it == s.end() || it + 1 == s.end()) ? nullptr : *(it + 1);
}

TreeItem FakeTree::InsertItem(TreeItem parent, TreeItem after, const std::string& text,
                              int image, int selectedImage)
{
    auto node = std::make_unique<Node>();
    node->parent = N(parent);
    node->text = text;
    node->image = image;
    node->selectedImage = selectedImage;
    Node* raw = node.get();
    m_nodes.push_back(std::move(node));
    auto& s = Siblings(N(parent));
    // With after null or not among the siblings, the new node goes at the end; otherwise it goes
    // just after `after`.
    auto it = after ? std::find(s.begin(), s.end(), N(after)) : s.end();
    s.insert(it == s.end() ? s.end() : it + 1, raw);
    return raw;
}

void FakeTree::Forget(Node* node)
{
    // Descendants are forgotten before the node itself, and a selection on any of them is cleared.
    for (Node* c : std::vector<Node*>(node->children))
        Forget(c);
    if (m_selection == node)
        m_selection = nullptr;
    m_nodes.remove_if([node](const std::unique_ptr<Node>& n) { return n.get() == node; });
}

void FakeTree::DeleteItem(TreeItem item)
{
    Node* node = N(item);
    auto& s = Siblings(node->parent);
    // The node leaves its parent's list before Forget removes it from m_nodes.
    s.erase(std::find(s.begin(), s.end(), node));
    Forget(node);
}

void FakeTree::DeleteAllItems()
{
    m_top.clear();
    m_nodes.clear();
    m_selection = nullptr;
}

std::string FakeTree::Describe() const
{
    std::string out;
    for (Node* n : m_top) {
        if (!out.empty())
            out += ' ';
        out += n->text + (n->checked ? "+" : "");
    }
    return out;
}

TreeItem FakeTree::TopAt(int index) const
{
    // An index out of range, negative included, gives null.
    return index >= 0 && index < static_cast<int>(m_top.size()) ? m_top[static_cast<std::size_t>(index)] : nullptr;
}

// ------------------------------------------------------------ window

namespace {
// Serials start at 1 and count up across every window created, so each window gets a distinct
// serial even when ids repeat.
int g_nextSerial = 0;
}

FakeWindow::FakeWindow(FakeHost& h, COrvantaDoc& d, int i)
    : host(h), doc(d), id(i), serial(++g_nextSerial)
{
    host.live.insert(this);
}

FakeWindow::~FakeWindow()
{
    host.live.erase(this);
}

void FakeWindow::UpdateTitle()
{
    // If the document has no photometry with this id, the caption keeps its old text; a modified
    // one gets a trailing asterisk.
    if (CFotometria* p = doc.FindPhotometry(id))
        caption = p->m_strFileName + (p->m_bModified ? "*" : "");
}

void FakeWindow::RefreshPages()
{
    ++refreshes;
    UpdateTitle();
}

void FakeWindow::Place(const WndRect& r)
{
    // The left-top corner stays and each side grows to at least `least`, e.g. a rect 50 wide with
    // least.width 80 ends 80 wide.
    rect = {r.left, r.top, r.left + std::max(r.Width(), least.width), r.top + std::max(r.Height(), least.height)};
}

// ------------------------------------------------------------ host

SaveAnswer FakeHost::AskSaveChanges(const std::string& name)
{
    // The name is recorded before the queue is checked, so a prompt that throws still shows in
    // prompts.
    prompts.push_back(name);
    if (answers.empty())
        throw std::logic_error("unexpected save prompt for " + name);
    SaveAnswer a = answers.front();
    answers.pop_front();
    return a;
}

bool FakeHost::AskSaveAsPath(int, const std::string&, const std::string& name, std::string& path)
{
    saveAsAsked.push_back(name);
    if (saveAsPaths.empty())
        throw std::logic_error("unexpected Save As dialog for " + name);
    auto answer = saveAsPaths.front();
    saveAsPaths.pop_front();
    // A queued empty answer makes the dialog return false, as a cancel does.
    if (!answer)
        return false;
    path = *answer;
    return true;
}

bool FakeHost::BrowseForFolder(std::string& folder)
{
    if (!browseResult)
        return false;
    folder = *browseResult;
    return true;
}

bool FakeHost::AskOpenPaths(std::vector<std::string>& paths)
{
    if (openPaths.empty())
        return false;
    paths = openPaths;
    return true;
}

void FakeHost::ShowProgress(int done, int total, const std::string&)
{
    ++progressCalls;
    if (onProgress)
        onProgress(done, total);
}

FakeWindow* FakeHost::WindowOf(int id) const
{
    // Windows still in live but marked destroyed are skipped.
    for (FakeWindow* w : live)
        if (w->id == id && !w->destroyed)
            return w;
    return nullptr;
}
