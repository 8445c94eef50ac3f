#pragma once

namespace platform {
class CapsuleCollider;
class ObjectTemplate;
class Rigidbody;
class Transform;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Kestrel {

class BikerAnimationTargets;
class CameraController;
class RagdollActivator;

// What a bike template wires into its controller. The rotator carries heading and tilt; the wheelie,
// lean and steering transforms and the wheels are animated visuals below it. Only the two templates
// are optional.
struct BikeReferences {
    platform::Transform* Rotator = nullptr;
    platform::Transform* WheelieTransform = nullptr;
    platform::Transform* LeanTransform = nullptr;
    platform::Transform* FrontWheelParent = nullptr;
    platform::Transform* RearWheelParent = nullptr;
    platform::Transform* FrontWheel = nullptr;
    platform::Transform* RearWheel = nullptr;
    platform::Transform* BikeSteering = nullptr;
    platform::Transform* BikeSteeringParent = nullptr;
    platform::Transform* SteeringMeshes = nullptr;
    platform::Transform* BikeModel = nullptr;
    platform::Transform* BodyMesh = nullptr;
    platform::Rigidbody* BikeRb = nullptr;
    platform::CapsuleCollider* collider = nullptr;
    const platform::ObjectTemplate* skidmarksPrefab = nullptr;
    const platform::ObjectTemplate* tireSmokePrefab = nullptr;
    Kestrel::BikerAnimationTargets* BikerAnimationTargets = nullptr;
    CameraController* cameraController = nullptr;
    RagdollActivator* ragdollActivator = nullptr;

    static void Reflect(platform::TypeBuilder<BikeReferences>& t);
};

}  // namespace Kestrel
