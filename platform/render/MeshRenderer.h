#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/RenderWorldEntry.h"
#include "platform/scene/Behaviour.h"

namespace platform {

template <typename T> class TypeBuilder;

// Draws the mesh of the object's MeshFilter with one material; while disabled it draws nothing.
class MeshRenderer final : public Behaviour {
public:
    bool castShadows = true;
    bool receiveShadows = true;
    // Ambient light by direction, as light probes of the scene would give it (sky from above, ground
    // from below); without, the same ambient light on every face.
    bool lightProbes = true;
    // The renderer's own material, as scene files set it.
    Material material;
    // A material shared with other renderers (a component's own, such as the skidmarks'); when set it is
    // drawn instead of material.
    std::shared_ptr<Material> sharedMaterial;

    const Material& drawnMaterial() const { return sharedMaterial ? *sharedMaterial : material; }

    static void Reflect(TypeBuilder<MeshRenderer>& t);

    // Where the graphics side keeps this renderer once it merged it into a batch of static meshes;
    // theirs to read and write, never saved or copied.
    struct BatchSlot {
        const void* owner = nullptr;
        int batch = -1;
        int member = -1;
    };
    BatchSlot& batchSlot() const { return batchSlot_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderWorldEntry<MeshRenderer, &RenderWorld::meshRenderers> entry_;
    mutable BatchSlot batchSlot_;
};

}  // namespace platform
