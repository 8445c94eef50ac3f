#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {
class Transform;
template <typename T> class TypeBuilder;
}  // namespace platform

// Keeps its object where the target is, each frame; the rotation stays its own.
class DummyPlayerFollower final : public platform::Behaviour {
public:
    platform::Transform* targetPlayer = nullptr;

    void Update() override;

    static void Reflect(platform::TypeBuilder<DummyPlayerFollower>& t);
};
