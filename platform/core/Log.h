#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

// "INFO", "WARNING", "ERROR", "DEBUG": the first word of every written line.
const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string message;
    std::string text() const { return std::string(LogLevelName(level)) + " " + message; }
};

// The platform log. Lines go to stderr (unless muted), to an optional file as "LEVEL message", and to
// an in-memory capture of the run when one is open.
namespace Log {

void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
inline void Info(std::string_view message) { Write(LogLevel::Info, message); }
inline void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
inline void Error(std::string_view message) { Write(LogLevel::Error, message); }

// printf-style forms that format into a stack buffer (no heap use on the caller's path).
template <typename... A> void WriteF(LogLevel level, const char* fmt, A... a) {
    char buf[1024];
    const int n = std::snprintf(buf, sizeof buf, fmt, a...);
    if (n < 0) return;
    Write(level, std::string_view(buf, std::size_t(n) < sizeof buf ? std::size_t(n) : sizeof buf - 1));
}
template <typename... A> void InfoF(const char* fmt, A... a) { WriteF(LogLevel::Info, fmt, a...); }
template <typename... A> void WarningF(const char* fmt, A... a) { WriteF(LogLevel::Warning, fmt, a...); }
template <typename... A> void ErrorF(const char* fmt, A... a) { WriteF(LogLevel::Error, fmt, a...); }

// Debug lines are dropped unless enabled.
void SetDebugEnabled(bool on);
// Stop echoing to stderr (tests, benchmarks); the file and the capture still receive lines.
void SetStderrEnabled(bool on);
// Also write every line to this file; nullptr stops. The caller owns the file.
void SetFile(std::FILE* file);

// Keep every line of this run in memory, from now until EndCapture. The lines stay readable
// after EndCapture until the next BeginCapture or ClearCaptured.
void BeginCapture();
std::vector<LogLine> EndCapture();
const std::vector<LogLine>& Captured();
void ClearCaptured();
// Lines captured so far at this level or above whose message contains text.
int CountCaptured(std::string_view text, LogLevel atLeast = LogLevel::Debug);

}  // namespace Log

}  // namespace platform
