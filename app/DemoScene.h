#pragma once

namespace platform {
class Scene;
}

// The scene built in code that runs when no scene is named: a mover that goes while W is held, a
// spinner, a satellite circling on a spinning pivot and a wanderer on a random walk (--seed), so that
// input scripts and traces have something to show.
namespace DemoScene {

constexpr const char* kName = "demo";

// Builds the objects into scene; the caller decides when Awake runs (a creation batch).
void Build(platform::Scene& scene);

}  // namespace DemoScene
