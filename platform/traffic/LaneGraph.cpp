/*
 * Stores a road network in flat arrays, where a lane or junction holds a first index and a count
 * into shared lists. Building goes in order: junctions, the lanes that name them, then approaches
 * and links, and at last Finish, which turns the loose links into follow lists and measures how
 * close each junction's turns come to each other. After Finish the adding calls are refused.
 * Lengths along a lane include height, while distances between lanes or to a point are taken on
 * the ground plane.
 */
#include "platform/traffic/LaneGraph.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Ground-plane distance from p to the segment a-b.
float SegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len2 = dx * dx + dz * dz;
    // A segment of no length counts as its first point.
    float t = len2 > 0.0f ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + dx * t), p.z - (a.z + dz * t));
}

// Ground-plane distance between two segments: 0 where they cross.
float SegmentsDistance(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    // Positive or negative by the side of the line p-q on which r lies, 0 when r is on it.
    const auto side = [](Vector3 p, Vector3 q, Vector3 r) {
        return (q.x - p.x) * (r.z - p.z) - (q.z - p.z) * (r.x - p.x);
    };
    const float s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
    // Each segment's ends must lie strictly on opposite sides of the other. Touching or collinear
    // segments fall through to the end-point distances.
    if (((s1 > 0) != (s2 > 0)) && ((s3 > 0) != (s4 > 0)) && s1 != 0 && s2 != 0 && s3 != 0 && s4 != 0) return 0.0f;
    // Segments that don't cross are closest at an end of one of them, so four checks are enough.
    return std::min(std::min(SegmentDistance(a, c, d), SegmentDistance(b, c, d)),
                    std::min(SegmentDistance(c, a, b), SegmentDistance(d, a, b)));
}

float PolylineDistance(std::span<const Vector3> a, std::span<const Vector3> b) {
    float closest = 1e9f;
    for (std::size_t i = 1; i < a.size(); ++i)
        for (std::size_t k = 1; k < b.size(); ++k)
            closest = std::min(closest, SegmentsDistance(a[i - 1], a[i], b[k - 1], b[k]));
    return closest;
}

}  // namespace

int LaneGraph::AddJunction(Vector3 center, JunctionRule rule, float phaseOffset) {
    if (finished_) return -1;
    TrafficJunction j;
    j.center = center;
    j.rule = rule;
    j.phaseOffset = std::isfinite(phaseOffset) ? phaseOffset : 0.0f;
    junctions_.push_back(j);
    return int(junctions_.size()) - 1;
}

int LaneGraph::AddLane(std::span<const Vector3> points, int junction) {
    if (finished_ || points.size() < 2 || lanes_.size() >= std::size_t(kMaxLanes)) return -1;
    // Any negative junction means a street lane. A turn's junction must have been added before it.
    if (junction >= junctionCount()) return -1;
    TrafficLane lane;
    lane.firstPoint = int(points_.size());
    lane.pointCount = int(points.size());
    lane.junction = junction;
    float length = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) length += Vector3::Distance(points[i - 1], points[i]);
        points_.push_back(points[i]);
        // Kept parallel to points_, one entry per point: legs of 3 and 4 metres give 0, 3, 7.
        cumulative_.push_back(length);
    }
    lane.length = length;
    // Written as a negation so that a NaN length is refused too. Both arrays are cut back, or the
    // next lane's points would no longer follow directly on the last one's.
    if (!(length > 0.01f)) {
        points_.resize(std::size_t(lane.firstPoint));
        cumulative_.resize(std::size_t(lane.firstPoint));
        return -1;
    }
    lanes_.push_back(lane);
    totalLength_ += length;
    return int(lanes_.size()) - 1;
}

void LaneGraph::SetApproach(int lane, int junction, int signalGroup, bool yields) {
    if (finished_ || lane < 0 || lane >= laneCount() || junction < 0 || junction >= junctionCount()) return;
    TrafficLane& l = lanes_[std::size_t(lane)];
    l.endJunction = junction;
    l.signalGroup = signalGroup == 0 ? 0 : 1;
    l.yields = yields;
}

void LaneGraph::Connect(int from, int to) {
    // Duplicates are accepted here and dropped in Finish.
    if (finished_ || from < 0 || to < 0 || from >= laneCount() || to >= laneCount() || from == to) return;
    links_.emplace_back(from, to);
}

void LaneGraph::Finish() {
    if (finished_) return;
    finished_ = true;
    // Sorting groups the links by their first lane, which lets one pass with a running k fill all
    // lists: (1,3), (0,2), (0,1) become 1, 2 for lane 0 and 3 for lane 1.
    std::sort(links_.begin(), links_.end());
    links_.erase(std::unique(links_.begin(), links_.end()), links_.end());
    next_.reserve(links_.size());
    std::size_t k = 0;
    for (int i = 0; i < laneCount(); ++i) {
        TrafficLane& l = lanes_[std::size_t(i)];
        l.firstNext = int(next_.size());
        for (; k < links_.size() && links_[k].first == i; ++k) next_.push_back(links_[k].second);
        l.nextCount = int(next_.size()) - l.firstNext;
    }
    // Assigning an empty vector lets go of the build-time storage.
    links_ = {};
    for (int j = 0; j < junctionCount(); ++j) {
        TrafficJunction& junction = junctions_[std::size_t(j)];
        junction.firstTurn = int(turns_.size());
        for (int i = 0; i < laneCount() && junction.turnCount < kMaxTurnsPerJunction; ++i)
            if (lanes_[std::size_t(i)].junction == j) {
                // Numbered from 0 in lane order; this is the turn's row and column in the distance
                // table.
                lanes_[std::size_t(i)].turnIndex = junction.turnCount++;
                turns_.push_back(i);
            }
        junction.firstDistance = int(distances_.size());
        const std::span<const int> list = turns(j);
        for (int a : list)
            for (int b : list) {
                // A full square table, row by row: three turns take nine entries, and turn 1
                // against turn 2 lies at firstDistance + 1 * 3 + 2. Both orders are stored, so
                // lookups needn't sort their arguments.
                distances_.push_back(PolylineDistance(points(a), points(b)));
            }
    }
    // Turns beyond a junction's limit cross nothing that could be checked: they lead nowhere.
    for (TrafficLane& l : lanes_)
        if (l.junction >= 0 && l.turnIndex < 0) l.nextCount = 0;
}

std::span<const int> LaneGraph::next(int lane) const {
    const TrafficLane& l = lanes_[std::size_t(lane)];
    return {next_.data() + l.firstNext, std::size_t(l.nextCount)};
}

std::span<const int> LaneGraph::turns(int junction) const {
    const TrafficJunction& j = junctions_[std::size_t(junction)];
    return {turns_.data() + j.firstTurn, std::size_t(j.turnCount)};
}

float LaneGraph::TurnDistance(int junction, int turnA, int turnB) const {
    const TrafficJunction& j = junctions_[std::size_t(junction)];
    // An unknown index, such as that of a turn beyond the limit, reads as far away from
    // everything.
    if (turnA < 0 || turnB < 0 || turnA >= j.turnCount || turnB >= j.turnCount) return 1e9f;
    return distances_[std::size_t(j.firstDistance + turnA * j.turnCount + turnB)];
}

std::span<const Vector3> LaneGraph::points(int lane) const {
    const TrafficLane& l = lanes_[std::size_t(lane)];
    return {points_.data() + l.firstPoint, std::size_t(l.pointCount)};
}

Vector3 LaneGraph::PointAt(int lane, float s, Vector3* direction) const {
    const TrafficLane& l = lanes_[std::size_t(lane)];
    // NaN and infinities become 0, the lane's start, before clamping.
    s = std::clamp(std::isfinite(s) ? s : 0.0f, 0.0f, l.length);
    const float* cum = cumulative_.data() + l.firstPoint;
    const Vector3* pts = points_.data() + l.firstPoint;
    // Stops at the last segment at the latest, so i + 1 stays a valid point. With distances 0, 3,
    // 7 and s = 5, i is 1 and t is (5 - 3) / 4 = 0.5; s = 3 still belongs to the first segment.
    int i = 0;
    while (i < l.pointCount - 2 && cum[i + 1] < s) ++i;
    const float span = cum[i + 1] - cum[i];
    // Repeated points make a span of 0, which would otherwise divide by zero.
    const float t = span > 0.0f ? (s - cum[i]) / span : 0.0f;
    if (direction) *direction = Vector3::Normalize(pts[i + 1] - pts[i]);
    return Vector3::LerpUnclamped(pts[i], pts[i + 1], t);
}

float LaneGraph::DistanceTo(int lane, Vector3 p) const {
    const std::span<const Vector3> pts = points(lane);
    // Reading the first point without a check relies on AddLane refusing lanes of fewer than two.
    float best = FlatDistance(p, pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i) best = std::min(best, SegmentDistance(p, pts[i - 1], pts[i]));
    return best;
}

}  // namespace platform
