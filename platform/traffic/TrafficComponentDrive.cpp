#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/traffic/TrafficComponent.h"

namespace platform {

namespace {

// Car following: comfortable acceleration and braking, the time gap kept and the gap left standing.
constexpr float kBrake = 3.0f;
constexpr float kHardBrake = 9.0f;
constexpr float kTimeGap = 1.3f;
constexpr float kStandingGap = 2.5f;
// How far ahead cars look for what is in their way (metres).
constexpr float kLookAhead = 80.0f;
// A signal's cycle: each group has green, then all wait, in turn (seconds).
constexpr float kGreen = 14.0f;
constexpr float kAllRed = 3.0f;
constexpr float kCycle = 2.0f * (kGreen + kAllRed);

}  // namespace

int TrafficComponent::Choose(TrafficVehicle& car, int lane) {
    if (lane < 0) return -1;
    const std::span<const int> options = graph_->next(lane);
    if (options.empty()) return -1;
    if (car.kind == CarKind::Bus) {
        // A bus keeps straight on where it can: its long body would sweep across the next lane in a turn.
        Vector3 in;
        graph_->PointAt(lane, graph_->lane(lane).length, &in);
        for (int option : options) {
            Vector3 out;
            graph_->PointAt(option, graph_->lane(option).length, &out);
            if (Vector3::Dot(in, out) > 0.9f) return option;
        }
    }
    return options[std::size_t(car.random.Range(int(options.size())))];
}

void TrafficComponent::Plan(TrafficVehicle& car) {
    car.route[0] = Choose(car, car.lane);
    car.route[1] = Choose(car, car.route[0]);
}

int TrafficComponent::TurnHeld(const TrafficVehicle& car) const {
    if (car.lane >= 0 && graph_->lane(car.lane).junction >= 0) return car.lane;
    return car.claimedTurn;
}

bool TrafficComponent::IsGreen(int junctionIndex, int group) const {
    if (!graph_ || junctionIndex < 0 || junctionIndex >= graph_->junctionCount()) return false;
    const TrafficJunction& junction = graph_->junction(junctionIndex);
    if (junction.rule != JunctionRule::Signal) return true;
    const float t = std::fmod(clock_ + junction.phaseOffset, kCycle);
    const float start = group == 0 ? 0.0f : kGreen + kAllRed;
    // Only with time to clear the junction before the other group goes.
    return t >= start && t < start + kGreen - 2.0f;
}

bool TrafficComponent::MayEnter(const TrafficVehicle& car, int index, int turn) const {
    const TrafficLane& approach = graph_->lane(car.lane);
    const TrafficLane& through = graph_->lane(turn);
    const int j = through.junction;
    if (j < 0) return true;
    if (!IsGreen(j, approach.signalGroup)) return false;
    // Room to leave the junction on the other side: never stop inside it.
    const int exit = car.route[1];
    for (std::size_t i = 0; i < cars_.size(); ++i) {
        const TrafficVehicle& other = cars_[i];
        if (!other.active || int(i) == index) continue;
        if (exit >= 0 && other.lane == exit && other.s - other.size.z * 0.5f < car.size.z + kStandingGap + 1.0f)
            return false;
        const int held = TurnHeld(other);
        if (held >= 0 && graph_->lane(held).junction == j &&
            graph_->TurnDistance(j, through.turnIndex, graph_->lane(held).turnIndex) < car.sweep + other.sweep)
            return false;
        // Giving way: a car of a street with priority close to the line, whose way crosses ours.
        if (approach.yields && other.lane >= 0) {
            const TrafficLane& theirs = graph_->lane(other.lane);
            if (theirs.endJunction != j || theirs.yields || other.route[0] < 0) continue;
            const float toLine = theirs.length - other.s;
            const float soon = 12.0f + other.speed * 3.0f;
            if (toLine < soon && graph_->TurnDistance(j, through.turnIndex, graph_->lane(other.route[0]).turnIndex) <
                                     car.sweep + other.sweep)
                return false;
        }
    }
    return true;
}

float TrafficComponent::GapAhead(const TrafficVehicle& car, int index, float& leaderSpeed) const {
    float best = kLookAhead;
    leaderSpeed = car.speed;
    const float front = car.s + car.size.z * 0.5f;
    // Distance from the car's lane start along its route to the start of each lane on it.
    const int lanes[3] = {car.lane, car.route[0], car.route[1]};
    float offset[3] = {0.0f, 0.0f, 0.0f};
    offset[1] = graph_->lane(car.lane).length;
    offset[2] = car.route[0] >= 0 ? offset[1] + graph_->lane(car.route[0]).length : 1e9f;
    for (std::size_t i = 0; i < cars_.size(); ++i) {
        const TrafficVehicle& other = cars_[i];
        if (!other.active || int(i) == index) continue;
        for (int k = 0; k < 3; ++k) {
            if (lanes[k] < 0 || other.lane != lanes[k]) continue;
            const float gap = offset[k] + other.s - other.size.z * 0.5f - front;
            if (gap > -car.size.z && gap < best) {
                best = std::max(gap, 0.0f);
                leaderSpeed = other.speed;
            }
        }
    }
    return best;
}

float TrafficComponent::PlayerGap(const TrafficVehicle& car, float& playerSpeed) const {
    // A crashed bike is switched off: what lies on the road then is for BodyGap to see.
    if (!player || !player->gameObject().activeInHierarchy()) return kLookAhead;
    Vector3 forward;
    const Vector3 at = graph_->PointAt(car.lane, car.s, &forward);
    const Vector3 d = player->position() - at;
    const float ahead = d.x * forward.x + d.z * forward.z;
    const float side = std::fabs(d.x * forward.z - d.z * forward.x);
    if (ahead < 0.0f || ahead > kLookAhead || side > car.size.x * 0.5f + 1.2f || std::fabs(d.y) > 4.0f)
        return kLookAhead;
    playerSpeed = std::max(0.0f, playerVelocity_.x * forward.x + playerVelocity_.z * forward.z);
    // The bike's own half length and a little air.
    return std::max(0.0f, ahead - car.size.z * 0.5f - 1.5f);
}

float TrafficComponent::BodyGap(const TrafficVehicle& car, float reach) const {
    Vector3 forward;
    const Vector3 at = graph_->PointAt(car.lane, car.s, &forward);
    const Vector3 nose = at + forward * (car.size.z * 0.5f + 0.05f) + Vector3{0, 0.5f, 0};
    RaycastHit hit;
    if (!Physics::Raycast(nose, forward, hit, reach)) return kLookAhead;
    const Rigidbody* body = hit.rigidbody();
    return body && !body->isKinematic ? std::max(0.0f, hit.distance - 1.0f) : kLookAhead;
}

void TrafficComponent::Drive(TrafficVehicle& car, int index, float dt) {
    const TrafficLane& lane = graph_->lane(car.lane);
    float leaderSpeed = 0.0f;
    float gap = GapAhead(car, index, leaderSpeed);
    float playerSpeed = 0.0f;
    const float toPlayer = PlayerGap(car, playerSpeed);
    if (toPlayer < gap) gap = toPlayer, leaderSpeed = playerSpeed;
    const float toBody = BodyGap(car, std::min(gap, car.speed * car.speed / (2.0f * kBrake) + 8.0f));
    if (toBody < gap) gap = toBody, leaderSpeed = 0.0f;
    // A street lane's end is a stop line until the junction lets the car in.
    if (lane.junction < 0) {
        const float toLine = lane.length - car.s - car.size.z * 0.5f - 0.3f;
        const float reach = car.speed * car.speed / (2.0f * kBrake) + 8.0f;
        if (car.claimedTurn < 0 && car.route[0] >= 0 && toLine < reach && MayEnter(car, index, car.route[0]))
            car.claimedTurn = car.route[0];
        if (car.claimedTurn < 0 && toLine < gap) gap = std::max(toLine, 0.0f), leaderSpeed = 0.0f;
    }
    const float limit = lane.junction >= 0 ? std::min(car.cruise, speedLimit * 0.5f) : car.cruise;
    float accel = 0.0f;
    if (car.hitTimer > 0.0f) {
        car.hitTimer -= dt;
        car.speed = 0.0f;
    } else if (limit > 0.0f) {
        const float a = car.kind == CarKind::Bus ? 1.2f : 2.0f;
        const float closing = car.speed - leaderSpeed;
        const float wish = kStandingGap + car.speed * kTimeGap + car.speed * closing / (2.0f * std::sqrt(a * kBrake));
        const float free = car.speed / limit;
        const float g = std::max(gap, 0.01f);
        accel = a * (1.0f - free * free * free * free - (std::max(wish, 0.0f) / g) * (std::max(wish, 0.0f) / g));
        accel = std::clamp(accel, -kHardBrake, a);
        car.speed = std::max(0.0f, car.speed + accel * dt);
    } else {
        car.speed = 0.0f;
    }
    // Whatever the model says, never into the thing ahead.
    const float ds = std::min(car.speed * dt, std::max(0.0f, gap - 0.5f));
    if (ds < car.speed * dt) car.speed = ds / dt;
    car.braking = accel < -1.0f || car.speed < 0.5f;
    car.stuckTimer = car.speed < 0.2f ? car.stuckTimer + dt : 0.0f;
    Advance(car, ds);
    Place(car);
}

void TrafficComponent::Advance(TrafficVehicle& car, float ds) {
    car.s += ds;
    while (car.s > graph_->lane(car.lane).length) {
        if (car.route[0] < 0) {
            car.s = graph_->lane(car.lane).length;
            break;
        }
        car.s -= graph_->lane(car.lane).length;
        car.lane = car.route[0];
        car.route[0] = car.route[1];
        car.route[1] = Choose(car, car.route[0]);
        // Out of the junction: the turn it held is free again.
        if (graph_->lane(car.lane).junction < 0) car.claimedTurn = -1;
    }
}

}  // namespace platform
