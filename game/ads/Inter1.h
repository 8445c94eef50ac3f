#pragma once

#include <memory>

#include "platform/scene/Behaviour.h"

namespace platform {
class AdError;
class InterstitialAd;
template <typename T> class TypeBuilder;
}  // namespace platform

// Keeps one interstitial ad loaded and shows it when the button "YourButtonName" is clicked; once the
// player closes it, the next one loads. A failed load or show is logged and not retried.
class Inter1 final : public platform::Behaviour {
public:
    static constexpr const char* kButtonName = "YourButtonName";

    void Start() override;
    // Shows the loaded interstitial if the network says it can be shown now.
    void ShowInterstitialAd();
    // The last interstitial that loaded; nullptr before the first.
    const platform::InterstitialAd* interstitial() const { return interstitialAd.get(); }

    static void Reflect(platform::TypeBuilder<Inter1>& t);

private:
    void LoadInterstitialAd();
    void HandleAdClosed();
    void HandleAdFailedToShow(const platform::AdError& error);
    void WireButton();

    std::shared_ptr<platform::InterstitialAd> interstitialAd;
};
