/*
 * Hands the chosen vehicle's parts to the camera, the gauges and the shortcuts. A button calls one
 * of the four Select operations, or Select maps a number to one of them; each goes through
 * PointAt, which looks up the vehicle and its follow point by the same number, and then hides an
 * object. The receivers are all optional, and an unset one is skipped.
 */
#include "kit/vehicle_selection/VehicleSelect.h"

#include "kit/bike_physics/NitrousManager.h"
#include "kit/bike_physics/RB_Controller.h"
#include "kit/camera/ThirdPersonCamera.h"
#include "kit/inputs/KeyBoardShortCuts.h"
#include "kit/rider/RagdollManager.h"
#include "kit/speedo/NitrousUI.h"
#include "kit/speedo/Speedometer.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace Tollan {

platform::GameObject* VehicleSelect::VehicleAt(int vehicle) const {
    switch (vehicle) {
        case Motocross: return motocross;
        case Moped: return moped;
        case Chopper: return chopper;
        case Bicycle: return bicycle;
        default: return nullptr;
    }
}

// Must name the same vehicle for a number as VehicleAt, or the camera would orbit one vehicle
// while the gauges show another.
platform::Transform* VehicleSelect::FollowPointOf(int vehicle) const {
    switch (vehicle) {
        case Motocross: return motocrossRiderCamFollowPos;
        case Moped: return mopedRiderCamFollowPos;
        case Chopper: return chopperRiderCamFollowPos;
        case Bicycle: return bicycleRiderCamFollowPos;
        default: return nullptr;
    }
}

// An empty vehicle slot still goes through: the speedometer, the shortcuts and the nitrous display
// then get null and the other vehicles are switched off.
void VehicleSelect::PointAt(int vehicle) {
    platform::GameObject* chosen = VehicleAt(vehicle);
    platform::Transform* follow = FollowPointOf(vehicle);
    if (cameraScript) {
        cameraScript->lookAt = follow ? follow : (chosen ? &chosen->transform() : nullptr);
        // The body camera hides the rider of the vehicle that is ridden.
        if (chosen)
            if (const RagdollManager* rider = chosen->GetComponentInChildren<RagdollManager>(true)) {
                // A vehicle without a RagdollManager leaves the camera's Rider as it was.
                cameraScript->Rider = &rider->gameObject();
                cameraScript->Rider->SetActive(!cameraScript->bodyCamActive());
            }
    }
    if (speedo) speedo->controller = chosen ? chosen->GetComponent<RB_Controller>() : nullptr;
    if (shortCutScript) shortCutScript->currentBike = chosen ? &chosen->transform() : nullptr;
    // Null for a vehicle without a NitrousManager; NitrousUI then stops updating and keeps its
    // last values.
    if (nitrousUI) nitrousUI->nitrousScript = chosen ? chosen->GetComponent<NitrousManager>() : nullptr;
    // For Chopper (2) this switches off 0, 1 and 3. The chosen one is left as it is, so it has to
    // be active already or be switched on by the caller.
    for (int other = 0; other < kVehicles; ++other)
        if (other != vehicle)
            if (platform::GameObject* v = VehicleAt(other)) v->SetActive(false);
}

void VehicleSelect::SelectMotocross() {
    PointAt(Motocross);
    // Hides the object this script sits on, where the other three operations hide canvas; it comes
    // last, after the receivers are set.
    gameObject().SetActive(false);
}

void VehicleSelect::SelectMoped() {
    PointAt(Moped);
    if (canvas) canvas->SetActive(false);
}

void VehicleSelect::SelectChopper() {
    PointAt(Chopper);
    if (canvas) canvas->SetActive(false);
}

void VehicleSelect::SelectBicycle() {
    PointAt(Bicycle);
    if (canvas) canvas->SetActive(false);
}

void VehicleSelect::Select(int vehicle) {
    switch (vehicle) {
        case Motocross: SelectMotocross(); break;
        case Moped: SelectMoped(); break;
        case Chopper: SelectChopper(); break;
        case Bicycle: SelectBicycle(); break;
        default: break;
    }
}

void VehicleSelect::Reflect(platform::TypeBuilder<VehicleSelect>& t) {
    using V = VehicleSelect;
    t.Field("motocross", &V::motocross)
        .Field("moped", &V::moped)
        .Field("chopper", &V::chopper)
        .Field("bicycle", &V::bicycle)
        .Field("motocrossRiderCamFollowPos", &V::motocrossRiderCamFollowPos)
        .Field("mopedRiderCamFollowPos", &V::mopedRiderCamFollowPos)
        .Field("chopperRiderCamFollowPos", &V::chopperRiderCamFollowPos)
        .Field("bicycleRiderCamFollowPos", &V::bicycleRiderCamFollowPos)
        .Field("cameraScript", &V::cameraScript)
        .Field("shortCutScript", &V::shortCutScript)
        .Field("canvas", &V::canvas)
        .Field("speedo", &V::speedo)
        .Field("nitrousUI", &V::nitrousUI)
        .Method("SelectMotocross", &V::SelectMotocross)
        .Method("SelectMoped", &V::SelectMoped)
        .Method("SelectChopper", &V::SelectChopper)
        .Method("SelectBicycle", &V::SelectBicycle)
        .Method("Select", &V::Select);
}

}  // namespace Tollan
