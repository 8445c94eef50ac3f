#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/services/AdNetwork.h"
#include "platform/services/desktop/HouseAdConfig.h"

namespace platform {

// The desktop's ad network: house ads the game draws itself, into the running scene, on a canvas of
// their own above the game's. What loads do is set by a HouseAdConfig.
class HouseAdNetwork final : public AdNetwork {
public:
    explicit HouseAdNetwork(HouseAdConfig config = HouseAdConfig::FromEnvironment());

    void Initialize(InitializationHandler onComplete) override;
    std::shared_ptr<BannerView> CreateBanner(std::string_view adUnitId, AdSize size, AdPosition position) override;
    void LoadInterstitial(std::string_view adUnitId, const AdRequest& request,
                          InterstitialLoadHandler onLoaded) override;
    void OnFrameStart(Engine& engine) override;

    const HouseAdConfig& config() const { return config_; }
    // Applies to loads and shows started from now on.
    void setConfig(HouseAdConfig config) { config_ = std::move(config); }
    int initializeCount() const { return initializations_; }
    int interstitialLoadCount() const { return interstitialLoads_; }

    // Runs fire at the start of a later frame, once the delay has passed on the unscaled clock.
    void Later(float delaySeconds, std::function<void(Engine&)> fire);

private:
    struct Pending {
        double readyAt = 0.0;
        std::int64_t frame = 0;
        std::function<void(Engine&)> fire;
    };
    HouseAdConfig config_;
    std::vector<Pending> pending_;
    std::vector<Pending> firing_;
    int initializations_ = 0;
    int interstitialLoads_ = 0;
};

}  // namespace platform
