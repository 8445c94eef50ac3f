#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Transform;

// Numbers for transforms, found in constant time: an open-addressed table whose room is kept from one
// filling to the next, so that filling it again makes nothing new.
class TransformIndex {
public:
    static constexpr int kNone = -1;

    // Empties the table, with room for at least this many transforms before it grows.
    void Clear(std::size_t expected);
    // Gives transform the number if it has none yet; false when it already has one.
    bool Insert(const Transform* transform, int number);
    // The number given to transform, or kNone.
    int Find(const Transform* transform) const;

private:
    std::size_t Slot(const Transform* transform) const;
    void Grow();

    std::vector<const Transform*> keys_;
    std::vector<int> numbers_;
    std::size_t count_ = 0;
    unsigned shift_ = 64;
};

}  // namespace platform
