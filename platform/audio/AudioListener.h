#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {

class AudioDevice;

// Where the player's ears are: an audio device hears its sources from this object's position and
// turn (put it on the camera). With several enabled, the one enabled last is heard; with none, the
// ears sit at the world's origin facing +Z.
class AudioListener final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioDevice;
    AudioDevice* device_ = nullptr;
};

}  // namespace platform
