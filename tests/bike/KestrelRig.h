/*
 * Builds a complete bike as a tree of plain objects, then adds body, sounds, controller and input
 * to the root and wires them by pointer. Position belongs to the root and heading to the rotator,
 * because the body's own rotation is frozen. The build runs inside one creation batch, and the
 * returned Rig points into the scene without owning anything. Skidmarks and tire smoke come from
 * function templates that the controller refers to by address.
 */
#pragma once

// A Kestrel bike and a few grounds built in code, shared by the scenario tests and the benchmarks.
// The same arrangement as the bike template: the body (rotation frozen) carries the controller; the
// rotator turns under it; the wheelie pivot sits at the rear contact, the lean below it, the steering,
// the model and both wheel mounts below the lean.

#include "bike/BikeInputProvider.h"
#include "bike/KestrelBikeController.h"
#include "bike/SkidmarkController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/FunctionTemplate.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "tests/support/TiltedGround.h"

namespace kestrel_test {

using namespace platform;

// Layer of the whole bike; the drivable mask leaves it out, so the bike's own collider does not
// count as ground.
constexpr int kBikeLayer = 8;

// The controller keeps a pointer to the template, so it is a function-local static: built on first
// use and shared by later bikes at one address.
inline const FunctionTemplate& SkidmarkTemplate() {
    static const FunctionTemplate tpl("Skidmarks", [](Scene& s, Transform* parent) -> GameObject& {
        GameObject& go = s.CreateGameObject("Skidmarks", parent);
        go.AddComponent<Kestrel::SkidmarkController>();
        return go;
    });
    return tpl;
}

inline const FunctionTemplate& TireSmokeTemplate() {
    static const FunctionTemplate tpl("TireSmoke", [](Scene& s, Transform* parent) -> GameObject& {
        GameObject& go = s.CreateGameObject("TireSmoke", parent);
        go.AddComponent<ParticleSystem>();
        return go;
    });
    return tpl;
}

// Without templates both prefab references stay unset, giving a bike with no skidmark or smoke
// objects from here.
struct RigOptions {
    bool withTemplates = true;
    float mass = 200.0f;
};

// Everything a scenario reads back.
struct Rig {
    // Pointers into the scene, null until a bike is built; they must not be used after its objects
    // are destroyed.
    GameObject* root = nullptr;
    Kestrel::KestrelBikeController* bike = nullptr;
    Kestrel::BikeInputProvider* input = nullptr;
    Rigidbody* body = nullptr;
    Transform* rotator = nullptr;
};

inline Transform& Child(Scene& s, Transform& parent, const char* name, Vector3 local,
                        Quaternion rotation = Quaternion::identity()) {
    Transform& t = s.CreateGameObject(name, &parent).transform();
    t.SetLocalPositionAndRotation(local, rotation);
    return t;
}

// Builds the bike at its place in one creation batch, so Awake sees every reference set.
inline Rig BuildBike(Scene& s, Vector3 position, float yawDeg = 0.0f, RigOptions options = {}) {
    s.BeginCreationBatch();
    Rig rig;
    GameObject& root = s.CreateGameObject("KstlBike");
    root.transform().setPosition(position);
    Transform& rotator = Child(s, root.transform(), "Rotator", {0, 0, 0}, Quaternion::Euler(0, yawDeg, 0));
    // With the capsule lying flat, its underside is 0.8 - 0.25 = 0.55 above the rotator's origin.
    // That is the compression at which the body itself meets the ground.
    GameObject& colliderObject = Child(s, rotator, "Collider", {0, 0.8f, -0.15f}).gameObject();
    auto& capsule = colliderObject.AddComponent<CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 1.0f;
    capsule.direction = 2;
    Transform& wheelie = Child(s, rotator, "Wheelie", {0, 0, -0.7f});
    // Cancels the pivot's offset: -0.7 + 0.7 puts the lean back at the rotator's origin. The rear
    // mount at -0.7 is then right above the pivot, so pitching the pivot lifts the front while the
    // rear contact stays put.
    Transform& lean = Child(s, wheelie, "Lean", {0, 0, 0.7f});
    Transform& model = Child(s, lean, "Model", {0, 0.7f, 0});
    Transform& steeringParent = Child(s, lean, "SteeringParent", {0, 0.9f, 0.6f});
    Transform& steering = Child(s, steeringParent, "Steering", {0, 0, 0});
    Transform& frontMount = Child(s, lean, "FrontWheelMount", {0, 0.5f, 0.7f}, Quaternion::Euler(-15, 0, 0));
    Transform& frontWheel = Child(s, frontMount, "FrontWheel", {0, 0, 0});
    Transform& rearMount = Child(s, lean, "RearWheelMount", {0, 0.5f, -0.7f});
    Transform& rearWheel = Child(s, rearMount, "RearWheel", {0, 0, 0});
    // The layer is set object by object, so a part added to the tree must be listed here too, or a
    // collider on it could count as drivable ground.
    for (Transform* t : {&root.transform(), &rotator, &colliderObject.transform(), &wheelie, &lean, &model,
                         &steeringParent, &steering, &frontMount, &frontWheel, &rearMount, &rearWheel})
        t->gameObject().setLayer(kBikeLayer);

    auto& body = root.AddComponent<Rigidbody>();
    body.mass = options.mass;
    body.constraints = RigidbodyConstraints::FreezeRotation;
    // Three audio sources share the root, so a lookup by type could not tell them apart; the
    // controller gets each by pointer below.
    auto& engine = root.AddComponent<AudioSource>();
    engine.clip = "engine";
    engine.loop = true;
    auto& shift = root.AddComponent<AudioSource>();
    shift.clip = "gearshift";
    shift.clipLength = 0.4f;
    shift.playOnAwake = false;
    auto& skid = root.AddComponent<AudioSource>();
    skid.clip = "skid";
    skid.loop = true;

    auto& bike = root.AddComponent<Kestrel::KestrelBikeController>();
    auto& r = bike.bikeReferences;
    r.Rotator = &rotator;
    r.WheelieTransform = &wheelie;
    r.LeanTransform = &lean;
    r.FrontWheelParent = &frontMount;
    r.RearWheelParent = &rearMount;
    r.FrontWheel = &frontWheel;
    r.RearWheel = &rearWheel;
    r.BikeSteering = &steering;
    r.BikeSteeringParent = &steeringParent;
    r.BikeModel = &model;
    r.BikeRb = &body;
    r.collider = &capsule;
    if (options.withTemplates) {
        r.skidmarksPrefab = &SkidmarkTemplate();
        r.tireSmokePrefab = &TireSmokeTemplate();
    }
    // Clears bit 8 and leaves the other bits set, so every layer but the bike's is drivable.
    bike.bikeSettings.drivableLayerMask = LayerMask(~(1u << kBikeLayer));
    bike.bikeAudio.engineSound = &engine;
    bike.bikeAudio.gearShiftSound = &shift;
    bike.bikeAudio.SkidSound = &skid;

    auto& input = root.AddComponent<Kestrel::BikeInputProvider>();
    input.kestrelBikeController = &bike;
    input.setDefaultInput();
    // References have to be assigned before this point, since Awake reads them when the batch
    // ends.
    s.EndCreationBatch();

    rig.root = &root;
    rig.bike = &bike;
    rig.input = &input;
    rig.body = &body;
    rig.rotator = &rotator;
    return rig;
}

using test_support::Ground;

}  // namespace kestrel_test
