/*
 * Numbers objects that share a path, and finds them again, by walking the scene in creation order.
 */
#include "app/ScenePath.h"

#include <string>

#include "platform/data/ObjectPath.h"
#include "platform/scene/Scene.h"

using platform::GameObject;
namespace ObjectPath = platform::ObjectPath;

// occurrence drops only on a match: asked for 1, the first match lowers it to 0 and the second is
// returned.
GameObject* ScenePath::Find(const platform::Scene& scene, std::string_view path, int occurrence) {
    for (const auto& object : scene.objects())
        if (ObjectPath::Matches(*object, path) && occurrence-- == 0) return object.get();
    return nullptr;
}

int ScenePath::OccurrenceOf(const platform::Scene& scene, const GameObject& object) {
    const std::string path = object.transform().path();
    int n = 0;
    for (const auto& other : scene.objects()) {
        if (other.get() == &object) return n;
        if (ObjectPath::Matches(*other, path)) ++n;
    }
    return n;
}
