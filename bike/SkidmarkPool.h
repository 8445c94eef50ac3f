#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bike/SkidmarkController.h"
#include "platform/core/Color32.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {
template <typename T> class TypeBuilder;
class Scene;
class EngineContext;
class Transform;
}  // namespace platform

namespace Kestrel {

// The mark sections of every bike of a scene, drawn as one world-space mesh: one draw for all marks.
// Each bike keeps its own ring order; a ring slot it writes takes an entry here and keeps it while the
// slot is reused. Storage follows the entries handed out, up to MaxSections; when full, the entry
// written longest ago is taken from its bike, the way a bike's ring overwrites its oldest slot.
class SkidmarkPool final : public platform::Component {
public:
    using Section = SkidmarkController::SkidMarkSection;

    static constexpr int kDefaultMaxSections = 65536;
    static constexpr int kMinSections = 64;
    static constexpr int kMaxSections = 1 << 18;
    // Entries for all bikes together; a scene may place a pool to choose it. Read once, when the pool
    // opens, and clamped to the range above.
    int MaxSections = kDefaultMaxSections;

    // The scene's pool: the one placed or made first, else a new one on an object of its own, drawn
    // with the material of the controller that asks.
    static SkidmarkPool& Of(SkidmarkController& asking);

    ~SkidmarkPool() override;
    static void Reflect(platform::TypeBuilder<SkidmarkPool>& t);
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // A blank entry for the owner's ring slot, as the newest. May take the oldest entry of any bike.
    int Acquire(SkidmarkController& owner, int slot);
    // The entry was written again: it becomes the newest.
    void Touch(int entry);
    // Back to the pool; its quad goes at the next upload.
    void Release(int entry);
    void Join(SkidmarkController& owner);
    // Gives back every entry of the owner and forgets it.
    void Leave(SkidmarkController& owner);

    // Ring slots map to entries through chunks of this many slots, held only while a slot in them
    // has an entry: never more chunks than entries.
    static constexpr int kChunkSlots = 64;
    int MapChunk();
    int* chunkSlots(int chunk) { return &chunkSlots_[std::size_t(chunk) * kChunkSlots]; }
    int chunkUse(int chunk) const { return chunkUse_[std::size_t(chunk)]; }
    void AddUse(int chunk) { ++chunkUse_[std::size_t(chunk)]; }
    // True when the chunk held its last slot and went back to the pool.
    bool DropUse(int chunk);

    Section& section(int entry) { return sections_[std::size_t(entry)]; }
    const Section& section(int entry) const { return sections_[std::size_t(entry)]; }
    void DrawQuad(int entry, const Section& last, const Section& cur);

    const std::shared_ptr<platform::Mesh>& mesh() const { return mesh_; }
    bool hasPendingUpload() const { return dirty_; }
    int entriesInUse() const { return inUse_; }
    int capacity() const { return capacity_; }

private:
    struct Owner {
        SkidmarkController* controller = nullptr;
        int slot = -1;
        int older = -1;  // written-order list of the entries in use
        int newer = -1;
    };

    void Open(platform::Scene& scene);
    void AttachRenderer(const SkidmarkController& asking);
    int NewEntry();
    template <typename F> void ForEachArray(std::size_t entries, F f);
    void Grow();
    void Link(int entry);
    void Unlink(int entry);
    void Blank(int entry);
    void MarkDirty(int entry);
    void Upload();
    void Close();

    static constexpr int kFirstStorage = 256;
    platform::Scene* scene_ = nullptr;
    platform::EngineContext* context_ = nullptr;
    int limit_ = kDefaultMaxSections;
    int capacity_ = 0;   // entries with storage
    int handedOut_ = 0;  // entries ever used; those beyond have never been touched
    int inUse_ = 0;
    int oldest_ = -1;
    int newest_ = -1;
    int free_ = -1;  // released entries, chained through Owner::newer
    std::vector<Section> sections_;
    std::vector<Owner> owners_;
    std::vector<platform::Vector3> vertices_;
    std::vector<platform::Vector3> normals_;
    std::vector<platform::Vector4> tangents_;
    std::vector<platform::Color32> colors_;
    std::vector<platform::Vector2> uvs_;
    std::vector<int> triangles_;
    std::shared_ptr<platform::Mesh> mesh_;
    bool dirty_ = false;
    bool grewSinceUpload_ = false;
    bool haveSetBounds_ = false;
    int dirtyFirst_ = 0;
    int dirtyLast_ = 0;
    std::vector<SkidmarkController*> members_;
    std::vector<int> chunkSlots_;
    std::vector<int> chunkUse_;  // of a free chunk: the next free one
    int freeChunk_ = -1;
};

}  // namespace Kestrel
