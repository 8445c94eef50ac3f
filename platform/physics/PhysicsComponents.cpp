/*
 * Ties concrete physics classes to the names the registry knows them by, keeping no state of its
 * own.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/LayerCollisions.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

void PhysicsComponents::Register(TypeRegistry& registry) {
    // The string is given apart from the C++ type, so renaming a class leaves its scene-file name
    // alone; changing the string would break the match with scenes that already use it.
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<WheelCollider>("WheelCollider");
    registry.Register<CharacterJoint>("CharacterJoint");
    registry.Register<FixedJoint>("FixedJoint");
    registry.Register<LayerCollisions>("LayerCollisions");
}

}  // namespace platform
