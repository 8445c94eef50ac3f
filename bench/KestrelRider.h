#pragma once

#include "bench/WeaveControls.h"
#include "bike/KestrelBikeController.h"
#include "platform/core/Time.h"
#include "platform/scene/Behaviour.h"

namespace bench {

// Hands a Kestrel bike the benchmark's weaving controls every frame, in place of its input provider.
class KestrelRider : public platform::Behaviour {
public:
    Kestrel::KestrelBikeController* bike = nullptr;
    float phase = 0.0f;

    void Update() override {
        seconds_ += platform::Time::deltaTime();
        const WeaveControls c = WeaveControls::At(seconds_, phase);
        bike->provideInput(c.throttle, c.brake, 0.0f, c.steer < 0 ? 1.0f : 0.0f, c.steer > 0 ? 1.0f : 0.0f, 0.0f);
    }

private:
    float seconds_ = 0.0f;
};

}  // namespace bench
