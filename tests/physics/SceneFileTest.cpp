// Physics components written in a scene file: every setting arrives, and the scene simulates.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Time.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace platform;

// Checks the loaded components before any frame runs, then simulates the same scene, so a failure
// shows whether loading or behaviour is at fault.
TEST(PhysicsSceneFileTest, SettingsLoadAndTheSceneRuns) {
    // The component types must be in the registry before the scene file, which refers to them, is
    // loaded.
    PhysicsComponents::Register(TypeRegistry::Global());
    Engine engine;
    // This equals the frame time passed to Frame below, so the 150 frames amount to about 3 s of
    // physics.
    Time::setFixedDeltaTime(0.02f);
    const std::filesystem::path source = PELMORA_SOURCE_DIR;
    auto& scenes = engine.AddSystem(std::make_unique<SceneManager>(engine, source / "assets"));
    std::string error;
    ASSERT_TRUE(scenes.LoadSceneFile(source / "tests/physics/scenes/physics.json", error)) << error;

    Scene& scene = engine.scene();
    Rigidbody* cart = scene.Find("Cart")->GetComponent<Rigidbody>();
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->mass, 200.0f);
    EXPECT_EQ(cart->constraints, RigidbodyConstraints::FreezeRotationZ);
    EXPECT_EQ(cart->interpolation, RigidbodyInterpolation::Interpolate);
    // A slash in the name leads to a child object.
    WheelCollider* front = scene.Find("Cart/Front")->GetComponent<WheelCollider>();
    WheelCollider* rear = scene.Find("Cart/Rear")->GetComponent<WheelCollider>();
    EXPECT_EQ(front->suspensionSpring.damper, 2000.0f);
    EXPECT_EQ(front->sidewaysFriction.extremumValue, 1.1f);
    EXPECT_EQ(rear->motorTorque, 40.0f);
    CharacterJoint* joint = scene.Find("Arm")->GetComponent<CharacterJoint>();
    // The reference written in the file must resolve to the very component living on the other
    // object, hence the pointer comparison.
    EXPECT_EQ(joint->connectedBody, scene.Find("Anchor")->GetComponent<Rigidbody>());
    EXPECT_EQ(joint->swing1Limit.limit, 30.0f);
    EXPECT_TRUE(scene.Find("Zone")->GetComponent<SphereCollider>()->isTrigger);

    for (int i = 0; i < 150; ++i) engine.Frame(0.02f);
    EXPECT_TRUE(front->isGrounded());
    // The dot product takes the speed along the cart's own forward axis, so sideways or vertical
    // motion does not count as being driven.
    EXPECT_GT(Vector3::Dot(cart->velocity(), cart->transform().forward()), 1.0f);  // driven by the rear wheel
    EXPECT_TRUE(joint->isActive());
    EXPECT_NEAR(scene.Find("Arm")->transform().position().y, 2.4f, 0.02f);  // hangs where it was put
}

}  // namespace
