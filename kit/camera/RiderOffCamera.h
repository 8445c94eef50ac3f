#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {
class GameObject;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

// A two-way switch between two scene objects, for the rider-off camera: one of them is on at a time.
class RiderOffCamera : public platform::Behaviour {
public:
    platform::GameObject* object1 = nullptr;
    platform::GameObject* object2 = nullptr;

    void ActivateObject1();
    void ActivateObject2();

    static void Reflect(platform::TypeBuilder<RiderOffCamera>& t);
};

}  // namespace Tollan
