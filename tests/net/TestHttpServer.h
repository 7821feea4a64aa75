#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for the network tests: one thread,
// one connection at a time, answers by path. It can demand basic
// authentication, send slowly, or send its headers and then nothing.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct TestRoute
{
    int status = 200;
    std::string body;
    // When set, requests without these credentials get 401 and a challenge.
    std::string user, password;
    // Slow sending: `chunk` bytes, then a pause, until the body is sent.
    std::size_t chunk = 0;
    std::chrono::milliseconds pause{0};
    // Headers (with the body's length) and then silence until the client leaves.
    bool stall = false;
};

struct TestRequest
{
    std::string path;
    std::string authorization;   // the header's value, empty when absent
};

class TestHttpServer
{
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void Route(const std::string& path, TestRoute route);
    std::string Url(const std::string& path) const;
    std::vector<TestRequest> Requests() const;
    // How many requests asked for `path`.
    int CountRequests(const std::string& path) const;
    // Waits until `count` requests have asked for `path`; false when that
    // has not happened within `timeout`.
    bool WaitForRequests(const std::string& path, int count,
                         std::chrono::milliseconds timeout) const;
    // Waits until `count` stalled routes have sent their headers and gone
    // silent; false when that has not happened within `timeout`.
    bool WaitForStalls(int count, std::chrono::milliseconds timeout) const;

    // A port on which nothing listens (bound, then released).
    static int ClosedPort();

private:
    void Serve();
    void Handle(int client);

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;   // a request came, a stall began
    std::map<std::string, TestRoute> m_routes;
    std::vector<TestRequest> m_requests;
    int m_nStalls = 0;
    std::thread m_thread;
};

std::string Base64(const std::string& bytes);
