#include "platform/scene/RoutineFramePool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PELMORA_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELMORA_POOL_POISON 1
#endif
#endif

#if defined(PELMORA_POOL_POISON)
#include <sanitizer/asan_interface.h>
#endif

namespace platform {

namespace {

// Precedes every frame; keeps the frame at the allocator's default alignment.
struct alignas(alignof(std::max_align_t)) BlockHeader {
    BlockHeader* next;  // while on a free list
    std::uint32_t sizeClass;
};

constexpr std::size_t kSmallestBlock = 128;
constexpr std::uint32_t kClassCount = 6;  // 128 .. 4096 bytes with the header
constexpr std::uint32_t kUnpooled = kClassCount;

struct Pool {
    BlockHeader* free[kClassCount];
    std::uint64_t systemAllocations;
};

// Never destroyed: routines of static objects may end after every destructor of this file has run.
Pool& ThePool() {
    static Pool pool{};
    return pool;
}

std::size_t BlockSize(std::uint32_t sizeClass) { return kSmallestBlock << sizeClass; }

std::uint32_t ClassFor(std::size_t blockBytes) {
    for (std::uint32_t c = 0; c < kClassCount; ++c)
        if (blockBytes <= BlockSize(c)) return c;
    return kUnpooled;
}

// Freed frames stay visible to the address sanitizer as freed memory.
void Poison(BlockHeader* block, bool on) {
#if defined(PELMORA_POOL_POISON)
    void* frame = block + 1;
    const std::size_t bytes = BlockSize(block->sizeClass) - sizeof(BlockHeader);
    if (on)
        ASAN_POISON_MEMORY_REGION(frame, bytes);
    else
        ASAN_UNPOISON_MEMORY_REGION(frame, bytes);
#else
    (void)block;
    (void)on;
#endif
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t bytes) {
    Pool& pool = ThePool();
    const std::size_t blockBytes = bytes + sizeof(BlockHeader);
    const std::uint32_t sizeClass = ClassFor(blockBytes);
    BlockHeader* block = sizeClass == kUnpooled ? nullptr : pool.free[sizeClass];
    if (block) {
        pool.free[sizeClass] = block->next;
        Poison(block, false);
    } else {
        block = static_cast<BlockHeader*>(::operator new(sizeClass == kUnpooled ? blockBytes : BlockSize(sizeClass)));
        block->sizeClass = sizeClass;
        ++pool.systemAllocations;
    }
    block->next = nullptr;
    return block + 1;
}

void RoutineFramePool::Free(void* frame) noexcept {
    if (!frame) return;
    BlockHeader* block = static_cast<BlockHeader*>(frame) - 1;
    if (block->sizeClass == kUnpooled) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    block->next = pool.free[block->sizeClass];
    pool.free[block->sizeClass] = block;
    Poison(block, true);
}

std::uint64_t RoutineFramePool::systemAllocations() { return ThePool().systemAllocations; }

}  // namespace platform
