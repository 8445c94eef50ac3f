/*
 * Drives Bullet's ray-cast vehicles through the weaving controls. The constructor gives each
 * placement a chassis and a two-wheeled vehicle, registered as a world action so that stepping the
 * scene also updates its wheels. Frame sets the controls of every vehicle once, then runs the
 * fixed steps that are due, all with those controls. Entry i of the phases belongs to vehicle i.
 */
#include "bench/peer/RaycastVehicleFleet.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "bench/WeaveControls.h"

namespace bench {

namespace {
constexpr float kMass = 200.0f;
constexpr float kEngineForce = 1000.0f;  // newtons at the rear wheel: 5 m/s^2 for 200 kg
constexpr float kBrake = 40.0f;
constexpr float kMaxSteer = 0.349f;             // 20 degrees, the bike's maxTurnAngle
constexpr float kSteerRate = 5.0f * kMaxSteer;  // full lock in a fifth of a second
constexpr float kWheelbase = 1.4f;
constexpr float kCornering = 6.0f;  // m/s^2 of sideways acceleration a rider asks of the tyres
constexpr float kRestLength = 0.35f;
constexpr float kRadius = 0.33f;

btRaycastVehicle::btVehicleTuning Tuning() {
    btRaycastVehicle::btVehicleTuning t;
    t.m_suspensionStiffness = 20.0f;  // per kilogram: 0.25 m of compression carries the weight on two wheels
    t.m_suspensionCompression = 2.0f;
    t.m_suspensionDamping = 3.0f;
    // In centimetres, unlike the lengths above: 0.3 m of travel on a 0.35 m rest length leaves the
    // suspension at least 0.05 m long.
    t.m_maxSuspensionTravelCm = 30.0f;
    t.m_frictionSlip = 1.5f;
    t.m_maxSuspensionForce = 6000.0f;
    return t;
}
}  // namespace

RaycastVehicleFleet::RaycastVehicleFleet(const GroundMesh& ground, const std::vector<Placement>& placements,
                                         float maxSpeed)
    : ground_(ground), maxSpeed_(maxSpeed), scene_(ground, btVector3(0.2f, 0.25f, 0.8f)) {
    raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&scene_.world());
    const btRaycastVehicle::btVehicleTuning tuning = Tuning();
    vehicles_.reserve(placements.size());
    for (const Placement& p : placements) {
        btRigidBody& chassis =
            scene_.AddBody(kMass, btVector3(p.x, GroundMesh::HeightAt(p.x, p.z) + 1.0f, p.z), p.yawDeg);
        chassis.setAngularFactor(btVector3(0, 1, 0));
        auto vehicle = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
        // Axis indices for right, up and forward: x, y and z, which the wheel positions and
        // directions below follow.
        vehicle->setCoordinateSystem(0, 1, 2);
        const btVector3 down(0, -1, 0), axle(-1, 0, 0);
        // The order sets the wheel numbers Drive relies on: front is 0 and steers, rear is 1 and
        // takes the engine force.
        for (const float z : {0.7f, -0.7f}) {
            btWheelInfo& wheel =
                vehicle->addWheel(btVector3(0, -0.3f, z), down, axle, kRestLength, kRadius, tuning, z > 0);
            wheel.m_rollInfluence = 0.1f;
        }
        scene_.world().addAction(vehicle.get());
        vehicles_.push_back(std::move(vehicle));
        phases_.push_back(p.phase);
    }
}

// The world holds plain pointers to its actions. They are removed here, while vehicles and scene
// both still exist; otherwise the world would be left pointing at destroyed vehicles, as the
// members declared after the scene go first.
RaycastVehicleFleet::~RaycastVehicleFleet() {
    for (auto& vehicle : vehicles_) scene_.world().removeAction(vehicle.get());
}

void RaycastVehicleFleet::Drive(btRaycastVehicle& vehicle, float phase, float dt) {
    const WeaveControls c = WeaveControls::At(seconds_, phase);
    const float speed = vehicle.getCurrentSpeedKmHour() / 3.6f;
    vehicle.applyEngineForce(c.throttle > 0 && speed < maxSpeed_ ? kEngineForce * c.throttle : 0.0f, 1);
    for (int w = 0; w < 2; ++w) vehicle.setBrake(kBrake * c.brake, w);
    // Less lock the faster it goes, as the bike's steering curve: at full lock a tyre model would scrub
    // off all speed in every turn.
    const float lock = std::min(kMaxSteer, std::atan(kWheelbase * kCornering / std::max(speed * speed, 0.01f)));
    // The lock comes from speed squared times tan(lock) over wheelbase, held to the cornering
    // limit. At 10 m/s that is atan(8.4 / 100), about 0.084 rad; below roughly 4.8 m/s the full
    // 0.349 applies. The 0.01 floor avoids dividing by zero at rest.
    const float target = lock * float(c.steer);
    const float now = vehicle.getSteeringValue(0);
    // Limits the change per call: at 1/60 s it is about 0.029 rad, so going from straight to full
    // lock takes 12 frames.
    const float change = std::clamp(target - now, -kSteerRate * dt, kSteerRate * dt);
    vehicle.setSteeringValue(now + change, 0);
}

void RaycastVehicleFleet::Frame(float dt) {
    seconds_ += dt;
    // Runs once per frame, not per step, so the steering limit must get the frame's dt.
    for (std::size_t i = 0; i < vehicles_.size(); ++i) Drive(*vehicles_[i], phases_[i], dt);
    for (int due = clock_.Advance(dt); due > 0; --due) {
        scene_.Step(float(clock_.fixed()));
        ++steps_;
    }
}

double RaycastVehicleFleet::MeanSpeed() const {
    double sum = 0.0;
    // Bullet derives this from the length of the whole velocity, negative when rolling backwards,
    // so sideways and vertical motion count too.
    for (const auto& vehicle : vehicles_) sum += vehicle->getCurrentSpeedKmHour() / 3.6;
    return vehicles_.empty() ? 0.0 : sum / double(vehicles_.size());
}

int RaycastVehicleFleet::OnGround() const {
    int count = 0;
    for (const auto& vehicle : vehicles_) {
        const btVector3& p = vehicle->getRigidBody()->getWorldTransform().getOrigin();
        const bool finite = std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z());
        if (finite && ground_.Covers(p.x(), p.z()) && p.y() > GroundMesh::HeightAt(p.x(), p.z()) - 1.0f) ++count;
    }
    return count;
}

}  // namespace bench
