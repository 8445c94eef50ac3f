#pragma once

#include <memory>

#include <vector>

#include "bike/BikeAudio.h"
#include "bike/BikeCurves.h"
#include "bike/BikeEvents.h"
#include "bike/BikeGeometry.h"
#include "bike/BikeInput.h"
#include "bike/BikeReferences.h"
#include "bike/BikeSettings.h"
#include "bike/BikeSuspension.h"
#include "bike/BurnoutState.h"
#include "bike/GearState.h"
#include "bike/WheelContact.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class ParticleSystem;
class Transform;
class Routine;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Kestrel {

class SkidmarkController;

// One motorbike: a rigid body carried by two ray-cast wheels. The body carries position and velocity;
// the rotator carries heading and tilt, and every force is expressed in its frame. The body's own
// rotation is never set (the bike template freezes it).
class KestrelBikeController : public platform::Behaviour {
public:
    // The settings records, each in its own header.
    using BikeInput = Kestrel::BikeInput;
    using BikeReferences = Kestrel::BikeReferences;
    using BikeGeometry = Kestrel::BikeGeometry;
    using BikeSuspension = Kestrel::BikeSuspension;
    using BikeSettings = Kestrel::BikeSettings;
    using BikeCurves = Kestrel::BikeCurves;
    using BikeAudio = Kestrel::BikeAudio;
    using BikeEvents = Kestrel::BikeEvents;

    // Settings and the state that other components read or write, in declaration order.
    BikeInput bikeInput;
    BikeReferences bikeReferences;
    BikeGeometry bikeGeometry;
    BikeSuspension bikeSuspension;
    BikeSettings bikeSettings;
    BikeCurves bikeCurves;
    BikeAudio bikeAudio;
    std::vector<int> gearSpeeds{40, 80, 120, 160, 220};
    int currentGear = 1;
    BikeEvents bikeEvents;

    float projectedForwardOffsetAngle = 0.0f;
    bool bikeIsGrounded = false;
    bool frontWheelIsGrounded = false;
    bool rearWheelIsGrounded = false;
    bool isDoingWheelie = false;
    bool canAccelerate = true;
    bool canTurn = true;

    // Copies the six control values; they hold until the next call.
    void provideInput(float accelerate, float reverse, float handBrake, float steerLeft, float steerRight,
                      float wheelie);
    void StartBike();
    void StopBike();
    // v turned by degree degrees about axis (clockwise looking along the axis).
    platform::Vector3 RotateVector(platform::Vector3 originalVector, platform::Vector3 axis, float degree) const;
    // Removes factor times the body's velocity along the bike's up.
    void reduceSurfaceNormalDownVelocity(float factor);

    platform::Vector3 localBikeVelocity() const { return localBikeVelocity_; }
    int CurrentSteerInput() const { return CurrentSteerInput_; }
    SkidmarkController* skidmarkController() const { return skidmarkController_; }
    bool isDoingBurnout() const { return burnout_.active; }
    float currentLeanAngle() const { return currentLeanAngle_; }
    int CurrntGearProperty() const { return gear_.recorded; }
    // Records the gear; announces it (event, shift sound, throttle cut) only while accelerating forward on
    // the ground with the shift sound silent.
    void setCurrntGearProperty(int value);

    // Settings, public state and the state traces may read, in declaration order.
    static void Reflect(platform::TypeBuilder<KestrelBikeController>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    // The skidmarks it made go with it (the tire smoke sits under its rear wheel already).
    void OnDestroy() override;

private:
    // Ground contact and suspension (KestrelBikeControllerGround.cpp).
    void MeasureWheelRays();
    void PlaceWheelOnGround(platform::Transform& wheelParent, platform::Transform& wheel, float radius,
                            float wheelAngle, float maxRaycastDistance, platform::RaycastHit& hit, bool& isGrounded,
                            platform::Vector3& groundNormal);
    void calculateSurfaceParams();
    void AlignRotator(platform::Transform& rotator, platform::Vector3 projectedForward, platform::Vector3 projectedUp);
    void AddGravity();
    void calculateSuspensionParams();
    void AddSuspension();

    // Drive, braking and turning (KestrelBikeControllerDrive.cpp).
    void AddFriction();
    void HandleAccelerationAndReverse();
    void AddRollingResistance();
    void ApplyBrake();
    void ApplyDeceleration(float rate);
    void HandleBurnoutAndRotation();
    void AddTurning(float direction);
    void ApplyBurnoutRotation();
    platform::Vector3 ForwardOnGround() const;

    // Body animation and wheels (KestrelBikeControllerAnimation.cpp).
    void steeringAnimation(float direction);
    void leaningAnimation(float direction);
    void wheelieAnimation();
    void tireAnimation();
    void SpinWheel(platform::Transform& wheel, const platform::Transform& mount, float degrees);

    // Gears, engine sound, slip, skidmarks and smoke (KestrelBikeControllerGearsAndSlip.cpp).
    void UpdateGearShift();
    platform::Routine shiftingGear();
    void UpdateEngineSound();
    void CalculateWheelSlips();
    float SideSlip(const platform::Transform& mount) const;
    void UpdateSkidmarks();
    void UpdateTireSmoke();
    void UpdateSkidSound();

    void CreateSkidmarks();
    void CreateTireSmoke();
    // speed / maxSpeedValue, 0 when the top speed is 0.
    float SpeedRatio(float speed, float maxSpeedValue) const;

    // Run-time state; traces, the inspector and tests read it by its reflected names.
    WheelContact front_;
    WheelContact rear_;
    BurnoutState burnout_;
    GearState gear_;
    float wheelbase = 0;
    float snapDistance = 0;
    platform::Vector3 groundNormal;  // of both wheels' ground
    platform::Vector3 projectedBikeForward;
    platform::Vector3 projectedBikeUp;
    float compression_Total = 0;
    platform::Vector3 localBikeVelocity_;
    int CurrentSteerInput_ = 0;
    SkidmarkController* skidmarkController_ = nullptr;
    std::weak_ptr<const void> skidmarksAlive_;
    platform::ParticleSystem* tireSmoke_ps = nullptr;
    bool wasGrounded = false;
    bool bikeSnappedToGround = false;
    float compressionForSnap = 0;
    bool isApplyingBrake = false;
    bool isApplyingHandBrake = false;
    float currentSteerAngle = 0;
    float steerSmoother = 0;
    float leanSmoother = 0;
    float currentLeanAngle_ = 0;
};

}  // namespace Kestrel
