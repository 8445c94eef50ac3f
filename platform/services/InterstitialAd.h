#pragma once

#include <functional>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/services/AdError.h"

namespace platform {

// A full-screen ad that has loaded. It can be shown once; its events are raised on the main thread.
class InterstitialAd {
public:
    using FailedHandler = std::function<void(const AdError&)>;

    virtual ~InterstitialAd() = default;
    // Whether Show would put it on the screen now.
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;

    // Raised when the player has closed the ad.
    EventList OnAdClosed;
    // Raised when showing it failed.
    void AddFailedHandler(FailedHandler handler) { failed_.push_back(std::move(handler)); }

protected:
    InterstitialAd() = default;
    void RaiseFailed(const AdError& error) {
        // A handler may add handlers: they hear from the next failure on.
        const std::size_t count = failed_.size();
        for (std::size_t i = 0; i < count; ++i) failed_[i](error);
    }

private:
    std::vector<FailedHandler> failed_;
};

}  // namespace platform
