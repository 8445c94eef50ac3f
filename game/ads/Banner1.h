#pragma once

#include <memory>

#include "platform/scene/Behaviour.h"

namespace platform {
class BannerView;
template <typename T> class TypeBuilder;
}  // namespace platform

// A banner ad across the top of the screen from the start of the scene on. Its load is neither
// watched nor retried, and the banner is never hidden.
class Banner1 final : public platform::Behaviour {
public:
    void Start() override;
    // The banner requested at the start; nullptr before.
    const platform::BannerView* banner() const { return bannerView.get(); }

    static void Reflect(platform::TypeBuilder<Banner1>& t);

private:
    void RequestBanner();

    std::shared_ptr<platform::BannerView> bannerView;
};
