/*
 * Turns the object a little each frame, scaled by the frame's time: at 20 degrees per second, a
 * 0.05 s frame turns it 1 degree.
 */
#include "game/flow/Turntable.h"

#include "platform/core/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Transform.h"

void Turntable::Update() {
    transform().Rotate(platform::Vector3::up(), degreesPerSecond * platform::Time::deltaTime(), platform::Space::World);
}

void Turntable::Reflect(platform::TypeBuilder<Turntable>& t) {
    t.Field("degreesPerSecond", &Turntable::degreesPerSecond);
}
