#pragma once

namespace platform {

class TypeRegistry;

// Registers the rig's component types under their scene-file names ("TwoBoneIKConstraint").
namespace RigComponents {
void Register(TypeRegistry& registry);
}  // namespace RigComponents

}  // namespace platform
