/*
 * Base of the application's dialogs. The constructor loads the layout named by the dialog id, or
 * makes a plain dialog with the application title, and gives the OK, Cancel and Help buttons their
 * pack images and texts. OK, Cancel, Escape and the close box all end through validation and a
 * transfer from the window, so a field that fails keeps the dialog open. Help, F1 and the help
 * event go to ShowHelp, which does nothing here. The workspace source is one shared function,
 * asked once by each dialog as it is built.
 */
#include "widgets/OstelDlg.h"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include "platform/Settings.h"
#include "platform/gui/LanguagePack.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"

wxBEGIN_EVENT_TABLE(COstelDlg, wxDialog)
    EVT_INIT_DIALOG(COstelDlg::OnInitDialogEvent)
    EVT_BUTTON(res::IDOK, COstelDlg::OnButtonOK)
    EVT_BUTTON(res::IDCANCEL, COstelDlg::OnButtonCancel)
    EVT_BUTTON(res::ID_HELP_BUTTON, COstelDlg::OnButtonHelp)
    EVT_HELP(wxID_ANY, COstelDlg::OnHelpEvent)
    EVT_CHAR_HOOK(COstelDlg::OnCharHook)
    EVT_CLOSE(COstelDlg::OnCloseWindow)
wxEND_EVENT_TABLE()

namespace {
std::function<COrvantaDoc*()>& WorkspaceSource()
{
    // Empty until SetWorkspaceSource is called; a dialog made before then has no document.
    static std::function<COrvantaDoc*()> source;
    return source;
}
} // namespace

void COstelDlg::SetWorkspaceSource(std::function<COrvantaDoc*()> source)
{
    WorkspaceSource() = std::move(source);
}

COstelDlg::COstelDlg(int nIDD, wxWindow* parent) : m_nIDD(nIDD)
{
    if (!parent)
        parent = wxTheApp->GetTopWindow();
    if (WorkspaceSource())
        m_pDoc = WorkspaceSource()();
    CLanguagePack::ProvideDialogs();
    m_bLoaded = wxXmlResource::Get()->LoadDialog(this, parent, ResName(nIDD));
    // Without the layout there are no buttons, so the three lookups below give null.
    if (!m_bLoaded)
        Create(parent, wxID_ANY, kAppTitle);
    // Null when the button is missing or was created as a plain wxButton.
    m_btnOK = dynamic_cast<CIconBtn*>(FindWindow(res::IDOK));
    m_btnCancel = dynamic_cast<CIconBtn*>(FindWindow(res::IDCANCEL));
    m_btnHelp = dynamic_cast<CIconBtn*>(FindWindow(res::ID_HELP_BUTTON));
    SetAffirmativeId(res::IDOK);
    SetEscapeId(res::IDCANCEL);

    // The three buttons take their images and texts from the pack in use.
    struct Button
    {
        CIconBtn* button;
        int icon;
        unsigned text;
    };
    for (const Button& b : {Button{m_btnOK, res::IDI_OK, res::IDS_BUTTON_OK},
                            Button{m_btnCancel, res::IDI_CANCEL, res::IDS_BUTTON_CANCEL},
                            Button{m_btnHelp, res::IDI_HELP, res::IDS_BUTTON_HELP}}) {
        if (!b.button)
            continue;
        // When the pack has no image the button keeps its text alone.
        b.button->SetIcon(b.icon, 16, 16);
        b.button->SetLabel(ResString(b.text));
    }
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
}

bool COstelDlg::OnInitDialog()
{
    // Each time the dialog initialises, whatever state the layout left them in.
    for (CIconBtn* button : {m_btnOK, m_btnCancel, m_btnHelp}) {
        if (button) {
            button->Enable();
            button->Show();
        }
    }
    return UpdateData(false);
}

bool COstelDlg::DoDataExchange(bool save)
{
    // On save, a failed validation stops the transfer and returns false.
    return save ? Validate() && TransferDataFromWindow() : TransferDataToWindow();
}

bool COstelDlg::UpdateData(bool save)
{
    return DoDataExchange(save);
}

void COstelDlg::OnOK()
{
    if (UpdateData(true))
        EndWith(wxID_OK);
}

void COstelDlg::OnCancel()
{
    // What was typed is not kept, yet a field that fails keeps the dialog
    // open, as OK would.
    if (UpdateData(true))
        EndWith(wxID_CANCEL);
}

void COstelDlg::EndWith(int code)
{
    // A modeless dialog is hidden instead, its return code kept for the caller.
    if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        Hide();
    }
}

void COstelDlg::OnHelpButton()
{
    ShowHelp();
}

void COstelDlg::ShowHelp()
{
}

void COstelDlg::OnInitDialogEvent(wxInitDialogEvent&)
{
    OnInitDialog();
}

void COstelDlg::OnButtonOK(wxCommandEvent&)
{
    OnOK();
}

void COstelDlg::OnButtonCancel(wxCommandEvent&)
{
    OnCancel();
}

void COstelDlg::OnButtonHelp(wxCommandEvent&)
{
    OnHelpButton();
}

void COstelDlg::OnHelpEvent(wxHelpEvent&)
{
    ShowHelp();
}

void COstelDlg::OnCharHook(wxKeyEvent& event)
{
    // Escape goes through OnCancel and its validation; other keys are skipped on to the controls.
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
        OnCancel();
        break;
    case WXK_F1:
        ShowHelp();
        break;
    default:
        event.Skip();
    }
}

void COstelDlg::OnCloseWindow(wxCloseEvent& event)
{
    // The close box is Cancel; only a close that cannot be refused (the
    // program ending) goes without validation.
    if (event.CanVeto()) {
        // The close is refused and Cancel decides, so a field that fails keeps the dialog open.
        event.Veto();
        OnCancel();
        return;
    }
    // Ends with no validation or transfer from the window.
    EndWith(wxID_CANCEL);
}
