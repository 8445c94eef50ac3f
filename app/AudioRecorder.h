#pragma once

#include <vector>

#include "platform/audio/WavWriter.h"
#include "platform/scene/EngineSystem.h"

namespace platform {
class AudioDevice;
}

// Mixes each frame's share of the run's sound on a loopback audio device into a WAV file: a frame of
// dt seconds adds dt × rate sample frames (the fractions carried), so the file lasts as long as the
// run's game time at time scale 1. Sized up front for the run's frame time: nothing is allocated
// per frame.
class AudioRecorder final : public platform::EngineSystem {
public:
    AudioRecorder(platform::AudioDevice& device, platform::WavWriter& out, double frameSeconds);
    void OnEndOfFrame(platform::Engine& engine) override;

private:
    platform::AudioDevice& device_;
    platform::WavWriter& out_;
    double framesPerFrame_;
    double owed_ = 0.0;
    std::vector<float> buffer_;
};
