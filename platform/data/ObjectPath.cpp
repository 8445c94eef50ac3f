#include "platform/data/ObjectPath.h"

#include "platform/scene/GameObject.h"

namespace platform {

bool ObjectPath::Matches(const GameObject& object, std::string_view path) {
    // From the leaf up, each name must end what is left of the path, after a '/'.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const std::string& name = t->gameObject().name();
        if (path.size() < name.size() || path.substr(path.size() - name.size()) != name) return false;
        path.remove_suffix(name.size());
        if (!t->parent()) return path.empty();
        if (path.empty() || path.back() != '/') return false;
        path.remove_suffix(1);
    }
    return false;
}

}  // namespace platform
