#pragma once

#include <string>
#include <string_view>

namespace platform {

// How the desktop's house ads behave, so that every path of an ad's life can be played: loads that
// fill, fail or arrive late, and shows that fail.
struct HouseAdConfig {
    // Loads (banners and interstitials) fail with loadError instead of filling.
    bool failLoads = false;
    // Loads complete after this many seconds of the unscaled frame clock (at the earliest next frame).
    float delaySeconds = 0.0f;
    // Showing an interstitial fails with showError; the ad stays loaded.
    bool failShows = false;
    std::string loadError = "No fill: the house ads are set to fail";
    std::string showError = "The house ad could not be shown: the house ads are set to fail showing";

    // Words separated by commas: "fill", "fail", "delay=SECONDS", "show-fail". An unknown word is
    // skipped and named in warnings (one line for all of them).
    static HouseAdConfig Parse(std::string_view text, std::string& warnings);
    // Parsed from the device layer's setting; its warnings go to the log.
    static HouseAdConfig FromEnvironment();
};

}  // namespace platform
