// Starts the real program with a copy of the sample file on its command line
// (as `orvanta sample.ldt` would), runs the GUI tests against it, and ends
// it as the framework would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include <wx/time.h>
#include <wx/utils.h>
#include <wx/accel.h>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/menu.h>

#include "app/ClassView.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaView.h"
#include "model/Fotometria.h"
#include "platform/Settings.h"
#include "platform/gui/Prompts.h"
#include "platform/gui/WxText.h"
#include "platform/net/UpdateSettings.h"
#include "res/Resource.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"
#include "tests/net/TestHttpServer.h"
#include "views/FotometDlg.h"

namespace gui {
namespace {
TempDir* g_work = nullptr;
Script g_script;
StartUpState g_startUp;

void InstallHooks()
{
    UiHooks& hooks = GetUiHooks();
    hooks.message = [](const wxString& text, long) {
        g_script.shownMessages.push_back(text);
        if (g_script.messages.empty()) {
            ADD_FAILURE() << "unexpected message: " << text.utf8_str().data();
            return int(wxCANCEL);
        }
        int answer = g_script.messages.front();
        g_script.messages.pop_front();
        return answer;
    };
    hooks.saveAs = [](const wxString& folder, const wxString& name, wxString& path) {
        g_script.saveAsFolders.push_back(folder);
        if (g_script.saveAsPaths.empty()) {
            ADD_FAILURE() << "unexpected Save As dialog for " << name.utf8_str().data();
            return false;
        }
        path = g_script.saveAsPaths.front();
        g_script.saveAsPaths.pop_front();
        return !path.empty();
    };
    hooks.open = [](wxArrayString& paths) {
        if (g_script.opens.empty())
            return false;
        paths = g_script.opens.front();
        g_script.opens.pop_front();
        return true;
    };
    hooks.browseFolder = [](wxString& folder) {
        if (g_script.folders.empty())
            return false;
        folder = g_script.folders.front();
        g_script.folders.pop_front();
        return true;
    };
}
} // namespace

CMainFrame& Frame()
{
    return *wxGetApp().GetMainFrame();
}

COrvantaDoc& Doc()
{
    return Frame().GetDocument();
}

void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
}

bool PumpUntil(const std::function<bool()>& done, int limitMs)
{
    const wxLongLong end = wxGetLocalTimeMillis() + limitMs;
    while (!done()) {
        if (wxGetLocalTimeMillis() > end)
            return false;
        Pump();
        wxMilliSleep(5);
    }
    return true;
}

void Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, res::WxId(id));
    event.SetEventObject(&Frame());
    Frame().GetEventHandler()->ProcessEvent(event);
}

void ResetWorkspace()
{
    if (wxGetApp().LanguagePack().Code() != "ESN")
        wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" + CLanguagePack::FileName("ESN"));
    Answers() = Script();
    for (std::size_t i = 0; i < Doc().m_aPhotometries.size(); ++i)
        Answers().messages.push_back(wxNO);
    Command(res::ID_CLOSE_ALL);
    Pump();
    Frame().ResetCascade();
    Doc().ResetHistory();
    Answers() = Script();
}

const StartUpState& StartUp()
{
    return g_startUp;
}

bool IsEnabled(int id)
{
    wxUpdateUIEvent event(res::WxId(id));
    event.SetEventObject(&Frame());
    Frame().GetEventHandler()->ProcessEvent(event);
    return !event.GetSetEnabled() || event.GetEnabled();
}

// A key pressed while `focus` has the focus, handed on as the toolkit does:
// the first accelerator table that knows it, from `focus` up to its frame,
// turns it into that window's command. False when no table knows it.
bool PressAccelerator(wxWindow* focus, int modifiers, int key)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.SetControlDown((modifiers & wxACCEL_CTRL) != 0);
    for (wxWindow* w = focus; w; w = w->GetParent()) {
        const wxAcceleratorTable* table = w->GetAcceleratorTable();
        const int command = table && table->IsOk() ? table->GetCommand(event) : -1;
        if (command != -1) {
            wxCommandEvent menu(wxEVT_MENU, command);
            menu.SetEventObject(w);
            return w->HandleWindowEvent(menu);
        }
        if (w->IsTopLevel())
            break;
    }
    return false;
}

CFotometDlg* WindowOf(int id)
{
    for (wxWindow* w : Frame().View().GetChildren()) {
        auto* dlg = dynamic_cast<CFotometDlg*>(w);
        if (dlg && dlg->GetFotometId() == id && !wxTheApp->IsScheduledForDestruction(dlg))
            return dlg;
    }
    return nullptr;
}

const std::string& WorkFolder()
{
    return g_work->path;
}

std::string CopySample(const std::string& name)
{
    const std::string path = g_work->Path(name);
    std::filesystem::copy_file(std::string(ORVANTA_SAMPLES_DIR) + "/sample.ldt", path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}

Script& Answers()
{
    return g_script;
}

namespace {

// Watches the start: which windows have been painted when the silent
// update check begins.
class CStartUpCheckWatch : public wxEventFilter
{
public:
    CStartUpCheckWatch() { wxEvtHandler::AddFilter(this); }
    ~CStartUpCheckWatch() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT)
            if (auto* w = wxDynamicCast(event.GetEventObject(), wxWindow))
                m_painted.insert(w);
        if (!m_bSeen && (wxGetApp().StartUpCheckStarted() || wxGetApp().UpdateChecks().Running() > 0)) {
            m_bSeen = true;
            g_startUp.updateCheckBeforePicture = !PictureDone();
        }
        return Event_Skip;
    }

private:
    bool PictureDone() const
    {
        CMainFrame* frame = wxGetApp().GetMainFrame();
        if (!frame || Doc().m_aPhotometries.empty())
            return false;
        CFotometDlg* window = WindowOf(Doc().m_aPhotometries.front()->m_nId);
        return window && m_painted.count(&frame->View()) != 0 && m_painted.count(window) != 0;
    }

    std::set<const wxWindow*> m_painted;
    bool m_bSeen = false;
};

void RecordStartUp()
{
    StartUpState& s = g_startUp;
    s.frameTitle = FromWx(Frame().GetTitle());
    for (const auto& p : Doc().m_aPhotometries) {
        s.fileNames.push_back(p->m_strFileName);
        s.formats.push_back(p->m_nFormat);
        CFotometDlg* w = WindowOf(p->m_nId);
        s.captions.push_back(w ? FromWx(w->GetTitle()) : std::string("<no window>"));
        if (w) {
            s.windowShown = w->IsShown();
            s.windowInsideView = w->GetParent() == &Frame().View();
        }
    }
    CViewTree& tree = Frame().ClassView().Tree();
    for (TreeItem item = tree.GetFirstChild(nullptr); item; item = tree.GetNextSibling(item)) {
        if (!s.treeText.empty())
            s.treeText += ' ';
        s.treeText += tree.GetItemText(item);
        int selected = 0;
        tree.GetItemImage(item, s.treeImage, selected);
    }
    s.undoEnabled = IsEnabled(res::ID_EDIT_UNDO);
    s.redoEnabled = IsEnabled(res::ID_EDIT_REDO);
    s.closeEnabled = IsEnabled(res::ID_FILE_CLOSE);
    s.printDataOk = wxGetApp().PrintData().IsOk();
    s.pageSetupOk = wxGetApp().PageSetupData().IsOk();
}

// Every test starts from the workspace the program starts with, whatever
// ran before it.
class CResetBeforeEachTest : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { ResetWorkspace(); }
};

} // namespace
} // namespace gui

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TempDir work;
    gui::g_work = &work;
    // The program's settings go to a folder of the test's own.
    SetSettingsLocations({work.Path("config/settings.ini"), std::string()});
    // The update check at start-up asks a port of this machine on which
    // nothing listens: it ends at once, without a word and without DNS.
    // Anything downloaded lands in the work folder.
    const std::string nowhere =
        "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/privado/orvantav3.upd";
    CRegSettings settings(kProgramKey);
    settings.WriteString(kUpdateSubKey, kUpdatePrimaryValue, nowhere);
    settings.WriteString(kUpdateSubKey, kUpdateSecondaryValue, nowhere);
    setenv("XDG_DOWNLOAD_DIR", work.Path("Downloads").c_str(), 1);
    gui::InstallHooks();

    std::string sample = gui::CopySample("sample.ldt");
    char* wxArgv[] = {argv[0], sample.data(), nullptr};
    int wxArgc = 2;
    if (!wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "The GUI tests need a display (run them under xvfb-run).\n");
        return 1;
    }
    int rc = 1;
    auto checkWatch = std::make_unique<gui::CStartUpCheckWatch>();
    if (wxTheApp->CallOnInit()) {
        // Logged errors go to standard error: a test never waits on a log window.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        gui::Pump();
        // The silent check begins once the start-up picture is complete:
        // before any test, so that none meets it.
        gui::g_startUp.updateCheckStarted =
            gui::PumpUntil([] { return wxGetApp().StartUpCheckStarted(); }, 20000);
        checkWatch.reset();
        gui::RecordStartUp();
        ::testing::UnitTest::GetInstance()->listeners().Append(new gui::CResetBeforeEachTest);
        rc = RUN_ALL_TESTS();
        // Whatever a test left open goes without questions.
        if (CMainFrame* frame = wxGetApp().GetMainFrame()) {
            GetUiHooks().message = [](const wxString&, long) { return int(wxNO); };
            frame->Close(true);
        }
        gui::Pump();
        wxTheApp->OnExit();
    } else {
        std::fprintf(stderr, "The program did not start.\n");
    }
    wxEntryCleanup();
    return rc;
}
