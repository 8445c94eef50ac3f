#pragma once

// A headless engine with a physics world and helpers to build bodies and grounds in code.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "tests/support/EngineScenario.h"

namespace physics_test {

using namespace platform;

constexpr float kStep = 0.02f;

// Frames of exactly one fixed step each.
class PhysicsFixture : public EngineScenario {
protected:
    PhysicsFixture() : world(engine.GetOrAddSystem<PhysicsWorld>()) {
        Time::setFixedDeltaTime(kStep);
        frameTime = kStep;
    }

    Scene& scene() { return engine.scene(); }
    void Steps(int n) { Frames(n); }

    GameObject& Object(const char* name, Vector3 at = {}, Transform* parent = nullptr) {
        GameObject& go = scene().CreateGameObject(name, parent);
        go.transform().setPosition(at);
        return go;
    }

    // A dynamic box of this size and mass.
    Rigidbody& Box(const char* name, Vector3 at, Vector3 size = {1, 1, 1}, float mass = 1.0f) {
        GameObject& go = Object(name, at);
        go.AddComponent<BoxCollider>().size = size;
        Rigidbody& rb = go.AddComponent<Rigidbody>();
        rb.mass = mass;
        return rb;
    }

    // A static box whose top face is at height top.
    BoxCollider& Floor(float top = 0.0f, Vector3 size = {100, 1, 100}) {
        GameObject& go = Object("Floor", {0, top - size.y * 0.5f, 0});
        BoxCollider& box = go.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }

    // A flat square grid of cells x cells quads, 2 triangles each, at height y.
    static void Grid(int cells, float extent, float y, std::vector<Vector3>& vertices, std::vector<int>& indices) {
        const float step = 2.0f * extent / float(cells);
        for (int z = 0; z <= cells; ++z)
            for (int x = 0; x <= cells; ++x)
                vertices.push_back({-extent + float(x) * step, y, -extent + float(z) * step});
        for (int z = 0; z < cells; ++z)
            for (int x = 0; x < cells; ++x) {
                const int a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
    }

    MeshCollider& MeshFloor(int cells = 10, float extent = 50.0f, float y = 0.0f) {
        std::vector<Vector3> v;
        std::vector<int> i;
        Grid(cells, extent, y, v, i);
        MeshCollider& mesh = Object("MeshFloor").AddComponent<MeshCollider>();
        mesh.SetMesh(std::move(v), std::move(i));
        return mesh;
    }

    PhysicsWorld& world;
};

}  // namespace physics_test
