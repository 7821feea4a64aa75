/*
 * Builds the About box from the pack's dialog layout and writes the running module's version into
 * its label. Its OK button, which carries an icon, is both the affirmative and the escape button.
 */
#include "app/dialogs/AboutDlg.h"

#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "widgets/IconBtn.h"
#include "platform/Version.h"
#include "platform/gui/LanguagePack.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"

CAboutDlg::CAboutDlg(wxWindow* parent)
{
    CLanguagePack::ProvideDialogs();
    wxXmlResource::Get()->LoadDialog(this, parent, ResName(res::IDD_ABOUTBOX));
    if (auto* text = dynamic_cast<wxStaticText*>(FindWindow(res::IDC_VERSION)))
        text->SetLabel(VersionText());
    if (auto* ok = dynamic_cast<CIconBtn*>(FindWindow(res::IDOK)))
        ok->SetIcon(res::IDI_OK, 16, 16);
    // The button keeps the number 1 of the layout: it is the one that closes.
    SetAffirmativeId(res::IDOK);
    // Escape closes through the same OK button.
    SetEscapeId(res::IDOK);
    Fit();
}

wxString CAboutDlg::VersionText()
{
    FileVersion v;
    // An unreadable version leaves the label empty.
    if (!GetModuleVersion(v))
        return wxString();
    return wxString::Format("v. %u.%u.%u.%u", v.major, v.minor, v.build, v.revision);
}
