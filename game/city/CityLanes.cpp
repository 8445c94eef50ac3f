#include "game/city/CityLanes.h"

#include <array>
#include <unordered_map>

namespace {

using platform::Vector3;

// Headings: north +Z, east +X, south -Z, west -X; turning right goes one on.
enum Heading { North, East, South, West };
constexpr Vector3 kForward[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
Heading RightOf(int h) { return Heading((h + 1) % 4); }
Heading LeftOf(int h) { return Heading((h + 3) % 4); }
// The side a car keeps to: to the right of its heading.
Vector3 RightSide(int h) { return kForward[(h + 1) % 4]; }

// Lane offsets from the centre line: the inner (left) lane, then the kerbside one.
constexpr float kOffset[2] = {CityLayout::kLaneWidth * 0.5f, CityLayout::kLaneWidth * 1.5f};

class Builder {
public:
    Builder(const CityLayout& layout, const platform::Transform& city) : c_(layout), city_(city), n_(layout.streets()) {
        lanes_.assign(std::size_t(n_ * n_ * 4 * 2), -1);
    }

    CityLanes::Roads Build() {
        roads_.graph = std::make_shared<platform::LaneGraph>();
        for (int i = 0; i < n_; ++i)
            for (int j = 0; j < n_; ++j) AddJunction(i, j);
        for (int i = 0; i < n_; ++i)
            for (int j = 0; j + 1 < n_; ++j) {
                AddStreetLanes(i, j, North);
                AddStreetLanes(i, j, South);
                AddStreetLanes(i, j, East);
                AddStreetLanes(i, j, West);
            }
        for (int i = 0; i < n_; ++i)
            for (int j = 0; j < n_; ++j) AddTurns(i, j);
        roads_.graph->Finish();
        return std::move(roads_);
    }

private:
    Vector3 Center(int i, int j) const { return {c_.xs[std::size_t(i)], 0.0f, c_.zs[std::size_t(j)]}; }
    Vector3 World(Vector3 local) const { return city_.TransformPoint(local); }

    void AddJunction(int i, int j) {
        const std::size_t k = std::size_t(c_.junction(i, j));
        junctions_.push_back(roads_.graph->AddJunction(
            World(Center(i, j)), c_.signals[k] ? platform::JunctionRule::Signal : platform::JunctionRule::GiveWay,
            c_.phase[k]));
    }

    // The lanes from junction (i, j) heading h to the next junction; a lane is indexed by the junction it
    // leaves, its heading and which of the two it is.
    void AddStreetLanes(int a, int b, Heading h) {
        // North/south lanes run along column a from row b to b + 1; east/west along row a, column b to b + 1.
        const bool alongZ = h == North || h == South;
        const int fromI = alongZ ? a : (h == East ? b : b + 1), fromJ = alongZ ? (h == North ? b : b + 1) : a;
        const int toI = alongZ ? a : (h == East ? b + 1 : b), toJ = alongZ ? (h == North ? b + 1 : b) : a;
        const Vector3 from = Center(fromI, fromJ), to = Center(toI, toJ);
        for (int k = 0; k < 2; ++k) {
            const Vector3 side = RightSide(h) * kOffset[k];
            const std::array<Vector3, 2> points = {World(from + side + kForward[h] * CityLayout::kStopLine),
                                                   World(to + side - kForward[h] * CityLayout::kStopLine)};
            const int lane = roads_.graph->AddLane(points);
            lanes_[Slot(fromI, fromJ, h, k)] = lane;
            arriving_[Slot(toI, toJ, h, k)] = lane;
            if (k == 1 && lane >= 0) roads_.kerbLanes.push_back(lane);
            const std::size_t jk = std::size_t(c_.junction(toI, toJ));
            const int yielding = c_.yields[jk];
            const bool yields = (yielding == 1 && alongZ) || (yielding == 2 && !alongZ);
            roads_.graph->SetApproach(lane, junctions_[jk], alongZ ? 0 : 1, yields);
        }
    }

    std::size_t Slot(int i, int j, int h, int k) const { return std::size_t(((i * n_ + j) * 4 + h) * 2 + k); }
    int Leaving(int i, int j, int h, int k) const { return lanes_[Slot(i, j, h, k)]; }
    int Arriving(int i, int j, int h, int k) const {
        auto it = arriving_.find(Slot(i, j, h, k));
        return it == arriving_.end() ? -1 : it->second;
    }

    void AddTurns(int i, int j) {
        for (int h = 0; h < 4; ++h)
            for (int k = 0; k < 2; ++k) {
                const int in = Arriving(i, j, h, k);
                if (in < 0) continue;
                const int straight = Leaving(i, j, h, k);
                const int turn = k == 1 ? Leaving(i, j, RightOf(h), 1) : Leaving(i, j, LeftOf(h), 0);
                // Straight on into either lane: the one place a car changes lanes.
                int made = Turn(i, j, in, straight) + Turn(i, j, in, turn);
                if (straight >= 0) Turn(i, j, in, Leaving(i, j, h, 1 - k));
                // A bend of the ring: the lane that has no turn of its own takes the one way there is.
                if (made == 0) Turn(i, j, in, k == 1 ? Leaving(i, j, LeftOf(h), 1) : Leaving(i, j, RightOf(h), 0));
            }
    }

    int Turn(int i, int j, int in, int out) {
        if (in < 0 || out < 0) return 0;
        const platform::LaneGraph& g = *roads_.graph;
        Vector3 d0, d2;
        const Vector3 p0 = g.PointAt(in, g.lane(in).length, &d0);
        const Vector3 p2 = g.PointAt(out, 0.0f, &d2);
        std::array<Vector3, 9> points{};
        std::size_t count = 2;
        const Vector3 across = (p2 - p0) - d0 * Vector3::Dot(p2 - p0, d0);
        if (Vector3::Dot(d0, d2) > 0.99f && across.magnitude() < 0.1f) {
            points[0] = p0, points[1] = p2;
        } else if (Vector3::Dot(d0, d2) > 0.99f) {
            // Over to the other lane: an S tangent to both.
            const float reach = Vector3::Dot(p2 - p0, d0) * 0.5f;
            const Vector3 c0 = p0 + d0 * reach, c1 = p2 - d2 * reach;
            count = points.size();
            for (std::size_t s = 0; s < count; ++s) {
                const float t = float(s) / float(count - 1), u = 1 - t;
                points[s] = p0 * (u * u * u) + c0 * (3 * u * u * t) + c1 * (3 * u * t * t) + p2 * (t * t * t);
            }
        } else {
            // A quadratic curve tangent to both lanes, its corner where their lines cross.
            const Vector3 corner = p0 + d0 * Vector3::Dot(p2 - p0, d0);
            count = points.size();
            for (std::size_t s = 0; s < count; ++s) {
                const float t = float(s) / float(count - 1);
                points[s] = p0 * ((1 - t) * (1 - t)) + corner * (2 * t * (1 - t)) + p2 * (t * t);
            }
        }
        const int lane = roads_.graph->AddLane(std::span<const Vector3>(points.data(), count),
                                               junctions_[std::size_t(c_.junction(i, j))]);
        if (lane < 0) return 0;
        roads_.graph->Connect(in, lane);
        roads_.graph->Connect(lane, out);
        return 1;
    }

    const CityLayout& c_;
    const platform::Transform& city_;
    int n_;
    CityLanes::Roads roads_;
    std::vector<int> junctions_;
    std::vector<int> lanes_;
    std::unordered_map<std::size_t, int> arriving_;
};

}  // namespace

CityLanes::Roads CityLanes::Build(const CityLayout& layout, const platform::Transform& city) {
    return Builder(layout, city).Build();
}
