#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {
class GameObject;
template <typename T> class TypeBuilder;
}  // namespace platform

// Shows the scene's no-internet panel while the InternetCheck on connectionManager counts as offline,
// and hides it once it counts as online. It neither pauses the game nor touches the time scale.
class InternetFlowManager final : public platform::Behaviour {
public:
    platform::GameObject* connectionManager = nullptr;
    // May be empty: the gate then only writes its line.
    platform::GameObject* noInternetPanel = nullptr;

    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<InternetFlowManager>& t);

private:
    bool missingCheckReported_ = false;
};
