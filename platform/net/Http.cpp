#include "platform/net/Http.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/Paths.h"
#include "platform/Strings.h"
#include "platform/net/UpdateFile.h"

namespace {

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Clock = std::chrono::steady_clock;

// What the callbacks of one transfer share with it.
struct TransferState
{
    CURL* handle = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    bool cancelled = false;

    // The short GET: keep a prefix of the body.
    std::string* body = nullptr;
    std::size_t limit = 0;
    bool limitReached = false;

    // The download: write to a file, report progress.
    int fd = -1;
    int writeErrno = 0;
    const ProgressCallback* progress = nullptr;
    stProgress last;
    int lastPercent = -2;
    Clock::time_point lastReport;
};

int OnTransferInfo(void* p, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t)
{
    auto* t = static_cast<TransferState*>(p);
    // Counts during an authentication challenge or a redirect are those of
    // that reply's body, not of the file.
    long status = 0;
    curl_easy_getinfo(t->handle, CURLINFO_RESPONSE_CODE, &status);
    if (t->progress != nullptr && *t->progress && status >= 200 && status < 300) {
        stProgress now;
        now.ulProgress = dlnow > 0 ? static_cast<std::uint64_t>(dlnow) : 0;
        now.ulProgressMax = dltotal > 0 ? static_cast<std::uint64_t>(dltotal) : 0;
        int percent = ProgressPercent(now);
        Clock::time_point clock = Clock::now();
        bool changed = now.ulProgress != t->last.ulProgress ||
                       now.ulProgressMax != t->last.ulProgressMax;
        // curl calls this very often; the window needs only what it can show.
        if (changed && (percent != t->lastPercent ||
                        clock - t->lastReport >= std::chrono::milliseconds(100))) {
            t->last = now;
            t->lastPercent = percent;
            t->lastReport = clock;
            (*t->progress)(now);
        }
    }
    if (t->cancel != nullptr && t->cancel->load()) {
        t->cancelled = true;
        return 1;   // aborts the transfer
    }
    return 0;
}

std::size_t OnBodyPrefix(char* data, std::size_t size, std::size_t count, void* p)
{
    auto* t = static_cast<TransferState*>(p);
    std::size_t n = size * count;
    std::size_t room = t->limit - t->body->size();
    t->body->append(data, n < room ? n : room);
    if (t->body->size() >= t->limit) {
        // All that is read of it: stop here (curl reports a write error).
        t->limitReached = true;
        return 0;
    }
    return n;
}

std::size_t OnBodyToFile(char* data, std::size_t size, std::size_t count, void* p)
{
    auto* t = static_cast<TransferState*>(p);
    std::size_t n = size * count;
    std::size_t done = 0;
    while (done < n) {
        ssize_t w = write(t->fd, data + done, n - done);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            t->writeErrno = errno;
            return 0;
        }
        done += static_cast<std::size_t>(w);
    }
    return n;
}

class CurlHandle
{
public:
    CurlHandle() : m_h(curl_easy_init()) {}
    ~CurlHandle()
    {
        if (m_h != nullptr)
            curl_easy_cleanup(m_h);
        if (m_headers != nullptr)
            curl_slist_free_all(m_headers);
    }
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    CURL* get() const { return m_h; }

    // Everything both transfers share.
    void Prepare(const std::string& url, const HttpOptions& o, TransferState& state)
    {
        state.handle = m_h;
        m_errbuf[0] = '\0';
        curl_easy_setopt(m_h, CURLOPT_URL, url.c_str());
        curl_easy_setopt(m_h, CURLOPT_ERRORBUFFER, m_errbuf);
        curl_easy_setopt(m_h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(m_h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(m_h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(m_h, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(m_h, CURLOPT_NOSIGNAL, 1L);   // we run on worker threads
        curl_easy_setopt(m_h, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(m_h, CURLOPT_USERAGENT, o.userAgent.c_str());
        curl_easy_setopt(m_h, CURLOPT_CONNECTTIMEOUT, o.connectTimeoutSeconds);
        curl_easy_setopt(m_h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(m_h, CURLOPT_LOW_SPEED_TIME, o.stallSeconds);
        if (!o.userName.empty()) {
            curl_easy_setopt(m_h, CURLOPT_USERNAME, o.userName.c_str());
            curl_easy_setopt(m_h, CURLOPT_PASSWORD, o.password.c_str());
            // Sent only when the server asks, in the best scheme it offers.
            curl_easy_setopt(m_h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_ANY));
        }
        // Always the server's copy, never a cache's.
        m_headers = curl_slist_append(m_headers, "Cache-Control: no-cache");
        m_headers = curl_slist_append(m_headers, "Pragma: no-cache");
        curl_easy_setopt(m_h, CURLOPT_HTTPHEADER, m_headers);
        curl_easy_setopt(m_h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_h, CURLOPT_XFERINFOFUNCTION, &OnTransferInfo);
        curl_easy_setopt(m_h, CURLOPT_XFERINFODATA, &state);
    }

    long ResponseCode() const
    {
        long code = 0;
        curl_easy_getinfo(m_h, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    // Why the transfer failed, fit to be shown: a status with the address,
    // or the address without its account and curl's words without the
    // password.
    HttpFailure Describe(const std::string& url, CURLcode rc, const HttpOptions& o,
                         std::string& error) const
    {
        if (rc == CURLE_OK || (rc == CURLE_HTTP_RETURNED_ERROR && ResponseCode() >= 400)) {
            error = std::to_string(ResponseCode()) + " (" + RedactUrl(url) + ")";
            return HttpFailure::Status;
        }
        std::string why = m_errbuf[0] != '\0' ? m_errbuf : curl_easy_strerror(rc);
        if (!o.password.empty())
            ReplaceAll(why, o.password, "***");
        error = RedactUrl(url) + ": " + why;
        return HttpFailure::Network;
    }

private:
    CURL* m_h;
    curl_slist* m_headers = nullptr;
    char m_errbuf[CURL_ERROR_SIZE];
};

} // namespace

HttpResult HttpGetPrefix(const std::string& url, std::size_t limit, const HttpOptions& options,
                         const std::atomic<bool>* cancel)
{
    GlobalInit();
    HttpResult result;
    CurlHandle h;
    if (h.get() == nullptr) {
        result.failure = HttpFailure::Network;
        result.error = "the network library could not be started";
        return result;
    }
    TransferState state;
    state.cancel = cancel;
    state.body = &result.body;
    state.limit = limit;
    h.Prepare(url, options, state);
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, &OnBodyPrefix);
    curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &state);

    CURLcode rc = curl_easy_perform(h.get());
    bool stoppedAtLimit = rc == CURLE_WRITE_ERROR && state.limitReached;
    if ((rc == CURLE_OK || stoppedAtLimit) && h.ResponseCode() < 400) {
        result.ok = true;
        return result;
    }
    result.body.clear();
    if (state.cancelled) {
        result.failure = HttpFailure::Network;
        result.error = "cancelled";
    } else {
        result.failure = h.Describe(url, rc, options, result.error);
    }
    return result;
}

int ProgressPercent(const stProgress& p)
{
    if (p.ulProgressMax == 0)
        return -1;
    double percent = static_cast<double>(p.ulProgress) * 100.0 /
                         static_cast<double>(p.ulProgressMax) + 0.5;
    return percent >= 100.0 ? 100 : static_cast<int>(percent);
}

DownloadResult DownloadToFile(const std::string& url, const std::string& target,
                              const HttpOptions& options, const ProgressCallback& progress,
                              const std::atomic<bool>& cancel)
{
    GlobalInit();
    DownloadResult result;
    if (target.empty() || GetFileNamePart(target).empty()) {
        result.failure = HttpFailure::LocalFile;
        result.error = target;
        return result;
    }
    // A hidden, unique name beside the target: created afresh (never an
    // existing file or link), renamed into place only when complete.
    std::string temp = GetDirectoryPart(target) + "/." + GetFileNamePart(target) + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        result.failure = HttpFailure::LocalFile;
        result.error = GetDirectoryPart(target) + ": " + std::strerror(errno);
        return result;
    }
    fchmod(fd, 0644);

    TransferState state;
    state.cancel = &cancel;
    state.fd = fd;
    state.progress = &progress;
    CURLcode rc = CURLE_FAILED_INIT;
    long status = 0;
    HttpFailure failure = HttpFailure::None;
    std::string error;
    {
        CurlHandle h;
        if (h.get() != nullptr) {
            h.Prepare(url, options, state);
            curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, &OnBodyToFile);
            curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &state);
            rc = curl_easy_perform(h.get());
            status = h.ResponseCode();
            if (rc != CURLE_OK || status >= 400)
                failure = h.Describe(url, rc, options, error);
        } else {
            failure = HttpFailure::Network;
            error = "the network library could not be started";
        }
    }
    auto fileFailed = [&](const std::string& path, int code) {
        failure = HttpFailure::LocalFile;
        error = path + ": " + std::strerror(code);
    };

    bool complete = rc == CURLE_OK && status < 400;
    if (complete && fsync(fd) != 0) {
        complete = false;
        fileFailed(temp, errno);
    }
    if (close(fd) != 0 && complete) {
        complete = false;
        fileFailed(temp, errno);
    }
    if (complete && std::rename(temp.c_str(), target.c_str()) != 0) {
        complete = false;
        fileFailed(target, errno);
    }
    if (!complete) {
        unlink(temp.c_str());
        if (state.cancelled && rc == CURLE_ABORTED_BY_CALLBACK) {
            result.status = DownloadStatus::Cancelled;
        } else {
            result.status = DownloadStatus::Failed;
            if (state.writeErrno != 0)
                fileFailed(temp, state.writeErrno);
            result.failure = failure;
            result.error = error;
        }
        return result;
    }
    result.status = DownloadStatus::Succeeded;
    result.path = target;
    return result;
}
