#pragma once

#include <memory>

#include "platform/services/InterstitialAd.h"
#include "platform/services/desktop/HouseAdConfig.h"

namespace platform {

class GameObject;
class HouseAdNetwork;

// A house interstitial: a full-screen panel over everything, which catches every touch, with a CLOSE
// button ("AdCloseButton"). It can be shown once; a show that fails leaves it ready.
class HouseInterstitial final : public InterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
public:
    enum class State { Ready, Showing, Closed };

    HouseInterstitial(HouseAdNetwork& network, HouseAdConfig config);

    bool CanShowAd() const override { return state_ == State::Ready; }
    void Show() override;
    State state() const { return state_; }
    // The panel while it is shown; nullptr otherwise.
    GameObject* object() const;

private:
    void Close();

    HouseAdNetwork& network_;
    HouseAdConfig config_;
    State state_ = State::Ready;
    GameObject* root_ = nullptr;
    std::weak_ptr<const void> alive_;
};

}  // namespace platform
