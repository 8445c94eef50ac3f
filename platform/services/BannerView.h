#pragma once

#include "platform/services/AdRequest.h"

namespace platform {

// A banner's place on the screen; it shows itself once an ad has arrived for it. Releasing it takes
// it off the screen.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    // An ad has arrived and is on the screen.
    virtual bool isShowing() const = 0;

protected:
    BannerView() = default;
};

}  // namespace platform
