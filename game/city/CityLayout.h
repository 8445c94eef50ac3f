#pragma once

#include <vector>

#include "platform/core/Random.h"

// The plan of a city from its seed: where its streets run, which are avenues, which block is the park
// and which street gives way where. Streets along Z are "columns" at xs, streets along X "rows" at zs;
// the first and last of each are the ring road. All measures in metres.
class CityLayout {
public:
    // Across a street: carriageway, kerb and sidewalk, from its centre line.
    static constexpr float kLaneWidth = 3.5f;
    static constexpr float kCarriageway = 7.0f;  // half its width: two lanes each way
    static constexpr float kKerb = 0.3f;
    static constexpr float kSidewalk = 4.0f;
    static constexpr float kPavementHeight = 0.15f;
    // Street lanes end this far from a junction's centre: the junction box and a zebra crossing.
    static constexpr float kStopLine = 10.5f;

    static constexpr int kMinBlocks = 2;
    static constexpr int kMaxBlocks = 12;
    static constexpr float kMinSize = 400.0f;
    static constexpr float kMaxSize = 3000.0f;

    // Out-of-range measures come back clamped to the bounds above.
    static CityLayout Make(int seed, float size, int blocks);

    int seed = 0;
    float size = 0.0f;
    int blocks = 0;
    std::vector<float> xs, zs;
    std::vector<char> majorX, majorZ;  // the ring and the avenues
    int parkI = 0, parkJ = 0;          // the park's block: between xs[parkI], xs[parkI + 1] and the z alike
    // Per junction (i * (blocks + 1) + j): 0 both go (or a signal), 1 the column yields, 2 the row yields.
    std::vector<char> yields;
    std::vector<char> signals;
    std::vector<float> phase;

    int streets() const { return blocks + 1; }
    int junction(int i, int j) const { return i * streets() + j; }
    bool ring(int index) const { return index == 0 || index == blocks; }
    bool isPark(int i, int j) const { return i == parkI && j == parkJ; }
    float half() const { return size * 0.5f; }
};
