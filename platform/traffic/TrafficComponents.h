#pragma once

namespace platform {

class TypeRegistry;

// Registers this module's component types under their scene-file names.
namespace TrafficComponents {
void Register(TypeRegistry& registry);
}  // namespace TrafficComponents

}  // namespace platform
