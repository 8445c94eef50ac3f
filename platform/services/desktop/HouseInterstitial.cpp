/*
 * Shows a full-screen panel once and takes it down when its button is clicked. The state moves
 * from Ready to Showing in Show and on to Closed in Close, never back. The panel belongs to the
 * scene, so it is reached through the canvas's lifetime token, while its removal goes through the
 * network's queue.
 */
#include "platform/services/desktop/HouseInterstitial.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/desktop/HouseAdLook.h"
#include "platform/services/desktop/HouseAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {
constexpr int kInterstitialLayer = 200;
}

HouseInterstitial::HouseInterstitial(HouseAdNetwork& network, HouseAdConfig config)
    : network_(network), config_(std::move(config)) {}

GameObject* HouseInterstitial::object() const { return alive_.expired() ? nullptr : root_; }

void HouseInterstitial::Show() {
    Engine* engine = Engine::Current();
    if (config_.failShows || state_ != State::Ready || !engine) {
        // An ad that was shown before reports that first, even if shows are set to fail; a missing
        // engine reports showError. The state is not changed here.
        RaiseFailed(AdError(state_ != State::Ready ? "The house ad has been shown already" : config_.showError));
        return;
    }
    using namespace HouseAdLook;
    GameObject& root = Layer(engine->scene(), "HouseAdInterstitial", kInterstitialLayer);
    GameObject& panel = Plate(root, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, kPlate, 0.0f);
    Label(panel, "Tag", {{0, 1}, {0, 1}, {0, 1}, {32, -28}, {120, 24}}, "HOUSE AD", 18.0f, kAccent);
    Label(panel, "Title", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 20}, {0, 110}}, "PELMORA", 96.0f, kLight);
    Label(panel, "Message", {{0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, -10}, {0, 40}},
          "Ride the city. New bikes in the garage every week.", 30.0f, kDim);
    Plate(panel, "Accent", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {360, 6}}, kAccent, 3.0f);
    GameObject& close =
        Plate(panel, "AdCloseButton", {{1, 1}, {1, 1}, {1, 1}, {-24, -24}, {140, 56}}, {255, 255, 255, 255}, 14.0f);
    auto& button = close.AddComponent<Button>();
    button.normalColor = {20, 24, 32, 200};
    button.highlightedColor = {44, 50, 62, 220};
    button.pressedColor = {255, 166, 48, 230};
    Label(close, "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, "CLOSE", 22.0f, kLight);
    // A weak pointer, so that the button in the scene doesn't keep the ad alive.
    button.onClick.AddListener([self = weak_from_this()] {
        if (const auto ad = self.lock()) ad->Close();
    });
    root_ = &root;
    alive_ = root.GetComponent<Canvas>()->lifetime();
    state_ = State::Showing;
}

void HouseInterstitial::Close() {
    // A second click finds the state Closed, so OnAdClosed is raised once.
    if (state_ != State::Showing) return;
    // Hidden now, freed in a later frame: the click that closes it is still running on its button.
    if (GameObject* root = object()) {
        root->SetActive(false);
        // The callback carries its own copies of the pointer and token, needing nothing from the
        // ad. The scene may be gone by then, and the token must be checked before root is touched.
        network_.Later(0.0f, [root, alive = alive_](Engine&) {
            if (!alive.expired()) root->scene().Destroy(*root);
        });
    }
    // Set before the handlers run, so they already see an ad that can't be shown again.
    state_ = State::Closed;
    OnAdClosed.Invoke();
}

}  // namespace platform
