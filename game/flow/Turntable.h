#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {
template <typename T> class TypeBuilder;
}

// Turns its object about the world's up axis, so a display model shows every side.
class Turntable final : public platform::Behaviour {
public:
    // Degrees per second; positive turns right.
    float degreesPerSecond = 20.0f;

    void Update() override;

    static void Reflect(platform::TypeBuilder<Turntable>& t);
};
