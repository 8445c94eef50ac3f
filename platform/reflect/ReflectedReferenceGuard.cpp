/*
 * Checks and cleans a component's references by looking up its registered type and walking the
 * fields that type declares. A component whose type is not registered is left alone: it may wake,
 * and its references are not swept. ForgetDestroyed must run before the destroyed objects are
 * freed, since the test reads them.
 */
#include "platform/reflect/ReflectedReferenceGuard.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/ReferenceWalk.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {

struct Sweep {
    std::string lostName;  // the first required reference cleared
};

bool ClearIfDestroyed(void* slot, const ValueType& type, const FieldInfo& field, const ReferenceWalk::Trail& trail,
                      void* context) {
    if (!ReferenceWalk::TargetDestroyed(type, slot)) return true;
    ReferenceWalk::Clear(type, slot);
    auto& sweep = *static_cast<Sweep*>(context);
    // Only the last step matters: "cameras[2]" ends in an element and is exempt, while
    // "wheels[1].hub" ends in a field and can be required.
    const bool element = trail.indices[trail.depth - 1] >= 0;
    if (field.required() && !element && sweep.lostName.empty()) sweep.lostName = trail.str();
    // Carries on after a required loss, so that the remaining dangling slots are cleared too.
    return true;
}

}  // namespace

bool ReflectedReferenceGuard::ReadyToWake(const Component& c) {
    const ComponentType* type = registry_.TypeOf(c);
    if (!type) return true;
    const std::string missing = ReferenceWalk::FirstMissing(*type, c);
    if (missing.empty()) return true;
    Log::WarningF("%s on \"%s\": the required reference %s is not set; the component stays off", type->name().c_str(),
                  c.name().c_str(), missing.c_str());
    return false;
}

void ReflectedReferenceGuard::ForgetDestroyed(Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed()) continue;
        for (const auto& component : object->components()) {
            Component& c = *component;
            if (c.isDestroyed()) continue;
            const ComponentType* type = registry_.TypeOf(c);
            if (!type) continue;
            Sweep sweep;
            ReferenceWalk::Each(*type, c, ClearIfDestroyed, &sweep);
            // The slots are already cleared at this point; a component retired earlier just gets
            // no second warning.
            if (sweep.lostName.empty() || c.isRetired()) continue;
            Log::WarningF("%s on \"%s\": %s was destroyed; the component is switched off", type->name().c_str(),
                          c.name().c_str(), sweep.lostName.c_str());
            scene.Retire(c);
        }
    }
}

}  // namespace platform
