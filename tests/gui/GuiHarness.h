#pragma once
// Drives the real program started in-process: its frame, its commands, the
// answers to its questions, and the events that a running program would
// have handled meanwhile.

#include <cstdio>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/window.h>

#include "platform/StringTable.h"
#include "workspace/WorkspaceTree.h"

class CMainFrame;
class CFotometDlg;
class COrvantaDoc;
class CViewTree;
class wxHtmlHelpData;

namespace gui {

CMainFrame& Frame();
COrvantaDoc& Doc();
// Handles what is queued: posted requests, deferred calls, idle work and
// the deletion of destroyed windows.
void Pump();
// Pumps until `done` holds, for at most `limitMs`; whether it came to hold.
// GTK lays a newly shown page out when it gets round to it, not at once.
bool PumpUntil(const std::function<bool()>& done, int limitMs = 5000);
// Sends a menu command (its resource number) to the main frame.
void Command(int id);
// Whether a command of the main frame is enabled now.
bool IsEnabled(int id);
// A key pressed while `focus` has the focus, handed on as the toolkit does:
// the first accelerator table that knows it, from `focus` up to its frame,
// turns it into that window's command. False when no table knows it.
bool PressAccelerator(wxWindow* focus, int modifiers, int key);
// The window of the photometry with `id`; null when it has none.
CFotometDlg* WindowOf(int id);
// The folder with the copies of the sample file the tests work on.
const std::string& WorkFolder();
// A fresh copy of the sample file in the work folder.
std::string CopySample(const std::string& name);

// Scripted answers: each question takes the next one; a question without a
// scripted answer fails the test and is cancelled.
struct Script
{
    std::deque<int> messages;          // wxYES, wxNO, wxCANCEL, wxOK
    std::deque<wxString> saveAsPaths;  // empty string: cancel
    std::deque<wxString> saveAsFolders;  // where each Save As dialog opened
    std::deque<wxArrayString> opens;
    std::deque<wxString> folders;
    std::deque<wxString> shownMessages;
};
Script& Answers();

// The workspace the program starts with: every photometry closed (No to
// every save question), the cascade back at the view's corner, nothing to
// undo or redo, the language the program started in, no scripted answers.
// Done before every test, whatever order the tests run in.
void ResetWorkspace();

// What the program showed right after start-up, with the sample file on its
// command line; taken before any test runs.
struct StartUpState
{
    std::string frameTitle;
    std::vector<std::string> fileNames;
    std::vector<int> formats;
    std::vector<std::string> captions;
    bool windowShown = false;
    bool windowInsideView = false;
    std::string treeText;
    int treeImage = -1;
    bool undoEnabled = true;
    bool redoEnabled = true;
    bool closeEnabled = true;
    bool printDataOk = false;
    bool pageSetupOk = false;
    // The silent update check: whether it had begun when the main frame's
    // view and the photometry window had both been painted at least once,
    // and whether it began at all.
    bool updateCheckBeforePicture = true;
    bool updateCheckStarted = false;
};
const StartUpState& StartUp();

// ---- what the tests do alike (tests/gui/GuiHelpers.cpp)
// The workspace tree of the frame.
CViewTree& Tree();
// The top-level tree item at `index`; null past the last one.
TreeItem TopItem(int index);
// The top-level item texts, "+" after the checked ones.
std::string TreeText();
// File Open with `paths` chosen in its dialog.
void FileOpen(const std::vector<std::string>& paths);
// Fresh copies of the sample file under these names, opened through File
// Open; their paths.
std::vector<std::string> OpenSampleCopies(std::initializer_list<const char*> names);
// A press of the button `id` of the dialog; a failure when it has none.
void Click(wxWindow& dlg, int id);

// The modal dialog of type T now shown; null when there is none.
template <class T>
T* ShownDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (T* dlg = dynamic_cast<T*>(w); dlg && dlg->IsModal())
            return dlg;
    return nullptr;
}

// With ORVANTA_SCREENSHOTS naming a folder, the screen / the dialog as it
// looks is saved there as <name>.png, to be looked at.
void SaveScreenshot(const char* name);
void SaveDialogImage(wxWindow& dlg, const char* name);

// The help book of language `code` beside the program, and the topic
// numbers its contents lead to.
std::string HelpBookOf(const std::string& code);
std::set<int> ContentsTopics(const wxHtmlHelpData& book);

// A click on the radio button `id` of `parent`, as the user makes it.
void ChooseRadio(wxWindow& parent, int id);
// The controls of `page` that do not show whole, by their labels: outside
// the page, or narrower or lower than their text needs. Empty when all do.
std::string CutControls(wxWindow& page);

// Switches the program to the pack of `code` and handles what follows.
void UseLanguage(const std::string& code);

// What GTK complains of while one lives: its warnings and criticals (a
// widget given less room than it needs, an assertion of its own), read from
// standard error, where they still go as well.
class GtkComplaints
{
public:
    GtkComplaints();
    ~GtkComplaints();
    GtkComplaints(const GtkComplaints&) = delete;
    GtkComplaints& operator=(const GtkComplaints&) = delete;
    // The complaints so far, one a line; empty when there are none.
    std::string Text() const;

private:
    int m_nStandardError = -1;   // where standard error went before
    std::FILE* m_pCaught = nullptr;
};

// The texts of a language pack's sources, for pages in that language.
std::shared_ptr<CMapStringTable> PackStrings(const std::string& code);

// Runs `body` with the texts of `code`, then gives the program its own back.
template <class F>
void InLanguage(const std::string& code, F body)
{
    const auto own = GetStringTable();
    SetStringTable(PackStrings(code));
    body();
    SetStringTable(own);
}

} // namespace gui
