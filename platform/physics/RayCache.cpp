/*
 * Finds a mesh's kept region by serial, or recycles one in turn.
 */
#include "platform/physics/RayCache.h"

namespace platform {

detail::MeshRegion& RayCache::RegionFor(std::uint64_t meshSerial) {
    for (detail::MeshRegion& region : regions_)
        if (region.meshSerial() == meshSerial) return region;
    // Handed back uncleared, still holding its former mesh's data; next_ runs 0, 1, 0.
    detail::MeshRegion& reused = regions_[std::size_t(next_)];
    next_ = (next_ + 1) % int(regions_.size());
    return reused;
}

}  // namespace platform
