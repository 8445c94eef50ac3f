/*
 * Writes the group's colour into each listed renderer's material at Awake; later changes to color
 * or renderers take effect only through another Apply.
 */
#include "platform/render/ColorGroup.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

void ColorGroup::Reflect(TypeBuilder<ColorGroup>& t) {
    t.Field("color", &ColorGroup::color).Field("renderers", &ColorGroup::renderers);
}

void ColorGroup::Awake() { Apply(); }

void ColorGroup::Apply() {
    for (MeshRenderer* renderer : renderers) {
        if (!renderer) continue;
        Color32& c = renderer->material.color;
        c = Color32{color.r, color.g, color.b, c.a};
    }
}

}  // namespace platform
