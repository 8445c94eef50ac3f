#pragma once

// Servers on 127.0.0.1 for the HTTP client's tests: a plain HTTP one that answers with a set status
// or accepts and never answers, and an HTTPS one (openssl s_server) with a certificate made here.

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace test_servers {

class HttpServer {
public:
    enum class Mode { Answer, Silent };
    explicit HttpServer(int status = 200, Mode mode = Mode::Answer);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool ok() const { return fd_ >= 0; }
    int port() const { return port_; }
    std::string url() const;
    void setStatus(int status) { status_ = status; }
    int requests() const { return requests_; }

private:
    void Serve();

    int fd_ = -1;
    int port_ = 0;
    Mode mode_;
    std::atomic<int> status_;
    std::atomic<int> requests_{0};
    std::atomic<bool> stop_{false};
    std::vector<int> held_;
    std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on (bound, then closed).
int ClosedPort();

// A certificate for 127.0.0.1 and its key, in a fresh folder, removed with it.
class Certificate {
public:
    Certificate();
    ~Certificate();
    bool ok() const { return ok_; }
    const std::filesystem::path& certificate() const { return cert_; }
    const std::filesystem::path& key() const { return key_; }

private:
    std::filesystem::path dir_, cert_, key_;
    bool ok_ = false;
};

// openssl s_server answering every GET with 200, on a free port.
class HttpsServer {
public:
    explicit HttpsServer(const Certificate& certificate);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;
    bool ok() const { return ok_; }
    std::string url() const;

private:
    pid_t pid_ = -1;
    int port_ = 0;
    bool ok_ = false;
};

// Runs a program with these arguments, its output dropped; its exit status, or -1.
int Run(const std::vector<std::string>& argv);

}  // namespace test_servers
