#pragma once

#include <array>
#include <memory>

#include "platform/core/Color32.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"

namespace platform {
template <typename T> class TypeBuilder;
class Transform;
}  // namespace platform

namespace Kestrel {

class SkidmarkPool;

// The tyre marks of one bike: a ring of mark sections, each section that continues a mark drawn as one
// quad in world space. Marks never fade; a quad goes only when its ring slot is reused. The sections and
// quads live in the scene's SkidmarkPool, which draws every bike's marks at once; the ring only maps its
// slots to the pool's entries, so a bike without marks holds almost nothing.
class SkidmarkController final : public platform::Component {
public:
    struct SkidMarkSection {
        platform::Vector3 Pos;  // contact point lifted along Normal
        platform::Vector3 Normal;
        platform::Vector4 Tangent;  // unit sideways direction, w = 1
        platform::Vector3 Posl;     // left edge
        platform::Vector3 Posr;     // right edge
        platform::Color32 Colour;
        int LastIndex = 0;  // preceding section of the same mark, -1 at the start of a mark
    };

    static constexpr int MaxSkidMarks = 2048;
    static constexpr float contact_Offset = 0.02f;
    static constexpr float MinDistance = 0.25f;
    static constexpr float MinDistanceSquare = MinDistance * MinDistance;
    // Beyond this squared distance a point starts a new mark instead of bridging the gap.
    static constexpr float BreakDistanceSquare = MinDistanceSquare * 10.0f;
    static constexpr float MaxOpacity = 1.0f;

    std::shared_ptr<platform::Material> SkidmarkMaterial;
    float SkidmarkWidth = 0.5f;

    ~SkidmarkController() override;

    // Add a section to the mark that continues from lastIndex (-1 starts a new one). Returns the index
    // to pass next time for the same wheel: the section written, lastIndex when the point was too close
    // to write, or -1 when the mark would be invisible.
    int AddSkidMark(platform::Vector3 pos, platform::Vector3 normal, float opacity, int lastIndex);
    int AddSkidMark(platform::Vector3 pos, platform::Vector3 normal, platform::Color32 colour, int lastIndex);

    static void Reflect(platform::TypeBuilder<SkidmarkController>& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Run-time state, read-only.
    int currentMarkIndex() const { return markIndex; }
    // The section in a ring slot, or none for a slot not written (or taken back by a full pool).
    const SkidMarkSection* section(int slot) const;
    // The pool's entry for a ring slot (its quad is vertices 4e to 4e+3, indices 6e to 6e+5), or -1.
    int entryOf(int slot) const;
    // Ring slots that hold a section in the pool.
    int mappedSlots() const;
    // The mesh all bikes' marks are drawn with, and whether it has changes waiting for the upload.
    const std::shared_ptr<platform::Mesh>& mesh() const;
    bool hasPendingUpload() const;
    SkidmarkPool* pool() const { return pool_; }

    // Vertex positions are world coordinates, so an object holding marks must not move them.
    static void PlaceAtOrigin(platform::Transform& t);
    // For a renderer the controller adds itself: near-black, drawn with the opacity each mark carries.
    static platform::Material DefaultMaterial();

private:
    friend class SkidmarkPool;
    void AttachRenderer();
    void SetEdges(SkidMarkSection& section, platform::Vector3 side) const;
    void ConnectToPrevious(SkidMarkSection& current, SkidMarkSection& previous, platform::Vector3 travel) const;
    int EntryForWriting(int slot);
    void UpdateSkidmarksMesh(int slot);
    // The pool took the slot's entry for a newer mark.
    void ForgetSlot(int slot);
    void PoolGone();

    // The ring's map to pool entries, in pieces of the pool's slot chunks, so that a bike holds a piece
    // only while one of its slots in it has an entry; -1 for none.
    static constexpr int kChunks = MaxSkidMarks / 64;
    static std::array<int, kChunks> NoChunks() {
        std::array<int, kChunks> none;
        none.fill(-1);
        return none;
    }
    int markIndex = 0;
    SkidmarkPool* pool_ = nullptr;
    int memberIndex_ = -1;
    std::array<int, kChunks> chunks_ = NoChunks();
    platform::MeshRenderer* mr = nullptr;
    platform::MeshFilter* mf = nullptr;
    platform::Color32 black{0, 0, 0, 255};
};

}  // namespace Kestrel
