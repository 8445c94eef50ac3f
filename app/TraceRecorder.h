#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/TraceValue.h"
#include "platform/scene/EngineSystem.h"

// Writes the trace: a CSV header "frame,time,..." and one row per frame after the frame's late step.
// The row is taken at the frame's end, after every system's late step and rendering whatever the
// order the systems were added in, and before destroyed objects go. Every buffer a row needs is sized
// up front, so recording allocates nothing per frame.
class TraceRecorder final : public platform::EngineSystem {
public:
    // out stays open for the recorder's life.
    TraceRecorder(std::vector<std::unique_ptr<TraceValue>> values, std::FILE* out);

    // False when the header could not be written.
    bool WriteHeader();
    void OnEndOfFrame(platform::Engine& engine) override;
    // No write has failed so far.
    bool ok() const { return !failed_; }
    // The errno of the failed write; 0 when none failed.
    int error() const { return error_; }

private:
    void Write(const char* text, std::size_t size);

    std::vector<std::unique_ptr<TraceValue>> values_;
    std::FILE* out_;
    std::vector<double> numbers_;
    std::vector<char> row_;
    std::int64_t frame_ = 0;
    bool failed_ = false;
    int error_ = 0;
};
