#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace platform {
class Collider;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

class RagdollManager;
class RB_Controller;

// On a rider's body part: touching anything that does not carry dontCollideWithTag crashes the bike.
// Every object of the bike must carry that tag. A part without a ragdoll switch above it turns its own
// collider solid while it touches something.
class TriggerToCollider : public platform::Behaviour {
public:
    std::string dontCollideWithTag = "Player";

    static void Reflect(platform::TypeBuilder<TriggerToCollider>& t);

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    RB_Controller* rbScript = nullptr;
    RagdollManager* ragdollManager = nullptr;
    platform::Collider* theCollider = nullptr;
};

}  // namespace Tollan
