#pragma once

namespace platform {
class AudioSource;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Kestrel {

// The engine loop (pitch from minPitch at rest to maxPitch at the top of a gear), the one-shot gear
// shift and the skid loop.
struct BikeAudio {
    platform::AudioSource* engineSound = nullptr;
    platform::AudioSource* gearShiftSound = nullptr;
    float minPitch = 0.5f;
    float maxPitch = 2.0f;
    platform::AudioSource* SkidSound = nullptr;

    static void Reflect(platform::TypeBuilder<BikeAudio>& t);
};

}  // namespace Kestrel
