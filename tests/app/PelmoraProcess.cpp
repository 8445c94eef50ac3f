/*
 * Forks and executes the binary at PELMORA_BINARY and hands back its exit status and captured
 * output. The public runs all go through Start, which points the child's output at files in a
 * temporary folder, lets Wait poll until the child ends, then reads the files back. The text
 * helpers split such files, and the traces a run writes, into lines and cells.
 */
#include "PelmoraProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <thread>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../services/TempDir.h"

namespace {
// A run that should have stopped (a refusal that did not come) fails the test instead of filling the disk.
constexpr rlim_t kMaxOutputBytes = 64u << 20;
constexpr auto kTimeLimit = std::chrono::seconds(60);

// On an error file_size returns the largest uintmax_t, which passes the > 0 test, so ec has the
// last word: a file not yet created holds no text.
bool HoldsText(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::file_size(path, ec) > 0 && !ec;
}

// Polls every 2 ms instead of blocking, so that one loop can watch readyFile, the stop and the
// time limit. A stopAfter of 0 turns the stop off. A child ended by a signal or by the time limit
// gives -1.
int Wait(pid_t child, std::chrono::milliseconds stopAfter, const std::string& readyFile, int stopSignal) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    std::optional<std::chrono::steady_clock::time_point> ready;
    bool stopped = false;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        const auto now = std::chrono::steady_clock::now();
        if (!ready && stopAfter.count() > 0 && HoldsText(readyFile)) ready = now;
        // The signal goes out once; a child that outlives it is left to the time limit.
        if (!stopped && ready && now > *ready + stopAfter) {
            ::kill(child, stopSignal);
            stopped = true;
        }
        if (now > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> PelmoraResult::errLines() const { return SplitLines(err); }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

PelmoraResult PelmoraProcess::Run(const std::vector<std::string>& args) {
    return Start(args, std::chrono::milliseconds(0), "", -1, SIGTERM);
}

PelmoraResult PelmoraProcess::RunAndStop(const std::vector<std::string>& args, std::chrono::milliseconds stopAfter,
                                         const std::string& readyFile, int stopSignal) {
    return Start(args, stopAfter, readyFile, -1, stopSignal);
}

PelmoraResult PelmoraProcess::RunIntoClosedPipe(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    ::close(fds[0]);
    // The read end was closed before the fork, so no process can read the pipe. No stdout file is
    // created on this path, so out comes back empty.
    PelmoraResult r = Start(args, std::chrono::milliseconds(0), "", fds[1], SIGTERM);
    ::close(fds[1]);
    return r;
}

PelmoraResult PelmoraProcess::Start(const std::vector<std::string>& args, std::chrono::milliseconds stopAfter,
                                    const std::string& readyFile, int stdoutFd, int stopSignal) {
    TempDir dir;
    const std::string outPath = (dir.path() / "stdout").string();
    const std::string errPath = (dir.path() / "stderr").string();
    // Filled before the fork so that the child need not allocate; the pointers borrow from args.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(PELMORA_BINARY));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        const int out = stdoutFd >= 0 ? stdoutFd : ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The limit survives execv and holds for each file the child writes, traces and logs
        // included, not for their sum.
        const rlimit limit{kMaxOutputBytes, kMaxOutputBytes};
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(127);
        ::execv(PELMORA_BINARY, argv.data());
        ::_exit(127);
    }
    PelmoraResult result;
    if (child > 0) result.status = Wait(child, stopAfter, readyFile, stopSignal);
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

std::vector<Row> ReadCsv(const std::string& text) {
    std::vector<Row> rows;
    for (const std::string& line : SplitLines(text)) {
        Row cells;
        std::stringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
        // getline yields no cell after a final comma: "a,b," would give two cells, and this adds
        // the empty third.
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        rows.push_back(cells);
    }
    return rows;
}

// at throws when the row is too short; text that does not begin with a number reads as 0.
float Cell(const Row& row, std::size_t i) { return std::strtof(row.at(i).c_str(), nullptr); }
