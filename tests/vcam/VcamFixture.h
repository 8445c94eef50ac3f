#pragma once

// An engine with virtual cameras and a director built in code; frames of a fixed length.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/vcam/CameraDirector.h"
#include "platform/vcam/CameraNoise.h"
#include "platform/vcam/VcamComponents.h"
#include "platform/vcam/VirtualCamera.h"
#include "tests/core/CoreExpect.h"
#include "tests/support/EngineScenario.h"

namespace vcam_test {

using namespace platform;
using pelmora_test::SameRotation;
using pelmora_test::VectorNear;

class VcamFixture : public EngineScenario {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Registering installs the reference guard, which clears references to destroyed objects.
    static void SetUpTestSuite() { VcamComponents::Register(TypeRegistry::Global()); }

    GameObject& Object(const std::string& name, Vector3 at = {}) {
        GameObject& go = engine.scene().CreateGameObject(name);
        go.transform().setPosition(at);
        return go;
    }
    // A camera standing where it is put, looking along +Z unless turned.
    VirtualCamera& Camera(const std::string& name, Vector3 at = {}, int priority = 10) {
        VirtualCamera& c = Object(name, at).AddComponent<VirtualCamera>();
        c.priority = priority;
        return c;
    }
    CameraDirector& Director(float blend = 0.5f) {
        CameraDirector& d = Object("Main Camera").AddComponent<CameraDirector>();
        d.defaultBlend = blend;
        return d;
    }
};

}  // namespace vcam_test
