#pragma once

#include <cstddef>

namespace platform {

// How much one load, or one instantiation with everything its Awake calls set off, may create. A
// template that makes a copy of itself, or thirty that each include the next twice, are refused at
// these limits instead of growing until memory or the stack runs out.
struct CreationLimits {
    static constexpr std::size_t kDefaultMaxObjects = 200000;
    static constexpr int kDefaultMaxDepth = 32;

    // Objects, each of its components counting as one more.
    std::size_t maxObjects = kDefaultMaxObjects;
    // Templates one inside the other: included by template files, or instantiated from the Awake of
    // an instance still being made.
    int maxDepth = kDefaultMaxDepth;
};

}  // namespace platform
