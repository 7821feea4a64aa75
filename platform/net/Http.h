#pragma once
// HTTP through libcurl for the update check: a short GET of the update file
// and the download of an installer to a file, both cancellable from another
// thread. Only http and https are spoken, redirects included; credentials
// go to the host they were given for and never into an error text.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct HttpOptions
{
    // Sent when the server asks for them; no account when the name is empty.
    std::string userName;
    std::string password;
    std::string userAgent = "Buscando actualizaciones";
    long connectTimeoutSeconds = 30;
    // A transfer that receives nothing for this long has failed.
    long stallSeconds = 60;
};

// Why a transfer failed. `error` adds the particulars, without credentials:
// the address and the network library's words, the status and the address,
// or the file and the system's words.
enum class HttpFailure
{
    None,
    Network,     // no connection, a broken or stalled transfer, no network library
    Status,      // the server answered with a status of 400 or above
    LocalFile,   // the downloaded bytes could not be written
};

struct HttpResult
{
    bool ok = false;
    std::string body;    // at most the limit asked for
    HttpFailure failure = HttpFailure::None;
    std::string error;
};

// GETs `url` and keeps at most `limit` bytes of the body; the transfer stops
// there. A status of 400 and above is a failure. `cancel`, when given and
// set, aborts the transfer.
HttpResult HttpGetPrefix(const std::string& url, std::size_t limit, const HttpOptions& options,
                         const std::atomic<bool>* cancel = nullptr);

// Progress of a download; the maximum is 0 while the size is unknown.
struct stProgress
{
    std::uint64_t ulProgress = 0;
    std::uint64_t ulProgressMax = 0;
};
// 0 to 100, rounded to nearest; -1 while the size is unknown.
int ProgressPercent(const stProgress& progress);

enum class DownloadStatus
{
    Succeeded,
    Failed,
    Cancelled,
};

struct DownloadResult
{
    DownloadStatus status = DownloadStatus::Failed;
    std::string path;    // the file written, when it succeeded
    HttpFailure failure = HttpFailure::None;   // when it failed
    std::string error;
};

using ProgressCallback = std::function<void(const stProgress&)>;

// Downloads `url` into `target`. The bytes go to a new temporary file in the
// target's folder, which is renamed over `target` only when the transfer is
// complete; on failure or cancel it is removed and `target` is untouched.
// `progress` is called on this thread, a few times a second at most.
// `cancel` is tested at least once a second, also while no data flows.
DownloadResult DownloadToFile(const std::string& url, const std::string& target,
                              const HttpOptions& options, const ProgressCallback& progress,
                              const std::atomic<bool>& cancel);

