/*
 * Watches the player's bike frame by frame and moves it back to an earlier place when the ride has
 * gone wrong. Update sorts each frame into one of three cases: outside the box puts back at once,
 * lying adds to a timer, and otherwise Keep may record a sample. Keep and PutBack share two
 * samples, newest_ and kept_, and PutBack only ever uses the older one.
 */
#include "game/flow/RidePutBack.h"

#include "bike/KestrelBikeController.h"
#include "bike/RagdollActivator.h"
#include "game/flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using platform::Quaternion;
using platform::Vector3;

namespace {

// The heading alone: a put-back bike stands upright whatever its pitch and roll were.
Quaternion Heading(const Quaternion& q) { return Quaternion::Euler(0.0f, q.eulerAngles().y, 0.0f); }

}  // namespace

void RidePutBack::Update() {
    platform::GameObject* player = gameManager ? gameManager->player() : nullptr;
    auto* bike = player ? player->GetComponent<Kestrel::KestrelBikeController>() : nullptr;
    // Lying, Keep and PutBack use Rotator without testing it, so this check has to come before
    // them.
    if (!bike || !bike->bikeReferences.Rotator) return;
    const Vector3 p = player->transform().position();
    const float now = platform::Time::time();
    if (!Inside(p)) {
        PutBack(*bike);
        return;
    }
    if (Lying(*bike)) {
        lyingFor_ += platform::Time::deltaTime();
        if (lyingFor_ >= lyingSeconds) PutBack(*bike);
        return;
    }
    // Only unbroken lying counts: two seconds down, one upright frame and two more seconds down do
    // not reach the default of three.
    lyingFor_ = 0.0f;
    if (bike->bikeIsGrounded && now - lastSample_ >= sampleSeconds) Keep(*bike, now);
}

bool RidePutBack::Inside(Vector3 p) const {
    // The bounds themselves count as inside. A coordinate that is not a number fails its
    // comparisons, so it counts as outside.
    return p.x >= worldMin.x && p.y >= worldMin.y && p.z >= worldMin.z && p.x <= worldMax.x && p.y <= worldMax.y &&
           p.z <= worldMax.z;
}

bool RidePutBack::Lying(const Kestrel::KestrelBikeController& bike) const {
    const Kestrel::RagdollActivator* crash = bike.bikeReferences.ragdollActivator;
    if (crash && crash->IsRagdollActive()) return true;
    return Vector3::Angle(bike.bikeReferences.Rotator->up(), Vector3::up()) > maxTilt;
}

void RidePutBack::Keep(const Kestrel::KestrelBikeController& bike, float now) {
    const Vector3 here = bike.transform().position();
    const Quaternion heading = Heading(bike.bikeReferences.Rotator->rotation());
    // The old newest_ must move to kept_ before it is overwritten: after samples A, B and C, kept_
    // is B. The first sample fills both.
    kept_ = hasKept_ ? newest_ : here;
    keptHeading_ = hasKept_ ? newestHeading_ : heading;
    newest_ = here;
    newestHeading_ = heading;
    hasKept_ = true;
    lastSample_ = now;
}

void RidePutBack::PutBack(Kestrel::KestrelBikeController& bike) {
    lyingFor_ = 0.0f;
    // Comes before the pose and velocities are written, so the values set below have the last
    // word.
    if (Kestrel::RagdollActivator* crash = bike.bikeReferences.ragdollActivator; crash && crash->IsRagdollActive())
        crash->ReEnableBike();
    // Before anything good was seen: the start point the player was spawned at.
    const platform::Transform* start = gameManager->spawnPoint();
    if (!hasKept_) {
        kept_ = start ? start->position() : bike.transform().position();
        keptHeading_ = start ? Heading(start->rotation()) : Quaternion::identity();
    }
    const Vector3 at = kept_ + Vector3(0.0f, dropHeight, 0.0f);
    bike.transform().setPosition(at);
    bike.bikeReferences.Rotator->setRotation(keptHeading_);
    if (platform::Rigidbody* body = bike.bikeReferences.BikeRb) {
        // Without this the bike would carry the speed of its fall into the drop.
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
    }
    // Both samples become this place, so the next Keep shifts it into kept_ and not the spot where
    // the ride went wrong. A second mishap before two new samples leads back here again.
    newest_ = kept_;
    newestHeading_ = keptHeading_;
    hasKept_ = true;
    lastSample_ = platform::Time::time();
    ++putBacks_;
    platform::Log::InfoF("Player put back at (%.2f, %.2f, %.2f).", double(at.x), double(at.y), double(at.z));
}

void RidePutBack::Reflect(platform::TypeBuilder<RidePutBack>& t) {
    t.Required("gameManager", &RidePutBack::gameManager)
        .Field("worldMin", &RidePutBack::worldMin)
        .Field("worldMax", &RidePutBack::worldMax)
        .Field("maxTilt", &RidePutBack::maxTilt)
        .Field("lyingSeconds", &RidePutBack::lyingSeconds)
        .Field("sampleSeconds", &RidePutBack::sampleSeconds)
        .Field("dropHeight", &RidePutBack::dropHeight)
        .State("putBacks", &RidePutBack::putBacks_);
}
