#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/gl/DrawRun.h"
#include "platform/render/gl/InstanceBuffer.h"

namespace platform::gl {

struct DrawItem;

// A pass's items cut into runs of copies of one mesh, each drawn by one call, with the copies'
// placements and colours sent in one buffer.
class InstancedDraws {
public:
    enum class Grouping {
        None,              // each item its own run, in the order given
        ByMesh,            // the same mesh (and index range) together
        ByMeshAndSurface,  // and the same shading besides the colour; runs nearest first
    };

    explicit InstancedDraws(std::size_t reserve);

    // order holds indices into items; it is sorted for the grouping.
    void Prepare(const std::vector<DrawItem>& items, std::vector<int>& order, Grouping grouping);
    const std::vector<DrawRun>& runs() const { return runs_; }
    const InstanceBuffer& instances() const { return instances_; }

private:
    InstanceBuffer instances_;
    std::vector<DrawRun> runs_;
};

}  // namespace platform::gl
