/*
 * Replaces the program's global operator new and delete so that heap use can be counted. Each form
 * of new ends in Allocate, which raises one counter shared by all threads; direct malloc calls are
 * not counted. AllocationScope remembers the counter at its start and can arm a trap that stops
 * the program at the next allocation.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> gAllocations{0};
std::atomic<bool> gTrap{false};

void* Allocate(std::size_t size, std::size_t align) {
    // Relaxed order is enough because the counter guards no other data. A request that then fails
    // is counted too.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // The exchange disarms the trap as it fires, so only one allocation can take it.
    if (gTrap.exchange(false)) std::abort();  // run under a debugger to see who allocated
    // malloc(0) may return null, which would be mistaken for running out of memory below.
    if (size == 0) size = 1;
    // The size is rounded up to a multiple of the alignment for aligned_alloc: 100 bytes at 64
    // become 128.
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                                : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace bench {
std::uint64_t AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

// The start count is taken before the trap is armed.
AllocationScope::AllocationScope() : start_(AllocationCount()) {
    if (std::getenv("PELMORA_TRAP_ALLOCATIONS")) gTrap = true;
}
AllocationScope::~AllocationScope() { gTrap = false; }
}  // namespace bench

void* operator new(std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t al) { return Allocate(size, std::size_t(al)); }
void* operator new[](std::size_t size, std::align_val_t al) { return Allocate(size, std::size_t(al)); }
// The no-throw forms too: std::stable_sort's buffer and others come through them, and a program that
// replaced only the throwing ones would free their memory with the wrong allocator's delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so failure becomes null
    // here.
    try {
        return Allocate(size, alignof(std::max_align_t));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, std::size_t(al));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t& tag) noexcept {
    return operator new(size, al, tag);
}
// free takes memory from both malloc and aligned_alloc, so the delete forms can ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
