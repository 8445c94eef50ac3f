/*
 * Gives client tests something to talk to on the loopback address. HttpServer listens from its
 * constructor on and, in Answer mode, handles one connection at a time on its own thread, sharing
 * the status, the request count and the stop flag with the test through atomics. HttpsServer runs
 * openssl as a child process with the files that Certificate generated, and waits until its port
 * accepts. Construction does not throw on a failed setup step but leaves ok() false, so tests
 * should ask that first.
 */
#include "tests/services/support/LocalServers.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test_servers {

namespace {

// The address keeps port 0, which makes the kernel pick a free port at bind; getsockname then
// reads the chosen number back. On failure port is left as it was. SOCK_CLOEXEC keeps the socket
// out of the openssl processes started here.
int Listen(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool Connects(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(std::uint16_t(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// Returns without waiting for the child, so whoever gets the pid has to reap it. The argv pointers
// refer to the strings in args, which outlive the call.
pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawnp returns an error number and may leave pid undefined on failure, so pid is set
    // back to -1.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

HttpServer::HttpServer(int status, Mode mode) : mode_(mode), status_(status) {
    fd_ = Listen(port_);
    // Silent: the kernel completes connections into the backlog; nobody ever reads them.
    if (fd_ >= 0 && mode_ == Mode::Answer) thread_ = std::thread([this] { Serve(); });
}

// The thread is joined before its socket is closed; otherwise it could poll a descriptor that is
// closed or already reused. An idle thread notices the flag within about 20 ms, one waiting for a
// slow client within about 2 s.
HttpServer::~HttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int fd : held_) ::close(fd);
    if (fd_ >= 0) ::close(fd_);
}

std::string HttpServer::url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void HttpServer::Serve() {
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        // Waiting in short steps instead of blocking in accept is what lets the loop see stop_.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::string request;
        char buffer[1024];
        // Searching the whole text each time finds the blank line even when it is split between
        // two reads. A timeout, a closed connection or an oversized header also ends the loop, and
        // the request is still counted and answered.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd c{client, POLLIN, 0};
            if (::poll(&c, 1, 2000) <= 0) break;
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0) break;
            request.append(buffer, std::size_t(n));
        }
        // Counted before the answer goes out, so a client that has its answer also finds its
        // request in requests().
        ++requests_;
        // Read once, so the number and the reason text agree even if setStatus is called in
        // between.
        const int status = status_;
        const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
                                   "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        [[maybe_unused]] const ssize_t sent = ::write(client, answer.data(), answer.size());
        ::close(client);
    }
}

// Returns 0 if no port could be obtained.
int ClosedPort() {
    int port = 0;
    const int fd = Listen(port);
    if (fd >= 0) ::close(fd);
    return port;
}

int Run(const std::vector<std::string>& argv) {
    const pid_t pid = Spawn(argv);
    if (pid < 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    // A program ended by a signal has no exit status and gives -1 as well.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Certificate::Certificate() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-cert-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    // mkdtemp has replaced the X's in place, so pattern is now the real folder. dir_ stays empty
    // on failure, and the destructor then removes nothing.
    dir_ = pattern;
    cert_ = dir_ / "cert.pem";
    key_ = dir_ / "key.pem";
    // No shell is involved, so paths need no quoting. -nodes leaves the key without a passphrase,
    // which nobody could type for the server. The address is given as a subjectAltName because
    // clients match an IP address against that.
    ok_ = Run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
               "-keyout", key_.string(), "-out", cert_.string(), "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
               "subjectAltName=IP:127.0.0.1"}) == 0;
}

Certificate::~Certificate() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

HttpsServer::HttpsServer(const Certificate& certificate) {
    if (!certificate.ok()) return;
    port_ = ClosedPort();
    pid_ = Spawn({"openssl", "s_server", "-accept", "127.0.0.1:" + std::to_string(port_), "-cert",
                  certificate.certificate().string(), "-key", certificate.key().string(), "-www", "-quiet"});
    if (pid_ < 0) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The child starts listening some time after Spawn returns. The assignment in the condition
    // ends the loop at the first successful connection and leaves ok_ false after 10 s.
    while (std::chrono::steady_clock::now() < until && !(ok_ = Connects(port_)))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

HttpsServer::~HttpsServer() {
    // pid_ is -1 if nothing was started, and kill with -1 would signal every process the user may
    // signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

std::string HttpsServer::url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

}  // namespace test_servers
