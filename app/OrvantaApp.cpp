#include "app/OrvantaApp.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <wx/cmdline.h>
#include <wx/filehistory.h>
#include <wx/log.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/uilocale.h>

#include "app/CommandLine.h"
#include "app/RecentFileList.h"
#include "app/MainFrame.h"
#include "app/dialogs/AboutDlg.h"
#include "app/dialogs/ExListBox.h"
#include "widgets/IconBtn.h"
#include "widgets/OstelDlg.h"
#include "app/dialogs/IdiomaDlg.h"
#include "model/Registration.h"
#include "platform/Encoding.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/gui/FirstPicture.h"
#include "platform/StringTable.h"
#include "platform/gui/Help.h"
#include "platform/gui/Prompts.h"
#include "platform/gui/ToolkitGL.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"

wxIMPLEMENT_APP_NO_MAIN(COrvantaApp);

namespace {
std::string g_resourceFolder;
const char* const kRecentKey = "Recent File List";

// What the exception being handled says; called inside a catch block.
std::string ExceptionText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
} // namespace

wxBEGIN_EVENT_TABLE(COrvantaApp, wxApp)
    EVT_MENU(res::WxId(res::ID_APP_ABOUT), COrvantaApp::OnAppAbout)
    EVT_MENU(res::WxId(res::ID_FILE_PRINT_SETUP), COrvantaApp::OnFilePrintSetup)
    EVT_MENU(res::WxId(res::ID_CHECK_UPDATES), COrvantaApp::OnCheckUpdates)
    EVT_MENU(res::WxId(res::ID_SELECT_LANGUAGE), COrvantaApp::OnSelectLanguage)
wxEND_EVENT_TABLE()

COrvantaApp::COrvantaApp() = default;
COrvantaApp::~COrvantaApp() = default;

void COrvantaApp::SetResourceFolder(const std::string& folder)
{
    g_resourceFolder = folder;
}

std::string COrvantaApp::ResourceFolder()
{
    return g_resourceFolder.empty() ? GetProgramFolder() : g_resourceFolder;
}

std::string COrvantaApp::ProfileKey()
{
    return std::string("Software\\Talmek\\") + kAppTitle;
}

CMainFrame* COrvantaApp::GetMainFrame() const
{
    return dynamic_cast<CMainFrame*>(GetTopWindow());
}

bool COrvantaApp::Fail(const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", kAppTitle, text.c_str());
    if (!IsNonInteractive())
        ShowMessageBox(ToWx(text), wxOK | wxICON_ERROR);
    return false;
}

bool COrvantaApp::OnInit()
{
    // The base class would parse the command line as options; the only
    // argument the program takes is a file to open.
    SetAppName("Orvanta");
    RestoreToolkitGLSetting();
    ExitAtFirstPictureWhenAsked();
    RegisterSerialClasses();
    CLanguagePack::InitHandlers();
    // The packs lay out plain controls; the program's own kinds stand in.
    CIconBtn::RegisterXrcHandler();
    CExListBox::RegisterXrcHandler();
    COstelDlg::SetWorkspaceSource([this]() -> COrvantaDoc* {
        CMainFrame* frame = GetMainFrame();
        return frame ? &frame->GetDocument() : nullptr;
    });

    m_pRecentFileList = std::make_unique<CRecentFileList>(10, res::WxId(res::ID_FILE_MRU_FILE1));
    LoadRecentFiles();
    // Print data holds the toolkit's own settings objects: made now that it
    // is up, never before.
    m_pPrintData = std::make_unique<wxPrintData>();
    m_pPageSetupData = std::make_unique<wxPageSetupDialogData>(*m_pPrintData);
    SetPrintSettings(this);

    const std::string folder = ResourceFolder();
    m_strLanguage = CRegSettings(kProgramKey).ReadLanguage();
    std::string notice;
    if (!LoadLanguagePack(folder, m_strLanguage, m_pack, notice))
        return Fail(notice);
    // No dialog is needed to start: their layouts are read when the first
    // one opens.
    m_pack.Install(true);
    SetToolkitLanguage();
    if (!notice.empty())
        ShowMessageBox(ToWx(notice), wxOK | wxICON_WARNING);
    m_strLanguage = m_pack.Code();
    m_strLangDll = CLanguagePack::FileName(m_strLanguage);
    SetHelpBook(folder, m_strLanguage);

    // A silent look for a newer version, which asks only when there is one.
    // It starts once the first picture is on screen: loading the network
    // library and asking the server do not hold up what the user waits for.
    CallAtFirstPicture([this] { StartUpCheck(); }, kStartUpCheckLatestMs);

    auto* frame = new CMainFrame;
    if (!frame->Build()) {
        frame->Destroy();
        return Fail("The language pack " + m_pack.Path() + " lacks the main window.");
    }
    SetTopWindow(frame);

    // Shown first: photometry windows cascade over the view's place on screen.
    frame->Show();
    // The first argument that is not an option names a file to open, as the
    // bytes the system gave: a path need not be UTF-8.
    std::vector<std::string> arguments = KeptProgramArguments();
    if (!ProgramArgumentsKept())
        for (int i = 1; i < argc; ++i)
            arguments.push_back(FromWx(argv[i]));
    for (const std::string& arg : arguments) {
        if (arg.empty() || arg[0] == '-')
            continue;
        if (OpenDocumentFile(arg) == COrvantaDoc::OpenResult::Failed) {
            frame->Destroy();
            std::fprintf(stderr, "%s: %s cannot be read.\n", kAppTitle, ValidUtf8(arg).c_str());
            return false;
        }
        break;
    }
    // The workspace as it starts, with or without a file, is the first state:
    // nothing before it to undo.
    frame->GetDocument().ResetHistory();
    // No control shows one state in the first picture and another after.
    frame->UpdateControlsNow();
    return true;
}

void COrvantaApp::StartUpCheck()
{
    m_bStartUpCheckStarted = true;
    m_updateChecks.Start(false);
}

int COrvantaApp::OnExit()
{
    m_updateChecks.Shutdown();
    SaveRecentFiles();
    ShutdownHelp();
    // Toolkit objects go while the toolkit is still up.
    SetPrintSettings(nullptr);
    m_pPageSetupData.reset();
    m_pPrintData.reset();
    m_pLocale.reset();
    return wxApp::OnExit();
}

void COrvantaApp::CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor,
                                   wxEvent& event) const
{
    ++m_nHandlerDepth;
    try {
        wxApp::CallEventHandler(handler, functor, event);
    } catch (...) {
        ReportFault();
    }
    if (--m_nHandlerDepth == 0 && m_bRecoveryPending)
        RecoverWorkspace(false);
}

bool COrvantaApp::OnExceptionInMainLoop()
{
    ReportFault();
    return true;   // the event loop goes on
}

void COrvantaApp::OnUnhandledException()
{
    std::fprintf(stderr, "%s: %s\n", kAppTitle, ExceptionText().c_str());
}

void COrvantaApp::ReportFault() const
{
    const std::string what = ExceptionText();
    std::fprintf(stderr, "%s: %s\n", kAppTitle, what.c_str());
    // A fault met while the last one is being reported (a window that
    // fails each time it is painted behind the message) is only logged.
    if (m_bReporting)
        return;
    m_bReporting = true;
    std::string text = FormatResString(res::IDS_PROGRAM_FAULT, what);
    // Inside a handler that is still running (a dialog of a command), the
    // command holds on to its photometries: the workspace goes back only
    // once it has returned.
    if (m_nHandlerDepth > 1) {
        m_bRecoveryPending = true;
        ShowMessageBox(ToWx(text), wxOK | wxICON_ERROR, GetMainFrame());
    } else if (RecoverWorkspace(true)) {
        ShowMessageBox(ToWx(text + "\n\n" + LoadResString(res::IDS_FAULT_UNDONE)),
                       wxOK | wxICON_ERROR, GetMainFrame());
    } else {
        ShowMessageBox(ToWx(text), wxOK | wxICON_ERROR, GetMainFrame());
    }
    m_bReporting = false;
}

bool COrvantaApp::RecoverWorkspace(bool quiet) const
{
    m_bRecoveryPending = false;
    bool recovered = false;
    try {
        CMainFrame* frame = GetMainFrame();
        recovered = frame && frame->GetDocument().RecoverFromFault();
    } catch (...) {
        std::fprintf(stderr, "%s: %s\n", kAppTitle, ExceptionText().c_str());
    }
    if (recovered && !quiet)
        ShowMessageBox(ResString(res::IDS_FAULT_UNDONE), wxOK | wxICON_INFORMATION, GetMainFrame());
    return recovered;
}

COrvantaDoc::OpenResult COrvantaApp::OpenDocumentFile(const wxString& path)
{
    return OpenDocumentFile(FromWx(path));
}

COrvantaDoc::OpenResult COrvantaApp::OpenDocumentFile(const std::string& path)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return COrvantaDoc::OpenResult::Failed;
    COrvantaDoc& doc = frame->GetDocument();
    const COrvantaDoc::OpenResult result = doc.OpenDocumentFile(path);
    if (result == COrvantaDoc::OpenResult::Opened) {
        doc.SetTitle(LoadResString(res::IDS_DOC_TITLE));
        frame->UpdateTitle();
    }
    return result;
}

void COrvantaApp::LoadRecentFiles()
{
    CRegSettings profile(ProfileKey());
    // The oldest first, so that File1 ends up on top.
    for (int i = 10; i >= 1; --i) {
        std::string path;
        if (profile.ReadString(kRecentKey, "File" + std::to_string(i), path) && !path.empty())
            m_pRecentFileList->AddFileToHistory(ToWx(path));
    }
}

void COrvantaApp::SaveRecentFiles()
{
    if (!m_pRecentFileList)
        return;
    CRegSettings profile(ProfileKey());
    for (size_t i = 0; i < 10; ++i) {
        const std::string name = "File" + std::to_string(i + 1);
        if (i < m_pRecentFileList->GetCount())
            profile.WriteString(kRecentKey, name, FromWx(m_pRecentFileList->GetHistoryFile(i)));
        else
            profile.DeleteValue(kRecentKey, name);
    }
}

void COrvantaApp::OnAppAbout(wxCommandEvent&)
{
    CAboutDlg dlg(GetTopWindow());
    dlg.ShowModal();
}

void COrvantaApp::OnCheckUpdates(wxCommandEvent&)
{
    m_updateChecks.Start(true);
}

void COrvantaApp::OnSelectLanguage(wxCommandEvent&)
{
    const std::string folder = ResourceFolder();
    CIdiomaDlg dlg(GetTopWindow());
    dlg.m_strFolder = folder;
    dlg.m_saFiles = CLanguagePack::FindPackFiles(folder);
    dlg.m_strCurrent = GetFileNamePart(m_pack.Path());
    if (dlg.ShowModal() != wxID_OK || dlg.m_nSel < 0 ||
        dlg.m_nSel >= static_cast<int>(dlg.m_saFiles.size()))
        return;
    SwitchLanguage(folder + "/" + dlg.m_saFiles[static_cast<std::size_t>(dlg.m_nSel)]);
}

bool COrvantaApp::SwitchLanguage(const std::string& path)
{
    CMainFrame* frame = GetMainFrame();
    if (frame && frame->GetDocument().IsBusy())
        return false;
    // The new pack is read and checked whole before anything changes: one
    // that cannot be loaded leaves the program as it was.
    CLanguagePack pack;
    std::string why;
    if (!pack.Open(path, &why)) {
        const std::string file = GetFileNamePart(path);
        ShowMessageBox(ToWx("Error cargando el paquete de idioma " + file + " (" + why +
                            "); se sigue usando " + m_strLangDll + ".\nThe language pack " +
                            file + " could not be loaded (" + why + "); " + m_strLangDll +
                            " stays in use."),
                       wxOK | wxICON_ERROR, frame);
        return false;
    }
    m_pack = std::move(pack);
    m_pack.Install();
    SetToolkitLanguage();
    m_strLanguage = m_pack.Code();
    m_strLangDll = GetFileNamePart(path);
    CRegSettings(kProgramKey).WriteLanguage(m_strLanguage);
    SetHelpBook(ResourceFolder(), m_strLanguage);
    if (frame)
        frame->ReloadLanguage();
    return true;
}

void COrvantaApp::SetToolkitLanguage()
{
    const wxString tag = ResString(res::IDS_LOCALE);
    const wxLanguageInfo* info = wxUILocale::FindLanguageInfo(tag);
    // The previous locale goes first: locales are restored in the order
    // they were set.
    m_pLocale.reset();
    if (!info)
        return;
    // Messages follow LANGUAGE before the locale: the toolkit's catalogs
    // must take the pack's language whatever the desktop's is.
    const wxString language = info->CanonicalName.BeforeFirst('_');
    setenv("LANGUAGE", (info->CanonicalName + ":" + language).utf8_str(), 1);
    m_pLocale = std::make_unique<wxLocale>();
    // A system without that locale keeps the toolkit in English; the
    // program's own texts come from the pack all the same.
    wxLogNull quiet;
    m_pLocale->Init(info->Language, wxLOCALE_LOAD_DEFAULT);
}

void COrvantaApp::OnFilePrintSetup(wxCommandEvent&)
{
    m_pPageSetupData->SetPrintData(*m_pPrintData);
    wxPageSetupDialog dlg(GetTopWindow(), m_pPageSetupData.get());
    if (dlg.ShowModal() != wxID_OK)
        return;
    *m_pPageSetupData = dlg.GetPageSetupDialogData();
    *m_pPrintData = m_pPageSetupData->GetPrintData();
}

bool COrvantaApp::Print(wxPrintout& printout, wxWindow* parent, bool prompt)
{
    wxPrintDialogData data(*m_pPrintData);
    wxPrinter printer(&data);
    if (!printer.Print(parent, &printout, prompt))
        return false;
    *m_pPrintData = printer.GetPrintDialogData().GetPrintData();
    return true;
}

namespace {
// A preview whose Print button prints through the application, so that the
// setup chosen there is kept like that of any print job.
class COrvantaPreview : public wxPrintPreview
{
public:
    COrvantaPreview(wxPrintout* shown, wxPrintout* printed, wxPrintDialogData* data)
        : wxPrintPreview(shown, printed, data)
    {
    }
    bool Print(bool interactive) override
    {
        wxPrintout* printout = GetPrintoutForPrinting();
        return printout && wxGetApp().Print(*printout, GetFrame(), interactive);
    }
};
} // namespace

bool COrvantaApp::Preview(wxPrintout* shown, wxPrintout* printed, wxWindow* parent,
                          const wxString& title)
{
    wxPrintDialogData data(*m_pPrintData);
    auto* preview = new COrvantaPreview(shown, printed, &data);
    if (!preview->IsOk()) {
        delete preview;
        return false;
    }
    auto* frame = new wxPreviewFrame(preview, parent, title);
    frame->Centre();
    frame->Initialize();
    frame->Show();
    return true;
}
