/*
 * Switches between vehicles with the number keys and between start points with the function keys.
 * Select is the centre: it turns the others off, places the chosen vehicle, points the gauges and
 * the camera at it and then informs VehicleSelect. SelectStartPoint changes where StartPose puts a
 * vehicle and moves the one being ridden there at once. Start has to run first, since it records
 * the places the vehicles fall back to.
 */
#include "kit/vehicle_selection/VehicleSwitchKeys.h"

#include "kit/bike_physics/NitrousManager.h"
#include "kit/bike_physics/RB_Controller.h"
#include "kit/speedo/NitrousUI.h"
#include "kit/speedo/Speedometer.h"
#include "kit/vehicle_selection/VehicleSelect.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace Tollan {

namespace Log = platform::Log;
using platform::KeyCode;

namespace {
constexpr int kKeys = 9;  // Alpha1 .. Alpha9, F1 .. F9

// Relies on the key codes following one another: index 2 from Alpha1 is Alpha3.
bool Pressed(KeyCode first, int index) { return platform::Input::GetKeyDown(KeyCode(int(first) + index)); }

// False for an index outside the list and also for an empty slot within it, so callers may
// dereference the entry after it.
template <typename T> bool Usable(const std::vector<T*>& list, int index) {
    return index >= 0 && index < int(list.size()) && list[std::size_t(index)];
}
}  // namespace

void VehicleSwitchKeys::Start() {
    ownPlaces_.clear();
    // Recorded before any Select moves a vehicle. An empty slot gets a default pose so that the
    // indices still match those of vehicles.
    for (platform::GameObject* v : vehicles)
        ownPlaces_.push_back(v ? Pose{v->transform().position(), v->transform().rotation()} : Pose{});
    if (!Usable(startPoints, startPoint) && !startPoints.empty()) {
        Log::WarningF("VehicleSwitchKeys on '%s' has no start point %d", gameObject().name().c_str(), startPoint + 1);
        // -1 is usable in no list, so StartPose falls back to the vehicles' own places.
        startPoint = -1;
    }
    // A negative startVehicle leaves the scene's vehicles as they are.
    if (startVehicle >= 0) Select(startVehicle);
}

void VehicleSwitchKeys::Update() {
    for (int i = 0; i < kKeys && i < int(vehicles.size()); ++i)
        if (Pressed(KeyCode::Alpha1, i)) Select(i);
    for (int i = 0; i < kKeys && i < int(startPoints.size()); ++i)
        if (Pressed(KeyCode::F1, i)) SelectStartPoint(i);
}

VehicleSwitchKeys::Pose VehicleSwitchKeys::StartPose(int vehicle) const {
    if (Usable(startPoints, startPoint)) {
        const platform::Transform& at = *startPoints[std::size_t(startPoint)];
        return {at.position(), at.rotation()};
    }
    return std::size_t(vehicle) < ownPlaces_.size() ? ownPlaces_[std::size_t(vehicle)] : Pose{};
}

void VehicleSwitchKeys::Place(platform::GameObject& vehicle, const Pose& at) {
    // Moved before it is switched on, so a vehicle that was off does not appear at its old place
    // first; then stopped, so it does not carry on with the speed it had.
    vehicle.transform().SetPositionAndRotation(at.position, at.rotation);
    vehicle.SetActive(true);
    if (auto* body = vehicle.GetComponent<platform::Rigidbody>()) {
        body->setVelocity(platform::Vector3::zero());
        body->setAngularVelocity(platform::Vector3::zero());
    }
}

void VehicleSwitchKeys::Select(int index) {
    if (!Usable(vehicles, index)) {
        Log::WarningF("VehicleSwitchKeys on '%s' has no vehicle %d", gameObject().name().c_str(), index + 1);
        return;
    }
    // The chosen vehicle is not switched off, so selecting the ridden one again simply puts it
    // back at its start.
    for (std::size_t i = 0; i < vehicles.size(); ++i)
        if (vehicles[i] && int(i) != index) vehicles[i]->SetActive(false);
    platform::GameObject& chosen = *vehicles[std::size_t(index)];
    Place(chosen, StartPose(index));
    PointGaugesAt(chosen);
    MountCamera(chosen);
    current_ = index;
    // VehicleSelect turns off each of its own vehicles except this number, so both lists need the
    // same order. It does nothing for an index above 3, and it does not switch vehicles on, which
    // Place has done by now.
    if (vehicleSelect) vehicleSelect->Select(index);
}

int VehicleSwitchKeys::RidingVehicle() const {
    // The last choice counts only while it is active; otherwise the first active vehicle in the
    // list does, for example one that was on before any choice.
    if (Usable(vehicles, current_) && vehicles[std::size_t(current_)]->activeInHierarchy()) return current_;
    for (std::size_t i = 0; i < vehicles.size(); ++i)
        if (vehicles[i] && vehicles[i]->activeInHierarchy()) return int(i);
    return -1;
}

void VehicleSwitchKeys::SelectStartPoint(int index) {
    if (!Usable(startPoints, index)) {
        Log::WarningF("VehicleSwitchKeys on '%s' has no start point %d", gameObject().name().c_str(), index + 1);
        return;
    }
    startPoint = index;
    const int riding = RidingVehicle();
    // With no vehicle active the point is only remembered and used by the next Select.
    if (riding >= 0) Place(*vehicles[std::size_t(riding)], StartPose(riding));
}

void VehicleSwitchKeys::PointGaugesAt(platform::GameObject& vehicle) {
    if (speedo) speedo->controller = vehicle.GetComponent<RB_Controller>();
    // A vehicle without nitrous leaves the display on its last values.
    if (nitrousUI) nitrousUI->nitrousScript = vehicle.GetComponent<NitrousManager>();
}

void VehicleSwitchKeys::MountCamera(platform::GameObject& vehicle) {
    if (!cameraMount) return;
    // As a child of the vehicle the mount follows it without work per frame. Offset and target are
    // both in the vehicle's space: from (0, 2, -5) to (0, 1, 0) it looks along (0, -1, 5).
    cameraMount->SetParent(&vehicle.transform(), false);
    cameraMount->SetLocalPositionAndRotation(cameraOffset,
                                             platform::Quaternion::LookRotation(cameraTarget - cameraOffset));
}

void VehicleSwitchKeys::Reflect(platform::TypeBuilder<VehicleSwitchKeys>& t) {
    using V = VehicleSwitchKeys;
    t.Field("vehicles", &V::vehicles)
        .Field("startPoints", &V::startPoints)
        .Field("speedo", &V::speedo)
        .Field("nitrousUI", &V::nitrousUI)
        .Field("cameraMount", &V::cameraMount)
        .Field("cameraOffset", &V::cameraOffset)
        .Field("cameraTarget", &V::cameraTarget)
        .Field("vehicleSelect", &V::vehicleSelect)
        .Field("startVehicle", &V::startVehicle)
        .Field("startPoint", &V::startPoint)
        .Property("currentVehicle", &V::currentVehicle)
        .Method("Select", &V::Select)
        .Method("SelectStartPoint", &V::SelectStartPoint);
}

}  // namespace Tollan
