#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Coroutine frames of routines, recycled by size class, so a routine started again and again (a throttle
// cut at every gear change) stops reaching the system allocator once warmed up. Main thread only, like
// the routines themselves.
namespace RoutineFramePool {

void* Allocate(std::size_t bytes);
void Free(void* frame) noexcept;
// Blocks taken from the system allocator so far, frames too large for a class included.
std::uint64_t systemAllocations();

}  // namespace RoutineFramePool

}  // namespace platform
