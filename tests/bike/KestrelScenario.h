#pragma once

// Rides a code-built Kestrel bike headlessly: 60 frames and 50 physics steps per simulated second,
// controls from an input script through the bike's input provider.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bike/KestrelComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/data/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Engine.h"
#include "tests/bike/KestrelRig.h"
#include "tests/support/EngineScenario.h"

namespace kestrel_test {

class KestrelScenario : public EngineScenario {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kFramesPerSecond = 60;

    // Scene files name these types, and tests read the bike's state by its reflected names.
    static void SetUpTestSuite() {
        TypeRegistry& types = TypeRegistry::Global();
        Kestrel::KestrelComponents::Register(types);
        PhysicsComponents::Register(types);
        AudioComponents::Register(types);
        RenderComponents::Register(types);
    }

    Rig& Bike(Vector3 at = {0, 0, 0}, float yawDeg = 0.0f, RigOptions options = {}) {
        rig = BuildBike(engine.scene(), at, yawDeg, options);
        return rig;
    }
    Kestrel::KestrelBikeController& bike() { return *rig.bike; }

    // Loads tests/bike/scenes/NAME.json and rides the bike it holds (made from the bike template).
    void LoadScene(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(LoadSceneFile(SourceDir() / "tests/bike/scenes" / (name + ".json")));
        rig.bike = engine.scene().FindFirstObjectOfType<Kestrel::KestrelBikeController>();
        ASSERT_NE(rig.bike, nullptr);
        rig.root = &rig.bike->gameObject();
        rig.body = rig.bike->bikeReferences.BikeRb;
        rig.rotator = rig.bike->bikeReferences.Rotator;
        rig.input = rig.root->GetComponent<Kestrel::BikeInputProvider>();
    }

    // Lets a bike dropped onto the ground settle on its suspension.
    void Settle() { Seconds(1.5f); }
    // A bike settled on flat ground, standing exactly still.
    void OnGround() {
        Ground(engine.scene(), "Ground");
        Bike();
        Settle();
        rig.body->setVelocity(Vector3::zero());
    }

    // The tire smoke the bike made under its rear wheel, or nullptr.
    static platform::ParticleSystem* TireSmoke(const Kestrel::KestrelBikeController& b) {
        const Transform* wheel = b.bikeReferences.RearWheel;
        if (!wheel) return nullptr;
        for (Transform* child : wheel->children())
            if (auto* smoke = child->gameObject().GetComponent<platform::ParticleSystem>()) return smoke;
        return nullptr;
    }
    platform::ParticleSystem* TireSmoke() { return TireSmoke(bike()); }

    float forwardSpeed() { return bike().localBikeVelocity().z; }
    float Yaw() { return rig.rotator->eulerAngles().y; }
    // Signed change of heading in degrees, across 0/360.
    static float YawDelta(float from, float to) { return Mathf::DeltaAngle(from, to); }

    // Drives the body straight ahead at speed without touching the controls.
    void Push(float speed) { rig.body->setVelocity(rig.rotator->forward() * speed); }

    Rig rig;
};

}  // namespace kestrel_test
