#pragma once

// A kit bike built in code, shared by the scenario tests and the benchmark: the same arrangement as the
// kit's vehicle templates. The root carries the body, the engine sound, the keyboard input, the
// controller, the nitrous, the levelling and the ground angle; below it the centre of mass, two wheel
// colliders, the visible wheels (the front one under the fork), the nitrous effect and sound, and the
// two ray origins.

#include "kit/bike_physics/AutoLeveling.h"
#include "kit/bike_physics/GroundAngle.h"
#include "kit/bike_physics/NitrousManager.h"
#include "kit/bike_physics/RB_Controller.h"
#include "kit/inputs/KeyboardInput.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Scene.h"
#include "tests/support/TiltedGround.h"

namespace tollan_test {

using namespace platform;

constexpr int kBikeLayer = 8;
constexpr float kWheelRadius = 0.33f;
constexpr float kWheelTravel = 0.2f;
constexpr float kAxle = 0.7f;  // each wheel's distance ahead of or behind the root
constexpr float kMountHeight = 0.4f;

struct KitRigOptions {
    bool engineSound = true;
    bool nitrous = true;
    float mass = 200.0f;
    float drag = 0.0f;
};

// Everything a scenario reads back.
struct KitRig {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    Tollan::RB_Controller* bike = nullptr;
    Tollan::KeyboardInput* input = nullptr;
    Tollan::NitrousManager* nitrous = nullptr;
    Tollan::AutoLeveling* leveling = nullptr;
    Tollan::GroundAngle* groundAngle = nullptr;
    WheelCollider* rear = nullptr;
    WheelCollider* front = nullptr;
    GameObject* rearWheel = nullptr;
    GameObject* frontWheel = nullptr;
    GameObject* fork = nullptr;
    GameObject* vfx = nullptr;
};

inline GameObject& KitChild(Scene& s, Transform& parent, const char* name, Vector3 local) {
    GameObject& go = s.CreateGameObject(name, &parent);
    go.transform().setLocalPosition(local);
    go.setLayer(kBikeLayer);
    return go;
}

inline WheelCollider& KitWheel(Scene& s, Transform& parent, const char* name, float z) {
    WheelCollider& w = KitChild(s, parent, name, {0, kMountHeight, z}).AddComponent<WheelCollider>();
    w.radius = kWheelRadius;
    w.suspensionDistance = kWheelTravel;
    w.suspensionSpring = {30000.0f, 3000.0f, 0.5f};
    w.mass = 15.0f;
    w.forwardFriction = {0.3f, 1.3f, 0.8f, 0.9f, 1.0f};
    w.sidewaysFriction = {0.2f, 1.3f, 0.5f, 1.0f, 1.0f};
    return w;
}

// Builds the bike in one creation batch, so every reference is set before anything wakes.
inline KitRig BuildKitBike(Scene& s, Vector3 position, float yawDeg = 0.0f, KitRigOptions options = {}) {
    s.BeginCreationBatch();
    KitRig rig;
    GameObject& root = s.CreateGameObject("KitBike");
    root.setLayer(kBikeLayer);
    root.transform().SetPositionAndRotation(position, Quaternion::Euler(0, yawDeg, 0));
    rig.root = &root;
    rig.body = &root.AddComponent<Rigidbody>();
    rig.body->mass = options.mass;
    rig.body->drag = options.drag;
    // Bike and rider in one box, inside the wheels' reach: tall enough for a rider's pitch inertia, which
    // keeps the suspension damper stable against pitching.
    auto& box = root.AddComponent<BoxCollider>();
    box.size = {0.4f, 1.0f, 1.2f};
    box.center = {0, 1.05f, 0};
    if (options.engineSound) {
        auto& engine = root.AddComponent<AudioSource>();
        engine.clip = "engine";
        engine.loop = true;
    }
    Transform& cog = KitChild(s, root.transform(), "COG", {0, 0.55f, 0}).transform();
    rig.rear = &KitWheel(s, root.transform(), "RearWheelCollider", -kAxle);
    rig.front = &KitWheel(s, root.transform(), "FrontWheelCollider", kAxle);
    rig.rearWheel = &KitChild(s, root.transform(), "RearWheel", {0, kMountHeight - 0.1f, -kAxle});
    rig.fork = &KitChild(s, root.transform(), "Fork", {0, 0.8f, kAxle - 0.1f});
    rig.frontWheel = &KitChild(s, rig.fork->transform(), "FrontWheel", {0, -0.5f, 0.1f});

    rig.input = &root.AddComponent<Tollan::KeyboardInput>();
    rig.bike = &root.AddComponent<Tollan::RB_Controller>();
    rig.bike->wheelColliders = {rig.rear, rig.front};
    rig.bike->wheels = {rig.rearWheel, rig.frontWheel};
    rig.bike->forkPivot = rig.fork;
    rig.bike->cog = &cog;
    if (options.nitrous) {
        rig.vfx = &KitChild(s, root.transform(), "NitrousFlame", {0, 0.5f, -0.8f});
        auto& hiss = KitChild(s, root.transform(), "NitrousSound", {0, 0.5f, -0.8f}).AddComponent<AudioSource>();
        hiss.clip = "nitrous";
        hiss.loop = true;
        hiss.playOnAwake = false;
        rig.nitrous = &root.AddComponent<Tollan::NitrousManager>();
        rig.nitrous->vfx = rig.vfx;
        rig.nitrous->nitrousSFX = &hiss;
    }
    rig.leveling = &root.AddComponent<Tollan::AutoLeveling>();
    rig.groundAngle = &root.AddComponent<Tollan::GroundAngle>();
    rig.groundAngle->layerMask = LayerMask(~(1u << kBikeLayer));
    rig.groundAngle->rearRayPos = &KitChild(s, root.transform(), "RearRay", {0, kMountHeight, -kAxle});
    rig.groundAngle->frontRayPos = &KitChild(s, root.transform(), "FrontRay", {0, kMountHeight, kAxle});
    s.EndCreationBatch();
    return rig;
}

using test_support::Ground;

// A flat two-triangle road through the origin, half a kilometre each way: its rays hit exactly, so a
// speed held on it stays still.
inline GameObject& KitRoad(Scene& s, float half = 500.0f) {
    GameObject& road = s.CreateGameObject("Road");
    road.AddComponent<MeshCollider>().SetMesh({{-half, 0, -half}, {half, 0, -half}, {-half, 0, half}, {half, 0, half}},
                                              {0, 2, 1, 1, 2, 3});
    return road;
}

}  // namespace tollan_test
