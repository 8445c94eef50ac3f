#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/TraceValue.h"
#include "platform/scene/EngineSystem.h"

// Writes the trace: a CSV header "frame,time,..." and one row per frame after the frame's late step.
// Every buffer a row needs is sized up front, so recording allocates nothing per frame.
class TraceRecorder final : public platform::EngineSystem {
public:
    // out stays open for the recorder's life.
    TraceRecorder(std::vector<std::unique_ptr<TraceValue>> values, std::FILE* out);

    // False when the header could not be written.
    bool WriteHeader();
    void OnLateUpdate(platform::Engine& engine) override;
    // No write has failed so far.
    bool ok() const { return !failed_; }
    std::int64_t rowsWritten() const { return frame_; }

private:
    void Write(const char* text, std::size_t size);

    std::vector<std::unique_ptr<TraceValue>> values_;
    std::FILE* out_;
    std::vector<double> numbers_;
    std::vector<char> row_;
    std::int64_t frame_ = 0;
    bool failed_ = false;
};
