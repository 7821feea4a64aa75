#pragma once
// The progress of the installer download: which file, a bar from 0 to 100
// and a Cancel button. It only shows; the download runs on the update
// check's worker thread, and Cancel asks that thread to stop. The window
// stays until the check has ended, also after Cancel.

#include <functional>
#include <string>

#include <wx/dialog.h>

class wxGauge;
class wxStaticText;
class CIconBtn;

class CDwnldProgressDlg : public wxDialog
{
public:
    // Loads layout 65303 and shows it, modeless; `onCancel` is called when
    // the user cancels (once).
    CDwnldProgressDlg(wxWindow* parent, const std::string& fileName,
                      std::function<void()> onCancel);

    // 0 to 100.
    void SetProgress(int percent);
    int GetProgress() const;
    bool IsCancelled() const { return m_bCancelled; }
    // The text that says which file is downloaded.
    wxString FileText() const;

    // The Cancel button, Escape and the close box.
    void OnCancelDownload();

private:
    void OnCancelButton(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    wxGauge* m_wndProgress = nullptr;       // control 65320
    wxStaticText* m_wndFile = nullptr;      // control 65311
    CIconBtn* m_btnCancel = nullptr;        // control 65321, no icon
    std::function<void()> m_onCancel;
    bool m_bCancelled = false;

    wxDECLARE_EVENT_TABLE();
};
