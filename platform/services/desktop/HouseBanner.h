#pragma once

#include <memory>

#include "platform/services/AdSize.h"
#include "platform/services/BannerView.h"

namespace platform {

class GameObject;
class HouseAdNetwork;
class Scene;

// A house banner: a plate of the ad's size at the top or bottom centre of the screen, put up when its
// load fills. It lives in the scene that was running when it arrived and goes with it.
class HouseBanner final : public BannerView, public std::enable_shared_from_this<HouseBanner> {
public:
    HouseBanner(HouseAdNetwork& network, AdSize size, AdPosition position);

    void LoadAd(const AdRequest& request) override;
    bool isShowing() const override;
    // The banner's root object while it is on the screen; nullptr otherwise.
    GameObject* object() const;

private:
    void Arrive(Scene& scene);

    HouseAdNetwork& network_;
    AdSize size_;
    AdPosition position_;
    GameObject* root_ = nullptr;
    std::weak_ptr<const void> alive_;
};

}  // namespace platform
