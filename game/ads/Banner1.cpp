/*
 * Requests a top banner from the engine's ad network at scene start, without waiting for
 * initialization to call back, and holds the view.
 */
#include "game/ads/Banner1.h"

#include "game/ads/AdUnitIds.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdNetwork.h"

void Banner1::Start() {
    platform::Engine* engine = scene().engine();
    // RequestBanner dereferences the engine unchecked and relies on this test.
    if (!engine) return;
    platform::AdNetwork::Of(*engine).Initialize([] {});
    RequestBanner();
}

void Banner1::RequestBanner() {
    platform::AdNetwork& network = platform::AdNetwork::Of(*scene().engine());
    bannerView = network.CreateBanner(AdUnitIds::kBanner, platform::AdSize::Banner(), platform::AdPosition::Top);
    bannerView->LoadAd(platform::AdRequest{});
}

void Banner1::Reflect(platform::TypeBuilder<Banner1>&) {}
