#pragma once

#include <span>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/traffic/TrafficJunction.h"
#include "platform/traffic/TrafficLane.h"

namespace platform {

// The roads as traffic sees them: lanes as polylines, which lane may follow which, and the junctions
// whose turns cross. Built once by whoever lays out the roads, then read only.
class LaneGraph {
public:
    // Beyond these a graph is refused: a city of this engine never comes near them.
    static constexpr int kMaxLanes = 100000;
    static constexpr int kMaxTurnsPerJunction = 64;

    int AddJunction(Vector3 center, JunctionRule rule, float phaseOffset = 0.0f);
    // A lane of at least two points; a turn names the junction it crosses. -1 when refused.
    int AddLane(std::span<const Vector3> points, int junction = -1);
    // A street lane ending at a junction: its signal group (0 or 1) and whether it yields there.
    void SetApproach(int lane, int junction, int signalGroup, bool yields);
    void Connect(int from, int to);
    // Builds the follow lists and the distances between each junction's turns; call once, after adding.
    void Finish();

    int laneCount() const { return int(lanes_.size()); }
    int junctionCount() const { return int(junctions_.size()); }
    const TrafficLane& lane(int i) const { return lanes_[std::size_t(i)]; }
    const TrafficJunction& junction(int i) const { return junctions_[std::size_t(i)]; }
    std::span<const int> next(int lane) const;
    // The turns across a junction, as lane indices.
    std::span<const int> turns(int junction) const;
    // Closest approach of two turns of one junction's (by their turnIndex), in metres.
    float TurnDistance(int junction, int turnA, int turnB) const;

    // Point and unit direction at distance s along a lane (clamped to its ends).
    Vector3 PointAt(int lane, float s, Vector3* direction = nullptr) const;
    // Distance from p to the nearest point of a lane, on the ground plane.
    float DistanceTo(int lane, Vector3 p) const;
    std::span<const Vector3> points(int lane) const;
    float totalLength() const { return totalLength_; }
    bool finished() const { return finished_; }

private:
    std::vector<TrafficLane> lanes_;
    std::vector<Vector3> points_;
    std::vector<float> cumulative_;  // distance from the lane's start to each point
    std::vector<TrafficJunction> junctions_;
    std::vector<std::pair<int, int>> links_;
    std::vector<int> next_;
    std::vector<int> turns_;
    std::vector<float> distances_;
    float totalLength_ = 0.0f;
    bool finished_ = false;
};

}  // namespace platform
