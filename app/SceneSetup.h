#pragma once

#include <string>

#include "app/RunOptions.h"

namespace platform {
class Engine;
class SceneManager;
}  // namespace platform

// Puts the run's scene into the engine: the demo built in code, a scene of the scene list or a scene
// file, through the engine's SceneManager (which the game's components use for later scenes). The --set
// overrides apply after loading and before Awake, which has run when Load returns, and stay in force
// for every later scene and template; one that fits no component of the first scene (an index past
// the end of its array) refuses the run.
namespace SceneSetup {

// False with a one-line reason; the engine then keeps its empty scene.
bool Load(const RunOptions& options, platform::Engine& engine, std::string& error);
// The scene as log lines name it.
std::string Label(const RunOptions& options);

}  // namespace SceneSetup
