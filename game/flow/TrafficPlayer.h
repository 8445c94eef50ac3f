#pragma once

namespace platform {
class Scene;
class Transform;
}  // namespace platform

// The traffic simulation is reached by what it offers the game and nothing more: its one scene
// component, registered as "TrafficComponent" (in any namespace), with a transform field "player".
// The game needs no header of it, so a scene may carry any traffic or none.
namespace TrafficPlayer {

// Sets the player of the first active traffic component, searched anew on every call; false when
// the scene has none.
bool Set(const platform::Scene& scene, platform::Transform* player);

}  // namespace TrafficPlayer
