#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made through operator new since the program started.
std::uint64_t AllocationCount();

// Counts the allocations made while it lives. With PELMORA_TRAP_ALLOCATIONS set in the environment the
// first allocation inside the scope aborts, so a debugger shows where it came from.
class AllocationScope {
public:
    AllocationScope();
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;
    std::uint64_t count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace bench
