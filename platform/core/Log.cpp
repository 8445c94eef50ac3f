/*
 * Sends each log line to stderr, a file and an in-memory capture, as far as each is switched on.
 * All settings live in one shared state that the setters change and Write reads on each call.
 */
#include "platform/core/Log.h"

#include "platform/core/Printable.h"

namespace platform {

namespace {
struct LogState {
    bool debug = false;
    bool toStderr = true;
    bool capturing = false;
    std::FILE* file = nullptr;
    std::vector<LogLine> captured;
};
// Built on first use, so logging works even from another file's static initialiser.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "DEBUG";
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARNING";
        case LogLevel::Error: return "ERROR";
    }
    return "INFO";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level == LogLevel::Debug && !s.debug) return;
    // A line is one line whatever text it quotes: a newline or an escape sequence from a file is shown
    // escaped. Clean lines (all of them on the riding path) are written as they are.
    std::string escaped;
    // message is re-pointed at escaped, which is declared outside the if so that it outlives the
    // writes below.
    if (!Printable::IsClean(message)) message = escaped = Printable::Text(message, Printable::kUnlimited);
    const char* name = LogLevelName(level);
    const int len = int(message.size());
    if (s.toStderr) std::fprintf(stderr, "%s %.*s\n", name, len, message.data());
    if (s.file) {
        std::fprintf(s.file, "%s %.*s\n", name, len, message.data());
        // Flushed per line, so the last ones reach the file even if the process aborts next.
        std::fflush(s.file);
    }
    if (s.capturing) s.captured.push_back({level, std::string(message)});
}

void Log::SetDebugEnabled(bool on) { State().debug = on; }
void Log::SetStderrEnabled(bool on) { State().toStderr = on; }
void Log::SetFile(std::FILE* file) { State().file = file; }

void Log::BeginCapture() {
    State().capturing = true;
    State().captured.clear();
}

std::vector<LogLine> Log::EndCapture() {
    State().capturing = false;
    // Returns a copy, leaving the lines readable through Captured.
    return State().captured;
}

const std::vector<LogLine>& Log::Captured() { return State().captured; }
void Log::ClearCaptured() { State().captured.clear(); }

// Levels compare in declaration order, so Warning counts warnings and errors. An empty text
// matches any message.
int Log::CountCaptured(std::string_view text, LogLevel atLeast) {
    int n = 0;
    for (const LogLine& l : State().captured)
        if (l.level >= atLeast && l.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace platform
