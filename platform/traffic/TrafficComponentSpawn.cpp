#include <algorithm>
#include <array>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/traffic/TrafficComponent.h"

namespace platform {

namespace {

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Whether two bodies, each grown by a metre along and half a metre across, would touch: rectangles on
// the ground compared along their four edge directions.
bool Footprints(Vector3 pa, Vector3 da, Vector3 sa, Vector3 pb, Vector3 db, Vector3 sb) {
    const Vector3 axes[4] = {{da.x, 0, da.z}, {-da.z, 0, da.x}, {db.x, 0, db.z}, {-db.z, 0, db.x}};
    const auto reach = [](Vector3 axis, Vector3 d, Vector3 size) {
        const float along = std::fabs(axis.x * d.x + axis.z * d.z), across = std::fabs(axis.x * d.z - axis.z * d.x);
        return along * (size.z * 0.5f + 1.0f) + across * (size.x * 0.5f + 0.5f);
    };
    for (const Vector3& axis : axes)
        if (std::fabs((pb.x - pa.x) * axis.x + (pb.z - pa.z) * axis.z) > reach(axis, da, sa) + reach(axis, db, sb))
            return false;
    return true;
}

// New cars keep this far from the player, even hidden (metres).
constexpr float kNearest = 30.0f;

}  // namespace

void TrafficComponent::UpdateTarget() {
    const Vector3 here = center();
    float length = 0.0f;
    for (int i = 0; i < graph_->laneCount(); ++i) {
        const TrafficLane& lane = graph_->lane(i);
        if (lane.junction >= 0) continue;
        const Vector3 middle = graph_->PointAt(i, lane.length * 0.5f);
        if (Flat(middle, here) < radius) length += lane.length;
    }
    const int wanted = int(density * length / 1000.0f);
    target_ = std::min(length > 0.0f && density > 0.0f ? std::max(wanted, minimumCars) : wanted, int(cars_.size()));
}

void TrafficComponent::Despawn() {
    const Vector3 here = center();
    for (std::size_t i = 0; i < cars_.size(); ++i) {
        TrafficVehicle& car = cars_[i];
        if (!car.active) continue;
        const Vector3 at = graph_->PointAt(car.lane, car.s);
        // Gone far behind, or stuck for good where nobody sees it.
        const bool far = Flat(at, here) > radius * 1.2f;
        const bool stuck = car.stuckTimer > 60.0f && Flat(at, here) > kNearest * 2.0f;
        if (far || stuck) Park(car, int(i));
    }
}

void TrafficComponent::SpawnSome(bool anywhere) {
    // At the start the streets fill at once; later a few a step, so that no step costs much.
    int attempts = anywhere ? 8 * int(cars_.size()) : 6;
    for (std::size_t i = 0; i < cars_.size() && active_ < target_ && attempts > 0; ++i) {
        TrafficVehicle& car = cars_[i];
        if (car.active) continue;
        while (attempts-- > 0)
            if (TrySpawn(car, anywhere)) break;
    }
}

bool TrafficComponent::TrySpawn(TrafficVehicle& car, bool anywhere) {
    const Vector3 here = center();
    const float nearest = anywhere ? kNearest : radius * 0.6f;
    // New cars come no farther than this, so that most of them are near the player, not at the edge.
    const float farthest = radius * 0.85f;
    // One street lane of those within reach; those ahead of a moving player three times as likely, so
    // that the streets it rides into are full.
    const bool moving = playerVelocity_.sqrMagnitude() > 9.0f;
    int chosen = -1, seen = 0;
    for (int i = 0; i < graph_->laneCount(); ++i) {
        const TrafficLane& lane = graph_->lane(i);
        if (lane.junction >= 0 || lane.length < car.size.z + 4.0f || lane.nextCount == 0) continue;
        const Vector3 middle = graph_->PointAt(i, lane.length * 0.5f);
        const float d = Flat(middle, here);
        if (d - lane.length * 0.5f > farthest || d + lane.length * 0.5f < nearest) continue;
        const Vector3 toward = middle - here;
        const int weight = moving && toward.x * playerVelocity_.x + toward.z * playerVelocity_.z > 0.0f ? 3 : 1;
        seen += weight;
        if (car.random.Range(seen) < weight) chosen = i;
    }
    if (chosen < 0) return false;
    const TrafficLane& lane = graph_->lane(chosen);
    const float half = car.size.z * 0.5f;
    const float s = car.random.Range(half + 1.0f, lane.length - half - 1.0f);
    Vector3 direction;
    const Vector3 at = graph_->PointAt(chosen, s, &direction);
    const float d = Flat(at, here);
    if (d > farthest || d < kNearest) return false;
    if (!anywhere && d < nearest && !Hidden(at)) return false;
    if (!SpotIsFree(car, chosen, s, at, direction)) return false;
    return Enter(car, chosen, s);
}

bool TrafficComponent::Enter(TrafficVehicle& car, int lane, float s) {
    Vector3 direction;
    const Vector3 at = graph_->PointAt(lane, s, &direction);
    car.lane = lane;
    car.s = s;
    car.claimedTurn = -1;
    car.hitTimer = 0.0f;
    car.stuckTimer = 0.0f;
    car.cruise = speedLimit * car.random.Range(0.8f, 1.0f) * (car.kind == CarKind::Bus ? 0.8f : 1.0f);
    car.speed = car.cruise * 0.6f;
    car.braking = false;
    Plan(car);
    car.bodyRenderer->material.color = CarBodies::Paint(car.random.Range(CarBodies::kPaints));
    car.bodyRenderer->setEnabled(true);
    car.trimRenderer->setEnabled(true);
    const Quaternion heading = Quaternion::LookRotation(direction);
    car.object->transform().SetPositionAndRotation(at, heading);
    car.body->setPosition(at);
    car.body->setRotation(heading);
    car.active = true;
    ++active_;
    return true;
}

int TrafficComponent::Spawn(int lane, float s) {
    if (!started_ || !graph_ || lane < 0 || lane >= graph_->laneCount() || !std::isfinite(s)) return -1;
    const float length = graph_->lane(lane).length;
    for (std::size_t i = 0; i < cars_.size(); ++i) {
        TrafficVehicle& car = cars_[i];
        if (car.active) continue;
        const float at = std::clamp(s, 0.0f, length);
        Vector3 direction;
        const Vector3 p = graph_->PointAt(lane, at, &direction);
        if (!SpotIsFree(car, lane, at, p, direction) || !Enter(car, lane, at)) return -1;
        return int(i);
    }
    return -1;
}

bool TrafficComponent::SpotIsFree(const TrafficVehicle& car, int lane, float s, Vector3 at, Vector3 direction) const {
    for (const TrafficVehicle& other : cars_) {
        if (!other.active) continue;
        // Room to brake behind and ahead in its own lane; beside it, only its body kept clear.
        const float room = (car.size.z + other.size.z) * 0.5f + 8.0f;
        if (other.lane == lane && std::fabs(other.s - s) < room) return false;
        Vector3 theirs;
        const Vector3 there = graph_->PointAt(other.lane, other.s, &theirs);
        if (Flat(there, at) < room && Footprints(at, direction, car.size, there, theirs, other.size)) return false;
    }
    for (Vector3 zone : clearZones_)
        if (Flat(zone, at) < 12.0f + car.size.z * 0.5f) return false;
    // Anything else standing there: the player's bike, a thrown rider, a lamp post.
    std::array<Collider*, 4> hits{};
    const Vector3 half{car.size.x * 0.5f + 0.3f, car.size.y * 0.5f - 0.2f, car.size.z * 0.5f + 1.0f};
    const Vector3 middle = at + Vector3{0, 0.35f + half.y, 0};
    return Physics::OverlapBox(middle, half, Quaternion::LookRotation(direction), hits) == 0;
}

bool TrafficComponent::Hidden(Vector3 at) const {
    const Vector3 eye = center() + Vector3{0, 2.2f, 0};
    const Vector3 target = at + Vector3{0, 1.2f, 0};
    const Vector3 toward = target - eye;
    const float distance = toward.magnitude();
    if (!(distance > 0.1f)) return false;
    // Something solid between the player's eye and the spot (a building, mostly) hides the car.
    return Physics::Raycast(eye, toward / distance, distance - 1.0f);
}

}  // namespace platform
