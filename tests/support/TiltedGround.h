#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace test_support {

// A static box whose top face passes through at, tilted by pitch (nose-up positive climbs toward +Z)
// and roll (a camber across X): the ground of the kits' scenario tests.
inline platform::GameObject& Ground(platform::Scene& s, const char* name, platform::Vector3 size = {400, 1, 400},
                                    float pitchDeg = 0.0f, float rollDeg = 0.0f, platform::Vector3 at = {0, 0, 0}) {
    platform::GameObject& go = s.CreateGameObject(name);
    go.transform().SetPositionAndRotation(at, platform::Quaternion::Euler(-pitchDeg, 0, rollDeg));
    auto& box = go.AddComponent<platform::BoxCollider>();
    box.size = size;
    box.center = {0, -size.y * 0.5f, 0};
    return go;
}

}  // namespace test_support
