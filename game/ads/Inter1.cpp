/*
 * Runs a load, show, close, load cycle for one interstitial. Start requests the first ad and hooks
 * the button; a click shows whatever ad is held, and its close event requests the next. Callbacks
 * reach this component through a raw pointer, so each first tests a weak reference to its
 * lifetime.
 */
#include "game/ads/Inter1.h"

#include "game/ads/AdUnitIds.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Button.h"

namespace Log = platform::Log;

void Inter1::Start() {
    platform::Engine* engine = scene().engine();
    if (!engine) return;
    platform::AdNetwork::Of(*engine).Initialize([] {});
    LoadInterstitialAd();
    WireButton();
}

void Inter1::WireButton() {
    // Looked up once, from Start: a button that appears later is not hooked up, though the ad
    // still loads.
    platform::GameObject* object = scene().Find(kButtonName);
    platform::Button* button = object ? object->GetComponent<platform::Button>() : nullptr;
    if (!button) {
        Log::ErrorF("Inter1: no active object '%s' with a button; the interstitial is not wired to a click",
                    kButtonName);
        return;
    }
    // The button may outlive this component (it is only looked up by name).
    button->onClick.AddListener([alive = std::weak_ptr<const void>(lifetime()), this] {
        if (!alive.expired()) ShowInterstitialAd();
    });
}

void Inter1::LoadInterstitialAd() {
    platform::Engine* engine = scene().engine();
    if (!engine) return;
    const platform::AdRequest request;
    platform::AdNetwork::Of(*engine).LoadInterstitial(
        AdUnitIds::kInterstitial, request,
        [alive = std::weak_ptr<const void>(lifetime()), this](std::shared_ptr<platform::InterstitialAd> ad,
                                                              const platform::AdError* error) {
            if (alive.expired()) return;
            // An error counts as failure even if an ad came with it. The held ad stays as it was,
            // so after a close the one already shown remains and CanShowAd() decides what later
            // clicks do.
            if (!ad || error) {
                Log::Error("Interstitial ad failed to load: " + (error ? error->GetMessage() : std::string()));
                return;
            }
            Log::Info("Interstitial ad loaded successfully.");
            interstitialAd = std::move(ad);
            // Handlers belong to the ad, not to this component, so every newly loaded one needs
            // its own. They go through the member because the move has emptied the parameter.
            interstitialAd->OnAdClosed.AddListener([alive, this] {
                if (!alive.expired()) HandleAdClosed();
            });
            interstitialAd->AddFailedHandler([alive, this](const platform::AdError& e) {
                if (!alive.expired()) HandleAdFailedToShow(e);
            });
        });
}

void Inter1::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->CanShowAd()) {
        interstitialAd->Show();
        return;
    }
    Log::Info("Interstitial Ad is not ready yet.");
}

void Inter1::HandleAdClosed() {
    Log::Info("Interstitial Ad closed.");
    LoadInterstitialAd();
}

void Inter1::HandleAdFailedToShow(const platform::AdError& error) {
    Log::Error("Interstitial Ad failed to show: " + error.GetMessage());
}

void Inter1::Reflect(platform::TypeBuilder<Inter1>& t) { t.Method("ShowInterstitialAd", &Inter1::ShowInterstitialAd); }
