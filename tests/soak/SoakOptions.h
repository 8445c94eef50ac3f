#pragma once

#include <cstdint>
#include <string>

// One scene to soak: a name from the scene list, or a scene file.
struct SoakScene {
    std::string name;  // as the summary names it
    std::string file;  // empty: name is a scene of the scene list
};

struct SoakOptions {
    double seconds = 60.0;        // simulated, per scene
    double warmupSeconds = -1.0;  // below 0: a sixth of the run, from 5 s to 60 s
    std::uint64_t seed = 1;
    double memorySlackMiB = 4.0;  // resident growth after warm-up that still counts as flat

    double warmup() const {
        if (warmupSeconds >= 0.0) return warmupSeconds;
        const double sixth = seconds / 6.0;
        return sixth < 5.0 ? 5.0 : (sixth > 60.0 ? 60.0 : sixth);
    }
};
