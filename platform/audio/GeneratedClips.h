#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

// The game's sounds, synthesised at start-up rather than read from files. AudioSource.clip names them.
namespace GeneratedClips {

inline constexpr const char* kEngine = "engine";        // a buzzy engine note that loops; pitch revs it
inline constexpr const char* kGearShift = "gearshift";  // a short mechanical clunk, 0.4 s
inline constexpr const char* kSkid = "skid";            // a tyre hiss that loops
inline constexpr const char* kNitrous = "nitrous";      // a rushing whoosh that loops

// The loudest sample any clip reaches, leaving headroom for several playing at once.
inline constexpr float kPeak = 0.5f;

// Every clip above, the same on every run.
std::vector<AudioClip> Make(int sampleRate = 44100);

}  // namespace GeneratedClips

}  // namespace platform
