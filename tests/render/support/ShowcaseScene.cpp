/*
 * Builds the scene that the picture checks sample, runs it for some frames and reads the screen
 * back. Build has to come first, as it sets the camera that PixelOf needs; then Run draws, and
 * CaptureScreen takes the result. The probes rely on the places, angles and colours set here, so a
 * change to the layout must be checked against them. The small helpers serve for building other
 * scenes too.
 */
#include "tests/render/support/ShowcaseScene.h"

#include "platform/core/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/render/support/TestMeshes.h"

using namespace platform;

namespace render_test {

GameObject& AddSolid(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, const Material& material, Vector3 at) {
    GameObject& go = scene.CreateGameObject(name);
    go.transform().setPosition(at);
    go.AddComponent<MeshFilter>().setSharedMesh(mesh);
    go.AddComponent<MeshRenderer>().material = material;
    return go;
}

Camera& AddCamera(Scene& scene, Vector3 at, Quaternion rotation) {
    GameObject& go = scene.CreateGameObject("Camera");
    go.transform().SetPositionAndRotation(at, rotation);
    return go.AddComponent<Camera>();
}

Material Paint(Color32 color, bool lit) {
    Material m;
    m.color = color;
    m.lit = lit;
    return m;
}

void Showcase::Build(Engine& engine) {
    Scene& scene = engine.scene();
    camera = &AddCamera(scene, {-7.0f, 4.5f, -9.0f}, Quaternion::Euler(16.0f, 38.0f, 0.0f));
    // The tag makes this the main camera even if another one was added earlier.
    camera->gameObject().setTag("MainCamera");

    GameObject& sun = scene.CreateGameObject("Sun");
    // Gives light travelling along about (-0.41, -0.77, 0.49). The probes for the lit face and the
    // cast shadow depend on this angle.
    sun.transform().setRotation(Quaternion::Euler(50.0f, -40.0f, 0.0f));
    sun.AddComponent<Light>();
    scene.CreateGameObject("Air").AddComponent<RenderSettings>();

    AddSolid(scene, "Ground", Plane(60.0f), Paint(kGroundColor), {0, 0, 0});
    box = &AddSolid(scene, "Box", Box({kBoxSize, kBoxSize, kBoxSize}), Paint(kBoxColor), kBoxCenter);

    Material marks;
    marks.lit = false;
    marks.transparent = true;
    marks.vertexColors = true;
    marks.color = {30, 30, 30, 255};
    // Raised by 0.02 so that it does not lie in the ground's own plane, where the two would
    // compete for the same depth.
    GameObject& strip =
        AddSolid(scene, "Strip", Strip({-6, 0.02f, kStripZ}, {6, 0.02f, kStripZ}, kStripWidth, {0, 0, 0, 128}), marks,
                 {0, 0, 0});
    // Without shadows cast or received, the strip's blending alone darkens the ground, which is
    // what the alpha probe measures.
    strip.GetComponent<MeshRenderer>()->castShadows = false;
    strip.GetComponent<MeshRenderer>()->receiveShadows = false;

    GameObject& smoke = scene.CreateGameObject("Smoke");
    smoke.transform().setPosition({3.0f, 0.3f, -1.5f});
    auto& ps = smoke.AddComponent<ParticleSystem>();
    // 30 a second living 1.2 s each settle at about 36 particles.
    ps.rateOverTime = 30.0f;
    ps.startLifetime = 1.2f;

    buttons.Add(ScreenQuad{
        {kButtonMinX, kButtonMinY}, {kButtonMaxX, kButtonMaxY}, {}, {1, 1}, kButtonColor, kButtonRadius, -1});
}

void Showcase::Run(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
}

// Valid only after Build, since camera is null until then.
Vector3 Showcase::PixelOf(Vector3 world) const { return camera->WorldToScreenPoint(world); }

Texture2D CaptureScreen() {
    // Without a renderer the screen is 0 by 0 and the picture empty, which Compare reports as a
    // huge difference.
    Texture2D picture(Screen::width(), Screen::height());
    picture.ReadPixels(Rect(0, 0, float(Screen::width()), float(Screen::height())), 0, 0);
    return picture;
}

}  // namespace render_test
