#pragma once

#include <memory>

#include "platform/core/Color32.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/ScreenDrawList.h"

namespace platform {
class Camera;
class Engine;
class GameObject;
class Mesh;
class Renderer;
class Scene;
class Texture2D;
}  // namespace platform

// The small scene the renderer's pictures are judged on: a red box lit by a high sun on a grey plane,
// a dark translucent strip across the plane in front of it, a smoke emitter, and one rounded button on
// the screen layer.
namespace render_test {

struct Showcase {
    static constexpr platform::Color32 kBoxColor{214, 54, 40, 255};
    static constexpr platform::Color32 kGroundColor{176, 172, 164, 255};
    static constexpr platform::Color32 kButtonColor{40, 120, 220, 255};
    static constexpr platform::Vector3 kBoxCenter{0.0f, 1.0f, 0.0f};
    static constexpr float kBoxSize = 2.0f;
    // The strip lies along x at this z, strip alpha 128 of black.
    static constexpr float kStripZ = -3.0f;
    static constexpr float kStripWidth = 1.0f;
    // The button, in pixels from the lower left.
    static constexpr float kButtonMinX = 1040, kButtonMinY = 40, kButtonMaxX = 1240, kButtonMaxY = 140;
    static constexpr float kButtonRadius = 24;

    platform::Camera* camera = nullptr;
    platform::GameObject* box = nullptr;
    platform::ScreenDrawList buttons;

    // Builds the scene into the engine's current scene.
    void Build(platform::Engine& engine);
    // Lets the smoke fill up and the frame settle: frames of 1/60 s.
    void Run(platform::Engine& engine, int frames = 30);
    // The pixel a world point is drawn at, for probes.
    platform::Vector3 PixelOf(platform::Vector3 world) const;
};

// An object drawing the mesh with the material, at a place.
platform::GameObject& AddSolid(platform::Scene& scene, const char* name, std::shared_ptr<platform::Mesh> mesh,
                               const platform::Material& material, platform::Vector3 at);
platform::Camera& AddCamera(platform::Scene& scene, platform::Vector3 at, platform::Quaternion rotation);
// A material of one colour, lit unless told otherwise.
platform::Material Paint(platform::Color32 color, bool lit = true);

// The whole screen as last drawn.
platform::Texture2D CaptureScreen();

}  // namespace render_test
