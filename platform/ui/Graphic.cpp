/*
 * Blends widget colours in integer arithmetic and lists the fields of a graphic for reflection.
 */
#include "platform/ui/Graphic.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

namespace {
// Adding 127 rounds to nearest: 128 * 129 gives 16639 / 255 = 65, where truncation gives 64.
std::uint8_t Times(std::uint8_t a, std::uint8_t b) { return std::uint8_t((unsigned(a) * unsigned(b) + 127u) / 255u); }
}  // namespace

Color32 Graphic::Multiply(Color32 a, Color32 b) {
    return {Times(a.r, b.r), Times(a.g, b.g), Times(a.b, b.b), Times(a.a, b.a)};
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace platform
