#pragma once
// The About box: the program's version, and an OK button with an icon.

#include <wx/dialog.h>

class CAboutDlg : public wxDialog
{
public:
    explicit CAboutDlg(wxWindow* parent);
    // "v. " and the program's version, as the box shows it.
    static wxString VersionText();
};
