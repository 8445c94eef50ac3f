/*
 * Keeps a bounded list of plot channels and passes each sample time and each loaded scene on to
 * all of them. Add refuses a value with a reason when its column count does not fit, it is already
 * plotted or the list is full.
 */
#include "platform/devtools/LivePlots.h"

#include <cmath>

namespace platform {

bool LivePlots::Add(Component& c, const FieldPath& path, std::string& error) {
    if (path.columnCount() < 1 || path.columnCount() > SampleRing::kMaxColumns) {
        error = path.text() + " is not a number";
        return false;
    }
    if (Has(c, path)) {
        error = path.text() + " is plotted already";
        return false;
    }
    if (channels_.size() >= kMaxChannels) {
        error = "at most " + std::to_string(kMaxChannels) + " values are plotted at once";
        return false;
    }
    channels_.push_back(std::make_unique<PlotChannel>(c, path, kSamplesPerChannel));
    return true;
}

void LivePlots::Remove(std::size_t index) {
    // Later channels move down by one; an index out of range is ignored.
    if (index < channels_.size()) channels_.erase(channels_.begin() + std::ptrdiff_t(index));
}

bool LivePlots::Has(const Component& c, const FieldPath& path) const {
    for (const auto& channel : channels_)
        if (channel->Is(c, path)) return true;
    return false;
}

void LivePlots::Sample(double time) {
    for (const auto& channel : channels_) channel->Sample(time);
}

void LivePlots::Rebind(const Scene& scene) {
    for (const auto& channel : channels_) channel->Rebind(scene);
}

void LivePlots::setWindow(float seconds) {
    // NaN would fail both comparisons below and be stored, so a value that is not finite leaves
    // the window unchanged.
    if (!std::isfinite(seconds)) return;
    window_ = seconds < kMinWindow ? kMinWindow : seconds > kMaxWindow ? kMaxWindow : seconds;
}

}  // namespace platform
