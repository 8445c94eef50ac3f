/*
 * Finds a traffic component through the type registry and writes the player's transform into it by
 * reflection. Set filters the types by name and by field, then stops at the first instance that is
 * active and enabled.
 */
#include "game/flow/TrafficPlayer.h"

#include <string_view>
#include <vector>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

constexpr std::string_view kTypeName = "TrafficComponent";

bool IsTrafficType(std::string_view name) {
    if (name == kTypeName) return true;
    // "city.TrafficComponent" matches, "MyTrafficComponent" does not. The size test comes first
    // because the index of the character before the suffix would otherwise wrap below zero.
    return name.size() > kTypeName.size() && name.ends_with(kTypeName) &&
           name[name.size() - kTypeName.size() - 1] == '.';
}

const platform::FieldInfo* PlayerField(const platform::ComponentType& type) {
    const platform::FieldInfo* field = type.FindField("player");
    // Set writes a raw Transform pointer at the field's address, so a field of another kind must
    // never get through.
    return field && field->type().kind == platform::ValueKind::TransformRef &&
                   field->role() != platform::FieldRole::Property
               ? field
               : nullptr;
}

}  // namespace

bool TrafficPlayer::Set(const platform::Scene& scene, platform::Transform* player) {
    std::vector<platform::Component*> found;
    for (const auto& type : platform::TypeRegistry::Global().types()) {
        if (!IsTrafficType(type->name())) continue;
        const platform::FieldInfo* field = PlayerField(*type);
        if (!field) continue;
        found.clear();
        platform::TypeRegistry::FindComponents(scene, *type, found);
        for (platform::Component* c : found) {
            if (!c->isActiveAndEnabled()) continue;
            *static_cast<platform::Transform**>(field->Address(c)) = player;
            return true;
        }
    }
    return false;
}
