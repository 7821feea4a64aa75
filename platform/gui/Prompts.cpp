#include "platform/gui/Prompts.h"

#include <cstdio>
#include <cstdlib>

#include <wx/msgdlg.h>

#include "platform/Settings.h"
#include "platform/gui/Help.h"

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
        wxMessageDialog dlg(parent, text, kAppTitle, dlgStyle);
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
