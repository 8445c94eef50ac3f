#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::detail {

// Size-class free lists for the simulation library's heap blocks, so that a running step reuses the
// blocks of the steps before it instead of going to the system heap. Memory taken stays with the heap
// until the program ends. Not thread-safe: the simulation runs on one thread.
class SimulationHeap {
public:
    SimulationHeap() = default;
    SimulationHeap(const SimulationHeap&) = delete;
    SimulationHeap& operator=(const SimulationHeap&) = delete;

    void* Allocate(std::size_t size);
    // Blocks the heap did not hand out (taken before it was installed) go back to the system heap.
    void Free(void* p);

    // Blocks taken from the system heap so far; flat once the simulation has warmed up.
    std::uint64_t systemAllocations() const { return systemAllocations_; }
    bool owns(const void* p) const { return regionOf(p) != nullptr; }

private:
    static constexpr int kClasses = 176;  // four per doubling up to the largest block
    struct Region {
        std::uintptr_t begin;
        std::uintptr_t end;
    };
    struct FreeBlock {
        FreeBlock* next;
    };

    const Region* regionOf(const void* p) const;
    void* Carve(int sizeClass);
    void* TakeSystem(std::size_t bytes);
    void AddRegion(std::uintptr_t begin, std::size_t bytes);

    FreeBlock* free_[kClasses] = {};
    Region* regions_ = nullptr;  // sorted by address, kept in system memory so it is no block of its own
    std::size_t regionCount_ = 0;
    std::size_t regionCapacity_ = 0;
    std::uintptr_t arena_ = 0;  // bump range for small blocks
    std::uintptr_t arenaEnd_ = 0;
    std::uint64_t systemAllocations_ = 0;
};

}  // namespace platform::detail
