#pragma once

#include <string>
#include <vector>

namespace platform {

// Mono sound data in memory, samples in -1..1.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    // Made to repeat without a click where the end meets the start.
    bool seamless = false;

    float length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};

}  // namespace platform
