/*
 * Supplies the default handheld noise profile and the reflection of both noise types.
 */
#include "platform/vcam/NoiseProfile.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

void NoiseOctave::Reflect(TypeBuilder<NoiseOctave>& t) {
    t.Field("frequency", &NoiseOctave::frequency).Field("amplitude", &NoiseOctave::amplitude);
}

NoiseProfile NoiseProfile::Handheld() {
    NoiseProfile p;
    p.position = {{{0.35f, 0.45f, 0.3f}, {0.015f, 0.02f, 0.01f}}};
    // The second octave is faster but smaller than the first (2.3 against 0.4 in pitch frequency,
    // 0.2 against 0.6 degrees), which lays a fine tremble over a slow sway.
    p.rotation = {{{0.4f, 0.3f, 0.25f}, {0.6f, 0.5f, 0.3f}}, {{2.3f, 2.1f, 1.7f}, {0.2f, 0.15f, 0.1f}}};
    return p;
}

void NoiseProfile::Reflect(TypeBuilder<NoiseProfile>& t) {
    t.Field("position", &NoiseProfile::position).Field("rotation", &NoiseProfile::rotation);
}

}  // namespace platform
