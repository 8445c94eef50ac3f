#pragma once

#include <string_view>

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

// Objects by their path of names from a root ("Pivot/Satellite"), active or not, without allocating:
// a trace looks its objects up again every frame, so it never holds one that was removed. Like the
// scene's own Find, an object destroyed during a frame is found until that frame ends. Several
// objects may share a path; they are told apart by their place in creation order.
namespace ScenePath {

// The occurrence-th object (from 0, in creation order) whose path is path.
platform::GameObject* Find(const platform::Scene& scene, std::string_view path, int occurrence = 0);
// Which occurrence of its own path the object is.
int OccurrenceOf(const platform::Scene& scene, const platform::GameObject& object);

}  // namespace ScenePath
