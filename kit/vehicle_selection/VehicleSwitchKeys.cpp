#include "kit/vehicle_selection/VehicleSwitchKeys.h"

#include "kit/bike_physics/NitrousManager.h"
#include "kit/bike_physics/RB_Controller.h"
#include "kit/speedo/NitrousUI.h"
#include "kit/speedo/Speedometer.h"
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
constexpr int kKeys = 9;  // Alpha1 .. Alpha9
}

void VehicleSwitchKeys::Start() {
    spawns_.clear();
    for (platform::GameObject* v : vehicles)
        spawns_.push_back(v ? Spawn{v->transform().position(), v->transform().rotation()} : Spawn{});
    Select(startVehicle);
}

void VehicleSwitchKeys::Update() {
    const int keys = int(vehicles.size()) < kKeys ? int(vehicles.size()) : kKeys;
    for (int i = 0; i < keys; ++i)
        if (platform::Input::GetKeyDown(KeyCode(int(KeyCode::Alpha1) + i))) Select(i);
}

void VehicleSwitchKeys::Select(int index) {
    if (index < 0 || index >= int(vehicles.size()) || !vehicles[std::size_t(index)]) {
        Log::WarningF("VehicleSwitchKeys on '%s' has no vehicle %d", gameObject().name().c_str(), index + 1);
        return;
    }
    for (std::size_t i = 0; i < vehicles.size(); ++i)
        if (vehicles[i] && int(i) != index) vehicles[i]->SetActive(false);
    platform::GameObject& chosen = *vehicles[std::size_t(index)];
    if (std::size_t(index) < spawns_.size()) {
        const Spawn& at = spawns_[std::size_t(index)];
        chosen.transform().SetPositionAndRotation(at.position, at.rotation);
    }
    chosen.SetActive(true);
    if (auto* body = chosen.GetComponent<platform::Rigidbody>()) {
        body->setVelocity(platform::Vector3::zero());
        body->setAngularVelocity(platform::Vector3::zero());
    }
    PointGaugesAt(chosen);
    current_ = index;
}

void VehicleSwitchKeys::PointGaugesAt(platform::GameObject& vehicle) {
    if (speedo) speedo->controller = vehicle.GetComponent<RB_Controller>();
    // A vehicle without nitrous leaves the display on its last values.
    if (nitrousUI) nitrousUI->nitrousScript = vehicle.GetComponent<NitrousManager>();
}

void VehicleSwitchKeys::Reflect(platform::TypeBuilder<VehicleSwitchKeys>& t) {
    using V = VehicleSwitchKeys;
    t.Field("vehicles", &V::vehicles)
        .Field("speedo", &V::speedo)
        .Field("nitrousUI", &V::nitrousUI)
        .Field("startVehicle", &V::startVehicle)
        .Property("currentVehicle", &V::currentVehicle)
        .Method("Select", &V::Select);
}

}  // namespace Tollan
