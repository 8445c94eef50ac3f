/*
 * Stands in for an ad service by queueing callbacks and firing them at the start of later frames.
 * Initialization, banner loads, interstitial loads and the freeing of closed panels share this one
 * queue, so a handler is not called from inside the request that named it. OnFrameStart has to be
 * called for anything to complete.
 */
#include "platform/services/desktop/HouseAdNetwork.h"

#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/services/desktop/HouseBanner.h"
#include "platform/services/desktop/HouseInterstitial.h"

namespace platform {

HouseAdNetwork::HouseAdNetwork(HouseAdConfig config) : config_(std::move(config)) {
    pending_.reserve(8);
    firing_.reserve(8);
}

void HouseAdNetwork::Initialize(InitializationHandler onComplete) {
    ++initializations_;
    Later(0.0f, [done = std::move(onComplete)](Engine&) {
        if (done) done();
    });
}

std::shared_ptr<BannerView> HouseAdNetwork::CreateBanner(std::string_view, AdSize size, AdPosition position) {
    return std::make_shared<HouseBanner>(*this, size, position);
}

void HouseAdNetwork::LoadInterstitial(std::string_view, const AdRequest&, InterstitialLoadHandler onLoaded) {
    ++interstitialLoads_;
    // The config is copied at the request, so setConfig doesn't change a load already under way.
    Later(config_.delaySeconds, [this, config = config_, done = std::move(onLoaded)](Engine&) {
        if (!done) return;
        if (config.failLoads) {
            // The error lives only for the duration of the handler's call.
            const AdError error(config.loadError);
            done(nullptr, &error);
            return;
        }
        done(std::make_shared<HouseInterstitial>(*this, config), nullptr);
    });
}

void HouseAdNetwork::Later(float delaySeconds, std::function<void(Engine&)> fire) {
    // Between frames the frame that counts is the one just ended, so the coming one may fire it.
    const Engine* engine = Engine::Current();
    // Queued inside frame 10 the entry is stamped 10 and waits for 11; queued between frames with
    // the count at 10 it is stamped 9.
    const std::int64_t frame = engine && engine->inFrame() ? Time::frameCount() : Time::frameCount() - 1;
    pending_.push_back({double(Time::unscaledTime()) + double(delaySeconds), frame, std::move(fire)});
}

void HouseAdNetwork::OnFrameStart(Engine& engine) {
    if (pending_.empty()) return;
    const double now = double(Time::unscaledTime());
    const std::int64_t frame = Time::frameCount();
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->frame < frame && it->readyAt <= now + 1e-6) {
            // Due entries move out before any of them runs: a callback may call Later, and growing
            // pending_ during this loop would invalidate the iterator. Queue order is kept.
            firing_.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // What fires may queue more; that waits for a later frame.
    for (Pending& p : firing_) p.fire(engine);
    firing_.clear();
}

std::unique_ptr<AdNetwork> MakeAdNetwork() { return std::make_unique<HouseAdNetwork>(); }

}  // namespace platform
