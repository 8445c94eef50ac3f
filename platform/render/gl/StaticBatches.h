#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/render/gl/StaticBatch.h"

namespace platform {
class MeshFilter;
class MeshRenderer;
}  // namespace platform

namespace platform::gl {

struct DrawItem;

// The renderers of static objects, merged by kind and patch of ground into a few large meshes when
// they first appear (and again when one of them changes its mesh, place, layer or way of shading).
// A colour change rewrites only that renderer's vertex colours; a renderer disabled, deactivated or
// destroyed is left out of the draw until the next rebuild drops it.
class StaticBatches {
public:
    // Metres of ground, square, that one batch covers: small enough to be culled, large enough to be few.
    static constexpr float kCellSize = 64.0f;
    // Vertices above which a patch's batch is split.
    static constexpr int kMaxVertices = 1 << 18;

    ~StaticBatches();

    // Off, every renderer is drawn on its own.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    // One pass over the render world's renderers: Begin, Offer each, End.
    void Begin();
    // True when a batch draws the renderer (it is then left out of the single draws).
    bool Offer(MeshRenderer& renderer, const MeshFilter& filter);
    void End();

    // The shown stretches of the batches on layers of the mask.
    void Gather(LayerMask mask, Vector3 cameraPosition, std::vector<DrawItem>& items) const;
    int batchCount() const { return int(batches_.size()); }

private:
    struct Entry {
        MeshRenderer* renderer;
        StaticBatch::Key key;
    };
    StaticBatch::Key KeyOf(const MeshRenderer& renderer, const Mesh& mesh) const;
    StaticBatch::Member* MemberOf(const MeshRenderer& renderer);
    void Rebuild();
    // Adds the renderer's mesh to the batch being built, in the arrays below.
    void Merge(StaticBatch& batch, MeshRenderer& renderer, const Mesh& mesh);
    // Hands the arrays to the batch's mesh.
    void Finish(StaticBatch& batch);
    void Recolor(StaticBatch& batch, StaticBatch::Member& member, Color32 color, const Mesh& mesh);
    static void FindRuns(StaticBatch& batch, std::uint64_t pass);

    std::vector<std::unique_ptr<StaticBatch>> batches_;
    std::vector<MeshRenderer*> pending_;
    std::vector<Entry> entries_;
    std::vector<Vector3> positions_, normals_;
    std::vector<int> indices_;
    std::uint64_t pass_ = 0;
    bool enabled_ = true;
};

}  // namespace platform::gl
