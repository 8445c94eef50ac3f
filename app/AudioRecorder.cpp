/*
 * Turns frame time into sound: each end of frame adds to a running debt of sample frames, renders
 * the whole part and carries the fraction.
 */
#include "app/AudioRecorder.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"

AudioRecorder::AudioRecorder(platform::AudioDevice& device, platform::WavWriter& out, double frameSeconds)
    : device_(device), out_(out), framesPerFrame_(frameSeconds * device.sampleRate()),
      buffer_(std::size_t(std::ceil(framesPerFrame_) + 1.0) * 2) {}

void AudioRecorder::OnEndOfFrame(platform::Engine&) {
    owed_ += framesPerFrame_;
    // With 800.5 owed per frame, the chunks alternate between 800 and 801.
    const std::size_t frames = std::min(std::size_t(owed_), buffer_.size() / 2);
    owed_ -= double(frames);
    const std::span<float> chunk(buffer_.data(), frames * 2);
    device_.Render(chunk);
    out_.Append(chunk);
}
