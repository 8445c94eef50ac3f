#include "platform/physics/detail/SimulationHeap.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace platform::detail {

namespace {

// Each block carries its class just before the address handed out; 16 keeps the system heap's alignment.
constexpr std::size_t kHeader = 16;
// Blocks up to this size share arenas; larger ones are regions of their own.
constexpr std::size_t kLargestShared = 64 * 1024;
constexpr std::size_t kArenaBytes = 1024 * 1024;
// Nothing above this is asked of a real heap; refusing it keeps the class arithmetic in range.
constexpr std::size_t kLargestBlock = std::size_t(1) << 46;

// Four classes per doubling, so that an array grown to a power of two plus the library's alignment
// slack wastes at most a quarter.
int ClassOf(std::size_t size) {
    if (size <= 16) return 0;
    const std::size_t m = size - 1;
    const int k = int(std::bit_width(m)) - 1;  // k >= 4
    return (k - 4) * 4 + int(m >> (k - 2)) - 4 + 1;
}

std::size_t ClassSize(int sizeClass) {
    if (sizeClass == 0) return 16;
    const int k = (sizeClass - 1) / 4 + 4;
    const std::size_t steps = std::size_t((sizeClass - 1) % 4 + 5);
    return ((steps << (k - 2)) + 15) / 16 * 16;
}

}  // namespace

void* SimulationHeap::Allocate(std::size_t size) {
    if (size > kLargestBlock) return nullptr;
    const int sizeClass = ClassOf(size);
    void* block = nullptr;
    if (FreeBlock* head = free_[sizeClass]) {
        ASAN_UNPOISON_MEMORY_REGION(head, sizeof(FreeBlock));
        free_[sizeClass] = head->next;
        block = head;
    } else {
        block = Carve(sizeClass);
        if (!block) return nullptr;
    }
    ASAN_UNPOISON_MEMORY_REGION(block, ClassSize(sizeClass));
    return block;
}

void SimulationHeap::Free(void* p) {
    if (!p) return;
    if (!owns(p)) {
        std::free(p);
        return;
    }
    std::uint32_t sizeClass = 0;
    std::memcpy(&sizeClass, static_cast<char*>(p) - kHeader, sizeof(sizeClass));
    auto* block = static_cast<FreeBlock*>(p);
    block->next = free_[sizeClass];
    free_[sizeClass] = block;
    ASAN_POISON_MEMORY_REGION(p, ClassSize(int(sizeClass)));
}

const SimulationHeap::Region* SimulationHeap::regionOf(const void* p) const {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    std::size_t lo = 0, hi = regionCount_;  // first region that begins after p
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (regions_[mid].begin <= at)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == 0) return nullptr;
    const Region& r = regions_[lo - 1];
    return at < r.end ? &r : nullptr;
}

void* SimulationHeap::Carve(int sizeClass) {
    const std::size_t bytes = kHeader + ClassSize(sizeClass);
    std::uintptr_t start = 0;
    if (ClassSize(sizeClass) > kLargestShared) {
        void* own = TakeSystem(bytes);
        if (!own) return nullptr;
        start = reinterpret_cast<std::uintptr_t>(own);
        AddRegion(start, bytes);
    } else {
        if (arenaEnd_ - arena_ < bytes) {
            void* arena = TakeSystem(kArenaBytes);
            if (!arena) return nullptr;
            arena_ = reinterpret_cast<std::uintptr_t>(arena);
            arenaEnd_ = arena_ + kArenaBytes;
            AddRegion(arena_, kArenaBytes);
            ASAN_POISON_MEMORY_REGION(arena, kArenaBytes);
        }
        start = arena_;
        arena_ += bytes;
        ASAN_UNPOISON_MEMORY_REGION(reinterpret_cast<void*>(start), kHeader);
    }
    const auto stored = std::uint32_t(sizeClass);
    std::memcpy(reinterpret_cast<void*>(start), &stored, sizeof(stored));
    return reinterpret_cast<void*>(start + kHeader);
}

void* SimulationHeap::TakeSystem(std::size_t bytes) {
    ++systemAllocations_;
    return std::malloc(bytes);
}

void SimulationHeap::AddRegion(std::uintptr_t begin, std::size_t bytes) {
    if (regionCount_ == regionCapacity_) {
        const std::size_t capacity = regionCapacity_ ? regionCapacity_ * 2 : 64;
        auto* grown = static_cast<Region*>(TakeSystem(capacity * sizeof(Region)));
        if (!grown) std::abort();  // a block handed out must stay recognisable to be freed right
        if (regions_) std::memcpy(grown, regions_, regionCount_ * sizeof(Region));
        std::free(regions_);
        regions_ = grown;
        regionCapacity_ = capacity;
    }
    std::size_t at = regionCount_;
    while (at > 0 && regions_[at - 1].begin > begin) {
        regions_[at] = regions_[at - 1];
        --at;
    }
    regions_[at] = Region{begin, begin + bytes};
    ++regionCount_;
}

}  // namespace platform::detail
