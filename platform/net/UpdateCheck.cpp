/*
 * Runs one update check on its own thread. Check calls Run, which reads the settings on first use,
 * asks the primary server and then the secondary, and turns the parsed answer into an UpdateEnd; a
 * newer version goes on to AskToDownload and DownloadInstaller. Every path returns an UpdateEnd
 * built by MakeEnd or DownloadFailed, and Check hands that value to the UI exactly once before
 * returning it. The atomic m_cancel is shared with the HTTP read and the download and is polled
 * between steps, so a Cancel from another thread ends the check as Cancelled at the next poll.
 */
#include "platform/net/UpdateCheck.h"

#include <utility>

#include "platform/Paths.h"

namespace {

// Leaves path empty and failure at None; callers that need them set them on the returned value.
UpdateEnd MakeEnd(UpdateOutcome outcome, UpdateMessage message, std::string detail = {})
{
    UpdateEnd end;
    end.outcome = outcome;
    end.message = message;
    end.detail = std::move(detail);
    return end;
}

// Both outcome and message are DownloadFailed; AskToDownload overwrites only the outcome (with
// Refused), so the user still sees the failure text for an unsafe name.
UpdateEnd DownloadFailed(UpdateFailure failure, std::string detail)
{
    UpdateEnd end = MakeEnd(UpdateOutcome::DownloadFailed, UpdateMessage::DownloadFailed,
                            std::move(detail));
    end.failure = failure;
    return end;
}

// Only Status and LocalFile keep a kind of their own; every other HttpFailure value is reported as
// Network.
UpdateFailure FailureOf(HttpFailure failure)
{
    switch (failure) {
    case HttpFailure::Status:
        return UpdateFailure::ServerStatus;
    case HttpFailure::LocalFile:
        return UpdateFailure::LocalFile;
    default:
        return UpdateFailure::Network;
    }
}

// Empty when GetModuleVersion fails, which makes Run end with VersionUnknown before any server is
// asked.
std::optional<FileVersion> RunningVersion()
{
    FileVersion v;
    if (!GetModuleVersion(v))
        return std::nullopt;
    return v;
}

} // namespace

// The settings stay at their defaults here; m_bReadOnCheck makes Run read the stored ones on the
// checking thread.
CUpdateCheck::CUpdateCheck(IUpdateUi& ui, std::string downloadsFolder)
    : m_ui(ui), m_running(RunningVersion()), m_strDownloads(std::move(downloadsFolder)),
      m_bReadOnCheck(true)
{
}

// The given settings are kept: m_bReadOnCheck stays false, so Run never replaces them with the
// stored ones.
CUpdateCheck::CUpdateCheck(IUpdateUi& ui, UpdateSettings settings,
                           std::optional<FileVersion> running, std::string downloadsFolder)
    : m_ui(ui), m_settings(std::move(settings)), m_running(running),
      m_strDownloads(std::move(downloadsFolder))
{
}

UpdateEnd CUpdateCheck::Check(bool interactive)
{
    // CheckEnded is called only here, so each check reports its end once and after every other UI
    // call made during Run.
    UpdateEnd end = Run(interactive);
    m_ui.CheckEnded(end);
    return end;
}

UpdateEnd CUpdateCheck::Run(bool interactive)
{
    // Clearing the flag makes a second Check on the same object reuse the settings already read.
    if (m_bReadOnCheck) {
        m_settings = ReadUpdateSettings();
        m_bReadOnCheck = false;
    }
    if (!m_running)
        return MakeEnd(UpdateOutcome::VersionUnknown, UpdateMessage::None);

    // The primary server's failure passes silently to the secondary one;
    // only when both fail is it worth a word, and only to a user who asked.
    UpdateAnswer answer;
    std::string primaryFailure, secondaryFailure;
    // The secondary is asked only when the primary gave no usable answer and no cancel came; a
    // Malformed answer counts as answered and is not retried elsewhere.
    bool answered = FetchUpdateFile(m_settings.primaryUrl, answer, primaryFailure);
    if (!answered && !IsCancelled())
        answered = FetchUpdateFile(m_settings.secondaryUrl, answer, secondaryFailure);
    // Tested after both fetches, so a cancel that arrives during the secondary read wins over
    // whatever that read returned.
    if (IsCancelled())
        return MakeEnd(UpdateOutcome::Cancelled, UpdateMessage::None);
    // The detail joins both servers' reasons: "timeout" and "status 404" become "timeout; status
    // 404".
    if (!answered)
        return MakeEnd(UpdateOutcome::NoAnswer,
                       interactive ? UpdateMessage::NoAnswer : UpdateMessage::None,
                       primaryFailure + "; " + secondaryFailure);

    // ServerFailed never reaches this switch, because FetchUpdateFile returns false for it; Newer
    // falls to the default branch.
    switch (answer.kind) {
    case UpdateAnswerKind::Malformed:
        return MakeEnd(UpdateOutcome::Malformed,
                       interactive ? UpdateMessage::NoAnswer : UpdateMessage::None,
                       "the update file holds fewer than four fields");
    case UpdateAnswerKind::NotNewer:
        return MakeEnd(UpdateOutcome::UpToDate,
                       interactive ? UpdateMessage::NotNewer : UpdateMessage::None);
    default:
        return AskToDownload(answer);
    }
}

bool CUpdateCheck::FetchUpdateFile(const std::string& url, UpdateAnswer& answer,
                                   std::string& why)
{
    // Reads at most kUpdateReadLimit bytes, always with the account, and passes the cancel flag so
    // a Cancel can stop the read.
    HttpResult r = HttpGetPrefix(url, kUpdateReadLimit, Options(true), &m_cancel);
    if (!r.ok) {
        why = r.error;
        return false;
    }
    // The answer alone is logged: never the address, which may hold the
    // account.
    if (ShouldLogUpdateAnswer(r.body.size()))
        AppendUpdateLog(r.body);
    // Parsing needs the running version; Run has already returned when it is unknown.
    answer = ParseUpdateAnswer(r.body, *m_running, url);
    if (answer.kind == UpdateAnswerKind::ServerFailed) {
        why = RedactUrl(url) + ": an answer of " + std::to_string(r.body.size()) + " bytes";
        return false;
    }
    return true;
}

UpdateEnd CUpdateCheck::AskToDownload(const UpdateAnswer& answer)
{
    // The name comes from the server and becomes a file in the user's
    // folder: refuse it before anyone is asked to agree to it.
    if (!IsSafeInstallerStem(answer.stem)) {
        UpdateEnd end = DownloadFailed(UpdateFailure::UnsafeName, answer.stem);
        end.outcome = UpdateOutcome::Refused;
        return end;
    }

    // available comes from the 16-bit words, so a field of 70000 shows as 4464, while fileName
    // keeps 70000.
    UpdateOffer offer;
    offer.running = *m_running;
    offer.available = VersionFromWords(answer.version);
    offer.fileName = answer.fileName;
    // Cancel is tested before and after the blocking question; a Yes followed by a Cancel ends as
    // Cancelled, not as a download.
    if (IsCancelled() || !m_ui.AskToDownload(offer) || IsCancelled())
        return MakeEnd(IsCancelled() ? UpdateOutcome::Cancelled : UpdateOutcome::Declined,
                       UpdateMessage::None);

    // An installer beside the update file lies in the same protected folder
    // and needs the same account; one elsewhere gets no account of ours.
    bool besideUpdateFile = !IsFullInstallerAddress(answer.location);
    // A relative location is fetched with the account (withAccount true), a full "http" address
    // without it.
    return DownloadInstaller(answer.installerUrl, answer.fileName, besideUpdateFile);
}

UpdateEnd CUpdateCheck::DownloadInstaller(const std::string& url, const std::string& fileName,
                                          bool withAccount)
{
    const std::string& folder = m_strDownloads;
    // An empty folder ends the check with NoDownloadsFolder and an empty detail.
    if (folder.empty())
        return DownloadFailed(UpdateFailure::NoDownloadsFolder, std::string());
    if (!EnsureFolder(folder))
        return DownloadFailed(UpdateFailure::FolderNotCreated, folder);

    // The progress window is only asked for once the folder exists, so folder failures reach
    // CheckEnded without a DownloadStarted.
    m_ui.DownloadStarted(fileName);
    // Progress callbacks arrive on this thread and go straight to the UI; the cancel flag lets the
    // window's Cancel button stop the transfer.
    DownloadResult r = DownloadToFile(
        url, AddTrailingBackslash(folder) + fileName, Options(withAccount),
        [this](const stProgress& p) { m_ui.DownloadProgress(p); }, m_cancel);
    switch (r.status) {
    case DownloadStatus::Succeeded: {
        UpdateEnd end = MakeEnd(UpdateOutcome::Downloaded, UpdateMessage::Downloaded);
        end.path = r.path;
        return end;
    }
    case DownloadStatus::Cancelled:
        return MakeEnd(UpdateOutcome::Cancelled, UpdateMessage::None);
    default:
        // Any other status is a failure: FailureOf picks the kind and the library's error text
        // becomes the detail.
        return DownloadFailed(FailureOf(r.failure), r.error);
    }
}

// Without the account both fields stay empty.
HttpOptions CUpdateCheck::Options(bool withAccount) const
{
    HttpOptions o;
    if (withAccount) {
        o.userName = m_settings.userName;
        o.password = m_settings.password;
    }
    return o;
}
