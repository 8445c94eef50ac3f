#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/devtools/PlotChannel.h"

namespace platform {

// The values a developer follows over the last seconds, each a channel sampled once a frame. The
// channels' rings are made when a value is added, so sampling allocates nothing per frame.
class LivePlots {
public:
    static constexpr std::size_t kMaxChannels = 8;
    // About a minute at 60 frames a second; more than the longest window.
    static constexpr std::size_t kSamplesPerChannel = 4096;
    static constexpr float kMinWindow = 1.0f, kMaxWindow = 60.0f, kDefaultWindow = 10.0f;

    LivePlots() { channels_.reserve(kMaxChannels); }

    // False, with a one-line reason, for a value that is no number, one already plotted, or when
    // kMaxChannels are plotted.
    bool Add(Component& c, const FieldPath& path, std::string& error);
    void Remove(std::size_t index);
    bool Has(const Component& c, const FieldPath& path) const;
    const std::vector<std::unique_ptr<PlotChannel>>& channels() const { return channels_; }

    void Sample(double time);
    void Rebind(const Scene& scene);

    // Seconds shown, kMinWindow..kMaxWindow.
    float window() const { return window_; }
    void setWindow(float seconds);

private:
    std::vector<std::unique_ptr<PlotChannel>> channels_;
    float window_ = kDefaultWindow;
};

}  // namespace platform
