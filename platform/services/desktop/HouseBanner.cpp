/*
 * Puts a banner strip into the running scene once its load comes due in the network's queue.
 * LoadAd only queues; Arrive builds the widgets and keeps the canvas's lifetime token, and the
 * queries go by that token, so they turn negative by themselves when the scene takes the canvas
 * away.
 */
#include "platform/services/desktop/HouseBanner.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/desktop/HouseAdLook.h"
#include "platform/services/desktop/HouseAdNetwork.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {
// Below the interstitial's 200, so a full-screen ad covers the banner.
constexpr int kBannerLayer = 150;
}

HouseBanner::HouseBanner(HouseAdNetwork& network, AdSize size, AdPosition position)
    : network_(network), size_(size), position_(position) {}

void HouseBanner::LoadAd(const AdRequest&) {
    const bool fails = network_.config().failLoads;
    // The weak pointer lets a banner be dropped while loading: the callback then does nothing.
    network_.Later(network_.config().delaySeconds, [self = weak_from_this(), fails](Engine& engine) {
        const auto banner = self.lock();
        if (banner && !fails) banner->Arrive(engine.scene());
    });
}

bool HouseBanner::isShowing() const { return !alive_.expired(); }

GameObject* HouseBanner::object() const { return isShowing() ? root_ : nullptr; }

void HouseBanner::Arrive(Scene& scene) {
    // A repeated load keeps the strip that is already up.
    if (isShowing()) return;
    using namespace HouseAdLook;
    GameObject& root = Layer(scene, "HouseAdBanner", kBannerLayer);
    const float w = float(size_.width > 0 ? size_.width : 320), h = float(size_.height > 0 ? size_.height : 50);
    const bool top = position_ == AdPosition::Top;
    // The same point serves as both anchors and the pivot, which sets the strip flush against the
    // screen's edge.
    const Vector2 edge{0.5f, top ? 1.0f : 0.0f};
    GameObject& strip = Plate(root, "Strip", {edge, edge, edge, {}, {w, h}}, kPlate, 8.0f);
    Plate(strip, "Accent", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {6, 0}}, kAccent, 0.0f);
    Label(strip, "Tag", {{0, 1}, {0, 1}, {0, 1}, {12, -4}, {30, 14}}, "AD", 11.0f, kAccent);
    Label(strip, "Message", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-40, 0}}, "PELMORA  New bikes in the garage",
          17.0f, kLight);
    root_ = &root;
    alive_ = root.GetComponent<Canvas>()->lifetime();
}

}  // namespace platform
