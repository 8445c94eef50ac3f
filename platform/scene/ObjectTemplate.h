#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

class GameObject;
class Scene;
class Transform;

// A stored object hierarchy from which live objects are created. Scene files give data templates; code
// can give its own.
class ObjectTemplate {
public:
    virtual ~ObjectTemplate() = default;
    // Builds the hierarchy under parent (or at the root) at the template's own placement. Called inside a
    // creation batch: Awake runs after the whole hierarchy exists.
    virtual GameObject& Build(Scene& scene, Transform* parent) const = 0;
    virtual const std::string& name() const = 0;
    // Objects and components Build makes, as far as known before building (limits are checked first).
    virtual std::size_t creationCount() const { return 1; }
};

}  // namespace platform
