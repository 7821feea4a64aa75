#pragma once
// Every question and message box of the program goes through here, so that
// scripted runs (the GUI tests) can answer them instead of a person.

#include <functional>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

struct UiHooks
{
    // A message box: returns wxYES, wxNO, wxCANCEL or wxOK.
    std::function<int(const wxString& text, long style)> message;
    // The Save As dialog, opened in `folder` with `initialName`: false when
    // cancelled.
    std::function<bool(const wxString& folder, const wxString& initialName, wxString& path)> saveAs;
    // The folder browser: false when cancelled.
    std::function<bool(wxString& folder)> browseFolder;
    // The open dialog: false when cancelled.
    std::function<bool(wxArrayString& paths)> open;
};
UiHooks& GetUiHooks();

// True when no one can answer a dialog (ORVANTA_NONINTERACTIVE is set):
// messages then go to standard error and questions take their default.
bool IsNonInteractive();

// A message box with the program's title. `helpContext` adds a Help button
// that opens that help topic in front of `parent` and asks again once the
// topic is closed.
int ShowMessageBox(const wxString& text, long style, wxWindow* parent = nullptr,
                   int helpContext = 0);
