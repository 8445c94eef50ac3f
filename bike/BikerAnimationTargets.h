#pragma once

#include "platform/scene/Component.h"

namespace platform {
class Transform;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Kestrel {

// The pose targets one bike offers its rider, placed on the bike: where hip, spine and feet go in each
// state and where the hands hold on. Nothing reads it while riding; a rider's pose fields are filled
// from it when the scene is put together.
class BikerAnimationTargets : public platform::Component {
public:
    platform::Transform* hipIdleTarget = nullptr;
    platform::Transform* hipNormalSpeedTarget = nullptr;
    platform::Transform* hipHighSpeedTarget = nullptr;
    platform::Transform* hipInAirTarget = nullptr;
    platform::Transform* hipReverseTarget = nullptr;
    platform::Transform* spineIdleTarget = nullptr;
    platform::Transform* spineNormalSpeedTarget = nullptr;
    platform::Transform* spineHighSpeedTarget = nullptr;
    platform::Transform* spineReverseTarget = nullptr;
    platform::Transform* leftlegIdleTarget = nullptr;
    platform::Transform* leftlegInMotionTarget = nullptr;
    platform::Transform* leftlegReverseTarget = nullptr;
    platform::Transform* rightlegIdleTarget = nullptr;
    platform::Transform* rightlegInMotionTarget = nullptr;
    platform::Transform* rightlegReverseTarget = nullptr;
    platform::Transform* leftHandTarget = nullptr;
    platform::Transform* rightHandTarget = nullptr;
    platform::Transform* leftHandReverseTarget = nullptr;
    platform::Transform* rightHandReverseTarget = nullptr;

    static void Reflect(platform::TypeBuilder<BikerAnimationTargets>& t);
};

}  // namespace Kestrel
