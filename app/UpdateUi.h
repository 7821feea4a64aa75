#pragma once
// The update check as the user sees it. A check runs on a worker thread and
// only talks to the network; every window it needs (the question, the
// download's progress, the closing message) is shown on the main thread,
// which never waits for a worker. The program collects its workers at exit:
// each check is cancelled, a question still open is answered No, and the
// threads are joined.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <wx/weakref.h>

#include "platform/net/UpdateCheck.h"

class CDwnldProgressDlg;

// String 65400 (a printf format of eight integers) with the running and
// the new version; a format that is not one gives a plain text instead.
std::string FormatUpdateQuestion(const std::string& format, const UpdateOffer& offer);
// Why the download failed, in the words of the pack in use (strings 65418
// to 65423 with the particulars).
std::string UpdateFailureText(const UpdateEnd& end);
// Where installers are downloaded to: the desktop's Downloads folder as
// the user set it (user-dirs.dirs).
std::string UpdateDownloadsFolder();

// One check's windows. Of all checks, only one asks at a time: while one
// check's question, download or closing message is on screen, another
// check that finds a newer version does not ask (it ends as if the user
// had said No), so the user never meets two questions or two downloads.
class CUpdateUi : public IUpdateUi, public std::enable_shared_from_this<CUpdateUi>
{
public:
    // ---- IUpdateUi: called on the checking thread
    bool AskToDownload(const UpdateOffer& offer) override;
    void DownloadStarted(const std::string& fileName) override;
    void DownloadProgress(const stProgress& progress) override;
    void CheckEnded(const UpdateEnd& end) override;

    // ---- main thread
    // The check whose download the progress window's Cancel stops.
    void SetCheck(CUpdateCheck* check) { m_pCheck = check; }
    // Called once the end of the check has been handled.
    void SetOnEnded(std::function<void()> onEnded) { m_onEnded = std::move(onEnded); }
    // The program is closing: a question still waiting is answered No, and
    // nothing more is shown.
    void Close();
    bool IsClosing() const { return m_bClosing.load(); }

private:
    void Ask(const UpdateOffer& offer);
    void ShowProgress(const std::string& fileName);
    void End(const UpdateEnd& end);
    void CancelDownload();
    void ReleaseQuestion();

    std::atomic<bool> m_bClosing{false};
    std::mutex m_mutex;
    std::condition_variable m_answered;
    std::optional<bool> m_answer;          // guarded by m_mutex
    int m_nLastPercent = -1;               // checking thread only

    // main thread only
    CUpdateCheck* m_pCheck = nullptr;
    wxWeakRef<CDwnldProgressDlg> m_pDlg;
    std::function<void()> m_onEnded;
};

// The update checks under way, each on a thread of its own.
class CUpdateChecks
{
public:
    CUpdateChecks() = default;
    CUpdateChecks(const CUpdateChecks&) = delete;
    CUpdateChecks& operator=(const CUpdateChecks&) = delete;
    ~CUpdateChecks();

    // Starts a check (interactive: the user asked for it) with the stored
    // update settings.
    void Start(bool interactive);
    // Checks whose end has not been handled on the main thread yet.
    int Running() const { return static_cast<int>(m_jobs.size()); }
    // At exit: cancels every check, answers a waiting question No and
    // joins the threads. No check starts afterwards.
    void Shutdown();

private:
    struct Job
    {
        std::shared_ptr<CUpdateUi> ui;
        std::unique_ptr<CUpdateCheck> check;
        std::thread thread;
    };
    void Finish(Job* job);

    std::list<std::unique_ptr<Job>> m_jobs;
    bool m_bClosed = false;
};
