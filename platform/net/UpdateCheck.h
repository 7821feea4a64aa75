#pragma once
// The update check: asks the update servers whether a newer version
// exists, lets the user decide, downloads the installer to the Downloads
// folder and says where it is. The downloaded installer is never started:
// the user runs it after checking it.
//
// A check runs on a worker thread and only talks to the network; whatever
// the user sees goes through IUpdateUi, whose implementation shows its
// windows on the main thread. One CUpdateCheck serves one check.

#include <atomic>
#include <optional>
#include <string>

#include "platform/Version.h"
#include "platform/net/Http.h"
#include "platform/net/UpdateFile.h"
#include "platform/net/UpdateSettings.h"

// What the user is asked about (string 65400 takes the eight numbers:
// running major, minor, build, revision, then the new version's).
struct UpdateOffer
{
    FileVersion running;
    FileVersion available;   // as compared: each part cut to 16 bits
    std::string fileName;    // the installer's name in the Downloads folder
};

// The message that ends a check; the numbers are the string resources.
enum class UpdateMessage
{
    None,
    NotNewer,         // 65402: this is the newest version
    NoAnswer,         // 65403: no usable answer from the update servers
    Downloaded,       // 65416: the installer is in the Downloads folder (show `path`)
    DownloadFailed,   // 65417: the installer could not be downloaded (show `failure`)
};

// Why the installer could not be downloaded. The user reads it in the
// language of the pack in use, so only the kind is decided here; `detail`
// (in UpdateEnd) holds the particulars, never the account.
enum class UpdateFailure
{
    None,
    NoDownloadsFolder,   // no Downloads folder is known
    FolderNotCreated,    // detail: the folder
    UnsafeName,          // the server's name for the installer is no safe file name; detail: it
    Network,             // detail: the address and the network library's words
    ServerStatus,        // detail: the status and the address
    LocalFile,           // detail: the file and the system's words
};

enum class UpdateOutcome
{
    VersionUnknown,   // the running version cannot be read: nothing is asked
    NoAnswer,         // neither server gave an answer of 1 to 119 bytes
    Malformed,        // an answer with fewer than four fields
    UpToDate,
    Refused,          // the installer's name from the server is unsafe
    Declined,         // the user said No
    DownloadFailed,
    Cancelled,
    Downloaded,
};

struct UpdateEnd
{
    UpdateOutcome outcome = UpdateOutcome::VersionUnknown;
    UpdateMessage message = UpdateMessage::None;
    std::string path;     // Downloaded: the installer's full path
    UpdateFailure failure = UpdateFailure::None;   // DownloadFailed: why
    // The particulars of `failure`; for a check that got no answer, what
    // each server did. Never the account.
    std::string detail;
};

// Implemented by the GUI. Every call comes on the checking thread, in this
// order: at most one AskToDownload; then, after Yes, DownloadStarted and any
// number of DownloadProgress; always exactly one CheckEnded, last (also
// without a preceding DownloadStarted). The implementation shows its
// windows on the main thread and must not let the main thread wait for
// the checking thread.
class IUpdateUi
{
public:
    virtual ~IUpdateUi() = default;
    // The question (string 65400); blocks until answered. True for Yes.
    virtual bool AskToDownload(const UpdateOffer& offer) = 0;
    // Shows the progress window for `fileName` (string 65401), position 0;
    // its Cancel button calls CUpdateCheck::Cancel.
    virtual void DownloadStarted(const std::string& fileName) = 0;
    // Moves the bar: ProgressPercent(progress), when it is not -1.
    virtual void DownloadProgress(const stProgress& progress) = 0;
    // Closes the progress window, if any, and shows `end.message`, if any.
    virtual void CheckEnded(const UpdateEnd& end) = 0;
};

class CUpdateCheck
{
public:
    // The stored update settings are read when the check runs, on its
    // thread, so that start-up does not wait for the settings file; the
    // running version is the program's own. `downloadsFolder` is where an
    // installer goes (the desktop's Downloads folder, which the GUI knows).
    CUpdateCheck(IUpdateUi& ui, std::string downloadsFolder);
    // `running` empty: the version is not known.
    CUpdateCheck(IUpdateUi& ui, UpdateSettings settings, std::optional<FileVersion> running,
                 std::string downloadsFolder);

    // Silent (start-up) or interactive (the user's command): the messages
    // about no answer and about being up to date come only when
    // interactive. Reports the end through the UI and returns it.
    UpdateEnd Check(bool interactive);

    // From any thread: stops the download (and a check still under way).
    // A transfer already complete still counts as downloaded.
    void Cancel() { m_cancel.store(true); }
    bool IsCancelled() const { return m_cancel.load(); }

private:
    UpdateEnd Run(bool interactive);
    // One server: read, log and parse its answer. False when the server
    // failed and the next one is to be asked.
    bool FetchUpdateFile(const std::string& url, UpdateAnswer& answer, std::string& why);
    UpdateEnd AskToDownload(const UpdateAnswer& answer);
    UpdateEnd DownloadInstaller(const std::string& url, const std::string& fileName,
                                bool withAccount);
    HttpOptions Options(bool withAccount) const;

    IUpdateUi& m_ui;
    UpdateSettings m_settings;
    std::optional<FileVersion> m_running;
    std::string m_strDownloads;
    bool m_bReadOnCheck = false;   // settings still to be read
    std::atomic<bool> m_cancel{false};
};
