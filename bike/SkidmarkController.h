#pragma once

#include <memory>
#include <vector>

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
}

namespace Kestrel {

// The tyre marks of one bike: a ring of mark sections, each section that continues a mark drawn as one
// quad of a single world-space mesh. Marks never fade; a quad goes only when its ring slot is reused.
// The ring's memory is touched only as slots are written, so a bike without marks holds almost none.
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
    static constexpr int VertexCount = 4 * MaxSkidMarks;
    static constexpr int IndexCount = 6 * MaxSkidMarks;
    static constexpr float contact_Offset = 0.02f;
    static constexpr float MinDistance = 0.25f;
    static constexpr float MinDistanceSquare = MinDistance * MinDistance;
    // Beyond this squared distance a point starts a new mark instead of bridging the gap.
    static constexpr float BreakDistanceSquare = MinDistanceSquare * 10.0f;
    static constexpr float MaxOpacity = 1.0f;

    std::shared_ptr<platform::Material> SkidmarkMaterial;
    float SkidmarkWidth = 0.5f;

    // Add a section to the mark that continues from lastIndex (-1 starts a new one). Returns the index
    // to pass next time for the same wheel: the section written, lastIndex when the point was too close
    // to write, or -1 when the mark would be invisible.
    int AddSkidMark(platform::Vector3 pos, platform::Vector3 normal, float opacity, int lastIndex);
    int AddSkidMark(platform::Vector3 pos, platform::Vector3 normal, platform::Color32 colour, int lastIndex);

    static void Reflect(platform::TypeBuilder<SkidmarkController>& t);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Run-time state, read-only. sections() holds the slots with storage so far.
    int currentMarkIndex() const { return markIndex; }
    const std::vector<SkidMarkSection>& sections() const { return skidmarks; }
    const std::shared_ptr<platform::Mesh>& mesh() const { return marksMesh; }
    bool hasPendingUpload() const { return meshUpdated; }

private:
    void ResetToOrigin();
    void ReserveRing();
    void GrowRingTo(int slot);
    void AttachRenderer();
    void SetEdges(SkidMarkSection& section, platform::Vector3 side) const;
    void ConnectToPrevious(SkidMarkSection& current, SkidMarkSection& previous, platform::Vector3 travel) const;
    void UpdateSkidmarksMesh(int slot);
    void UploadMesh();

    static constexpr int kFirstCapacity = 64;
    int markIndex = 0;
    int capacity = 0;  // ring slots with storage; the ring's order is that of MaxSkidMarks slots
    bool grewSinceUpload = false;
    std::vector<SkidMarkSection> skidmarks;
    std::shared_ptr<platform::Mesh> marksMesh;
    platform::MeshRenderer* mr = nullptr;
    platform::MeshFilter* mf = nullptr;
    std::vector<platform::Vector3> vertices;
    std::vector<platform::Vector3> normals;
    std::vector<platform::Vector4> tangents;
    std::vector<platform::Color32> colors;
    std::vector<platform::Vector2> uvs;
    std::vector<int> triangles;
    bool meshUpdated = false;
    // Ring slots written since the last upload.
    int dirtyFirst = 0;
    int dirtyLast = 0;
    bool haveSetBounds = false;
    platform::Color32 black{0, 0, 0, 255};
};

}  // namespace Kestrel
