#pragma once

#include "platform/scene/Component.h"

namespace platform {

template <typename T> class TypeBuilder;
class TrafficComponent;

// On each car of the traffic: tells its traffic when something moving runs into it.
class TrafficCar final : public Component {
public:
    // A body hitting the car faster than this (metres per second) stops it for a while.
    float hitSpeed = 3.0f;
    int index = -1;

    static void Reflect(TypeBuilder<TrafficCar>& t);

    void Bind(TrafficComponent* system, int carIndex) {
        system_ = system;
        index = carIndex;
    }
    void OnCollisionEnter(const Collision& collision) override;

private:
    TrafficComponent* system_ = nullptr;
};

}  // namespace platform
