#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/TraceValue.h"

namespace platform {
class Scene;
}

// Turns the --trace names into trace values for the loaded scene, after Awake. A name that reaches no
// value, or nothing in the scene, is refused: an always-empty column would hide the mistake.
namespace TraceSetup {

bool Build(const std::vector<std::string>& names, const platform::Scene& scene,
           std::vector<std::unique_ptr<TraceValue>>& out, std::string& error);

}  // namespace TraceSetup
