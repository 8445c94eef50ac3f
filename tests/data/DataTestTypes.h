/*
 * Provides the components and records that the data tests load, save and address by text. Each
 * type's Reflect gives the type builder the names under which its members are reached, and
 * RegisterTypes enters the components in the global registry, which has to happen before a file or
 * path naming them is read. Rig holds Tuning, which holds Limits, so a single component gives
 * paths several levels deep. Tests rely on many of the default values.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/EventList.h"
#include "platform/core/KeyCode.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Quaternion.h"
#include "platform/core/ResponseCurve.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"
#include "platform/reflect/EnumEntry.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplate.h"

// Small component types that exercise every kind of field the data layer reflects.
namespace datatest {

enum class Drive { Front, Rear, Both };
// These names are what text input must use, and the error for an unknown name lists them in this
// order. As a number, a value reads as its position, so Rear is 1.
PELMORA_ENUM(Drive, {"Front", Drive::Front}, {"Rear", Drive::Rear}, {"Both", Drive::Both})

struct Limits {
    float top = 30.0f;
    int gears = 5;
    static void Reflect(platform::TypeBuilder<Limits>& t) {
        t.Field("top", &Limits::top).Field("gears", &Limits::gears);
    }
};

// The defaults serve as expected results: maxSpeed reads as 60, and gearSpeeds has three entries,
// so index 3 is the first one past the end.
struct Tuning {
    float maxSpeed = 60.0f;
    bool abs = true;
    Drive drive = Drive::Rear;
    platform::Vector3 offset{0.0f, 0.5f, 0.0f};
    platform::Color32 tint{255, 0, 0, 255};
    platform::LayerMask ground = platform::LayerMask::Everything();
    platform::ResponseCurve grip{{0.0f, 1.0f}, {10.0f, 0.5f}};
    std::vector<float> gearSpeeds{10.0f, 20.0f, 30.0f};
    Limits limits;
    static void Reflect(platform::TypeBuilder<Tuning>& t) {
        t.Field("maxSpeed", &Tuning::maxSpeed)
            .Field("abs", &Tuning::abs)
            .Field("drive", &Tuning::drive)
            .Field("offset", &Tuning::offset)
            .Field("tint", &Tuning::tint)
            .Field("ground", &Tuning::ground)
            .Field("grip", &Tuning::grip)
            .Field("gearSpeeds", &Tuning::gearSpeeds)
            .Field("limits", &Tuning::limits);
    }
};

// A target for event calls whose methods leave traces a test can check afterwards.
class Lamp final : public platform::Behaviour {
public:
    float brightness = 1.0f;
    int switchedOn = 0;
    int level = 0;
    std::string said;
    // Counts instead of setting a flag, so a call made twice can be told from one made once.
    void TurnOn() { ++switchedOn; }
    void SetLevel(int l) { level = l; }
    // Appends, so repeated calls and their order stay visible in the text.
    void Say(const std::string& text) { said += text; }
    static void Reflect(platform::TypeBuilder<Lamp>& t) {
        t.Field("brightness", &Lamp::brightness)
            .State("switchedOn", &Lamp::switchedOn)
            .Method("TurnOn", &Lamp::TurnOn)
            .Method("SetLevel", &Lamp::SetLevel)
            .Method("Say", &Lamp::Say);
    }
};

// An array element that holds a reference to a scene object, so references have to be resolved
// inside records inside arrays as well.
struct Wheel {
    std::string label;
    float radius = 0.3f;
    platform::Transform* pivot = nullptr;
    static void Reflect(platform::TypeBuilder<Wheel>& t) {
        t.Field("label", &Wheel::label).Field("radius", &Wheel::radius).Field("pivot", &Wheel::pivot);
    }
};

class Rig final : public platform::Behaviour {
public:
    Tuning tuning;
    std::vector<Wheel> wheels;
    platform::KeyCode throttle = platform::KeyCode::None;
    platform::Quaternion tilt{};
    platform::Vector2 size{1.0f, 2.0f};
    platform::Vector4 extra{};
    double mass = 150.0;
    std::string label = "rig";
    platform::GameObject* rider = nullptr;
    platform::Transform* rotator = nullptr;
    Lamp* lamp = nullptr;
    platform::Behaviour* anyBehaviour = nullptr;
    // Borrowed: after a load this is the same pointer the library returns for that template, and
    // Rig does not free it.
    const platform::ObjectTemplate* spawn = nullptr;
    std::vector<const platform::ObjectTemplate*> spares;
    platform::EventList onStart;

    // Run-time state.
    int currentGear = 0;
    // The Awake snapshots start at values that loaded data would not normally give, so -1 shows
    // that Awake has not run.
    float awakeMaxSpeed = -1.0f;
    int awakeWheels = -1;
    bool awakeSawLamp = false;

    // Computed on each call, so it follows tuning: with the default maxSpeed it is (1, 2, 60).
    platform::Vector3 velocity() const { return {1.0f, 2.0f, tuning.maxSpeed}; }
    const std::vector<float>& speeds() const { return tuning.gearSpeeds; }
    // Copies what is set at this moment. Later changes to tuning do not reach the copies, so a
    // test can tell whether a value arrived before or after Awake.
    void Awake() override {
        awakeMaxSpeed = tuning.maxSpeed;
        awakeWheels = int(wheels.size());
        awakeSawLamp = lamp != nullptr;
    }
    void Fire() { onStart.Invoke(); }

    // The kind of registration matters to field paths: Field and State members can be read and
    // set, while a Property has only a getter and a set is refused as read-only. The awake
    // snapshots are not registered, so tests read them directly.
    static void Reflect(platform::TypeBuilder<Rig>& t) {
        t.Field("tuning", &Rig::tuning)
            .Field("wheels", &Rig::wheels)
            .Field("throttle", &Rig::throttle)
            .Field("tilt", &Rig::tilt)
            .Field("size", &Rig::size)
            .Field("extra", &Rig::extra)
            .Field("mass", &Rig::mass)
            .Field("label", &Rig::label)
            .Field("rider", &Rig::rider)
            .Field("rotator", &Rig::rotator)
            .Field("lamp", &Rig::lamp)
            .Field("anyBehaviour", &Rig::anyBehaviour)
            .Field("spawn", &Rig::spawn)
            .Field("spares", &Rig::spares)
            .Field("onStart", &Rig::onStart)
            .State("currentGear", &Rig::currentGear)
            .Property("velocity", &Rig::velocity)
            .Property("speeds", &Rig::speeds)
            .Method("Fire", &Rig::Fire);
    }
};

// A plain component (no enabled flag) in a namespace-style registered name.
class Marker final : public platform::Component {
public:
    int id = 0;
    static void Reflect(platform::TypeBuilder<Marker>& t) { t.Field("id", &Marker::id); }
};

// DataFixture calls this before every test, so the same types are registered many times in one
// process.
inline void RegisterTypes() {
    auto& r = platform::TypeRegistry::Global();
    // The registered name contains a dot itself, so a path's type does not simply end at its first
    // dot.
    r.Register<Rig>("Test.Rig");
    r.Register<Lamp>("Test.Lamp");
    r.Register<Marker>("Marker");
}

}  // namespace datatest
