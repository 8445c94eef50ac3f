// Render components written in a scene file: every setting arrives.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/data/SceneManager.h"
#include "platform/data/SceneWriter.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace platform;

TEST(RenderSceneFileTest, CamerasLightsAirMaterialsTrailsAndParticlesLoad) {
    // The types must be registered before the load, because the file names its components by
    // registered type.
    RenderComponents::Register(TypeRegistry::Global());
    Engine engine;
    const std::filesystem::path source = PELMORA_SOURCE_DIR;
    auto& scenes = engine.AddSystem(std::make_unique<SceneManager>(engine, source / "assets"));
    std::string error;
    // The load is asserted, not merely expected, since everything below uses the loaded objects
    // through pointers.
    ASSERT_TRUE(scenes.LoadSceneFile(source / "tests/render/scenes/render.json", error)) << error;
    Scene& scene = engine.scene();

    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(&main->gameObject(), scene.Find("Main Camera")) << "the tagged camera, though another came first";
    EXPECT_EQ(main->fieldOfView, 50.0f);
    EXPECT_EQ(main->farClipPlane, 800.0f);
    EXPECT_EQ(main->rect, Rect(0, 0, 1, 1));
    // Find and GetComponent are used unchecked from here on, so an object renamed in render.json
    // must be renamed here too.
    const Camera* second = scene.Find("Second Camera")->GetComponent<Camera>();
    EXPECT_EQ(second->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(second->backgroundColor, Color32(32, 32, 32, 255));

    const Light* sun = scene.Find("Sun")->GetComponent<Light>();
    EXPECT_EQ(sun->shadows, LightShadows::Hard);
    // 1.2 has no exact binary form, so this equality holds only if the loader rounds to the same
    // float as the literal.
    EXPECT_EQ(sun->intensity, 1.2f);
    const RenderSettings* air = scene.Find("Air")->GetComponent<RenderSettings>();
    EXPECT_EQ(air->skyTopColor, Color32(40, 90, 200, 255));
    EXPECT_EQ(air->fogEndDistance, 300.0f);
    EXPECT_TRUE(air->fog) << "unwritten fields keep their defaults";

    const MeshRenderer* lamp = scene.Find("Lamp")->GetComponent<MeshRenderer>();
    EXPECT_FALSE(lamp->castShadows);
    EXPECT_EQ(lamp->material.color, Color32(255, 232, 176, 255));
    // The flags are independent of each other: this material is unlit and emissive at once, yet
    // not transparent.
    EXPECT_FALSE(lamp->material.lit);
    EXPECT_TRUE(lamp->material.emissive);
    EXPECT_FALSE(lamp->material.transparent);

    const TrailRenderer* trail = scene.Find("Trail")->GetComponent<TrailRenderer>();
    EXPECT_EQ(trail->time, 0.5f);
    EXPECT_EQ(trail->maxPoints, 64);
    EXPECT_TRUE(trail->material.transparent);
    const ParticleSystem* smoke = scene.Find("Smoke")->GetComponent<ParticleSystem>();
    EXPECT_EQ(smoke->endSize, 1.5f);
    EXPECT_EQ(smoke->startColor, Color32(200, 200, 200, 120));
    EXPECT_FALSE(smoke->isPlaying());
}

// A component's own "type" key names its registered type, so a field of that name would overwrite it
// in a saved file (the light's kind once did: the saved scene named a component "Directional").
TEST(RenderSceneFileTest, ASavedSceneReadsBackAndSavesTheSame) {
    RenderComponents::Register(TypeRegistry::Global());
    const std::filesystem::path source = PELMORA_SOURCE_DIR;
    // The copy goes to the test's temporary folder, so the scene in the source tree is never
    // overwritten.
    const std::filesystem::path saved = std::filesystem::path(::testing::TempDir()) / "render-saved.json";
    std::string written[2];
    std::filesystem::path file = source / "tests/render/scenes/render.json";
    // The first round reads the scene from the source tree, the second reads what the first one
    // saved. A field that is lost or renamed on the way makes the two texts differ.
    for (std::string& text : written) {
        // A new engine for each round: the second scene can hold only what the saved file gave it.
        Engine engine;
        auto& scenes = engine.AddSystem(std::make_unique<SceneManager>(engine, source / "assets"));
        std::string error;
        // The text is taken inside the load's callback in both rounds, so the two are compared at
        // the same stage. An ASSERT in here leaves only the lambda, but the failure is still
        // recorded.
        ASSERT_TRUE(scenes.LoadSceneFile(file, error, [&](Scene& scene) {
            Json out;
            ASSERT_TRUE(SceneWriter().WriteScene(scene, out, error)) << error;
            text = out.dump();
        })) << error;
        ASSERT_TRUE(SceneWriter::SaveScene(engine.scene(), saved, error)) << error;
        // Sends the next round to the saved copy, so this must come after SaveScene has succeeded.
        file = saved;
    }
    EXPECT_EQ(written[0], written[1]);
}

}  // namespace
