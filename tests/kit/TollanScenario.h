#pragma once

// Rides a code-built kit bike headlessly. Frames are 1/60 s unless a test asks for another length;
// physics steps are 0.02 s. Controls come from an input script through the bike's keyboard input.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "tests/kit/TollanRig.h"
#include "tests/support/EngineScenario.h"

namespace tollan_test {

class TollanScenario : public EngineScenario {
protected:
    static constexpr float kStep = 0.02f;

    KitRig& Bike(Vector3 at = {0, 0.05f, 0}, float yawDeg = 0.0f, KitRigOptions options = {}) {
        rig = BuildKitBike(engine.scene(), at, yawDeg, options);
        return rig;
    }
    Tollan::RB_Controller& bike() { return *rig.bike; }

    // The bike settled on a flat road, standing still.
    void OnRoad(KitRigOptions options = {}) {
        KitRoad(engine.scene());
        Bike({0, 0.05f, -400}, 0.0f, options);
        Seconds(1.0f);
        rig.body->setVelocity(Vector3::zero());
    }
    // The bike weightless in the air: speeds set by hand hold still.
    void Floating(KitRigOptions options = {}) {
        Bike({0, 50, 0}, 0.0f, options);
        rig.body->useGravity = false;
    }
    // Sets the body's speed along its level heading; the vertical motion stays the suspension's.
    void Hold(float speed) {
        const Vector3 heading =
            Vector3::Normalize(Vector3::ProjectOnPlane(rig.root->transform().forward(), Vector3::up()));
        rig.body->setVelocity(heading * speed + Vector3{0, rig.body->velocity().y, 0});
    }

    float forwardSpeed() const { return Vector3::Dot(rig.body->velocity(), rig.root->transform().forward()); }

    KitRig rig;
};

}  // namespace tollan_test
