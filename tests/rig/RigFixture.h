#pragma once

#include <gtest/gtest.h>

#include "platform/rig/RigSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/core/CoreExpect.h"
#include "tests/support/EngineScenario.h"

namespace rig_test {

using namespace platform;
using pelmora_test::SameRotation;
using pelmora_test::VectorNear;

// Bones and targets as plain objects of one engine's scene; Solve runs the rig pass as a frame does.
class RigFixture : public EngineScenario {
protected:
    Transform& Object(const char* name, Vector3 at, Transform* parent = nullptr, Quaternion rotation = {}) {
        Transform& t = engine.scene().CreateGameObject(name, parent).transform();
        t.SetPositionAndRotation(at, rotation);
        return t;
    }
    // A constraint on its own object, its references set by setup before it wakes (as a file sets them).
    template <typename T, typename F> T& Constraint(const char* name, F setup) {
        Scene& scene = engine.scene();
        scene.BeginCreationBatch();
        T& c = scene.CreateGameObject(name).AddComponent<T>();
        setup(c);
        scene.EndCreationBatch();
        return c;
    }
    RigSystem& rigs() { return engine.GetOrAddSystem<RigSystem>(); }
    void Solve() { rigs().Solve(); }
};

}  // namespace rig_test
