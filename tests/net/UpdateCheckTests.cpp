#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/net/UpdateCheck.h"
#include "tests/core/TestUtil.h"
#include "tests/net/ScopedEnv.h"
#include "tests/net/TestHttpServer.h"

namespace {

const char* const kUser = "updater";
const char* const kPassword = "K7t2w9h3q";
const char* const kUpdatePath = "/privado/orvantav3.upd";

FileVersion Running()
{
    FileVersion v;
    v.major = 3;
    v.minor = 1;
    v.build = 16;
    v.revision = 18;
    return v;
}

// The update folder is protected by the account, as on the real servers.
TestRoute Protected(std::string body)
{
    TestRoute r;
    r.body = std::move(body);
    r.user = kUser;
    r.password = kPassword;
    return r;
}

TestRoute Status(int status)
{
    TestRoute r;
    r.status = status;
    r.body = "<html>no</html>";
    return r;
}

// The names in a folder, sorted; none when it does not exist.
std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Pattern(std::size_t size)
{
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
    return s;
}

class FakeUi : public IUpdateUi
{
public:
    bool AskToDownload(const UpdateOffer& offer) override
    {
        ++asked;
        this->offer = offer;
        return answer;
    }
    void DownloadStarted(const std::string& fileName) override
    {
        ++started;
        startedName = fileName;
        if (onStarted)
            onStarted();
    }
    void DownloadProgress(const stProgress& p) override
    {
        progress.push_back(p);
        if (onProgress)
            onProgress(p);
    }
    void CheckEnded(const UpdateEnd& e) override
    {
        ++ended;
        end = e;
    }

    bool answer = false;
    std::function<void()> onStarted;
    std::function<void(const stProgress&)> onProgress;

    int asked = 0, started = 0, ended = 0;
    UpdateOffer offer;
    std::string startedName;
    std::vector<stProgress> progress;
    UpdateEnd end;
};

// Each test runs in a folder of its own, which is also the state folder
// that holds the update log, with a Downloads folder inside it that does
// not exist yet.
class UpdateCheckTest : public ::testing::Test
{
protected:
    UpdateCheckTest()
        : m_state("XDG_STATE_HOME", m_dir.path.c_str()), m_downloads(m_dir.Path("Downloads"))
    {
    }

    UpdateSettings Settings() const
    {
        UpdateSettings s;
        s.primaryUrl = m_primary.Url(kUpdatePath);
        s.secondaryUrl = m_secondary.Url(kUpdatePath);
        s.userName = kUser;
        s.password = kPassword;
        return s;
    }

    UpdateEnd RunCheck(bool interactive, const UpdateSettings& settings)
    {
        CUpdateCheck check(m_ui, settings, Running(), m_downloads);
        m_check = &check;
        UpdateEnd end = check.Check(interactive);
        m_check = nullptr;
        EXPECT_EQ(m_ui.ended, 1);
        return end;
    }
    UpdateEnd RunCheck(bool interactive) { return RunCheck(interactive, Settings()); }

    std::string Target(const std::string& name) const { return m_downloads + "/" + name; }
    std::string LogPath() const { return m_dir.Path("orvanta/update.log"); }
    std::string Log() const { return ReadFileBytes(LogPath()); }

    TempDir m_dir;
    ScopedEnv m_state;
    std::string m_downloads;
    TestHttpServer m_primary, m_secondary;
    FakeUi m_ui;
    CUpdateCheck* m_check = nullptr;
};

const std::string kNewer = "3|1setup.bin|17Orvanta|0";
const std::string kInstallerName = "17Orvanta.3.1.17.0.exe";

} // namespace

TEST_F(UpdateCheckTest, PrimaryFailureFallsBackToTheSecondaryServer)
{
    struct Row
    {
        const char* what;
        bool unreachable;
        TestRoute primary;
        std::string log;   // the primary's share of update.log
    };
    TestRoute wrongAccount = Protected(kNewer);
    wrongAccount.password = "other";
    const Row rows[] = {
        {"unreachable", true, {}, ""},
        {"not found", false, Status(404), ""},
        {"wrong account", false, wrongAccount, ""},
        {"120 bytes", false, Protected(std::string(120, 'x')), std::string(120, 'x') + "\n"},
        {"511 bytes", false, Protected(std::string(511, 'x')), std::string(511, 'x') + "\n"},
        {"empty", false, Protected(""), "\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TestHttpServer primary, secondary;
        primary.Route(kUpdatePath, row.primary);
        secondary.Route(kUpdatePath, Protected(kNewer));
        UpdateSettings s = Settings();
        s.primaryUrl = row.unreachable ? "http://127.0.0.1:" +
                                             std::to_string(TestHttpServer::ClosedPort()) +
                                             kUpdatePath
                                       : primary.Url(kUpdatePath);
        s.secondaryUrl = secondary.Url(kUpdatePath);
        m_ui = FakeUi();
        std::remove(LogPath().c_str());

        UpdateEnd end = RunCheck(true, s);
        EXPECT_EQ(end.outcome, UpdateOutcome::Declined);
        EXPECT_EQ(end.message, UpdateMessage::None);
        ASSERT_EQ(m_ui.asked, 1);
        EXPECT_EQ(m_ui.offer.running.build, 16);
        EXPECT_EQ(m_ui.offer.available.build, 17);
        EXPECT_EQ(m_ui.offer.available.revision, 0);
        EXPECT_EQ(m_ui.offer.fileName, kInstallerName);
        EXPECT_EQ(m_ui.started, 0);
        EXPECT_EQ(secondary.CountRequests(kUpdatePath), 2);   // challenged, then answered
        EXPECT_EQ(Log(), row.log + kNewer + "\n");
        // Answering No leaves the Downloads folder as it was: absent.
        EXPECT_FALSE(FileExists(m_downloads));
    }
}

TEST_F(UpdateCheckTest, TheAccountIsSentAsBasicAuthentication)
{
    m_primary.Route(kUpdatePath, Protected("3|1|16|18"));
    RunCheck(false);
    std::vector<TestRequest> requests = m_primary.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().authorization, "Basic " + Base64("updater:K7t2w9h3q"));
}

TEST_F(UpdateCheckTest, AnswersThatEndTheCheckWithoutADownload)
{
    struct Row
    {
        const char* what;
        std::shared_ptr<TestRoute> primary, secondary;   // null: 404
        UpdateOutcome outcome;
        UpdateMessage interactiveMessage;   // silent checks show nothing
        int secondaryAsked;
    };
    auto route = [](const char* body) { return std::make_shared<TestRoute>(Protected(body)); };
    const Row rows[] = {
        {"both fail", nullptr, nullptr, UpdateOutcome::NoAnswer, UpdateMessage::NoAnswer, 1},
        {"three fields", route("3|1|17"), route(kNewer.c_str()), UpdateOutcome::Malformed,
         UpdateMessage::NoAnswer, 0},
        {"same version", route("3|1|16|18"), nullptr, UpdateOutcome::UpToDate,
         UpdateMessage::NotNewer, 0},
        {"older version", nullptr, route("3|1|16|17"), UpdateOutcome::UpToDate,
         UpdateMessage::NotNewer, 2},
    };
    for (bool interactive : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (interactive ? " interactive" : " silent"));
            TestHttpServer primary, secondary;
            primary.Route(kUpdatePath, row.primary ? *row.primary : Status(404));
            secondary.Route(kUpdatePath, row.secondary ? *row.secondary : Status(404));
            UpdateSettings s = Settings();
            s.primaryUrl = primary.Url(kUpdatePath);
            s.secondaryUrl = secondary.Url(kUpdatePath);
            m_ui = FakeUi();

            UpdateEnd end = RunCheck(interactive, s);
            EXPECT_EQ(end.outcome, row.outcome);
            EXPECT_EQ(end.message, interactive ? row.interactiveMessage : UpdateMessage::None);
            EXPECT_EQ(secondary.CountRequests(kUpdatePath), row.secondaryAsked);
            EXPECT_EQ(m_ui.asked, 0);
        }
    }
}

TEST_F(UpdateCheckTest, FailureTextsNeverHoldTheAccount)
{
    // Addresses with the account written into them, on servers that fail.
    const std::string closed = std::to_string(TestHttpServer::ClosedPort());
    UpdateSettings s = Settings();
    s.primaryUrl = "http://updater:K7t2w9h3q@127.0.0.1:" + closed + kUpdatePath;
    s.secondaryUrl = "http://updater:K7t2w9h3q@" + m_secondary.Url(kUpdatePath).substr(7);
    m_secondary.Route(kUpdatePath, Status(500));

    UpdateEnd end = RunCheck(true, s);
    EXPECT_EQ(end.outcome, UpdateOutcome::NoAnswer);
    EXPECT_NE(end.detail.find("127.0.0.1"), std::string::npos) << end.detail;
    EXPECT_EQ(end.detail.find(kPassword), std::string::npos) << end.detail;
    EXPECT_EQ(end.detail.find("updater"), std::string::npos) << end.detail;
}

TEST_F(UpdateCheckTest, UnreadableRunningVersionAsksNobody)
{
    CUpdateCheck check(m_ui, Settings(), std::nullopt, m_downloads);
    UpdateEnd end = check.Check(true);
    EXPECT_EQ(end.outcome, UpdateOutcome::VersionUnknown);
    EXPECT_EQ(end.message, UpdateMessage::None);
    EXPECT_EQ(m_ui.ended, 1);
    EXPECT_TRUE(m_primary.Requests().empty());
}

TEST_F(UpdateCheckTest, StoredSettingsAreReadWhenTheCheckRuns)
{
    SettingsLocations saved = GetSettingsLocations();
    SetSettingsLocations({m_dir.Path("settings.ini"), std::string()});
    CUpdateCheck check(m_ui, m_downloads);
    // Stored after the check was made: the check must still use it.
    CRegSettings(kProgramKey)
        .WriteString(kUpdateSubKey, kUpdatePrimaryValue, m_primary.Url(kUpdatePath));
    m_primary.Route(kUpdatePath, Protected("0|0|0|0"));

    UpdateEnd end = check.Check(true);
    SetSettingsLocations(saved);
    EXPECT_EQ(end.outcome, UpdateOutcome::UpToDate) << end.detail;
    EXPECT_EQ(m_primary.CountRequests(kUpdatePath), 2);   // challenged, then answered
}

TEST_F(UpdateCheckTest, CompleteDownloadIsRenamedIntoPlace)
{
    const std::string installer = Pattern(300000);
    struct Row
    {
        const char* what;
        std::string answer;
        std::string installerPath;
        bool protectedInstaller;
        std::string fileName;
    };
    const std::string absolute = m_primary.Url("/elsewhere/x.bin");
    const Row rows[] = {
        {"beside the update file", kNewer, "/privado/1setup.bin", true, kInstallerName},
        {"full address", "4|HtTp" + absolute.substr(4) + "|17Orvanta|0", "/elsewhere/x.bin",
         false, "17Orvanta.4.0.17.0.exe"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        m_primary.Route(kUpdatePath, Protected(row.answer));
        TestRoute file = row.protectedInstaller ? Protected(installer) : TestRoute();
        file.body = installer;
        file.chunk = 16384;
        m_primary.Route(row.installerPath, file);
        // An older download of the same name is replaced.
        ASSERT_TRUE(EnsureFolder(m_downloads));
        WriteFileBytes(Target(row.fileName), "old installer");
        m_ui = FakeUi();
        m_ui.answer = true;

        UpdateEnd end = RunCheck(false);
        ASSERT_EQ(end.outcome, UpdateOutcome::Downloaded) << end.detail;
        EXPECT_EQ(end.message, UpdateMessage::Downloaded);
        EXPECT_EQ(end.path, Target(row.fileName));
        EXPECT_EQ(m_ui.started, 1);
        EXPECT_EQ(m_ui.startedName, row.fileName);
        EXPECT_TRUE(ReadFileBytes(Target(row.fileName)) == installer);
        EXPECT_EQ(Listing(m_downloads), std::vector<std::string>{row.fileName});
        ASSERT_FALSE(m_ui.progress.empty());
        int last = -1;
        for (const stProgress& p : m_ui.progress) {
            EXPECT_GE(ProgressPercent(p), last);
            last = ProgressPercent(p);
        }
        EXPECT_LE(last, 100);
        std::remove(Target(row.fileName).c_str());
    }
}

TEST_F(UpdateCheckTest, AnInstallerAtAFullAddressGetsNoAccount)
{
    // The other server asks for the update account: it must not be given.
    m_primary.Route(kUpdatePath, Protected("4|" + m_secondary.Url("/x.bin") + "|17Orvanta|0"));
    m_secondary.Route("/x.bin", Protected(Pattern(1000)));
    m_ui.answer = true;

    UpdateEnd end = RunCheck(false);
    EXPECT_EQ(end.outcome, UpdateOutcome::DownloadFailed);
    EXPECT_EQ(m_secondary.CountRequests("/x.bin"), 1);
    for (const TestRequest& r : m_secondary.Requests())
        EXPECT_EQ(r.authorization, "") << r.path;
    EXPECT_TRUE(Listing(m_downloads).empty());
}

TEST_F(UpdateCheckTest, CancelStopsASlowDownloadAndLeavesNoFile)
{
    m_primary.Route(kUpdatePath, Protected(kNewer));
    TestRoute slow = Protected(Pattern(2 * 1024 * 1024));
    slow.chunk = 4096;
    slow.pause = std::chrono::milliseconds(5);
    m_primary.Route("/privado/1setup.bin", slow);
    ASSERT_TRUE(EnsureFolder(m_downloads));
    WriteFileBytes(Target(kInstallerName), "old installer");
    m_ui.answer = true;
    m_ui.onProgress = [this](const stProgress& p) {
        if (p.ulProgress > 0)
            m_check->Cancel();
    };

    UpdateEnd end = RunCheck(true);
    EXPECT_EQ(end.outcome, UpdateOutcome::Cancelled);
    EXPECT_EQ(end.message, UpdateMessage::None);
    EXPECT_TRUE(end.path.empty());
    // Neither a partial file nor a temporary one; the older download stays.
    EXPECT_EQ(Listing(m_downloads), std::vector<std::string>{kInstallerName});
    EXPECT_EQ(ReadFileBytes(Target(kInstallerName)), "old installer");
}

TEST_F(UpdateCheckTest, CancelWorksWhileNoDataArrives)
{
    m_primary.Route(kUpdatePath, Protected(kNewer));
    TestRoute stalled = Protected(Pattern(1000));
    stalled.stall = true;
    m_primary.Route("/privado/1setup.bin", stalled);
    m_ui.answer = true;
    std::thread canceller;
    bool silent = false;
    m_ui.onStarted = [this, &canceller, &silent] {
        CUpdateCheck* check = m_check;
        canceller = std::thread([this, check, &silent] {
            // Cancelled only once the server has gone silent.
            silent = m_primary.WaitForStalls(1, std::chrono::seconds(10));
            check->Cancel();
        });
    };

    auto start = std::chrono::steady_clock::now();
    UpdateEnd end = RunCheck(true);
    auto elapsed = std::chrono::steady_clock::now() - start;
    canceller.join();
    EXPECT_TRUE(silent);
    EXPECT_EQ(end.outcome, UpdateOutcome::Cancelled);
    // The transfer would otherwise wait a minute for data.
    EXPECT_LT(elapsed, std::chrono::seconds(10));
    EXPECT_TRUE(Listing(m_downloads).empty());
}

TEST_F(UpdateCheckTest, UnsafeInstallerNameIsRefusedBeforeAnyoneIsAsked)
{
    for (const char* stem : {"17/../../evil", "17 x", "17\\x"}) {
        SCOPED_TRACE(stem);
        m_primary.Route(kUpdatePath, Protected(std::string("3|1setup.bin|") + stem + "|0"));
        m_ui = FakeUi();
        m_ui.answer = true;

        UpdateEnd end = RunCheck(false);
        EXPECT_EQ(end.outcome, UpdateOutcome::Refused);
        EXPECT_EQ(end.message, UpdateMessage::DownloadFailed);
        EXPECT_EQ(end.failure, UpdateFailure::UnsafeName);
        EXPECT_EQ(end.detail, stem);
        EXPECT_EQ(m_ui.asked, 0);
        EXPECT_EQ(m_ui.started, 0);
        EXPECT_EQ(m_primary.CountRequests("/privado/1setup.bin"), 0);
        EXPECT_FALSE(FileExists(m_downloads));
    }
}

TEST_F(UpdateCheckTest, FailedDownloadSaysWhyAndLeavesNoFile)
{
    const std::string closed = std::to_string(TestHttpServer::ClosedPort());
    WriteFileBytes(m_dir.Path("file"), "in the way");
    struct Row
    {
        std::string location, downloads;
        UpdateFailure failure;
        std::string detail;   // found in the end's particulars
    };
    const Row rows[] = {
        {"1setup.bin", m_downloads, UpdateFailure::ServerStatus, "404"},
        {"http://127.0.0.1:" + closed + "/x.bin", m_downloads, UpdateFailure::Network,
         "127.0.0.1:" + closed},
        {"1setup.bin", "", UpdateFailure::NoDownloadsFolder, ""},
        {"1setup.bin", m_dir.Path("file/Downloads"), UpdateFailure::FolderNotCreated,
         m_dir.Path("file/Downloads")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.location + " to " + row.downloads);
        m_primary.Route(kUpdatePath, Protected("4|" + row.location + "|17Orvanta|0"));
        m_ui = FakeUi();
        m_ui.answer = true;

        CUpdateCheck check(m_ui, Settings(), Running(), row.downloads);
        UpdateEnd end = check.Check(false);
        EXPECT_EQ(end.outcome, UpdateOutcome::DownloadFailed);
        EXPECT_EQ(end.message, UpdateMessage::DownloadFailed);
        EXPECT_EQ(end.failure, row.failure);
        EXPECT_NE(end.detail.find(row.detail), std::string::npos) << end.detail;
        EXPECT_EQ(end.detail.find(kPassword), std::string::npos) << end.detail;
        EXPECT_TRUE(Listing(m_downloads).empty());
    }
}
