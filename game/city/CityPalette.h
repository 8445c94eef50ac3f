#pragma once

#include "platform/core/Color32.h"

// The city's colours: warm greys underfoot, off-white and yellow paint, pastel and warm walls, darker
// street furniture, the test track's accents on the park's ramps.
namespace CityPalette {

using platform::Color32;

inline constexpr Color32 kAsphalt{88, 86, 84, 255};
inline constexpr Color32 kSidewalk{190, 184, 172, 255};
inline constexpr Color32 kKerb{128, 124, 118, 255};
inline constexpr Color32 kPaint{236, 234, 226, 255};
inline constexpr Color32 kYellow{240, 196, 40, 255};
inline constexpr Color32 kGrass{112, 150, 86, 255};
inline constexpr Color32 kGrassMown{124, 162, 94, 255};
inline constexpr Color32 kLand{104, 140, 80, 255};
inline constexpr Color32 kWall{176, 166, 152, 255};
inline constexpr Color32 kWallCap{132, 124, 114, 255};
inline constexpr Color32 kFurniture{58, 60, 64, 255};
inline constexpr Color32 kLampGlass{246, 240, 214, 255};
inline constexpr Color32 kTrunk{112, 82, 58, 255};
inline constexpr Color32 kLeaves{88, 138, 68, 255};
inline constexpr Color32 kLeavesLight{116, 160, 82, 255};
inline constexpr Color32 kWindows{64, 80, 102, 255};
inline constexpr Color32 kRampAccent{240, 130, 30, 255};
inline constexpr Color32 kRampEdge{170, 80, 20, 255};
inline constexpr Color32 kBowl{240, 196, 40, 255};
inline constexpr Color32 kBowlRim{190, 100, 30, 255};

// Walls: cream, terracotta, sage, sky blue, slate and a few warm ones between.
inline constexpr Color32 kWalls[] = {
    {238, 226, 196, 255}, {204, 116, 84, 255},  {156, 176, 136, 255}, {148, 186, 214, 255},
    {118, 128, 142, 255}, {232, 196, 146, 255}, {226, 176, 164, 255}, {214, 206, 188, 255},
};
// Shop fronts: stronger colours at street level.
inline constexpr Color32 kShops[] = {
    {196, 58, 48, 255}, {34, 142, 146, 255}, {222, 168, 36, 255}, {44, 64, 126, 255}, {60, 140, 70, 255},
};

// The same colour in shade (roof bands, edges).
inline Color32 Darker(Color32 c, float f) {
    return {std::uint8_t(float(c.r) * f), std::uint8_t(float(c.g) * f), std::uint8_t(float(c.b) * f), c.a};
}

}  // namespace CityPalette
