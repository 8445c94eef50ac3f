#pragma once

namespace platform {

// An ad's size in density-independent units (canvas units on the desktop).
struct AdSize {
    int width = 320;
    int height = 50;

    // The standard banner.
    static constexpr AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

}  // namespace platform
