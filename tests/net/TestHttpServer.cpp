/*
 * A small HTTP/1.0 server on the loopback interface for tests. The constructor binds a port the
 * system picks and starts a thread that accepts one connection at a time, reads its request head,
 * records the path and Authorization header, and answers from the routes set with Route. The route
 * table, the request log and the stall count are shared between that thread and the test under one
 * mutex. Each addition to the log or the count wakes the waiting methods through the condition
 * variable. Destruction sets the stop flag, which the 20 ms polls notice, and then joins the
 * thread.
 */
#include "tests/net/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace {

// Loops because send may write only part of the buffer, and retries on EINTR. Any other error or a
// zero write gives false. MSG_NOSIGNAL turns a peer that has closed into an error instead of a
// SIGPIPE.
bool SendAll(int fd, const char* data, std::size_t n)
{
    while (n > 0) {
        ssize_t w = send(fd, data, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Waits up to `ms` for the socket to be readable (or closed).
bool WaitReadable(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    // A timeout gives 0 and an error gives -1, and both read as false, so callers simply poll
    // again.
    return poll(&p, 1, ms) > 0;
}

std::string ReasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    default: return "Status";
    }
}

} // namespace

// Takes three bytes at a time into four six-bit indices, padding a tail of one or two bytes with
// zero bits and "=". For example, "ab" is v = 0x616200, which gives indices 24, 22 and 8, so the
// result is "YWI=".
std::string Base64(const std::string& bytes)
{
    static const char table[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        // The third character is real only when two tail bytes remain; with one byte, both last
        // characters are "=".
        out += i + 1 < bytes.size() ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

TestHttpServer::TestHttpServer()
{
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, and getsockname then reads it back into m_port.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(m_listen, 8) != 0 ||
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    m_port = ntohs(addr.sin_port);
    // Started only after every socket step succeeded, so a throw leaves no thread that would need
    // joining.
    m_thread = std::thread([this] { Serve(); });
}

TestHttpServer::~TestHttpServer()
{
    m_stop = true;
    // Joined before the close, so the thread is never polling a descriptor that has been closed.
    m_thread.join();
    close(m_listen);
}

// Binds to a system-chosen port and closes it without listening, so nothing listens on the
// returned port when it is returned.
int TestHttpServer::ClosedPort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

void TestHttpServer::Route(const std::string& path, TestRoute route)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Replaces any earlier route for the same path, and may run while the thread serves.
    m_routes[path] = std::move(route);
}

std::string TestHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<TestRequest> TestHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy taken under the lock, so callers can walk it without holding the mutex.
    return m_requests;
}

int TestHttpServer::CountRequests(const std::string& path) const
{
    int n = 0;
    for (const TestRequest& r : Requests())
        n += r.path == path ? 1 : 0;
    return n;
}

bool TestHttpServer::WaitForRequests(const std::string& path, int count,
                                     std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate is checked again under the lock after each notify. Paths compare whole, query
    // string included, and the result is false if the timeout passes first.
    return m_changed.wait_for(lock, timeout, [&] {
        return std::count_if(m_requests.begin(), m_requests.end(),
                             [&](const TestRequest& r) { return r.path == path; }) >= count;
    });
}

bool TestHttpServer::WaitForStalls(int count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_nStalls >= count; });
}

void TestHttpServer::Serve()
{
    while (!m_stop) {
        if (!WaitReadable(m_listen, 20))
            continue;
        int client = accept(m_listen, nullptr, nullptr);
        if (client < 0)
            continue;
        // Handled inline, so a stalled route holds back every later connection until its client
        // leaves or the server stops.
        Handle(client);
        close(client);
    }
}

void TestHttpServer::Handle(int client)
{
    // The request head, up to the blank line.
    std::string head;
    char buf[4096];
    while (head.find("\r\n\r\n") == std::string::npos && !m_stop) {
        if (!WaitReadable(client, 20))
            continue;
        ssize_t n = recv(client, buf, sizeof buf, 0);
        if (n <= 0)
            return;
        head.append(buf, static_cast<std::size_t>(n));
    }
    TestRequest request;
    std::size_t sp1 = head.find(' ');
    // The target is whatever lies between the first two spaces: "GET /a?b HTTP/1.0" gives "/a?b".
    // A line without two spaces is dropped, neither recorded nor answered.
    std::size_t sp2 = head.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos)
        return;
    request.path = head.substr(sp1 + 1, sp2 - sp1 - 1);
    // Matched case-sensitively and only after a line break; the value runs to the end of its line.
    const std::string authKey = "\r\nAuthorization: ";
    std::size_t a = head.find(authKey);
    if (a != std::string::npos) {
        std::size_t start = a + authKey.size();
        request.authorization = head.substr(start, head.find("\r\n", start) - start);
    }

    TestRoute route;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before the credentials are checked, so rejected requests count too.
        m_requests.push_back(request);
        auto it = m_routes.find(request.path);
        if (it == m_routes.end()) {
            route.status = 404;
            route.body = "not here";
        } else {
            route = it->second;
        }
    }
    m_changed.notify_all();
    std::string extra;
    // When the route names a user, the header must equal "Basic " followed by Base64 of
    // "user:password". Otherwise the route is replaced wholesale, so its stall, chunk and pause no
    // longer apply.
    if (!route.user.empty() &&
        request.authorization != "Basic " + Base64(route.user + ":" + route.password)) {
        route = TestRoute();
        route.status = 401;
        route.body = "who are you?";
        extra = "WWW-Authenticate: Basic realm=\"privado\"\r\n";
    }

    std::string response = "HTTP/1.0 " + std::to_string(route.status) + " " +
                           ReasonPhrase(route.status) + "\r\nContent-Length: " +
                           std::to_string(route.body.size()) +
                           "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n" +
                           extra + "\r\n";
    if (!SendAll(client, response.data(), response.size()))
        return;
    // Only the headers go out; the stall is counted and the waiters are woken.
    if (route.stall) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_nStalls;
        }
        m_changed.notify_all();
        // Silence until the client gives up or the server stops.
        while (!m_stop) {
            // A recv of zero or less means the client closed. Any data it sends is read and
            // discarded.
            if (WaitReadable(client, 20) && recv(client, buf, sizeof buf, 0) <= 0)
                return;
        }
        return;
    }
    // A chunk of 0 sends the body at once. A 10-byte body with chunk 4 goes out as 4, 4 and 2
    // bytes, with the pause after each piece, the last included.
    std::size_t chunk = route.chunk == 0 ? route.body.size() : route.chunk;
    for (std::size_t sent = 0; sent < route.body.size() && !m_stop; sent += chunk) {
        std::size_t n = std::min(chunk, route.body.size() - sent);
        if (!SendAll(client, route.body.data() + sent, n))
            return;
        if (route.pause.count() > 0)
            std::this_thread::sleep_for(route.pause);
    }
}
