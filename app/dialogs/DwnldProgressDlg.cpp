/*
 * Shows a modeless progress window for one download, updated from outside through SetProgress. The
 * Cancel button, Escape and the close box all lead to OnCancelDownload, which calls the callback
 * at most once. The window is never closed by the user; it goes only on a close that cannot be
 * vetoed.
 */
#include "app/dialogs/DwnldProgressDlg.h"

#include <utility>

#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "widgets/IconBtn.h"
#include "platform/Settings.h"
#include "platform/gui/LanguagePack.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"

wxBEGIN_EVENT_TABLE(CDwnldProgressDlg, wxDialog)
    EVT_BUTTON(res::WxId(res::IDC_DWNLD_CANCEL), CDwnldProgressDlg::OnCancelButton)
    EVT_CHAR_HOOK(CDwnldProgressDlg::OnCharHook)
    EVT_CLOSE(CDwnldProgressDlg::OnCloseWindow)
wxEND_EVENT_TABLE()

CDwnldProgressDlg::CDwnldProgressDlg(wxWindow* parent, const std::string& fileName,
                                     std::function<void()> onCancel)
    : m_onCancel(std::move(onCancel))
{
    // The language pack's dialogs must be provided before the layout is loaded by name.
    CLanguagePack::ProvideDialogs();
    // If the layout cannot be loaded, a bare dialog with the application title is created, and the
    // controls below are then null.
    if (!wxXmlResource::Get()->LoadDialog(this, parent, ResName(res::IDD_DOWNLOAD)))
        Create(parent, wxID_ANY, kAppTitle);
    m_wndProgress = dynamic_cast<wxGauge*>(FindWindow(res::WxId(res::IDC_DWNLD_PROGRESS)));
    m_wndFile = dynamic_cast<wxStaticText*>(FindWindow(res::WxId(res::IDC_DWNLD_FILE)));
    m_btnCancel = dynamic_cast<CIconBtn*>(FindWindow(res::WxId(res::IDC_DWNLD_CANCEL)));
    if (m_wndProgress) {
        m_wndProgress->SetRange(100);
        m_wndProgress->SetValue(0);
    }
    if (m_wndFile)
        m_wndFile->SetLabel(ToWx(FormatResString(res::IDS_UPDATE_DOWNLOADING, fileName)));
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Show();
}

void CDwnldProgressDlg::SetProgress(int percent)
{
    // Values outside 0 to 100 are ignored, and the gauge is not set again when the value is
    // unchanged.
    if (m_wndProgress && percent >= 0 && percent <= 100 && m_wndProgress->GetValue() != percent)
        m_wndProgress->SetValue(percent);
}

int CDwnldProgressDlg::GetProgress() const
{
    return m_wndProgress ? m_wndProgress->GetValue() : 0;
}

wxString CDwnldProgressDlg::FileText() const
{
    return m_wndFile ? m_wndFile->GetLabel() : wxString();
}

void CDwnldProgressDlg::OnCancelDownload()
{
    // Later requests after the first do nothing, so the callback runs once.
    if (m_bCancelled)
        return;
    m_bCancelled = true;
    if (m_onCancel)
        m_onCancel();
}

void CDwnldProgressDlg::OnCancelButton(wxCommandEvent&)
{
    OnCancelDownload();
}

void CDwnldProgressDlg::OnCharHook(wxKeyEvent& event)
{
    // Escape is consumed rather than skipped, so the dialog's default Escape handling never runs.
    if (event.GetKeyCode() == WXK_ESCAPE)
        OnCancelDownload();
    else
        event.Skip();
}

void CDwnldProgressDlg::OnCloseWindow(wxCloseEvent& event)
{
    // The window goes when the download has ended; closing it cancels.
    if (event.CanVeto()) {
        // A close that may be refused is refused and treated as Cancel; only a forced close
        // destroys the window.
        event.Veto();
        OnCancelDownload();
        return;
    }
    Destroy();
}
