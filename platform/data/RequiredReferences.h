#pragma once

#include <string>

namespace platform {

class ObjectTree;

// A scene whose component leaves a required reference unset is refused when it is read, rather than
// giving one warning per component when it wakes.
namespace RequiredReferences {

// Throws LoadError naming file, the object and the reference.
void Check(const ObjectTree& tree, const std::string& file);

}  // namespace RequiredReferences

}  // namespace platform
