#include "platform/gui/Prompts.h"

#include <cstdio>
#include <cstdlib>

#include <wx/msgdlg.h>

#include "platform/Encoding.h"
#include "platform/Settings.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"

UiHooks& GetUiHooks()
{
    static UiHooks hooks;
    return hooks;
}

bool IsNonInteractive()
{
    const char* v = std::getenv("ORVANTA_NONINTERACTIVE");
    return v && *v && *v != '0';
}

namespace {

// The box grows with its text, and GTK wraps a line at about seventy
// characters: a long list (files that could not be opened, photometries a
// command left out) or a long inserted text would push it, and its
// buttons, past the bottom of the screen.
wxString FittedOnScreen(const wxString& text)
{
    constexpr std::size_t kRows = 30;
    constexpr std::size_t kRowChars = 60;
    return ToWx(FittedText(FromWx(text), kRows, kRowChars));
}

} // namespace

int ShowMessageBox(const wxString& text, long style, wxWindow* parent, int helpContext)
{
    if (GetUiHooks().message)
        return GetUiHooks().message(text, style);
    if (IsNonInteractive()) {
        std::fprintf(stderr, "%s: %s\n", kAppTitle, text.utf8_str().data());
        if (style & wxCANCEL)
            return wxCANCEL;
        return (style & wxYES_NO) ? wxNO : wxOK;
    }
    for (;;) {
        long dlgStyle = style;
        if (helpContext)
            dlgStyle |= wxHELP;
        wxMessageDialog dlg(parent, FittedOnScreen(text), kAppTitle, dlgStyle);
        const int id = dlg.ShowModal();
        switch (id) {
        case wxID_YES: return wxYES;
        case wxID_NO: return wxNO;
        case wxID_CANCEL: return wxCANCEL;
        case wxID_HELP:
            ShowHelpOver(helpContext, parent);
            continue;
        default: return wxOK;
        }
    }
}
