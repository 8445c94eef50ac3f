/*
 * Turns a list of draw items into runs that one instanced call each can draw. Prepare sorts the
 * caller's order, cuts it where neighbours differ, and writes the copies into the instance buffer
 * run by run, so that each run's copies are contiguous.
 */
#include "platform/render/gl/InstancedDraws.h"

#include <algorithm>
#include <tuple>

#include "platform/render/gl/DrawItem.h"

namespace platform::gl {

namespace {

auto MeshKey(const DrawItem& i) { return std::make_tuple(i.mesh, i.firstIndex, i.indexCount); }

}  // namespace

InstancedDraws::InstancedDraws(std::size_t reserve) : instances_(reserve) { runs_.reserve(reserve); }

void InstancedDraws::Prepare(const std::vector<DrawItem>& items, std::vector<int>& order, Grouping grouping) {
    runs_.clear();
    instances_.Clear();
    const auto item = [&](int i) -> const DrawItem& { return items[std::size_t(i)]; };
    const bool bySurface = grouping == Grouping::ByMeshAndSurface;
    const auto together = [&](const DrawItem& a, const DrawItem& b) {
        return grouping != Grouping::None && MeshKey(a) == MeshKey(b) && (!bySurface || a.surface == b.surface);
    };
    if (grouping != Grouping::None)
        std::sort(order.begin(), order.end(), [&](int ia, int ib) {
            const DrawItem &a = item(ia), &b = item(ib);
            if (MeshKey(a) != MeshKey(b)) return MeshKey(a) < MeshKey(b);
            if (bySurface && a.surface != b.surface) return a.surface < b.surface;
            // Nearest first within a group, so a run's first item also gives the run's smallest
            // distance.
            return a.distance < b.distance;
        });
    for (int k = 0; k < int(order.size()); ++k) {
        if (!runs_.empty() && together(item(order[std::size_t(runs_.back().start)]), item(order[std::size_t(k)]))) {
            ++runs_.back().count;
            continue;
        }
        // The 0 is filled in below, once the runs have their final order.
        runs_.push_back({k, 1, 0, item(order[std::size_t(k)]).distance});
    }
    // Near to far, so that the depth test spares the shading of what is hidden.
    if (bySurface)
        std::sort(runs_.begin(), runs_.end(),
                  [](const DrawRun& a, const DrawRun& b) { return a.distance < b.distance; });
    for (DrawRun& run : runs_) {
        // start still indexes order, while firstInstance follows the sorted runs: if a run of 2
        // moves ahead of a run of 3, they begin at copies 0 and 2.
        run.firstInstance = instances_.size();
        for (int k = run.start; k < run.start + run.count; ++k) instances_.Add(item(order[std::size_t(k)]));
    }
    instances_.Upload();
}

}  // namespace platform::gl
