/*
 * Connects update checks on worker threads to windows on the main thread. Each checking-thread
 * method of CUpdateUi posts its work to the main thread with CallAfter, and each posted lambda
 * holds a shared_ptr to the object so it outlives that call. AskToDownload then blocks on a
 * condition variable until Ask stores an answer or Close marks the object closing. The file-scope
 * g_pAsking records which check holds the screen, from its question until its closing message.
 * CUpdateChecks owns each job's ui, check and thread: End calls back into Finish, which joins and
 * erases the job, and Shutdown closes, cancels and joins every job that is left.
 */
#include "app/UpdateUi.h"

#include <system_error>

#include <wx/app.h>
#include <wx/stdpaths.h>

#include "app/dialogs/DwnldProgressDlg.h"
#include "platform/Encoding.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"
#include "platform/gui/LanguagePack.h"
#include "platform/gui/Prompts.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"

namespace {
// The parent of every box and of the progress window; null when there is no application object.
wxWindow* MainWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// The check whose question (and after Yes, download and closing message)
// is on screen; main thread only.
const CUpdateUi* g_pAsking = nullptr;
} // namespace

// Each failure kind picks a pack string filled with end.detail; None falls through to the detail
// text unchanged.
std::string UpdateFailureText(const UpdateEnd& end)
{
    switch (end.failure) {
    case UpdateFailure::NoDownloadsFolder:
        return LoadResString(res::IDS_UPDATE_NO_DOWNLOADS);
    case UpdateFailure::FolderNotCreated:
        return FormatResString(res::IDS_UPDATE_FOLDER_FAILED, PathInMessage(end.detail));
    // Only this detail is cut in the middle to kMessagePathChars; the folder failure goes through
    // PathInMessage instead.
    case UpdateFailure::UnsafeName:
        return FormatResString(res::IDS_UPDATE_UNSAFE_NAME,
                               MiddleShortened(end.detail, kMessagePathChars));
    case UpdateFailure::Network:
        return FormatResString(res::IDS_UPDATE_NETWORK, end.detail);
    case UpdateFailure::ServerStatus:
        return FormatResString(res::IDS_UPDATE_SERVER_STATUS, end.detail);
    case UpdateFailure::LocalFile:
        return FormatResString(res::IDS_UPDATE_LOCAL_FILE, end.detail);
    case UpdateFailure::None:
        break;
    }
    return end.detail;
}

std::string UpdateDownloadsFolder()
{
    return FromWx(wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Downloads));
}

std::string FormatUpdateQuestion(const std::string& format, const UpdateOffer& offer)
{
    // Packs are checked when loaded; this guards printf all the same.
    const char* fmt =
        IsIntegerFormat(format, 8, nullptr) ? format.c_str() : "%d.%d.%d.%d -> %d.%d.%d.%d";
    return FormatC(fmt, offer.running.major, offer.running.minor, offer.running.build,
                   offer.running.revision, offer.available.major, offer.available.minor,
                   offer.available.build, offer.available.revision);
}

// ------------------------------------------------------------ checking thread

bool CUpdateUi::AskToDownload(const UpdateOffer& offer)
{
    {
        // The answer is reset under the lock so that one left from an earlier question is not read
        // as this one's; a closing UI says No at once.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (IsClosing())
            return false;
        m_answer.reset();
    }
    auto self = shared_from_this();
    // The captured self keeps the object alive until Ask has run, even if its job is dropped
    // meanwhile.
    wxTheApp->CallAfter([self, offer] { self->Ask(offer); });
    std::unique_lock<std::mutex> lock(m_mutex);
    // Woken by Ask's notify or by Close; the predicate also covers a Close made before the wait
    // began.
    m_answered.wait(lock, [this] { return m_answer.has_value() || IsClosing(); });
    // Closing wins over a Yes given just before it.
    return !IsClosing() && m_answer.value_or(false);
}

void CUpdateUi::DownloadStarted(const std::string& fileName)
{
    // Reset so the first percentage of this download is always posted.
    m_nLastPercent = -1;
    auto self = shared_from_this();
    wxTheApp->CallAfter([self, fileName] { self->ShowProgress(fileName); });
}

void CUpdateUi::DownloadProgress(const stProgress& progress)
{
    const int percent = ProgressPercent(progress);
    // Only a new, non-negative percentage is posted: readings 3, 3, 4 post 3 and then 4, and a
    // negative reading posts nothing.
    if (percent < 0 || percent == m_nLastPercent)
        return;
    m_nLastPercent = percent;
    auto self = shared_from_this();
    wxTheApp->CallAfter([self, percent] {
        // By the time this runs, the dialog may already be gone (the weak reference is then null)
        // or the UI may be closing.
        if (!self->IsClosing() && self->m_pDlg)
            self->m_pDlg->SetProgress(percent);
    });
}

void CUpdateUi::CheckEnded(const UpdateEnd& end)
{
    auto self = shared_from_this();
    wxTheApp->CallAfter([self, end] { self->End(end); });
}

// ------------------------------------------------------------ main thread

void CUpdateUi::Close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so a waiter cannot test its predicate and then sleep past this
        // change.
        m_bClosing.store(true);
    }
    // Wakes a waiting AskToDownload, which then returns false.
    m_answered.notify_all();
    if (m_pDlg)
        m_pDlg->Destroy();
    // CancelDownload now has nothing to cancel; Shutdown cancels the check itself.
    m_pCheck = nullptr;
    ReleaseQuestion();
}

// Frees the screen only when this check holds it, so another check's claim is left alone.
void CUpdateUi::ReleaseQuestion()
{
    if (g_pAsking == this)
        g_pAsking = nullptr;
}

void CUpdateUi::Ask(const UpdateOffer& offer)
{
    bool yes = false;
    // The question is modal: while it waits, the events that bring another
    // check's question are handled too, and find this one on screen.
    if (!IsClosing() && g_pAsking == nullptr) {
        // Claimed before the modal box opens: a nested Ask run by the modal loop finds it taken
        // and answers No.
        g_pAsking = this;
        const std::string text = FormatUpdateQuestion(LoadResString(res::IDS_UPDATE_ASK), offer);
        yes = ShowMessageBox(ToWx(text), wxYES_NO | wxICON_QUESTION, MainWindow()) == wxYES;
        // After Yes the download and its closing message belong to it too.
        if (!yes)
            ReleaseQuestion();
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Stored even when no box was shown, so the waiting thread always wakes with a value:
        // false when closing or when another check holds the screen.
        m_answer = yes;
    }
    m_answered.notify_all();
}

void CUpdateUi::ShowProgress(const std::string& fileName)
{
    // At most one progress window per UI, and none once it is closing.
    if (IsClosing() || m_pDlg)
        return;
    auto self = shared_from_this();
    // The Cancel callback holds self, so the UI lives as long as the dialog can call it.
    m_pDlg = new CDwnldProgressDlg(MainWindow(), fileName, [self] { self->CancelDownload(); });
}

void CUpdateUi::CancelDownload()
{
    if (m_pCheck)
        m_pCheck->Cancel();
}

void CUpdateUi::End(const UpdateEnd& end)
{
    // Closing shows nothing and skips m_onEnded; Shutdown joins and clears the jobs itself.
    if (IsClosing()) {
        ReleaseQuestion();
        return;
    }
    if (m_pDlg) {
        // Hidden first, so the window leaves the screen even though a top-level window's Destroy
        // is deferred.
        m_pDlg->Hide();
        m_pDlg->Destroy();
    }
    // The check is over: its thread may be collected before anyone reads
    // the message.
    m_pCheck = nullptr;
    // This runs Finish, which joins the thread and erases the job, destroying its check; after it
    // only the copied end and this object, kept alive by the posted lambda's self, are used.
    if (m_onEnded)
        m_onEnded();

    wxWindow* parent = MainWindow();
    switch (end.message) {
    case UpdateMessage::NotNewer:
        ShowMessageBox(ResString(res::IDS_UPDATE_NOT_NEWER), wxOK | wxICON_INFORMATION, parent);
        break;
    case UpdateMessage::NoAnswer:
        ShowMessageBox(ResString(res::IDS_UPDATE_NO_ANSWER), wxOK | wxICON_INFORMATION, parent);
        break;
    case UpdateMessage::Downloaded:
        ShowMessageBox(ToWx(FormatResString(res::IDS_UPDATE_DOWNLOADED, PathInMessage(end.path))),
                       wxOK | wxICON_INFORMATION, parent);
        break;
    case UpdateMessage::DownloadFailed:
        ShowMessageBox(ToWx(FormatResString(res::IDS_UPDATE_FAILED, UpdateFailureText(end))),
                       wxOK | wxICON_INFORMATION, parent);
        break;
    case UpdateMessage::None:
        break;
    }
    // Released only after the closing message is dismissed, so no other check asks while that
    // message is shown.
    ReleaseQuestion();
}

// ------------------------------------------------------------ the workers

CUpdateChecks::~CUpdateChecks()
{
    // No thread outlives the object; each is joined.
    Shutdown();
}

void CUpdateChecks::Start(bool interactive)
{
    // After Shutdown, no new check starts.
    if (m_bClosed)
        return;
    auto job = std::make_unique<Job>();
    job->ui = std::make_shared<CUpdateUi>();
    job->check = std::make_unique<CUpdateCheck>(*job->ui, UpdateDownloadsFolder());
    job->ui->SetCheck(job->check.get());
    // The Job is heap-held, so this pointer stays valid in the list until Finish or Shutdown
    // removes it.
    Job* raw = job.get();
    job->ui->SetOnEnded([this, raw] { Finish(raw); });
    try {
        // The thread gets the check's raw pointer; the job owns the check until the thread is
        // joined.
        job->thread = std::thread([check = raw->check.get(), interactive] { check->Check(interactive); });
    } catch (const std::system_error&) {
        // No thread, no check: nothing was asked and nothing is said.
        return;
    }
    // A CheckEnded posted before this line runs only later, on the main thread, so Finish still
    // finds the job.
    m_jobs.push_back(std::move(job));
}

void CUpdateChecks::Finish(Job* job)
{
    // A job that is not found, because it was already cleared, is ignored.
    for (auto it = m_jobs.begin(); it != m_jobs.end(); ++it) {
        if (it->get() != job)
            continue;
        // The thread reported its end as its last act: this wait is short.
        if ((*it)->thread.joinable())
            (*it)->thread.join();
        // Erasing destroys the check and drops the job's reference to its ui.
        m_jobs.erase(it);
        return;
    }
}

void CUpdateChecks::Shutdown()
{
    m_bClosed = true;
    // Every UI is closed and every check cancelled before any join, so no join waits on a thread
    // blocked in AskToDownload.
    for (auto& job : m_jobs) {
        job->ui->Close();
        job->check->Cancel();
    }
    for (auto& job : m_jobs)
        if (job->thread.joinable())
            job->thread.join();
    m_jobs.clear();
}
