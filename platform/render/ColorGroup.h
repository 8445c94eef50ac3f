#pragma once

#include <vector>

#include "platform/core/Color32.h"
#include "platform/scene/Component.h"

namespace platform {

template <typename T> class TypeBuilder;
class MeshRenderer;

// Paints the materials of a group of renderers in one colour when the object is made, so that a
// template's users recolour a whole livery (a bike's body, a rider's suit) with one override instead of
// one per part. The alpha of each material stays its own; empty entries are passed over.
class ColorGroup final : public Component {
public:
    Color32 color{255, 255, 255, 255};
    std::vector<MeshRenderer*> renderers;

    static void Reflect(TypeBuilder<ColorGroup>& t);

    void Awake() override;
    // Paints the group again, after code changed the colour.
    void Apply();
};

}  // namespace platform
