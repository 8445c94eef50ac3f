/*
 * Measures the ground slope under the bike and how far the nose is raised above it. Each frame
 * Update aligns two ray origins with the bike, casts both downwards, and turns the two distances
 * and the rear hit's normal into the public angles and forwardY. The normal gives the size of the
 * slope, and comparing the distances gives its direction. When Active is false the last results
 * stay as they are.
 */
#include "kit/bike_physics/GroundAngle.h"

#include "kit/bike_physics/AutoLeveling.h"
#include "kit/bike_physics/RB_Controller.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/WheelCollider.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace Tollan {

namespace Mathf = platform::Mathf;
using platform::Quaternion;
using platform::Vector3;

bool GroundAngle::Active() const { return autoLeveler && autoLeveler->safeWheelies && rbScript; }

// The rear origin gets its position only here; PlaceRays later moves just the front one and takes
// the height from the rear.
void GroundAngle::Start() {
    rbScript = GetComponent<RB_Controller>();
    autoLeveler = GetComponent<AutoLeveling>();
    if (!Active()) return;
    const auto& wheels = rbScript->wheels;
    if (wheels.size() > 0 && wheels[0]) rearRayPos->transform().setPosition(wheels[0]->transform().position());
    if (wheels.size() > 1 && wheels[1]) frontRayPos->transform().setPosition(wheels[1]->transform().position());
}

void GroundAngle::PlaceRays() {
    platform::Transform& rear = rearRayPos->transform();
    platform::Transform& front = frontRayPos->transform();
    const auto& colliders = rbScript->wheelColliders;
    if (colliders.size() > 1 && colliders[1]) {
        const Vector3 wheel = colliders[1]->transform().position();
        // Both origins share one height, so the difference between the two ray lengths is the
        // difference in ground height.
        front.setPosition({wheel.x, rear.position().y, wheel.z});
    }
    // Tilted by the bike's rotation's x component read as degrees: within about a degree of level,
    // so the rays point practically straight down.
    const Quaternion bike = transform().rotation();
    // Only the yaw is kept in full. Roll is zero, so a leaning bike does not swing the rays
    // sideways.
    const Quaternion level = Quaternion::Euler(-bike.x, transform().eulerAngles().y, 0);
    rear.setRotation(level);
    front.setRotation(level);
}

// Dropping the height part shortens the result in a wheelie: wheels 1.4 m apart and pitched 30
// degrees give about 1.21 m. A missing collider gives 0, so the rays start unraised.
float GroundAngle::Wheelbase() const {
    const auto& colliders = rbScript->wheelColliders;
    if (colliders.size() < 2 || !colliders[0] || !colliders[1]) return 0;
    const Vector3 between = colliders[1]->transform().position() - colliders[0]->transform().position();
    return Vector3::ProjectOnPlane(between, Vector3::up()).magnitude();
}

float GroundAngle::CastDown(const platform::GameObject& origin, float lift, bool takeNormal) {
    const platform::Transform& t = origin.transform();
    platform::RaycastHit hit;
    // Raised, so that on a climb the front origin (at the rear's height) does not start inside the slope.
    const Vector3 from = t.position() + Vector3::up() * lift;
    if (!platform::Physics::Raycast(from, -t.up(), hit, Mathf::Infinity, layerMask)) return 0;
    // Measured against down, so flat ground reads 180 and a 20 degree slope 160. On a miss the
    // previous angle stays.
    if (takeNormal) surfaceAngle = Vector3::Angle(hit.normal, Vector3::down());
    return hit.distance;
}

void GroundAngle::Update() {
    if (!Active()) return;
    PlaceRays();
    // The wheelbase times tan 45 degrees: slopes up to 45 degrees read from above.
    const float lift = Wheelbase();
    const float rearDistance = CastDown(*rearRayPos, lift, true);
    const float frontDistance = CastDown(*frontRayPos, lift, false);
    // The lift is in both distances and cancels out. Flat ground takes the else branch, where a
    // slope of 0 makes the sign irrelevant.
    upHill = frontDistance < rearDistance;
    actualAngle = 180 - surfaceAngle;
    const float k = Mathf::Clamp01(actualAngle / 45);
    // A nose raised 30 degrees has a local x of 330, giving 30 here. On a 20 degree slope that
    // becomes 10 uphill or 50 downhill.
    const float pitchUp = 360 - transform().localEulerAngles().x;
    if (upHill) {
        forwardY = k;
        wheelieAngleMinusSurfaceAngle = pitchUp - actualAngle;
    } else {
        forwardY = -k;
        wheelieAngleMinusSurfaceAngle = pitchUp + actualAngle;
    }
    // Uphill the value stops at 0.5, reached at 22.5 degrees; downhill it runs on to -1 at 45.
    forwardY = Mathf::Clamp(forwardY, -1.0f, 0.5f);
}

void GroundAngle::Reflect(platform::TypeBuilder<GroundAngle>& t) {
    using G = GroundAngle;
    // The ray objects are Required because Start and PlaceRays dereference them without a null
    // test.
    t.Field("layerMask", &G::layerMask)
        .Required("frontRayPos", &G::frontRayPos)
        .Required("rearRayPos", &G::rearRayPos)
        .State("upHill", &G::upHill)
        .State("forwardY", &G::forwardY)
        .State("surfaceAngle", &G::surfaceAngle)
        .State("actualAngle", &G::actualAngle)
        .State("wheelieAngleMinusSurfaceAngle", &G::wheelieAngleMinusSurfaceAngle)
        .State("rbScript", &G::rbScript)
        .State("autoLeveler", &G::autoLeveler);
}

}  // namespace Tollan
