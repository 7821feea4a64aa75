// The update check as the user meets it, against a server of the test's own
// on 127.0.0.1: the question, the download into the Downloads folder with
// its progress window, the messages, and the workers at exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <wx/app.h>
#include <wx/evtloop.h>

#include "app/OrvantaApp.h"
#include "app/UpdateUi.h"
#include "app/dialogs/DwnldProgressDlg.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "platform/gui/WxText.h"
#include "platform/net/UpdateSettings.h"
#include "res/Resource.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"
#include "tests/net/ScopedEnv.h"
#include "tests/net/TestHttpServer.h"

using namespace gui;
using namespace std::chrono_literals;

namespace {

const char* const kUpdatePath = "/privado/orvantav3.upd";

TestRoute Protected(std::string body)
{
    TestRoute r;
    r.body = std::move(body);
    r.user = "updater";
    r.password = "K7t2w9h3q";
    return r;
}

std::string Installer(std::size_t size)
{
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
    return s;
}

// The progress window on screen, if any.
CDwnldProgressDlg* ProgressWindow()
{
    for (wxWindow* w : wxTopLevelWindows) {
        auto* dlg = dynamic_cast<CDwnldProgressDlg*>(w);
        if (dlg && !wxTheApp->IsScheduledForDestruction(dlg))
            return dlg;
    }
    return nullptr;
}

// Runs the program's events until no check is under way; `onPump` is
// called between rounds. Between rounds it waits for the next event (the
// checking thread's calls arrive as events), never longer than the time left.
bool WaitForChecks(CUpdateChecks& checks, const std::function<void()>& onPump = {})
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + 30s;
    wxGUIEventLoop loop;
    while (checks.Running() > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            return false;
        Pump();
        if (onPump)
            onPump();
        if (checks.Running() > 0)
            loop.DispatchTimeout(static_cast<unsigned long>(std::min<long long>(left.count(), 100)));
    }
    Pump();
    return true;
}

// Waits until `ready` holds, handling no event unless `ready` does; false
// when it does not hold within `timeout`.
bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Each test gets its own server, update settings and Downloads folder.
class UpdateCheckTest : public ::testing::Test
{
protected:
    // The desktop's Downloads folder is the one user-dirs.dirs names (it
    // must exist); the update log goes to a state folder of the test's own.
    UpdateCheckTest()
        : m_config("XDG_CONFIG_HOME", m_dir.Path("config").c_str()),
          m_state("XDG_STATE_HOME", m_dir.Path("state").c_str()),
          m_downloads(m_dir.Path("Descargas"))
    {
    }

    void SetUp() override
    {
        Answers() = Script();
        // The silent check of the start-up is over before anything else.
        ASSERT_TRUE(WaitForChecks(wxGetApp().UpdateChecks()));
        const std::string closed =
            "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + kUpdatePath;
        CRegSettings settings(kProgramKey);
        settings.ReadString(kUpdateSubKey, kUpdatePrimaryValue, m_oldPrimary);
        settings.WriteString(kUpdateSubKey, kUpdatePrimaryValue, m_server.Url(kUpdatePath));
        settings.WriteString(kUpdateSubKey, kUpdateSecondaryValue, closed);
        ASSERT_TRUE(EnsureFolder(m_downloads));
        ASSERT_TRUE(EnsureFolder(m_dir.Path("config")));
        WriteFileBytes(m_dir.Path("config/user-dirs.dirs"),
                       "# written by the test\nXDG_DOWNLOAD_DIR=\"" + m_downloads + "\"\n");
    }

    void TearDown() override
    {
        CRegSettings(kProgramKey).WriteString(kUpdateSubKey, kUpdatePrimaryValue, m_oldPrimary);
        EXPECT_TRUE(Answers().messages.empty()) << "unused scripted answers";
        EXPECT_EQ(ProgressWindow(), nullptr);
    }

    std::vector<std::string> Downloaded() const
    {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(m_downloads, ec))
            names.push_back(e.path().filename().string());
        return names;
    }

    TestHttpServer m_server;
    TempDir m_dir;
    ScopedEnv m_config, m_state;
    std::string m_downloads;
    std::string m_oldPrimary;
};

TEST(UpdateQuestion, TheVersionsFillThePacksFormatOrAPlainOne)
{
    UpdateOffer offer;
    offer.running = {3, 0, 0, 1};
    offer.available = {4, 1, 0, 65535};
    EXPECT_EQ(FormatUpdateQuestion("v%d.%d.%d.%d: %u.%u.%u.%u?", offer), "v3.0.0.1: 4.1.0.65535?");
    // A text that is no format of eight integers never reaches printf as one.
    for (const char* text : {"Version %s?", "%d.%d.%d.%d -> %d.%d.%d", "100%"})
        EXPECT_EQ(FormatUpdateQuestion(text, offer), "3.0.0.1 -> 4.1.0.65535") << text;
}

TEST_F(UpdateCheckTest, TheUserIsAskedAndTheInstallerLandsInDownloads)
{
    const std::string installer = Installer(300 * 1024);
    m_server.Route(kUpdatePath, Protected("4|1setup.bin|Orvanta|0"));
    m_server.Route("/privado/1setup.bin", Protected(installer));
    CUpdateChecks& checks = wxGetApp().UpdateChecks();

    // No: nothing is downloaded and nothing more is said.
    Answers().messages = {wxNO};
    Command(res::ID_CHECK_UPDATES);
    ASSERT_TRUE(WaitForChecks(checks));
    ASSERT_EQ(Answers().shownMessages.size(), 1u);
    const std::string question = FromWx(Answers().shownMessages[0]);
    EXPECT_NE(question.find("3.0.0.1"), std::string::npos) << question;
    EXPECT_NE(question.find("4.1.0.0"), std::string::npos) << question;
    EXPECT_TRUE(Downloaded().empty());
    EXPECT_EQ(m_server.CountRequests("/privado/1setup.bin"), 0);

    // Yes: the message says where the installer is.
    Answers() = Script();
    Answers().messages = {wxYES, wxOK};
    Command(res::ID_CHECK_UPDATES);
    ASSERT_TRUE(WaitForChecks(checks));
    const std::string path = m_downloads + "/Orvanta.4.1.0.0.exe";
    EXPECT_EQ(Downloaded(), std::vector<std::string>{"Orvanta.4.1.0.0.exe"});
    EXPECT_EQ(ReadFileBytes(path), installer);
    ASSERT_EQ(Answers().shownMessages.size(), 2u);
    EXPECT_NE(Answers().shownMessages[1].Find(ToWx(path)), wxNOT_FOUND);
}

TEST_F(UpdateCheckTest, CancelInTheProgressWindowStopsTheDownload)
{
    m_server.Route(kUpdatePath, Protected("4|1setup.bin|Orvanta|0"));
    TestRoute slow = Protected(Installer(2 * 1024 * 1024));
    slow.chunk = 8 * 1024;
    slow.pause = 10ms;
    m_server.Route("/privado/1setup.bin", slow);

    Answers().messages = {wxYES};
    Command(res::ID_CHECK_UPDATES);
    bool cancelled = false;
    wxString shownFile;
    ASSERT_TRUE(WaitForChecks(wxGetApp().UpdateChecks(), [&] {
        if (CDwnldProgressDlg* dlg = ProgressWindow(); dlg && !cancelled) {
            shownFile = dlg->FileText();
            dlg->OnCancelDownload();
            cancelled = true;
        }
    }));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(shownFile, "Descargando Orvanta.4.1.0.0.exe...");
    // Only the question: a cancelled download says nothing and leaves nothing.
    EXPECT_EQ(Answers().shownMessages.size(), 1u);
    EXPECT_TRUE(Downloaded().empty());
}

TEST_F(UpdateCheckTest, OnlyOneCheckAsksAtATime)
{
    // The first check's download hangs (on a server of its own, which
    // serves one client at a time), so its progress window stays up.
    TestHttpServer installers;
    TestRoute stalled;
    stalled.body = Installer(1000);
    stalled.stall = true;
    installers.Route("/setup.bin", stalled);
    m_server.Route(kUpdatePath, Protected("4|" + installers.Url("/setup.bin") + "|Orvanta|0"));
    CUpdateChecks& checks = wxGetApp().UpdateChecks();

    Answers().messages = {wxYES};
    Command(res::ID_CHECK_UPDATES);
    ASSERT_TRUE(WaitUntil([] { Pump(); return ProgressWindow() != nullptr; }, 10s));
    ASSERT_TRUE(installers.WaitForStalls(1, 10s));

    // A second check finds the same version while the first is downloading:
    // it ends without a word.
    Command(res::ID_CHECK_UPDATES);
    ASSERT_TRUE(m_server.WaitForRequests(kUpdatePath, 4, 10s));   // challenged, then answered
    ASSERT_TRUE(WaitUntil([&] { Pump(); return checks.Running() == 1; }, 10s));
    EXPECT_EQ(Answers().shownMessages.size(), 1u) << "one question only";

    ProgressWindow()->OnCancelDownload();
    ASSERT_TRUE(WaitForChecks(checks));
    EXPECT_EQ(Answers().shownMessages.size(), 1u);
    EXPECT_TRUE(Downloaded().empty());

    // With the first check over, the next one asks again.
    Answers() = Script();
    Answers().messages = {wxNO};
    Command(res::ID_CHECK_UPDATES);
    ASSERT_TRUE(WaitForChecks(checks));
    EXPECT_EQ(Answers().shownMessages.size(), 1u);
}

TEST_F(UpdateCheckTest, AFailedDownloadSaysWhyInThePacksLanguage)
{
    // The installer is not on the server.
    m_server.Route(kUpdatePath, Protected("4|missing.bin|Orvanta|0"));
    Answers().messages = {wxYES, wxOK};
    Command(res::ID_CHECK_UPDATES);
    ASSERT_TRUE(WaitForChecks(wxGetApp().UpdateChecks()));
    ASSERT_EQ(Answers().shownMessages.size(), 2u);
    const std::string shown = FromWx(Answers().shownMessages[1]);
    const std::string why = LoadResString(res::IDS_UPDATE_SERVER_STATUS);
    ASSERT_NE(why.find("%1"), std::string::npos);
    EXPECT_NE(shown.find(why.substr(0, why.find("%1"))), std::string::npos) << shown;
    EXPECT_NE(shown.find("404 (http://127.0.0.1:"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("K7t2w9h3q"), std::string::npos) << shown;
    EXPECT_TRUE(Downloaded().empty());
}

TEST_F(UpdateCheckTest, UpToDateIsSaidOnlyWhenAsked)
{
    m_server.Route(kUpdatePath, Protected("3|0|0|1"));
    CUpdateChecks& checks = wxGetApp().UpdateChecks();
    Answers().messages = {wxOK};
    Command(res::ID_CHECK_UPDATES);
    ASSERT_TRUE(WaitForChecks(checks));
    ASSERT_EQ(Answers().shownMessages.size(), 1u);
    EXPECT_EQ(Answers().shownMessages[0], ResString(res::IDS_UPDATE_NOT_NEWER));

    // The check of the start-up keeps it to itself.
    checks.Start(false);
    ASSERT_TRUE(WaitForChecks(checks));
    EXPECT_EQ(Answers().shownMessages.size(), 1u);
}

TEST_F(UpdateCheckTest, ClosingTheProgramStopsTheWorkers)
{
    // A question nobody has answered yet is answered No.
    Pump();
    ASSERT_FALSE(wxTheApp->HasPendingEvents());
    auto ui = std::make_shared<CUpdateUi>();
    bool answer = true;
    std::thread asker([&] { answer = ui->AskToDownload(UpdateOffer()); });
    // The question is on its way to the main thread when the program closes.
    EXPECT_TRUE(WaitUntil([] { return wxTheApp->HasPendingEvents(); }, 10s));
    ui->Close();
    asker.join();
    EXPECT_FALSE(answer);
    Pump();   // the question arrives late and is not shown
    EXPECT_TRUE(Answers().shownMessages.empty());

    // A check waiting on a server that says nothing is stopped and joined.
    TestRoute stalled = Protected("");
    stalled.stall = true;
    m_server.Route(kUpdatePath, stalled);
    CUpdateChecks checks;
    checks.Start(true);
    // The first request is refused for want of the account; the second one
    // gets its headers and then silence.
    ASSERT_TRUE(m_server.WaitForStalls(1, 10s));
    ASSERT_EQ(checks.Running(), 1);
    const auto start = std::chrono::steady_clock::now();
    checks.Shutdown();
    EXPECT_EQ(checks.Running(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    Pump();   // its end arrives after the close and shows nothing
    EXPECT_TRUE(Answers().shownMessages.empty());
}

} // namespace
