#include "kit/bike_physics/CrashController.h"

#include "kit/bike_physics/RB_Controller.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace Tollan {

void CrashController::Start() {
    rbScript = GetComponent<RB_Controller>();
    rb = GetComponent<platform::Rigidbody>();
}

void CrashController::Update() {
    if (!rbScript || !rb) return;
    if (counter == 0 && !windowOpen_) rbSpeed = rb->velocity().magnitude();
    windowOpen_ = false;
    counter += platform::Time::deltaTime();
    if (counter < kWindow) return;
    lateRbSpeed = rb->velocity().magnitude();
    if (rbSpeed - lateRbSpeed > decelerationSpeedForCrash) rbScript->isCrashed = true;
    counter = 0;
    // The next window starts from this one's end: read again in the same frame, a window of a single
    // long frame would compare a speed with itself and never see a crash.
    rbSpeed = lateRbSpeed;
    windowOpen_ = true;
}

void CrashController::OnTriggerEnter(platform::Collider& other) {
    if (!rbScript) return;
    for (const std::string& tag : crashTag)
        if (other.gameObject().CompareTag(tag)) rbScript->isCrashed = true;
}

void CrashController::Reflect(platform::TypeBuilder<CrashController>& t) {
    using C = CrashController;
    t.State("isCrashed", &C::isCrashed)
        .Field("crashTag", &C::crashTag)
        .State("rbSpeed", &C::rbSpeed)
        .State("lateRbSpeed", &C::lateRbSpeed)
        .Field("decelerationSpeedForCrash", &C::decelerationSpeedForCrash)
        .State("counter", &C::counter)
        .State("rbScript", &C::rbScript)
        .State("rb", &C::rb);
}

}  // namespace Tollan
