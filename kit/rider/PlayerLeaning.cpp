/*
 * Turns two rider inputs into a local x and z offset of the body. Each axis keeps a timer in
 * seconds that the input winds up or down, and a linear ramp maps the timer to metres. Update
 * clamps the timers, reads the inputs, lets Lean advance each axis and, once the settling frames
 * have passed, writes the pose. Timer and offset belong together, since Lean picks the winding
 * direction from the offset's sign.
 */
#include "kit/rider/PlayerLeaning.h"

#include "kit/inputs/Input_Manager.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace Tollan {

namespace Mathf = platform::Mathf;

namespace {
// t / smoothTime within 0..1; 0 when the smooth time is 0.
float Fraction(float t, float smoothTime) { return Mathf::Clamp01(Mathf::SafeDivide(t, smoothTime)); }
}  // namespace

void PlayerLeaning::Start() { inputs = GetComponentInParent<Input_Manager>(); }

// With the defaults 0 s gives -0.3 and 0.5 s gives 0.5; the offset crosses 0 at 0.1875 s, where
// the body comes to rest.
float PlayerLeaning::F(float t) const {
    return maxLeanBack + (maxLeanForward - maxLeanBack) * Fraction(t, forwardLeanSmoothTime);
}

float PlayerLeaning::S(float t) const { return 2 * maxLeanSide * Fraction(t, rightLeanSmoothTime) - maxLeanSide; }

template <typename Ramp> void PlayerLeaning::Lean(float input, float& timer, float& pos, Ramp ramp) const {
    const float dt = platform::Time::deltaTime();
    if (input != 0) {
        timer += input * dt;
        pos = ramp(timer);
        return;
    }
    // The test below sees the offset this step leaves, so a step down that crosses 0 is wound up
    // again in the same frame.
    if (pos > 0) {
        timer -= dt;
        pos = ramp(timer);
    }
    if (pos < 0) {
        timer += dt;
        pos = ramp(timer);
    }
}

void PlayerLeaning::Update() {
    if (!inputs) return;
    if (!firstLeanFinished) {
        // The timers start at 0, the lowest end of both ramps. An offset of exactly 0 would pass
        // neither sign test in Lean, so a small negative one starts the winding toward the middle.
        forwardPos = rightPos = -0.01f;
        firstLeanFinished = true;
    }
    forwardT = Mathf::Clamp(forwardT, 0.0f, forwardLeanSmoothTime);
    rightT = Mathf::Clamp(rightT, 0.0f, rightLeanSmoothTime);
    forwardInput = inputs->WheelieInput();
    rightInput = inputs->LeanInput();
    Lean(forwardInput, forwardT, forwardPos, [this](float t) { return F(t); });
    Lean(rightInput, rightT, rightPos, [this](float t) { return S(t); });
    if (updateCount < kSettleFrames) {
        ++updateCount;
        return;
    }
    platform::Transform& t = transform();
    const platform::Vector3 now = t.localPosition();
    const platform::Vector3 leaned{rightPos, now.y, forwardPos};
    // An unchanged pose is not written, so that a body below keeps its own placement.
    if (!(leaned == now)) t.setLocalPosition(leaned);
}

void PlayerLeaning::Reflect(platform::TypeBuilder<PlayerLeaning>& t) {
    using P = PlayerLeaning;
    t.Field("maxLeanForward", &P::maxLeanForward)
        .Field("maxLeanBack", &P::maxLeanBack)
        .Field("maxLeanSide", &P::maxLeanSide)
        .Field("forwardLeanSmoothTime", &P::forwardLeanSmoothTime)
        .Field("rightLeanSmoothTime", &P::rightLeanSmoothTime)
        .State("inputs", &P::inputs)
        .State("forwardPos", &P::forwardPos)
        .State("rightPos", &P::rightPos)
        .State("forwardInput", &P::forwardInput)
        .State("rightInput", &P::rightInput)
        .State("forwardT", &P::forwardT)
        .State("rightT", &P::rightT)
        .State("firstLeanFinished", &P::firstLeanFinished)
        .State("updateCount", &P::updateCount);
}

}  // namespace Tollan
