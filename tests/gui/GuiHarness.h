#pragma once
// Drives the real program started in-process: its frame, its commands, the
// answers to its questions, and the events that a running program would
// have handled meanwhile.

#include <deque>
#include <string>

#include <wx/arrstr.h>
#include <wx/string.h>

class CMainFrame;
class CFotometDlg;
class COrvantaDoc;

namespace gui {

CMainFrame& Frame();
COrvantaDoc& Doc();
// Handles what is queued: posted requests, deferred calls, idle work and
// the deletion of destroyed windows.
void Pump();
// Sends a menu command (its resource number) to the main frame.
void Command(int id);
// Whether a command of the main frame is enabled now.
bool IsEnabled(int id);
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
    std::deque<wxArrayString> opens;
    std::deque<wxString> folders;
    std::deque<wxString> shownMessages;
};
Script& Answers();

// Closes every photometry, answering No to every save question, and leaves
// the answers empty: each test starts from an empty workspace.
void CloseEverything();

} // namespace gui
