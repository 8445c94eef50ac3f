#pragma once

#include <string>

namespace platform {

class Component;
class GameObject;
class ObjectTemplate;

// How references are spelt when values are written. A writer that cannot name a target throws SaveError.
class ValueNames {
public:
    virtual ~ValueNames() = default;
    virtual std::string ObjectRef(const GameObject& target) = 0;        // "#Path/To/Object"
    virtual std::string ComponentRef(const Component& target) = 0;      // "#Path/To/Object:Type"
    virtual std::string TemplateRef(const ObjectTemplate& target) = 0;  // "@templates/..."
};

}  // namespace platform
