#pragma once
// The application object: start-up with the language pack, help and the
// command line, opening files named from outside (command line, recent
// files, dropped files), the About box, the language switch, the update
// checks, and the profile (recent files, page setup) kept between runs.

#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/intl.h>

#include "workspace/OrvantaDoc.h"
#include "app/UpdateUi.h"
#include "platform/gui/LanguagePack.h"
#include "widgets/PrintSettings.h"

class wxFileHistory;
class wxPrintout;
class CMainFrame;

class COrvantaApp : public wxApp, public CPrintSettings
{
public:
    COrvantaApp();
    ~COrvantaApp() override;

    bool OnInit() override;
    int OnExit() override;

    // An exception that escapes a command or an event handler ends neither
    // the program nor the unsaved work: it is reported, and a workspace the
    // command left half-changed goes back to its last checkpoint.
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor,
                          wxEvent& event) const override;
    bool OnExceptionInMainLoop() override;
    // One that escapes start-up or the end of the program: said on standard
    // error (and in a message while the main window is up).
    void OnUnhandledException() override;

    // Opening by path: an already open photometry only gets its window
    // activated.
    COrvantaDoc::OpenResult OpenDocumentFile(const wxString& path);
    // The same for a path of bytes (which need not be UTF-8).
    COrvantaDoc::OpenResult OpenDocumentFile(const std::string& path);

    CMainFrame* GetMainFrame() const;
    const CLanguagePack& LanguagePack() const { return m_pack; }
    CUpdateChecks& UpdateChecks() { return m_updateChecks; }
    // Whether the silent check of the start-up has been started.
    bool StartUpCheckStarted() const { return m_bStartUpCheckStarted; }

    // Makes the pack at `path` the language in use: its texts, layouts and
    // help; the menus, the tree pane and every photometry window are built
    // anew, and its code is stored for the next start. A pack that cannot
    // be loaded changes nothing, and the user is told; false then.
    bool SwitchLanguage(const std::string& path);
    wxFileHistory& RecentFiles() { return *m_pRecentFileList; }

    // The printer setup every print job starts from and leaves its choices
    // in (printer, paper, orientation), and the page setup of File > Print
    // Setup. Made once the toolkit is up (OnInit).
    wxPrintData& PrintData() override { return *m_pPrintData; }
    PageMargins SheetMargins() const override
    {
        return {m_dMarginLeft, m_dMarginTop, m_dMarginRight, m_dMarginBottom};
    }
    wxPageSetupDialogData& PageSetupData() { return *m_pPageSetupData; }
    // Prints `printout` on the printer setup above, through the print dialog
    // when `prompt`; the setup chosen is kept. False when cancelled or failed.
    bool Print(wxPrintout& printout, wxWindow* parent, bool prompt);
    // A preview window of `shown`, whose Print button prints `printed` as
    // Print above does; both are the same pages. False (and nothing shown)
    // when no preview can be made.
    bool Preview(wxPrintout* shown, wxPrintout* printed, wxWindow* parent,
                 const wxString& title);

    // Where the language packs and help books lie: the program's folder
    // unless a caller (the tests) says otherwise before start-up.
    static void SetResourceFolder(const std::string& folder);
    static std::string ResourceFolder();
    // The framework profile: recent files, window layout.
    static std::string ProfileKey();

    double m_dMarginRight = 1.0;    // page margins of the sheets, cm
    double m_dMarginLeft = 1.0;
    double m_dMarginTop = 1.0;
    double m_dMarginBottom = 1.0;
    std::string m_strLanguage;      // three-letter code of the pack in use
    std::string m_strLangDll;       // its file name
    bool m_bHiColorIcons = true;

private:
    // The silent check, at the latest this long after the start when the
    // first picture is slow to come.
    static constexpr int kStartUpCheckLatestMs = 5000;
    void StartUpCheck();

    void OnAppAbout(wxCommandEvent& event);
    void OnFilePrintSetup(wxCommandEvent& event);
    void OnCheckUpdates(wxCommandEvent& event);
    void OnSelectLanguage(wxCommandEvent& event);
    void LoadRecentFiles();
    void SaveRecentFiles();
    // The toolkit's own buttons and dialogs (Yes, No, the print, file and
    // help dialogs) speak the pack's language: the locale the pack names.
    void SetToolkitLanguage();
    // Start-up cannot go on: says why and ends the program.
    bool Fail(const std::string& text);
    // Called from inside a handler of the exception: says what went wrong
    // and puts the workspace back where needed.
    void ReportFault() const;
    // The workspace as its last checkpoint had it, when a failed command
    // left it otherwise; with `quiet` false the user is told. Whether it
    // had to be put back.
    bool RecoverWorkspace(bool quiet) const;

    CLanguagePack m_pack;
    CUpdateChecks m_updateChecks;
    bool m_bStartUpCheckStarted = false;
    std::unique_ptr<wxFileHistory> m_pRecentFileList;
    std::unique_ptr<wxPrintData> m_pPrintData;
    std::unique_ptr<wxPageSetupDialogData> m_pPageSetupData;
    std::unique_ptr<wxLocale> m_pLocale;
    // Event handlers running, one inside another; a fault met below the
    // outermost leaves the workspace to be put back when it returns.
    mutable int m_nHandlerDepth = 0;
    mutable bool m_bRecoveryPending = false;
    mutable bool m_bReporting = false;

    wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(COrvantaApp);
