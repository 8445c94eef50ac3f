/*
 * Turns trace values into CSV text through buffers sized once in the constructor. WriteHeader goes
 * before the first frame so that the names head the rows; OnEndOfFrame then reads each value into
 * numbers_ and formats the line in row_. Both send their text through Write, which remembers the
 * first failure.
 */
#include "app/TraceRecorder.h"

#include <cerrno>
#include <charconv>
#include <string>

#include "app/TraceNumber.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

TraceRecorder::TraceRecorder(std::vector<std::unique_ptr<TraceValue>> values, std::FILE* out)
    : values_(std::move(values)), out_(out) {
    std::size_t columns = 0;
    for (const auto& v : values_) columns += std::size_t(v->columnCount());
    numbers_.resize(columns);
    // frame, time and every value, each with its separator, then the newline.
    row_.resize((columns + 2) * (TraceNumber::kMaxLength + 1) + 1);
}

namespace {
// Object names may hold a comma, a quote or a line break: such a name is quoted, its quotes doubled.
std::string CsvField(const std::string& text) {
    // Plain names pass unchanged; a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}
}  // namespace

bool TraceRecorder::WriteHeader() {
    std::vector<std::string> names;
    for (const auto& v : values_) v->AppendColumnNames(names);
    std::string header = "frame,time";
    for (const std::string& name : names) header += "," + CsvField(name);
    header += '\n';
    Write(header.data(), header.size());
    return ok();
}

void TraceRecorder::OnEndOfFrame(platform::Engine& engine) {
    char* p = row_.data();
    // The post-increment makes the first row frame 0.
    p = std::to_chars(p, p + TraceNumber::kMaxLength, frame_++).ptr;
    *p++ = ',';
    p = TraceNumber::Format(double(platform::Time::time()), p);
    double* numbers = numbers_.data();
    for (const auto& v : values_) {
        const int n = v->columnCount();
        const bool present = v->Read(engine.scene(), numbers);
        for (int i = 0; i < n; ++i) {
            *p++ = ',';
            // An absent value still gets its commas, so three missing columns give ",,," and later
            // columns stay aligned.
            if (present) p = TraceNumber::Format(numbers[i], p);
        }
        numbers += n;
    }
    *p++ = '\n';
    Write(row_.data(), std::size_t(p - row_.data()));
}

void TraceRecorder::Write(const char* text, std::size_t size) {
    // After one failure nothing more is written, which keeps error_ at the first errno and leaves
    // no later rows after a gap.
    if (failed_) return;
    if (std::fwrite(text, 1, size, out_) == size) return;
    failed_ = true;
    error_ = errno;
}
