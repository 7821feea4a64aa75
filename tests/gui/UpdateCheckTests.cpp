// The update check as the user meets it, against a server of the test's own
// on 127.0.0.1: the question, the download into the Downloads folder with
// its progress window, the messages, and the workers at exit.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <wx/app.h>

#include "app/OrvantaApp.h"
#include "app/UpdateUi.h"
#include "app/dialogs/DwnldProgressDlg.h"
#include "platform/Settings.h"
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
// called between rounds.
bool WaitForChecks(CUpdateChecks& checks, const std::function<void()>& onPump = {})
{
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (checks.Running() > 0) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Pump();
        if (onPump)
            onPump();
        std::this_thread::sleep_for(2ms);
    }
    Pump();
    return true;
}

// Each test gets its own server, update settings and Downloads folder.
class UpdateCheckTest : public ::testing::Test
{
protected:
    UpdateCheckTest() : m_xdg("XDG_DOWNLOAD_DIR", nullptr) {}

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
        m_downloads = m_dir.Path("Downloads");
        setenv("XDG_DOWNLOAD_DIR", m_downloads.c_str(), 1);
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
    ScopedEnv m_xdg;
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
    auto ui = std::make_shared<CUpdateUi>();
    bool answer = true;
    std::thread asker([&] { answer = ui->AskToDownload(UpdateOffer()); });
    std::this_thread::sleep_for(20ms);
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
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (m_server.CountRequests(kUpdatePath) < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);   // the first request is refused for want of the account
    ASSERT_EQ(checks.Running(), 1);
    const auto start = std::chrono::steady_clock::now();
    checks.Shutdown();
    EXPECT_EQ(checks.Running(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    Pump();   // its end arrives after the close and shows nothing
    EXPECT_TRUE(Answers().shownMessages.empty());
}

} // namespace
