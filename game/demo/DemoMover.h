#pragma once

#include "game/demo/DemoMotion.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Vector3.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

// The demo scene's behaviour: travels at a constant velocity (while its throttle key is held, if it
// has one), may wander off its heading at random, spins about its own up axis and may destroy its
// object after a while. The velocity is fixed from the motion settings in Awake, so an override made
// after Awake would not show in the run.
class DemoMover final : public platform::Behaviour {
public:
    static constexpr const char* kTypeName = "DemoMover";

    DemoMotion motion;
    // Degrees per second about the object's up axis.
    float spinSpeed = 0.0f;
    // None: always moving.
    platform::KeyCode throttleKey = platform::KeyCode::None;
    // Largest turn of the heading per second, in degrees, drawn from the global random source.
    float wander = 0.0f;
    // Seconds until the object destroys itself; 0 keeps it.
    float lifetime = 0.0f;

    // Run-time state.
    platform::Vector3 velocity{};
    float age = 0.0f;

    static void Reflect(platform::TypeBuilder<DemoMover>& t) {
        t.Field("motion", &DemoMover::motion)
            .Field("spinSpeed", &DemoMover::spinSpeed)
            .Field("throttleKey", &DemoMover::throttleKey)
            .Field("wander", &DemoMover::wander)
            .Field("lifetime", &DemoMover::lifetime)
            .State("velocity", &DemoMover::velocity)
            .State("age", &DemoMover::age);
    }

    void Awake() override;
    void Update() override;
};
