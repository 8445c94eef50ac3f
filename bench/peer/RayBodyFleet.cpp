/*
 * Moves boxes by one central force per step. Frame advances the weave time, asks the clock how
 * many fixed steps are due and, for each, pushes all bodies before stepping the scene. Push turns
 * ray hits into lift and the weave controls into acceleration along directions stored at
 * construction.
 */
#include "bench/peer/RayBodyFleet.h"

#include <cmath>

#include "bench/WeaveControls.h"

namespace bench {

namespace {
constexpr float kMass = 200.0f;
constexpr float kRayLength = 1.0f;
constexpr float kStiffness = 40.0f;  // per kilogram and ray: hovers 0.25 m into its rays
constexpr float kDamping = 6.0f;
constexpr float kDrive = 5.0f;  // m/s^2, as the peer's engine
constexpr float kBrake = 8.0f;
constexpr float kSideways = 3.0f;  // m/s^2 of weave, against 1/s of sideways drag
}  // namespace

RayBodyFleet::RayBodyFleet(const GroundMesh& ground, const std::vector<Placement>& placements, float maxSpeed)
    : ground_(ground), maxSpeed_(maxSpeed), scene_(ground, btVector3(0.2f, 0.25f, 0.8f)) {
    bodies_.reserve(placements.size());
    for (const Placement& p : placements) {
        Body b;
        b.body = &scene_.AddBody(kMass, btVector3(p.x, GroundMesh::HeightAt(p.x, p.z) + 1.0f, p.z), p.yawDeg);
        // With rotation blocked, the right and forward vectors read next hold for the whole run,
        // and Push need not read them again.
        b.body->setAngularFactor(btVector3(0, 0, 0));
        const btMatrix3x3& basis = b.body->getWorldTransform().getBasis();
        b.right = basis.getColumn(0);
        b.forward = basis.getColumn(2);
        b.phase = p.phase;
        bodies_.push_back(b);
    }
}

void RayBodyFleet::Push(const Body& b) {
    btRigidBody& body = *b.body;
    const btTransform& pose = body.getWorldTransform();
    const btVector3 velocity = body.getLinearVelocity();
    float lift = 0.0f;
    for (const float z : {0.7f, -0.7f}) {
        // Starts 0.01 m below the 0.25 extent given to the scene, so the ray does not begin inside
        // its own box.
        const btVector3 from = pose * btVector3(0, -0.26f, z);
        const btVector3 to = from - btVector3(0, kRayLength, 0);
        btCollisionWorld::ClosestRayResultCallback hit(from, to);
        scene_.world().rayTest(from, to, hit);
        if (!hit.hasHit()) continue;
        const float compression = kRayLength * (1.0f - hit.m_closestHitFraction);
        // A hit at fraction 0.75 is 0.25 m of compression; at rest each ray then adds 5 m/s^2, so
        // two roughly cancel gravity. The clamp keeps damping on a fast rising body from pulling
        // it down.
        lift += std::fmax(0.0f, 0.5f * (kStiffness * compression - kDamping * velocity.y()));
    }
    const WeaveControls c = WeaveControls::At(seconds_, b.phase);
    const float speed = velocity.dot(b.forward);
    float push = c.throttle > 0 && speed < maxSpeed_ ? kDrive * c.throttle : 0.0f;
    // Braking replaces the drive, and the 0.1 m/s limit keeps it from pushing a stopped body
    // backwards.
    if (c.brake > 0 && speed > 0.1f) push = -kBrake * c.brake;
    const btVector3 acceleration =
        btVector3(0, lift, 0) + b.forward * push + b.right * (kSideways * float(c.steer) - velocity.dot(b.right));
    body.applyCentralForce(acceleration * kMass);
}

void RayBodyFleet::Frame(float dt) {
    seconds_ += dt;
    for (int due = clock_.Advance(dt); due > 0; --due) {
        for (const Body& b : bodies_) Push(b);
        scene_.Step(float(clock_.fixed()));
        ++steps_;
    }
}

double RayBodyFleet::MeanSpeed() const {
    double sum = 0.0;
    // Speed along the stored heading: sideways drift adds nothing and reversing counts as
    // negative.
    for (const Body& b : bodies_) sum += b.body->getLinearVelocity().dot(b.forward);
    return bodies_.empty() ? 0.0 : sum / double(bodies_.size());
}

int RayBodyFleet::OnGround() const {
    int count = 0;
    for (const Body& b : bodies_) {
        const btVector3& p = b.body->getWorldTransform().getOrigin();
        const bool finite = std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z());
        // The finite test comes first, so NaN never reaches the ground lookup. There is no upper
        // limit: a body in the air over the mesh still counts.
        if (finite && ground_.Covers(p.x(), p.z()) && p.y() > GroundMesh::HeightAt(p.x(), p.z()) - 1.0f) ++count;
    }
    return count;
}

}  // namespace bench
