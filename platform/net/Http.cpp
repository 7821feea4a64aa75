#include "platform/net/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/Paths.h"
#include "platform/Strings.h"
#include "platform/SystemErrors.h"
#include "platform/net/UpdateFile.h"

namespace {

// libcurl, loaded when the first transfer starts rather than with the
// program: it brings some twenty-five libraries of its own, which every
// start-up would load and relocate before the first window is up, while
// only the update check, on its own thread, ever needs them. The functions
// are null when the library is not there; a transfer then fails as one
// without network.
struct CurlApi
{
    CURLcode (*global_init)(long);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    CURLcode (*easy_perform)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
};

template <class F>
bool Resolve(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const CurlApi& Curl()
{
    static const CurlApi api = [] {
        CurlApi a{};
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr)
            return a;
        CurlApi loaded{};
        const bool all = Resolve(lib, "curl_global_init", loaded.global_init) &&
                         Resolve(lib, "curl_easy_init", loaded.easy_init) &&
                         Resolve(lib, "curl_easy_cleanup", loaded.easy_cleanup) &&
                         Resolve(lib, "curl_easy_setopt", loaded.easy_setopt) &&
                         Resolve(lib, "curl_easy_getinfo", loaded.easy_getinfo) &&
                         Resolve(lib, "curl_easy_perform", loaded.easy_perform) &&
                         Resolve(lib, "curl_easy_strerror", loaded.easy_strerror) &&
                         Resolve(lib, "curl_slist_append", loaded.slist_append) &&
                         Resolve(lib, "curl_slist_free_all", loaded.slist_free_all);
        // Loaded for the rest of the run: curl keeps global state.
        if (all && loaded.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK)
            a = loaded;
        return a;
    }();
    return api;
}

// A new transfer handle; null when the library is missing or refuses.
CURL* NewHandle()
{
    return Curl().easy_init != nullptr ? Curl().easy_init() : nullptr;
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
    Curl().easy_getinfo(t->handle, CURLINFO_RESPONSE_CODE, &status);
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
    CurlHandle() : m_h(NewHandle()) {}
    ~CurlHandle()
    {
        if (m_h != nullptr)
            Curl().easy_cleanup(m_h);
        if (m_headers != nullptr)
            Curl().slist_free_all(m_headers);
    }
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    CURL* get() const { return m_h; }

    // Everything both transfers share.
    void Prepare(const std::string& url, const HttpOptions& o, TransferState& state)
    {
        state.handle = m_h;
        m_errbuf[0] = '\0';
        Curl().easy_setopt(m_h, CURLOPT_URL, url.c_str());
        Curl().easy_setopt(m_h, CURLOPT_ERRORBUFFER, m_errbuf);
        Curl().easy_setopt(m_h, CURLOPT_PROTOCOLS_STR, "http,https");
        Curl().easy_setopt(m_h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Curl().easy_setopt(m_h, CURLOPT_FOLLOWLOCATION, 1L);
        Curl().easy_setopt(m_h, CURLOPT_MAXREDIRS, 5L);
        Curl().easy_setopt(m_h, CURLOPT_NOSIGNAL, 1L);   // we run on worker threads
        Curl().easy_setopt(m_h, CURLOPT_FAILONERROR, 1L);
        Curl().easy_setopt(m_h, CURLOPT_USERAGENT, o.userAgent.c_str());
        Curl().easy_setopt(m_h, CURLOPT_CONNECTTIMEOUT, o.connectTimeoutSeconds);
        Curl().easy_setopt(m_h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        Curl().easy_setopt(m_h, CURLOPT_LOW_SPEED_TIME, o.stallSeconds);
        if (!o.userName.empty()) {
            Curl().easy_setopt(m_h, CURLOPT_USERNAME, o.userName.c_str());
            Curl().easy_setopt(m_h, CURLOPT_PASSWORD, o.password.c_str());
            // Sent only when the server asks, in the best scheme it offers.
            Curl().easy_setopt(m_h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_ANY));
        }
        // Always the server's copy, never a cache's.
        m_headers = Curl().slist_append(m_headers, "Cache-Control: no-cache");
        m_headers = Curl().slist_append(m_headers, "Pragma: no-cache");
        Curl().easy_setopt(m_h, CURLOPT_HTTPHEADER, m_headers);
        Curl().easy_setopt(m_h, CURLOPT_NOPROGRESS, 0L);
        Curl().easy_setopt(m_h, CURLOPT_XFERINFOFUNCTION, &OnTransferInfo);
        Curl().easy_setopt(m_h, CURLOPT_XFERINFODATA, &state);
    }

    long ResponseCode() const
    {
        long code = 0;
        Curl().easy_getinfo(m_h, CURLINFO_RESPONSE_CODE, &code);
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
        std::string why = m_errbuf[0] != '\0' ? m_errbuf : Curl().easy_strerror(rc);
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
    Curl().easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, &OnBodyPrefix);
    Curl().easy_setopt(h.get(), CURLOPT_WRITEDATA, &state);

    CURLcode rc = Curl().easy_perform(h.get());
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
        result.error = PathInMessage(GetDirectoryPart(target)) + ": " + SystemErrorText(errno);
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
            Curl().easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, &OnBodyToFile);
            Curl().easy_setopt(h.get(), CURLOPT_WRITEDATA, &state);
            rc = Curl().easy_perform(h.get());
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
        error = PathInMessage(path) + ": " + SystemErrorText(code);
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
