#pragma once

#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderStats.h"

namespace platform {

class RenderOverlay;
class RenderSurface;
class ScreenDrawList;

// Draws the engine's render world with OpenGL each frame: every active camera (by depth) with the sun's
// soft shadows, the ambient light, fog and the sky gradient, its meshes (opaque, then transparent far to
// near), trails, particles and debug lines, all multisampled; then the screen layers and the overlays over the
// image, then shows it on the surface. Graphics memory is made as things first appear and reused after, so a
// running scene allocates nothing per frame.
class Renderer final : public RenderBackend {
public:
    static constexpr int kDefaultSamples = 4;

    // Takes the surface, whose context must be current. nullptr, with a one-line reason, when the
    // shaders or buffers are refused.
    static std::unique_ptr<Renderer> Create(std::unique_ptr<RenderSurface> surface, std::string& error);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Lists drawn over the 3D image every frame, in the order added; not owned, and must stay until
    // removed.
    void AddScreenLayer(const ScreenDrawList* list);
    void RemoveScreenLayer(const ScreenDrawList* list);
    // Drawn after the screen layers, in the order added, into the finished picture; not owned, and
    // must stay until removed.
    void AddOverlay(RenderOverlay* overlay);
    void RemoveOverlay(RenderOverlay* overlay);

    RenderSurface& surface();
    const RenderStats& lastFrame() const;
    // Samples per pixel of the multisampled image (0: none), from the next frame; at most what the
    // driver offers.
    int samples() const;
    void setSamples(int samples);
    // Makes the screen's image for the surface's size now, so that a size the driver cannot draw is
    // refused before the first frame; multisampling is dropped when it alone makes the image too
    // large. False with a one-line reason.
    bool PrepareScreen(std::string& error);
    // Static renderers merged into a few meshes and copies of one mesh drawn by one call (on, as the game
    // draws); off, every renderer is drawn on its own. The picture is the same.
    bool batching() const;
    void setBatching(bool on);
    // The driver rasterises on the CPU; soft shadows then take a cheaper filter.
    bool softwareRasterizer() const;
    // On such a driver, with multisampling, the sun's shadows are filtered once a pixel before the
    // multisampled pass, which reads them once a sample (on, as the game draws); off, every sample
    // filters the shadow map. The picture differs only on the edges of things.
    bool sunPerPixel() const;
    void setSunPerPixel(bool on);

    void OnRender(Engine& engine) override;

    int screenWidth() const override;
    int screenHeight() const override;
    void RenderCamera(Camera& camera) override;
    bool ReadPixels(const RenderTexture* source, int x, int y, int width, int height, std::uint8_t* rgb,
                    int rowBytes) override;

    struct Impl;

private:
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
