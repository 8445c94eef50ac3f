#pragma once

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

// What a pelmora child process did.
struct PelmoraResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
    std::vector<std::string> errLines() const;
};

// Runs the built pelmora binary with these arguments, standard output and error captured.
class PelmoraProcess {
public:
    static PelmoraResult Run(const std::vector<std::string>& args);
    // As Run, sending stopSignal this long after readyFile (the run's --log-out) first holds text: the
    // clock starts once the run is under way, however slowly a loaded machine starts it. SIGKILL stands
    // for a crash.
    static PelmoraResult RunAndStop(const std::vector<std::string>& args, std::chrono::milliseconds stopAfter,
                                    const std::string& readyFile, int stopSignal = SIGTERM);
    // As Run, with standard output a pipe whose reader has gone.
    static PelmoraResult RunIntoClosedPipe(const std::vector<std::string>& args);

private:
    // stdoutFd: the child's standard output; -1 for a file that Run reads back.
    static PelmoraResult Start(const std::vector<std::string>& args, std::chrono::milliseconds stopAfter,
                               const std::string& readyFile, int stdoutFd, int stopSignal);
};

// The lines of text, without their newlines.
std::vector<std::string> SplitLines(const std::string& text);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

// One CSV row's cells, and a trace file's rows (the header first).
using Row = std::vector<std::string>;
std::vector<Row> ReadCsv(const std::string& text);
float Cell(const Row& row, std::size_t i);
