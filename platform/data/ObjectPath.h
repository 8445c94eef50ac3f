#pragma once

#include <string_view>

namespace platform {

class GameObject;

// Names from a root down to an object, joined by '/' ("Bike/Rotator"), compared without allocating.
namespace ObjectPath {
bool Matches(const GameObject& object, std::string_view path);
}  // namespace ObjectPath

}  // namespace platform
