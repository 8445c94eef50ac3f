/*
 * Moves a demo object by a velocity fixed on waking, which wander then turns in place, so changes
 * of heading add up from frame to frame.
 */
#include "game/demo/DemoMover.h"

#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

using platform::Vector3;

void DemoMover::Awake() { velocity = Vector3::Normalize(motion.direction) * motion.speed; }

void DemoMover::Update() {
    const float dt = platform::Time::deltaTime();
    if (wander != 0.0f) {
        // The draw is a rate: with wander at 90 and a frame of 0.02 s, the heading turns by at
        // most 1.8 degrees.
        const float turn = platform::Random::Global().Range(-wander, wander) * dt;
        velocity = platform::Quaternion::AngleAxis(turn, Vector3::up()) * velocity;
    }
    if (throttleKey == platform::KeyCode::None || platform::Input::GetKey(throttleKey))
        transform().Translate(velocity * dt, platform::Space::World);
    if (spinSpeed != 0.0f) transform().Rotate(Vector3::up(), spinSpeed * dt, platform::Space::Self);
    age += dt;
    if (lifetime > 0.0f && age >= lifetime) scene().Destroy(gameObject());
}
