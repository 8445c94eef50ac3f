/*
 * Turns a render world into pictures with OpenGL. A frame sizes the screen target, splits the mesh
 * renderers into static batches and singles, then draws the cameras by depth, each into the screen
 * or its render texture; layers and overlays go over the resolved picture before it is presented.
 * Each camera runs through gathering, shadow map, clear, opaque meshes, sky, transparent meshes
 * and effects. The item and index vectors are scratch space refilled for each camera, so Prepare
 * must come before Gather, and Gather before the passes that index into the items.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/gl/GlApi.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderOverlay.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/DrawItem.h"
#include "platform/render/gl/DrawRun.h"
#include "platform/render/gl/EffectsPass.h"
#include "platform/render/gl/FrameTarget.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/InstancedDraws.h"
#include "platform/render/gl/LinearColor.h"
#include "platform/render/gl/MeshPass.h"
#include "platform/render/gl/ModelPlacement.h"
#include "platform/render/gl/SceneView.h"
#include "platform/render/gl/ScreenLayerPass.h"
#include "platform/render/gl/ShadowPass.h"
#include "platform/render/gl/SkyPass.h"
#include "platform/render/gl/StaticBatches.h"
#include "platform/render/gl/SunSeenTarget.h"
#include "platform/render/gl/SurfaceKey.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

// Meshes freed since are swept this often (frames).
constexpr std::uint64_t kSweepInterval = 120;
// The item and index vectors start with this room, so a scene of up to 4096 items never regrows
// them; a larger one reallocates.
constexpr std::size_t kReserveItems = 4096;
// The most a read-back holds besides the picture it fills.
constexpr std::size_t kStagingBytes = std::size_t(1) << 20;

// A render texture's graphics memory, tagged with the renderer that made it.
struct TargetHandle {
    gl::FrameTarget target;
    // Compared with the Impl's address in TargetOf and Read, so that one renderer never uses
    // memory made by another.
    const void* owner = nullptr;
};

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

// Rounds the two edges and subtracts, instead of rounding the size, so that neighbouring cameras
// share an edge without gap or overlap. On a target 101 wide the left half ends at 50.5, rounded
// to 51, and is 51 wide; the right half starts at 51 and is 50 wide. A negative rect size gives a
// negative width or height, which DrawCamera skips.
Viewport ViewportOf(const Camera& camera, int width, int height) {
    // NaN would pass through std::clamp unchanged and reach lround, so values that are not finite
    // become 0. An infinite width thus puts the right edge at 0 and leaves nothing to draw.
    const auto clamp01 = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    const float x0 = clamp01(camera.rect.x), y0 = clamp01(camera.rect.y);
    const float x1 = clamp01(camera.rect.x + camera.rect.width), y1 = clamp01(camera.rect.y + camera.rect.height);
    Viewport v;
    v.x = int(std::lround(x0 * float(width)));
    v.y = int(std::lround(y0 * float(height)));
    v.width = int(std::lround(x1 * float(width))) - v.x;
    v.height = int(std::lround(y1 * float(height))) - v.y;
    return v;
}

// The distance from p to the nearest point of a box (0 inside).
float DistanceToBox(Vector3 p, Vector3 lo, Vector3 hi) {
    // On each axis at most one difference is positive. For a box from 2 to 5, a point at 0 gives
    // 2, at 3 gives 0 and at 7 gives 2.
    const Vector3 d(std::max({lo.x - p.x, 0.0f, p.x - hi.x}), std::max({lo.y - p.y, 0.0f, p.y - hi.y}),
                    std::max({lo.z - p.z, 0.0f, p.z - hi.z}));
    return d.magnitude();
}

// Rasterisers that shade on the CPU, by the name the driver gives.
bool IsSoftware(const char* renderer) {
    // glGetString gives null when it fails; the driver then counts as hardware.
    if (!renderer) return false;
    std::string name(renderer);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* word : {"llvmpipe", "softpipe", "swiftshader", "software"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

struct Renderer::Impl {
    // First, so that the context outlives every graphics object below.
    std::unique_ptr<RenderSurface> surface;
    gl::GpuMeshCache meshes;
    gl::FrameTarget screen;
    gl::MeshPass meshPass;
    gl::ShadowPass shadowPass;
    gl::SkyPass sky;
    gl::EffectsPass effects;
    gl::ScreenLayerPass screenLayer;
    gl::StaticBatches statics;
    gl::SunSeenTarget sunSeen;
    gl::InstancedDraws opaqueDraws{kReserveItems}, transparentDraws{kReserveItems};
    std::vector<MeshRenderer*> singles;
    std::vector<gl::DrawItem> items;
    std::vector<int> opaque, transparent;
    std::vector<Camera*> cameras;
    std::vector<const ScreenDrawList*> layers;
    std::vector<RenderOverlay*> overlays;
    std::vector<std::uint8_t> staging;
    // Expires with the renderer, so that render textures outliving it do not touch a dead context.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    // Read as plain data when the world has no active settings; it joins no world itself.
    RenderSettings defaults;
    RenderStats stats;
    // Asked of the screen and of render textures alike; below 2 there is no multisampling.
    int samples = kDefaultSamples;
    int maxSamples_ = 0;
    std::uint64_t frames = 0;
    // These flags let a message out once, so that a failure repeated every frame does not fill the
    // log. Only warnedScreen is armed again, by a frame that succeeds or finds the surface without
    // a size.
    bool warnedTarget = false;
    bool warnedScreen = false;
    bool warnedSunSeen = false;
    bool batching = true;
    bool software = false;
    bool sunPerPixel = true;

    // The body runs before any member is destroyed, so a handle freed from here on already finds
    // the token expired.
    ~Impl() { alive.reset(); }

    // Needs the surface set and its context current, since it asks the driver for limits before
    // building the passes. The chain stops at the first pass that fails.
    bool Build(std::string& error) {
        const bool es = surface->openGLES();
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        maxSamples_ = int(maxSamples);
        samples = std::min(kDefaultSamples, maxSamples_);
        software = IsSoftware(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        items.reserve(kReserveItems);
        singles.reserve(kReserveItems);
        opaque.reserve(kReserveItems);
        transparent.reserve(kReserveItems);
        cameras.reserve(8);
        return meshPass.Build(es, software, error) &&
               shadowPass.Build(es, gl::MeshPass::kShadowUnit, gl::ShadowPass::kResolution, error) &&
               sky.Build(es, software, error) && effects.Build(es, error) && screenLayer.Build(es, error);
    }

    bool PrepareScreen(std::string& error) {
        const int w = surface->width(), h = surface->height();
        if (screen.Ensure(w, h, samples, true, error)) return true;
        // Tries once more without multisampling, unless there was none to give up. After a success
        // samples stays 0, for render textures too, until setSamples changes it.
        if (samples < 2 || !screen.Ensure(w, h, 0, true, error)) return false;
        Log::InfoF("Renderer: a %dx%d picture is drawn without multisampling, to stay within %llu MiB", w, h,
                   static_cast<unsigned long long>(gl::FrameTarget::kMaxBytes >> 20));
        samples = 0;
        return true;
    }

    // Sorts the renderers of this frame into the static batches and the ones drawn on their own.
    void Prepare(RenderWorld& world) {
        singles.clear();
        statics.Begin();
        for (MeshRenderer* mr : world.meshRenderers().items()) {
            const MeshFilter* mf = mr->gameObject().GetComponent<MeshFilter>();
            // Gather reads the mesh of every single without checking again, so renderers lacking a
            // filter, a mesh or vertices must be dropped here.
            if (!mf || !mf->sharedMesh() || mf->sharedMesh()->vertexCount() == 0) continue;
            if (!statics.Offer(*mr, *mf)) singles.push_back(mr);
        }
        statics.End();
    }

    // Lists what the camera's culling mask lets through, singles first and then the static
    // batches. Items outside the view are kept, because the shadow pass reads the same list and
    // something behind the camera can still cast a shadow into the picture.
    void Gather(const gl::SceneView& view) {
        items.clear();
        for (MeshRenderer* mr : singles) {
            const GameObject& go = mr->gameObject();
            if (!view.cullingMask.Contains(go.layer())) continue;
            const MeshFilter* mf = go.GetComponent<MeshFilter>();
            const gl::GpuMesh& gpu = meshes.Get(mf->sharedMeshPtr());
            if (!gpu.drawable()) continue;
            gl::DrawItem item;
            // The item points at the cache's entry, which must last until the camera is drawn;
            // RenderFrame sweeps the cache only after presenting.
            item.mesh = &gpu;
            item.material = &mr->drawnMaterial();
            gl::ModelPlacement(go.transform(), item.model, item.normalMatrix);
            item.tint = gl::LinearColor(item.material->color);
            const Bounds& b = mf->sharedMesh()->bounds();
            gl::TransformBounds(item.model, b.min(), b.max(), item.boundsMin, item.boundsMax);
            item.layer = go.layer();
            item.surface = gl::SurfaceKey(*item.material, mr->receiveShadows, mr->lightProbes);
            item.castShadows = mr->castShadows;
            item.receiveShadows = mr->receiveShadows;
            item.lightProbes = mr->lightProbes;
            // Measured to the centre of the box and used for ordering. Culling measures to the
            // nearest point instead, so that a large mesh is not lost because its centre is far
            // away.
            item.distance = Vector3::Distance((item.boundsMin + item.boundsMax) * 0.5f, view.position);
            items.push_back(item);
        }
        statics.Gather(view.cullingMask, view.position, items);
    }

    void Clear(const Camera& camera) {
        switch (camera.clearFlags) {
            case CameraClearFlags::Skybox:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;  // the sky comes after the opaque meshes
            case CameraClearFlags::SolidColor: {
                // Stored as seen on screen, which is what the image holds.
                const Color32 c = camera.backgroundColor;
                glClearColor(float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f, float(c.a) / 255.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            }
            case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
            // Depth stays as well, so meshes of an earlier camera can hide this one's; with Depth
            // above, this camera draws over them.
            case CameraClearFlags::Nothing: break;
        }
    }

    // Draws each run with one call. A run covers count neighbouring entries of order from start,
    // and its first item supplies the mesh and material for all copies.
    void DrawRuns(const gl::InstancedDraws& draws, const std::vector<int>& order) {
        for (const gl::DrawRun& run : draws.runs()) {
            const gl::DrawItem& item = items[std::size_t(order[std::size_t(run.start)])];
            meshPass.Draw(item, draws.instances(), run);
            ++stats.drawCalls;
            // A negative indexCount means the whole mesh. A mesh of 36 indices drawn in 10 copies
            // adds 36 / 3 * 10 = 120 triangles.
            const int indices = item.indexCount < 0 ? item.mesh->indexCount() : item.indexCount;
            stats.triangles += indices / 3 * run.count;
        }
    }

    // Where every sample of a multisampled image is shaded on the CPU, filtering the shadow map once a
    // pixel first costs a fraction of filtering it for each sample.
    bool SunSeenFirst(const gl::SceneView& view, const gl::FrameTarget& target) {
        // Asks the target for its samples, not the setting: with one sample a pixel, filtering
        // first would save nothing.
        if (!software || !sunPerPixel || !view.shadows || target.samples() < 2) return false;
        std::string error;
        // As large as the whole target, not the viewport, so that a pixel has the same coordinates
        // in both images.
        if (sunSeen.Ensure(target.width(), target.height(), error)) return true;
        if (!warnedSunSeen) Log::InfoF("Renderer: shadows are filtered for every sample: %s", error.c_str());
        warnedSunSeen = true;
        return false;
    }

    // The opaque meshes into the sun's visibility image, at the camera's place in it, with their own
    // depth test; the multisampled pass then reads the pixel it lands on. Copies wholly beyond the
    // shadows' reach are left out: they and whatever lies behind them are in full sun, as the clear says.
    void DrawSunSeen(const gl::SceneView& view, const gl::FrameTarget& target, Viewport vp) {
        sunSeen.BindForDrawing();
        glViewport(vp.x, vp.y, vp.width, vp.height);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        meshPass.Begin(view, shadowPass.texel(), gl::MeshPass::Sun::WriteSeen);
        // Taken by value, so that shortening count leaves the runs whole for the main pass that
        // follows.
        for (gl::DrawRun run : opaqueDraws.runs()) {
            // A run's copies go near to far; those in reach are nearly all its first ones.
            int inReach = 0;
            for (int k = 0; k < run.count; ++k) {
                const gl::DrawItem& copy = items[std::size_t(opaque[std::size_t(run.start + k)])];
                // Holds the end of the last copy in reach, not a tally. If copies 0, 1 and 3 of 5
                // are in reach it ends at 4, and copy 2 is drawn along with them.
                if (DistanceToBox(view.position, copy.boundsMin, copy.boundsMax) < view.shadowDistance) inReach = k + 1;
            }
            if (inReach == 0) continue;
            run.count = inReach;
            meshPass.Draw(items[std::size_t(opaque[std::size_t(run.start)])], opaqueDraws.instances(), run);
            ++stats.shadowDrawCalls;
        }
        // The image must stop being the one drawn into before the mesh shader samples it, so the
        // target is bound again first.
        target.BindForDrawing();
        glViewport(vp.x, vp.y, vp.width, vp.height);
        sunSeen.BindTexture(gl::MeshPass::kSunSeenUnit);
    }

    // Whether the item can show: inside the view, and nearer than the fog hides everything.
    bool Visible(const gl::DrawItem& item, const gl::SceneView& view) const {
        if (!view.frustum.Intersects(item.boundsMin, item.boundsMax)) return false;
        // Written as "not greater", so that an item exactly at fogEnd passes, as does one whose
        // distance is NaN.
        return !view.fog || !(DistanceToBox(view.position, item.boundsMin, item.boundsMax) > view.fogEnd);
    }

    // Opaque meshes near to far (copies of one mesh together), so that the depth test spares the
    // shading of what is hidden; then the sky where nothing was drawn; then the transparent meshes far to
    // near over both.
    void DrawMeshes(const Camera& camera, const gl::SceneView& view, const gl::FrameTarget& target, Viewport vp) {
        opaque.clear();
        transparent.clear();
        // Only indices are sorted and grouped from here on; the items stay where they are.
        for (int i = 0; i < int(items.size()); ++i) {
            const gl::DrawItem& item = items[std::size_t(i)];
            if (Visible(item, view)) (item.material->transparent ? transparent : opaque).push_back(i);
        }
        const auto distance = [&](int i) { return items[std::size_t(i)].distance; };
        using Grouping = gl::InstancedDraws::Grouping;
        // With batching on, the order is left to Prepare, which is asked to group by mesh and
        // surface.
        if (!batching) std::sort(opaque.begin(), opaque.end(), [&](int a, int b) { return distance(a) < distance(b); });
        opaqueDraws.Prepare(items, opaque, batching ? Grouping::ByMeshAndSurface : Grouping::None);
        std::sort(transparent.begin(), transparent.end(), [&](int a, int b) { return distance(a) > distance(b); });
        // Not grouped even with batching on: pulling copies together would break the far to near
        // order that blending depends on.
        transparentDraws.Prepare(items, transparent, Grouping::None);
        // Set before DrawSunSeen, whose own depth test relies on the same state.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        const bool seenFirst = SunSeenFirst(view, target);
        if (seenFirst) DrawSunSeen(view, target, vp);
        meshPass.Begin(view, shadowPass.texel(), seenFirst ? gl::MeshPass::Sun::ReadSeen : gl::MeshPass::Sun::Filtered);
        DrawRuns(opaqueDraws, opaque);
        if (camera.clearFlags == CameraClearFlags::Skybox) sky.Draw(view);
        // Transparent meshes are not in the visibility image.
        if (camera.clearFlags == CameraClearFlags::Skybox || seenFirst) meshPass.Begin(view, shadowPass.texel());
        glEnable(GL_BLEND);
        // Alpha takes GL_ONE as its source factor so that an opaque image stays opaque. Alpha 0.5
        // over 1 gives 0.5 + 1 * 0.5 = 1; with GL_SRC_ALPHA it would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent meshes are still tested against the opaque ones but leave no depth, so they
        // cannot cut away each other or later effects.
        glDepthMask(GL_FALSE);
        DrawRuns(transparentDraws, transparent);
        // glClear obeys the depth mask: left off, it would turn the next camera's depth clear into
        // nothing.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Draws one camera into its part of the target. The caller resolves afterwards, which lets
    // several cameras share the screen before a single resolve.
    void DrawCamera(RenderWorld& world, Camera& camera, const gl::FrameTarget& target, Viewport vp) {
        // Also keeps the aspect ratio below from dividing by zero.
        if (vp.width <= 0 || vp.height <= 0) return;
        const RenderSettings* settings = world.activeSettings();
        const gl::SceneView view = gl::SceneView::Of(camera, float(vp.width) / float(vp.height), world.sun(),
                                                     settings ? *settings : defaults, shadowPass.resolution());
        Gather(view);
        stats.shadowCasters += shadowPass.Render(view, items, batching);
        stats.shadowDrawCalls += shadowPass.drawCalls();
        // Bound only now, because the shadow pass before it draws into its own map.
        target.BindForDrawing();
        glViewport(vp.x, vp.y, vp.width, vp.height);
        // glClear ignores the viewport but obeys the scissor box. Without it, a camera on the
        // right half of the screen would wipe the one on the left.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.width, vp.height);
        Clear(camera);
        DrawMeshes(camera, view, target, vp);
        stats.particles += effects.Draw(view, world);
        glDisable(GL_SCISSOR_TEST);
        ++stats.cameras;
    }

    // Gives the texture's image for this renderer, making a new handle when there is none or
    // another renderer made it. Ensure runs on each call, so a changed sample count reaches
    // existing textures. Returns nullptr when the image cannot be had.
    gl::FrameTarget* TargetOf(RenderTexture& texture) {
        auto* handle = static_cast<TargetHandle*>(texture.gpu().get());
        if (!handle || handle->owner != this) {
            std::weak_ptr<int> token = alive;
            // The deleter holds the token and not this, since it may run after the renderer is
            // gone; the target is then abandoned before the handle is deleted.
            std::shared_ptr<TargetHandle> made(new TargetHandle(), [token](TargetHandle* h) {
                if (token.expired()) h->target.Abandon();
                delete h;
            });
            made->owner = this;
            handle = made.get();
            // The texture becomes the sole owner, and the handle it held before is let go. The raw
            // pointer stays valid because the texture keeps the object alive.
            texture.setGpu(std::move(made));
        }
        std::string error;
        // Depth counts only as present or absent here, so 16 and 24 bits ask for the same.
        if (!handle->target.Ensure(texture.width(), texture.height(), samples, texture.depth() > 0, error)) {
            if (!warnedTarget) Log::ErrorF("Render texture: %s", error.c_str());
            warnedTarget = true;
            return nullptr;
        }
        return &handle->target;
    }

    void RenderInto(RenderWorld& world, Camera& camera, RenderTexture& texture) {
        gl::FrameTarget* target = TargetOf(texture);
        if (!target) return;
        DrawCamera(world, camera, *target, ViewportOf(camera, target->width(), target->height()));
        target->Resolve();
    }

    void RenderFrame(RenderWorld& world) {
        const int w = surface->width(), h = surface->height();
        std::string error;
        if (w <= 0 || h <= 0 || !screen.Ensure(w, h, samples, true, error)) {
            if (w > 0 && h > 0 && !warnedScreen) Log::ErrorF("Renderer: nothing is drawn: %s", error.c_str());
            // A surface without a size arms the message again, so a failure after a window is
            // restored is reported anew.
            warnedScreen = w > 0 && h > 0;
            surface->Present(0, 0, 0);  // minimised: nothing to draw, but the surface still paces the frame
            return;
        }
        warnedScreen = false;
        // Reset only once there is a picture to draw: a skipped frame keeps the counts of the last
        // one, and RenderCamera adds to them.
        stats = {};
        // Read before the preloads are sent, so that they count towards uploadedBytes.
        const std::uint64_t sentBefore = meshes.bytesSent();
        Prepare(world);
        for (const std::weak_ptr<Mesh>& preload : world.preloads())
            if (const std::shared_ptr<Mesh> mesh = preload.lock()) meshes.Get(mesh);
        world.preloads().clear();
        cameras.clear();
        // By depth, keeping the order of equals; by insertion, since a stable sort takes a buffer from the heap.
        for (Camera* c : world.cameras().items()) {
            // Walks back only past greater depths, so equals keep their order: after 0 and 2,
            // another 0 lands between them.
            auto at = cameras.end();
            while (at != cameras.begin() && (*(at - 1))->depth > c->depth) --at;
            cameras.insert(at, c);
        }
        screen.BindForDrawing();
        // glClear obeys both the scissor test and the depth mask, so both are set first; otherwise
        // parts of the last frame could remain where no camera draws.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (Camera* c : cameras) {
            if (c->targetTexture)
                RenderInto(world, *c, *c->targetTexture);
            else
                DrawCamera(world, *c, screen, ViewportOf(*c, w, h));
        }
        stats.uploadedBytes = (long long)(meshes.bytesSent() - sentBefore);
        screen.Resolve();
        // Layers and overlays are drawn onto the resolved image, after multisampling is done.
        // Overlays come last, in the order they were added.
        screen.BindResolved();
        screenLayer.Draw(layers, w, h);
        for (RenderOverlay* overlay : overlays) overlay->DrawOverlay(w, h);
        surface->Present(screen.resolvedFramebuffer(), w, h);
        if (++frames % kSweepInterval == 0) meshes.Sweep();
    }

    // Copies a rectangle of the resolved image as RGB, from the screen when source is null.
    // Returns false and leaves rgb untouched when the texture has no image from this renderer, the
    // rectangle is empty or leaves the image, or rowBytes cannot hold a row. Rows land rowBytes
    // apart, so the caller may pad them.
    bool Read(const RenderTexture* source, int x, int y, int width, int height, std::uint8_t* rgb, int rowBytes) {
        const gl::FrameTarget* target = &screen;
        if (source) {
            const auto* handle = static_cast<const TargetHandle*>(source->gpu().get());
            target = handle && handle->owner == this ? &handle->target : nullptr;
        }
        if (!target || !target->hasImage() || width <= 0 || height <= 0 || x < 0 || y < 0 ||
            x + width > target->width() || y + height > target->height() || rowBytes < width * 3)
            return false;
        // A band of rows at a time, so that a large picture costs only itself and a small buffer.
        const std::size_t rowRgba = std::size_t(width) * 4;
        // At 1920 pixels a row takes 7680 bytes and 1048576 / 7680 gives 136 rows, so 1080 rows
        // take eight reads, the last of 128. A row larger than the buffer limit is still read
        // whole, one at a time.
        const int band = int(std::clamp<std::size_t>(kStagingBytes / rowRgba, 1, std::size_t(height)));
        staging.resize(rowRgba * std::size_t(band));
        for (int first = 0; first < height; first += band) {
            const int rows = std::min(band, height - first);
            target->ReadResolved(x, y + first, width, rows, staging.data());
            for (int row = 0; row < rows; ++row) {
                const std::uint8_t* from = &staging[std::size_t(row) * rowRgba];
                // Widened before multiplying, so that the offset into a large picture does not
                // overflow an int.
                std::uint8_t* to = rgb + std::size_t(first + row) * std::size_t(rowBytes);
                for (int px = 0; px < width; ++px) {
                    to[px * 3 + 0] = from[px * 4 + 0];
                    to[px * 3 + 1] = from[px * 4 + 1];
                    to[px * 3 + 2] = from[px * 4 + 2];
                }
            }
        }
        return true;
    }
};

// Takes the surface over for good: when building fails it is destroyed with the Impl, and error
// says why.
std::unique_ptr<Renderer> Renderer::Create(std::unique_ptr<RenderSurface> surface, std::string& error) {
    if (!surface) {
        error = "no surface to render to";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->surface = std::move(surface);
    if (!impl->Build(error)) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

// Ignores null and lists already added. Only the pointer is kept, so the list must live until
// RemoveScreenLayer.
void Renderer::AddScreenLayer(const ScreenDrawList* list) {
    if (list && std::find(impl_->layers.begin(), impl_->layers.end(), list) == impl_->layers.end())
        impl_->layers.push_back(list);
}

void Renderer::RemoveScreenLayer(const ScreenDrawList* list) {
    auto& layers = impl_->layers;
    layers.erase(std::remove(layers.begin(), layers.end(), list), layers.end());
    impl_->screenLayer.Forget(list);
}

// Kept by pointer like the layers. Overlays must not be added or removed from within DrawOverlay,
// because RenderFrame is walking this vector then.
void Renderer::AddOverlay(RenderOverlay* overlay) {
    auto& overlays = impl_->overlays;
    if (overlay && std::find(overlays.begin(), overlays.end(), overlay) == overlays.end()) overlays.push_back(overlay);
}

void Renderer::RemoveOverlay(RenderOverlay* overlay) {
    auto& overlays = impl_->overlays;
    overlays.erase(std::remove(overlays.begin(), overlays.end(), overlay), overlays.end());
}

RenderSurface& Renderer::surface() { return *impl_->surface; }
const RenderStats& Renderer::lastFrame() const { return impl_->stats; }
int Renderer::samples() const { return impl_->samples; }
// Held between 0 and the driver's limit; targets take it up when they are next ensured.
void Renderer::setSamples(int samples) { impl_->samples = std::clamp(samples, 0, impl_->maxSamples_); }
bool Renderer::PrepareScreen(std::string& error) { return impl_->PrepareScreen(error); }
bool Renderer::batching() const { return impl_->batching; }
void Renderer::setBatching(bool on) {
    impl_->batching = on;
    impl_->statics.setEnabled(on);
}
bool Renderer::softwareRasterizer() const { return impl_->software; }
bool Renderer::sunPerPixel() const { return impl_->sunPerPixel; }
void Renderer::setSunPerPixel(bool on) { impl_->sunPerPixel = on; }
// Asks the surface now, so after a resize it can differ from the size of the last picture drawn.
int Renderer::screenWidth() const { return impl_->surface->width(); }
int Renderer::screenHeight() const { return impl_->surface->height(); }

void Renderer::OnRender(Engine& engine) { impl_->RenderFrame(engine.GetOrAddSystem<RenderWorld>()); }

// Draws one camera at once, outside the frame: nothing is presented, and no layers or overlays are
// added. The resolved result is there for ReadPixels. A camera whose scene has no engine is
// skipped.
void Renderer::RenderCamera(Camera& camera) {
    RenderWorld* world = RenderWorld::Of(camera);
    if (!world) return;
    // Sorted afresh, since renderers may have come or gone since the last frame.
    impl_->Prepare(*world);
    if (camera.targetTexture) {
        impl_->RenderInto(*world, camera, *camera.targetTexture);
        return;
    }
    std::string error;
    const int w = impl_->surface->width(), h = impl_->surface->height();
    if (!impl_->screen.Ensure(w, h, impl_->samples, true, error)) return;
    impl_->DrawCamera(*world, camera, impl_->screen, ViewportOf(camera, w, h));
    impl_->screen.Resolve();
}

bool Renderer::ReadPixels(const RenderTexture* source, int x, int y, int width, int height, std::uint8_t* rgb,
                          int rowBytes) {
    return impl_->Read(source, x, y, width, height, rgb, rowBytes);
}

}  // namespace platform
