#pragma once

#include <string>
#include <string_view>

#include "platform/core/Color32.h"
#include "platform/core/Vector2.h"

namespace platform {

class GameObject;
class Scene;

// The house ads' widgets, built in the game's look: dark translucent plates, light text, the orange
// accent of the driving buttons.
namespace HouseAdLook {

inline constexpr Color32 kPlate{20, 24, 30, 235};
inline constexpr Color32 kAccent{255, 166, 48, 255};
inline constexpr Color32 kLight{244, 246, 250, 255};
inline constexpr Color32 kDim{200, 208, 220, 255};

struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{};
    Vector2 size{100.0f, 100.0f};
};

// A root object with its own canvas over everything of a lower sortOrder.
GameObject& Layer(Scene& scene, std::string name, int sortOrder);
// A child placed in its parent's rectangle, filled with a plate of that colour (alpha 0: only catches
// pointers).
GameObject& Plate(GameObject& parent, std::string name, const Place& place, Color32 color, float cornerRadius);
// A text filling the given place of its parent.
GameObject& Label(GameObject& parent, std::string name, const Place& place, std::string_view text, float fontSize,
                  Color32 color);

}  // namespace HouseAdLook

}  // namespace platform
