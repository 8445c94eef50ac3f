#pragma once

#include <vector>

#include "kit/bike_physics/WheelRotationAxis.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class AudioSource;
class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

class Input_Manager;
class NitrousManager;

// The kit's motorbike: one rigid body on two wheel colliders, index 0 the driven rear wheel, index 1
// the steered front wheel. Each frame it steers, brakes, picks the gear and engine pitch, and places
// and spins the visible wheels; each physics step it drives the rear wheel and adds the lean, wheelie
// and air-control torques. Speeds are set in miles per hour and held in metres per second from the
// first frame on; angles are degrees.
class RB_Controller : public platform::Behaviour {
public:
    // The reverse torque fades over this share of maxReverseSpeed below it.
    static constexpr float kReverseFade = 0.5f;

    WheelRotationAxis wheelRotationAxis = WheelRotationAxis::X;
    bool enableStoppiesBETA = true;

    bool isGrounded = false;
    // Set and cleared by the crash components: the body tumbles freely and nothing drives it.
    bool isCrashed = false;

    float firstGearTorque = 500;  // from the first physics step on: the torque of the current gear
    float topGearTorque = 350;
    bool isAutomatic = false;
    bool useKmph = false;
    float maxSpeed = 70;        // mph as set, m/s after start
    float maxReverseSpeed = 3;  // mph as set, m/s after start
    float msToMph = 2.237f;     // the display factor: msToKmph instead when useKmph is set
    float currentSpeed = 0;     // m/s
    int numGears = 6;
    int currentGear = 1;  // 0 is first gear
    bool useEngineBraking = true;
    float engineBrakingDrag = 0.25f;

    float frontBrakeTorque = 350;
    float backBrakeTorque = 350;

    float LeanSteerAmount = 2.5f;  // degrees of steer per unit of lean
    float maxLeanAngle = 45;       // degrees
    float minLeanTorque = 0.1f;
    float maxLeanTorque = 2;
    float speedForMaxLean = 50;   // mph as set, m/s after start
    float minSteerAngle = 5;      // degrees
    float maxSteerAngle = 25;     // degrees
    float speedForMinSteer = 50;  // mph as set, m/s after start
    float steerLeanTorque = 0.5f;

    float wheelieTorque = 750;
    float stoppieTorque = 1500;
    float backFlipTorque = 500;
    float inAirSpinTorque = 500;

    std::vector<platform::WheelCollider*> wheelColliders;  // rear, front
    std::vector<platform::GameObject*> wheels;             // visible wheels, rear, front
    platform::GameObject* forkPivot = nullptr;
    platform::Transform* cog = nullptr;  // may be empty

    float lowPitch = 1;
    float highPitch = 3;
    // The own object's audio source, taken before the first frame; without one the gear never changes.
    platform::AudioSource* sound = nullptr;
    platform::GameObject* Player = nullptr;  // may be empty: its roll is reset at standstill

    // Read-only views of the run-time state, for traces and tests.
    bool isReversing() const { return reversing; }
    float engineRpm() const { return rpm; }
    float gearPercent() const { return currentGearPercent; }
    float torqueStep() const { return torqueDifference; }
    float leanTorque() const { return currentLeanTorque; }
    float steerAngle() const { return currentSteerAngle; }

    static void Reflect(platform::TypeBuilder<RB_Controller>& t);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // Start-up (RB_Controller.cpp).
    bool FindParts();
    // The body, the inputs and both wheel colliders are there (a wheel destroyed at run time clears
    // its entry); otherwise one error line and the controller switches itself off.
    bool Ready();
    void ConvertSpeeds();
    void SetConstraints(platform::RigidbodyConstraints c);

    // Frame work (RB_ControllerFrame.cpp).
    void StoppieStep();
    void HandleSteering();
    void HandleLeanSpeed();
    void HandleBrakes();
    // Share of the reverse torque left at this speed: 1 well below maxReverseSpeed, 0 at it.
    float ReverseHeadroom(float speed) const;
    // m/s at the rear tyre's tread.
    float RearRimSpeed() const;
    void HandleRotation();
    void GroundCheck();
    void HandleEngine();
    void ShiftGear(float speedRatio);
    float EnginePitch() const;
    void SetWheelMeshPos();
    void HandleEngineBraking();

    // Physics-step work (RB_ControllerStep.cpp).
    float GearTorque() const;
    void ApplyLeanAndSteerRoll();
    void ApplyPitchAndAirControl();

    platform::WheelCollider& rear() const { return *wheelColliders[0]; }
    platform::WheelCollider& front() const { return *wheelColliders[1]; }

    platform::Rigidbody* rb = nullptr;
    Input_Manager* inputs = nullptr;
    NitrousManager* nitrousScript = nullptr;
    float maxLeanRight = 315;
    float maxLeanLeft = 45;
    bool reversing = false;
    float msToKmph = 3.6f;
    float rpm = 0;
    float ogTorque = 0;
    float wheelRPM = 0;
    float currentGearPercent = 0;
    float torqueDifference = 0;
    float ogWheelieTorque = 0;
    float currentLeanTorque = 0;
    float ogDrag = 0;
    float currentSteerAngle = 0;
    platform::Quaternion forkRest_;
};

}  // namespace Tollan
