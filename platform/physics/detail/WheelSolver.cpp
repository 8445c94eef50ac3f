/*
 * Steps vehicle wheels, each a suspension ray with a spinning tyre at its end. For wheels on a
 * body, the rays push the body with their spring forces first; then motor, brake and tyre friction
 * are solved as impulses on a local copy of the body's velocities, and the totals go back to the
 * body as forces. That copy is taken after the chunk's rays, so it counts the accelerations
 * pending by then. WheelState carries spin, slip and the parking anchor from step to step, and the
 * slip one step ends with sets the friction limit of the next. Wheels without ground or body just
 * spin.
 */
#include "platform/physics/detail/WheelSolver.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/BodyHandle.h"
#include "platform/physics/detail/RayQuery.h"
#include "platform/physics/detail/WheelState.h"
#include "platform/scene/GameObject.h"

namespace platform::detail {

namespace {

// Size of the contact array on the stack. A body with more wheels is solved in turns: 40 wheels
// make a chunk of 32 and one of 8.
constexpr int kMaxContacts = 32;
// Each impulse changes the velocities the other contacts see, so one pass is not enough; repeated
// passes bring the wheels toward agreement.
constexpr int kIterations = 8;
// Below this contact speed a gripping tyre holds on to its ground point.
constexpr float kAnchorSpeed = 0.3f;
// A contact further than this from its anchor gets a new one. This also bounds the pull-back
// speed: 0.2 * 0.1 / dt, which is 1 at a step of 0.02.
constexpr float kAnchorReach = 0.1f;
// Share of the anchor's drift taken back per step.
constexpr float kAnchorGain = 0.2f;

// Bits of WheelState::warned, one per kind of message, so that a wheel with several problems
// reports each of them.
enum : unsigned { kWarnShape = 1u << 0, kWarnInput = 1u << 1, kWarnMass = 1u << 2 };

void WarnOnce(WheelCollider& wheel, WheelState& st, unsigned flag, const char* message) {
    if (st.warned & flag) return;
    st.warned |= flag;
    Log::WarningF("WheelCollider on '%s': %s", wheel.gameObject().name().c_str(), message);
}

// Spin is carried over from step to step, so a single NaN torque let through here would stay in it
// for good.
float FiniteOr(WheelCollider& wheel, WheelState& st, float value, float fallback) {
    if (std::isfinite(value)) return value;
    WarnOnce(wheel, st, kWarnInput, "a torque or steer angle that is not a finite number counts as 0");
    return fallback;
}

// One grounded wheel during one step. Sense fills in the geometry and load, Prepare the masses and
// limits, the solver the accumulated impulses, and Finish and PushBodies read the result.
struct Contact {
    WheelCollider* wheel = nullptr;
    WheelState* st = nullptr;
    // r runs from the body's centre of mass to the point; f (rolling), s (sideways) and n (ground
    // normal) are at right angles to each other.
    Vector3 point{}, up{}, r{}, f{}, s{}, n{}, groundVelocity{};
    float radius = 0.0f;
    float invWheelInertia = 0.0f;
    // Inverse effective masses: the change of contact speed that a unit impulse along f or s
    // brings about.
    float kLong = 0.0f, kLat = 0.0f;
    // Bounds on the step's total impulse, not on one iteration's. limitBrake is angular: torque
    // times dt.
    float limitF = 0.0f, limitS = 0.0f, limitBrake = 0.0f;
    // Contact speeds the solver aims for instead of 0, used to creep back to the anchor.
    float biasF = 0.0f, biasS = 0.0f;
    float load = 0.0f;  // newtons pressing the tyre on the ground
    // Totals over the iterations. Clamping the total rather than each change lets a later pass
    // take back what an earlier one gave too much of.
    float accF = 0.0f, accS = 0.0f, accBrake = 0.0f;
    const Collider* ground = nullptr;
};

// Body velocities as the coming step will find them, changed as the tyre impulses are solved.
struct BodyState {
    Vector3 v{}, w{}, com{};
    float invMass = 0.0f;
};

float WheelInertia(WheelCollider& wheel, WheelState& st, float radius) {
    float m = wheel.mass;
    if (!std::isfinite(m) || m <= 0.0f) {
        WarnOnce(wheel, st, kWarnMass, "wheel mass must be above 0; 20 is used");
        m = 20.0f;
    }
    // A solid disc: mass 20 and radius 0.3 give 0.5 * 20 * 0.09 = 0.9. The floor keeps the
    // divisions by inertia finite for tiny wheels.
    return std::max(0.5f * m * radius * radius, 1e-4f);
}

// Motor, damping and brake act on the spin alone while the wheel is off the ground.
void SpinFree(WheelCollider& wheel, WheelState& st, float radius, float dt) {
    const float inertia = WheelInertia(wheel, st, radius);
    st.spin += FiniteOr(wheel, st, wheel.motorTorque, 0.0f) * dt / inertia;
    // The factor stops at 0, so strong damping halts the wheel within the step instead of
    // reversing it.
    st.spin *= std::max(0.0f, 1.0f - std::max(wheel.wheelDampingRate, 0.0f) * dt / inertia);
    const float brake = std::max(FiniteOr(wheel, st, wheel.brakeTorque, 0.0f), 0.0f);
    st.spin = Mathf::MoveTowards(st.spin, 0.0f, brake * dt / inertia);
}

// Also takes wheels whose shape Sense refused, which is why radius and suspension distance are
// checked again here. Clearing the anchor and slips makes the wheel land gripping, with a fresh
// anchor where it touches down.
void Airborne(WheelCollider& wheel, WheelState& st, float dt) {
    // 0 marks an unusable radius; the spin is then left as it was.
    const float radius = std::isfinite(wheel.radius) && wheel.radius > 0.0f ? wheel.radius : 0.0f;
    if (radius > 0.0f) SpinFree(wheel, st, radius, dt);
    st.grounded = false;
    st.hit = WheelHit{};
    st.extension = std::isfinite(wheel.suspensionDistance) ? std::max(wheel.suspensionDistance, 0.0f) : 0.0f;
    st.sprungForce = 0.0f;
    st.anchored = false;
    st.slidingForwardSlip = 0.0f;
    st.slidingSidewaysSlip = 0.0f;
}

// Spin is in radians per second, the angle in degrees. Spin 10 over 0.02 adds 0.2 radians, about
// 11.5 degrees, so 355 wraps to about 6.5.
void AdvanceSpinAngle(WheelState& st, float dt) {
    st.spinAngle = Mathf::Repeat(st.spinAngle + st.spin * dt * Mathf::Rad2Deg, 360.0f);
}

// A suspension distance of 0 is allowed: the ray is then just one radius long and the extension
// stays 0.
bool ShapeIsValid(WheelCollider& wheel, WheelState& st) {
    const bool ok = std::isfinite(wheel.radius) && wheel.radius > 0.0f && std::isfinite(wheel.suspensionDistance) &&
                    wheel.suspensionDistance >= 0.0f && wheel.center.isFinite();
    if (!ok)
        WarnOnce(wheel, st, kWarnShape,
                 "radius must be above 0 and the suspension finite; the wheel stays off the ground");
    return ok;
}

// How fast the suspension lengthens. Only motion along the ground normal changes the ray's length: a
// pitched bike running fast along flat ground moves along its tilted suspension without stretching it.
float SuspensionSpeed(Vector3 relative, Vector3 up, Vector3 normal) {
    // Cosine between suspension axis and ground normal. Moving off the ground at 0.4 along the
    // normal with a cosine of 0.8 lengthens the ray at 0.4 / 0.8 = 0.5.
    const float facing = Vector3::Dot(up, normal);
    constexpr float kSideways = 0.1f;  // below this the ray grazes the ground: fall back to the axis
    return facing > kSideways ? Vector3::Dot(relative, normal) / facing : Vector3::Dot(relative, up);
}

// Suspension ray and spring; fills the contact and pushes the body. False when off the ground.
bool Sense(WheelCollider& wheel, BodyHandle& body, const btCollisionWorld& world, float massShare, float dt,
           Contact& c) {
    WheelState& st = *c.st;
    if (!ShapeIsValid(wheel, st)) return false;
    const Transform& t = wheel.transform();
    const Vector3 up = t.up();
    const float radius = wheel.radius;
    const float travel = wheel.suspensionDistance;
    RayQuery query;
    query.origin = t.TransformPoint(wheel.center);
    query.direction = -up;
    // Reaches the tyre's lowest point at full extension. With radius 0.3 and travel 0.2, a hit at
    // 0.4 means an extension of 0.1.
    query.maxDistance = travel + radius;
    query.ignore = &body.body();
    RaycastHit hit;
    if (!query.Cast(world, hit)) return false;

    // A hit closer than the radius counts as fully compressed, so the spring force grows no
    // further.
    const float extension = std::clamp(hit.distance - radius, 0.0f, travel);
    Rigidbody* groundBody = hit.collider->attachedRigidbody();
    c.groundVelocity = groundBody ? groundBody->GetPointVelocity(hit.point) : Vector3::zero();
    const float apart = SuspensionSpeed(body.PointVelocity(hit.point) - c.groundVelocity, up, hit.normal);
    const JointSpring& spring = wheel.suspensionSpring;
    // The extension at which the spring pushes with nothing. With travel 0.2 and targetPosition
    // 0.5 that is 0.1; at extension 0.04, a spring of 20000 pushes with 0.06 * 20000 = 1200.
    const float target = travel * Mathf::Clamp01(spring.targetPosition);
    // The damper never more than stops the suspension within one step.
    const float dampLimit = std::fabs(apart) * massShare / dt;
    // apart is positive while the suspension lengthens, so damping lowers the force then and
    // raises it during compression. With a massShare of 250, apart 0.5 and dt 0.02 the limit is
    // 6250.
    const float damping = std::clamp(std::max(spring.damper, 0.0f) * apart, -dampLimit, dampLimit);
    float force = std::max(spring.spring, 0.0f) * (target - extension) - damping;
    // A NaN spring or damper passes through std::max and std::clamp, so it has to be caught here
    // before it reaches the body.
    if (!std::isfinite(force)) force = 0.0f;
    // The ground can only push: past the target extension the spring term is negative and would
    // pull the body down.
    force = std::max(force, 0.0f);
    // Shifts only the suspension force along the axis; tyre forces still act at the contact point
    // itself.
    const float lift = std::isfinite(wheel.forceAppPointDistance) ? wheel.forceAppPointDistance : 0.0f;
    // The ground pushes back along its normal, so a pitched body is not shoved along flat ground.
    body.AddForceAtPosition(hit.normal * force, hit.point + up * lift, ForceMode::Force);

    st.extension = extension;
    st.sprungForce = force;
    c.point = hit.point;
    c.up = up;
    c.n = hit.normal;
    c.radius = radius;
    c.load = force;
    c.ground = hit.collider;
    const float steer = FiniteOr(wheel, st, wheel.steerAngle, 0.0f);
    const Vector3 heading = t.TransformDirection(Quaternion::Euler(0.0f, steer, 0.0f) * Vector3::forward());
    c.f = Vector3::Normalize(Vector3::ProjectOnPlane(heading, hit.normal));
    // Normal and f are perpendicular unit vectors, so the cross product already has length 1.
    c.s = Vector3::Cross(hit.normal, c.f);
    return true;
}

// Inverse mass plus the share from turning: an impulse along dir at arm r also spins the body,
// which moves the contact point further. Dividing a speed error by this gives the impulse that
// removes it.
float EffectiveInverseMass(const BodyHandle& body, const BodyState& b, Vector3 r, Vector3 dir) {
    const Vector3 arm = Vector3::Cross(r, dir);
    return b.invMass + Vector3::Dot(arm, body.InverseInertiaTimes(arm));
}

// Relative to the ground, whose velocity was sampled in Sense and stays fixed during the
// iterations.
Vector3 ContactVelocity(const BodyState& b, const Contact& c) {
    return b.v + Vector3::Cross(b.w, c.r) - c.groundVelocity;
}

// Friction impulses only cancel velocity, so small leftovers would let a parked vehicle creep. The
// anchor remembers where the tyre gripped and turns the drift from it into a bias speed. Early
// returns leave the biases alone, so Prepare must zero them first.
void Anchor(Contact& c, const BodyState& b, bool braked, float dt) {
    WheelState& st = *c.st;
    const Vector3 v = ContactVelocity(b, c);
    const bool slow = std::fabs(Vector3::Dot(v, c.f)) < kAnchorSpeed && std::fabs(Vector3::Dot(v, c.s)) < kAnchorSpeed;
    const bool holding = st.slidingForwardSlip == 0.0f && st.slidingSidewaysSlip == 0.0f;
    // The anchor is a fixed point in the world, so it cannot serve on ground that belongs to a
    // body and may move.
    if (!slow || !holding || c.ground->attachedRigidbody()) {
        st.anchored = false;
        return;
    }
    if (!st.anchored || Vector3::Distance(st.anchor, c.point) > kAnchorReach) {
        st.anchor = c.point;
        st.anchored = true;
    }
    Vector3 drift = c.point - st.anchor;
    // A rolling wheel keeps only its sideways hold; its anchor rolls along with it.
    if (!braked) {
        st.anchor += c.f * Vector3::Dot(drift, c.f);
        drift = c.point - st.anchor;
    }
    // A drift of 0.01 at dt 0.02 asks for a speed of -0.2 * 0.01 / 0.02 = -0.1, back toward the
    // anchor.
    c.biasF = braked ? -kAnchorGain * Vector3::Dot(drift, c.f) / dt : 0.0f;
    c.biasS = -kAnchorGain * Vector3::Dot(drift, c.s) / dt;
}

// Motor and damping change the spin right here, as in SpinFree, but the brake becomes only a
// limit: how much of it is needed depends on the tyre impulse, which the solver has yet to find.
void Prepare(Contact& c, const BodyHandle& body, const BodyState& b, float dt) {
    WheelCollider& wheel = *c.wheel;
    WheelState& st = *c.st;
    c.r = c.point - b.com;
    const float inertia = WheelInertia(wheel, st, c.radius);
    c.invWheelInertia = 1.0f / inertia;
    st.spin += FiniteOr(wheel, st, wheel.motorTorque, 0.0f) * dt / inertia;
    st.spin *= std::max(0.0f, 1.0f - std::max(wheel.wheelDampingRate, 0.0f) * dt / inertia);
    const float brake = std::max(FiniteOr(wheel, st, wheel.brakeTorque, 0.0f), 0.0f);
    c.limitBrake = brake * dt;
    // The wheel's own turning yields too, adding radius squared over inertia: 0.09 / 0.9 = 0.1 for
    // radius 0.3 and inertia 0.9.
    c.kLong = EffectiveInverseMass(body, b, c.r, c.f) + c.radius * c.radius * c.invWheelInertia;
    c.kLat = EffectiveInverseMass(body, b, c.r, c.s);
    // Friction limit for the previous step's slip, times load and dt: a limit of 1 under a load of
    // 3000 at dt 0.02 allows an impulse of 60.
    c.limitF = wheel.forwardFriction.Limit(st.slidingForwardSlip) * c.load * dt;
    c.limitS = wheel.sidewaysFriction.Limit(st.slidingSidewaysSlip) * c.load * dt;
    c.biasF = c.biasS = 0.0f;
    Anchor(c, b, brake > 0.0f, dt);
}

// Changes only the local velocities, so that the next contact solved sees them; the real body gets
// its force in PushBodies.
void ApplyToBody(const BodyHandle& body, BodyState& b, const Contact& c, Vector3 dir, float impulse) {
    b.v += dir * (impulse * b.invMass);
    b.w += body.InverseInertiaTimes(Vector3::Cross(c.r, dir) * impulse);
}

// Tyre and free wheel: the ground impulse drives the body and turns the wheel back.
void SolveRolling(const BodyHandle& body, BodyState& b, Contact& c) {
    if (c.kLong <= 0.0f) return;
    // Positive when the ground contact outruns the tyre. At speed 10, spin 30 and radius 0.3 it is
    // 1, so the impulse points backward, slowing the body and speeding up the wheel.
    const float slip = Vector3::Dot(ContactVelocity(b, c), c.f) - c.st->spin * c.radius;
    const float next = std::clamp(c.accF + (c.biasF - slip) / c.kLong, -c.limitF, c.limitF);
    const float delta = next - c.accF;
    c.accF = next;
    ApplyToBody(body, b, c, c.f, delta);
    c.st->spin -= delta * c.radius * c.invWheelInertia;
}

// Tyre, wheel and brake solved as one: first as if the brake held the wheel still; when the brake
// cannot take the torque that needs, it slips at its limit and the wheel rolls.
void SolveLongitudinal(const BodyHandle& body, BodyState& b, Contact& c) {
    if (c.limitBrake <= 0.0f) {
        SolveRolling(body, b, c);
        return;
    }
    const float inertia = 1.0f / c.invWheelInertia;
    // Takes the wheel's share back out: a wheel held still does not yield, only the body does.
    const float kBody = c.kLong - c.radius * c.radius * c.invWheelInertia;
    if (kBody > 0.0f) {
        const float along = Vector3::Dot(ContactVelocity(b, c), c.f);
        const float next = std::clamp(c.accF + (c.biasF - along) / kBody, -c.limitF, c.limitF);
        const float delta = next - c.accF;
        // Brake impulse that stops the wheel against what the tyre does to it.
        const float brake = c.accBrake + delta * c.radius - c.st->spin * inertia;
        // Nothing has been applied yet, so when the brake is too weak this attempt is simply
        // dropped. With delta 0, spin 5 and inertia 0.9, holding needs -4.5, which a limit of 10
        // allows.
        if (std::fabs(brake) <= c.limitBrake) {
            c.accF = next;
            c.accBrake = brake;
            c.st->spin = 0.0f;
            ApplyToBody(body, b, c, c.f, delta);
            return;
        }
    }
    // The brake alone tries to stop the wheel, up to its limit. Spin 10 at inertia 0.9 would need
    // -9; a limit of 6 gives -6 and leaves a spin of about 3.3 for the tyre to work on.
    const float brake = std::clamp(c.accBrake - c.st->spin * inertia, -c.limitBrake, c.limitBrake);
    c.st->spin += (brake - c.accBrake) * c.invWheelInertia;
    c.accBrake = brake;
    SolveRolling(body, b, c);
}

// The wheel cannot roll sideways, so spin plays no part and the whole sideways speed counts as
// sliding.
void SolveLateral(const BodyHandle& body, BodyState& b, Contact& c) {
    if (c.kLat <= 0.0f) return;
    const float slide = Vector3::Dot(ContactVelocity(b, c), c.s);
    const float next = std::clamp(c.accS + (c.biasS - slide) / c.kLat, -c.limitS, c.limitS);
    const float delta = next - c.accS;
    c.accS = next;
    ApplyToBody(body, b, c, c.s, delta);
}

// The margin absorbs rounding in totals clamped to the limit. A limit of 0, as with no load, never
// counts as saturated.
bool Saturated(float acc, float limit) { return limit > 0.0f && std::fabs(acc) >= limit * 0.999f; }

// Slips to report and the grip state of the next step.
void Finish(Contact& c, const BodyState& b, float dt) {
    WheelCollider& wheel = *c.wheel;
    WheelState& st = *c.st;
    const Vector3 v = ContactVelocity(b, c);
    const float along = Vector3::Dot(v, c.f);
    // Dividing by at least 1 keeps slips small near standstill: a tyre speed of 0.5 over ground
    // speed 0.2 gives 0.3, not 1.5.
    const float scale = std::max(std::fabs(along), 1.0f);
    const float measuredF = (st.spin * c.radius - along) / scale;
    const float measuredS = Vector3::Dot(v, c.s) / scale;
    // Both conditions are needed: a tyre at its limit with little slip still counts as gripping,
    // and so may keep its anchor.
    const bool slideF = Saturated(c.accF, c.limitF) && std::fabs(measuredF) > wheel.forwardFriction.extremumSlip;
    const bool slideS = Saturated(c.accS, c.limitS) && std::fabs(measuredS) > wheel.sidewaysFriction.extremumSlip;
    // 0 stands for gripping; Prepare and Anchor read it that way in the next step.
    st.slidingForwardSlip = slideF ? measuredF : 0.0f;
    st.slidingSidewaysSlip = slideS ? measuredS : 0.0f;
    const float loadImpulse = c.load * dt;
    WheelHit& hit = st.hit;
    hit.point = c.point;
    hit.normal = c.n;
    hit.forwardDir = c.f;
    hit.sidewaysDir = c.s;
    hit.force = c.load;
    hit.collider = const_cast<Collider*>(c.ground);
    // A gripping tyre reports the slip its curve needs for the force it carries.
    hit.forwardSlip =
        slideF ? measuredF : (loadImpulse > 0.0f ? wheel.forwardFriction.SlipFor(c.accF / loadImpulse) : 0.0f);
    // The tyre pushes against the slide, so accS has the opposite sign to measuredS, hence the
    // minus. Forward slip is tyre speed minus ground speed and already shares the sign of accF.
    hit.sidewaysSlip =
        slideS ? measuredS : (loadImpulse > 0.0f ? -wheel.sidewaysFriction.SlipFor(c.accS / loadImpulse) : 0.0f);
    st.grounded = true;
}

// Dividing the impulses by dt gives the constant force that delivers them over the step. A movable
// ground body receives the opposite force, a kinematic one none.
void PushBodies(BodyHandle& body, const Contact& c, float dt) {
    const Vector3 force = (c.f * c.accF + c.s * c.accS) / dt;
    if (!force.isFinite()) return;
    body.AddForceAtPosition(force, c.point, ForceMode::Force);
    if (Rigidbody* ground = c.ground->attachedRigidbody(); ground && !ground->isKinematic)
        ground->AddForceAtPosition(-force, c.point, ForceMode::Force);
}

void SolveChunk(BodyHandle& body, const std::vector<WheelCollider*>& wheels, std::size_t first, std::size_t count,
                const btCollisionWorld& world, float dt) {
    std::array<Contact, kMaxContacts> contacts;
    int grounded = 0;
    const float invMass = body.inverseMass();
    // Shared among all the body's wheels, not just this chunk's or the grounded ones. A body with
    // no inverse mass gets 0, which turns its damper off.
    const float massShare = invMass > 0.0f ? 1.0f / (invMass * float(wheels.size())) : 0.0f;
    for (std::size_t i = first; i < first + count; ++i) {
        WheelCollider& wheel = *wheels[i];
        Contact& c = contacts[std::size_t(grounded)];
        // A slot is kept only when Sense succeeds; otherwise the next wheel reuses it, so what the
        // failed wheel left there must be wiped.
        c = Contact{};
        c.wheel = &wheel;
        c.st = &WheelSolver::State(wheel);
        if (Sense(wheel, body, world, massShare, dt, c))
            ++grounded;
        else
            Airborne(wheel, WheelSolver::State(wheel), dt);
    }
    BodyState b;
    b.invMass = invMass;
    b.com = body.worldCenterOfMass();
    // Must come after the loop above: pending forces have to be in the velocity, or the tyres
    // would resist only the motion of the last step and not what is about to be added.
    b.v = body.linearVelocity() + body.PendingAcceleration() * dt;
    b.w = body.angularVelocity() + body.PendingAngularAcceleration() * dt;
    for (int i = 0; i < grounded; ++i) Prepare(contacts[std::size_t(i)], body, b, dt);
    for (int it = 0; it < kIterations; ++it)
        for (int i = 0; i < grounded; ++i) {
            Contact& c = contacts[std::size_t(i)];
            SolveLongitudinal(body, b, c);
            SolveLateral(body, b, c);
        }
    for (int i = 0; i < grounded; ++i) {
        Contact& c = contacts[std::size_t(i)];
        Finish(c, b, dt);
        PushBodies(body, c, dt);
    }
    // Turns every wheel of the chunk, grounded or not, by the spin it has after solving.
    for (std::size_t i = first; i < first + count; ++i) AdvanceSpinAngle(WheelSolver::State(*wheels[i]), dt);
}

}  // namespace

void WheelSolver::SolveBody(BodyHandle& body, const std::vector<WheelCollider*>& wheels, const btCollisionWorld& world,
                            float dt) {
    for (std::size_t first = 0; first < wheels.size(); first += kMaxContacts)
        SolveChunk(body, wheels, first, std::min<std::size_t>(kMaxContacts, wheels.size() - first), world, dt);
}

// For a wheel with no body to carry it: no ray is cast, and motor, damping and brake act on its
// spin alone.
void WheelSolver::SolveFree(WheelCollider& wheel, float dt) {
    Airborne(wheel, State(wheel), dt);
    AdvanceSpinAngle(State(wheel), dt);
}

// Gives writable state even for a const wheel; state_ must be set before any call here.
WheelState& WheelSolver::State(const WheelCollider& wheel) { return *wheel.state_; }

// Keeps a plain pointer without owning the body. Passing null detaches the wheel, which HasBody
// then reports.
void WheelSolver::Attach(WheelCollider& wheel, BodyHandle* body) { State(wheel).body = body; }

bool WheelSolver::HasBody(const WheelCollider& wheel) { return State(wheel).body != nullptr; }

}  // namespace platform::detail
