#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// What a recorded ride says about itself in the comment lines at the top of its input script:
//
//   # seed: 42
//   # scene: ride
//   # build: v0.3-12-gabc1234
//   # scene-version: 9f2c41d07a3b5e16
//   # setting: SelectedCharacter 2
//
// Scripts written by hand have none of these and play as before.
struct ReplayHeader {
    std::optional<std::uint64_t> seed;
    std::string scene;
    std::string build;
    std::string sceneVersion;
    // Stored settings the ride began with (the character it rode), so that a replay rides the same.
    std::vector<std::pair<std::string, int>> settings;
    static constexpr std::size_t kMaxSettings = 16;

    // Only the leading comment block is read, and each value is cut to a short length, so that a
    // hostile file cannot make it large.
    static ReplayHeader Read(std::string_view text);
    // The header lines as the recorder writes them.
    std::string Text() const;
};

}  // namespace platform
