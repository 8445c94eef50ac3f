#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/detail/SimulationHeap.h"

namespace physics_test {
namespace {

using platform::detail::SimulationHeap;

// Sizes at the edges of the classes, of the shared arenas and of blocks with a region of their own.
constexpr std::size_t kSizes[] = {0, 1, 15, 16, 17, 20, 33, 100, 1000, 4096, 65535, 65536, 65537, 300000, 1 << 21};

TEST(SimulationHeapTest, BlocksAreDistinctAlignedWritableAndReusedWithoutTheSystemHeap) {
    SimulationHeap heap;
    std::vector<void*> blocks;
    for (int round = 0; round < 3; ++round)
        for (std::size_t size : kSizes) {
            void* p = heap.Allocate(size);
            ASSERT_NE(p, nullptr) << size;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
            EXPECT_TRUE(heap.owns(p));
            std::memset(p, 0xAB, size);
            blocks.push_back(p);
        }
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());

    const std::uint64_t taken = heap.systemAllocations();
    std::set<void*> before(blocks.begin(), blocks.end());
    for (void* p : blocks) heap.Free(p);
    std::set<void*> again;
    for (int round = 0; round < 3; ++round)
        for (std::size_t size : kSizes) again.insert(heap.Allocate(size));
    EXPECT_EQ(heap.systemAllocations(), taken);
    EXPECT_EQ(again, before);
    for (void* p : again) heap.Free(p);
}

TEST(SimulationHeapTest, BlocksFromBeforeItWasInstalledGoBackToTheSystemHeap) {
    SimulationHeap heap;
    void* pooled = heap.Allocate(64);
    void* foreign = std::malloc(64);  // as the library's blocks from before the heap was installed
    EXPECT_FALSE(heap.owns(foreign));
    heap.Free(foreign);  // a sanitizer build reports a wrong free here
    heap.Free(nullptr);
    heap.Free(pooled);
    EXPECT_EQ(heap.Allocate(64), pooled);
}

TEST(SimulationHeapTest, RefusesSizesNoHeapCouldHold) {
    SimulationHeap heap;
    EXPECT_EQ(heap.Allocate(~std::size_t(0)), nullptr);
    EXPECT_EQ(heap.systemAllocations(), 0u);
}

}  // namespace
}  // namespace physics_test
