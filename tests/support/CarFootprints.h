#pragma once

// Whether two cars' bodies overlap: rectangles on the ground (size x across, z along the heading),
// tested along the four edge directions.

#include <cmath>

#include "platform/core/Vector3.h"

namespace CarFootprints {

inline bool Overlap(platform::Vector3 pa, platform::Vector3 da, platform::Vector3 sa, platform::Vector3 pb,
                    platform::Vector3 db, platform::Vector3 sb) {
    using platform::Vector3;
    const Vector3 axes[4] = {{da.x, 0, da.z}, {-da.z, 0, da.x}, {db.x, 0, db.z}, {-db.z, 0, db.x}};
    const auto reach = [](Vector3 axis, Vector3 d, Vector3 size) {
        const float along = std::fabs(axis.x * d.x + axis.z * d.z), across = std::fabs(axis.x * d.z - axis.z * d.x);
        return along * size.z * 0.5f + across * size.x * 0.5f;
    };
    for (const Vector3& axis : axes) {
        const float gap = std::fabs((pb.x - pa.x) * axis.x + (pb.z - pa.z) * axis.z);
        if (gap > reach(axis, da, sa) + reach(axis, db, sb)) return false;
    }
    return true;
}

// The first pair of active cars of a traffic whose bodies overlap, described; empty when none.
template <typename Traffic> std::string FirstOverlap(const Traffic& traffic) {
    const auto cars = traffic.cars();
    const auto& g = *traffic.laneGraph();
    for (std::size_t i = 0; i < cars.size(); ++i)
        for (std::size_t k = i + 1; k < cars.size(); ++k) {
            if (!cars[i].active || !cars[k].active) continue;
            platform::Vector3 di, dk;
            const platform::Vector3 pi = g.PointAt(cars[i].lane, cars[i].s, &di);
            const platform::Vector3 pk = g.PointAt(cars[k].lane, cars[k].s, &dk);
            if (std::fabs(pi.x - pk.x) > 15.0f || std::fabs(pi.z - pk.z) > 15.0f) continue;
            if (Overlap(pi, di, cars[i].size, pk, dk, cars[k].size))
                return "cars " + std::to_string(i) + " and " + std::to_string(k) + " on lanes " +
                       std::to_string(cars[i].lane) + ", " + std::to_string(cars[k].lane);
        }
    return {};
}

}  // namespace CarFootprints
