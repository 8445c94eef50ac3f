#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/scene/EngineSystem.h"
#include "platform/services/AdError.h"
#include "platform/services/AdRequest.h"
#include "platform/services/AdSize.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"

namespace platform {

class Engine;

// The advertising layer. Every handler it is given runs on the main thread, at the start of a frame
// after the call that passed it, never inside that call.
class AdNetwork : public EngineSystem {
public:
    using InitializationHandler = std::function<void()>;
    // Exactly one of the two is set.
    using InterstitialLoadHandler = std::function<void(std::shared_ptr<InterstitialAd> ad, const AdError* error)>;

    // The engine's ad network; the back end of this build is added on first use.
    static AdNetwork& Of(Engine& engine);

    // May be called any number of times; each call gets its completion.
    virtual void Initialize(InitializationHandler onComplete) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(std::string_view adUnitId, AdSize size, AdPosition position) = 0;
    virtual void LoadInterstitial(std::string_view adUnitId, const AdRequest& request,
                                  InterstitialLoadHandler onLoaded) = 0;
};

// The back end compiled into this build.
std::unique_ptr<AdNetwork> MakeAdNetwork();

}  // namespace platform
