/*
 * Maps transform addresses to numbers by linear probing over two parallel arrays. A null key marks
 * a free slot, so null is refused as a key. Single entries are never removed, which lets a probe
 * stop at the first free slot.
 */
#include "platform/rig/TransformIndex.h"

#include <algorithm>
#include <bit>

namespace platform {

// Kept at most half full, so that a probe ends soon.
void TransformIndex::Clear(std::size_t expected) {
    // A power of two lets a mask wrap the probe: expected 20 gives 64 slots and a shift of 58,
    // leaving the top 6 bits.
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(16, expected * 2));
    keys_.assign(size, nullptr);
    numbers_.assign(size, kNone);
    count_ = 0;
    shift_ = 64u - unsigned(std::countr_zero(size));
}

// Fibonacci hashing: the high bits of the product mix every bit of the address.
std::size_t TransformIndex::Slot(const Transform* transform) const {
    const std::uint64_t mixed = std::uint64_t(reinterpret_cast<std::uintptr_t>(transform)) * 0x9E3779B97F4A7C15ull;
    return std::size_t(mixed >> shift_);
}

bool TransformIndex::Insert(const Transform* transform, int number) {
    if (!transform) return false;
    // With 16 slots the ninth key grows the table; one never cleared grows from nothing here.
    if ((count_ + 1) * 2 > keys_.size()) Grow();
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t s = Slot(transform);; s = (s + 1) & mask) {
        if (keys_[s] == transform) return false;
        if (!keys_[s]) {
            keys_[s] = transform;
            numbers_[s] = number;
            ++count_;
            return true;
        }
    }
}

int TransformIndex::Find(const Transform* transform) const {
    // An empty table must return before Slot, whose initial shift of 64 would be undefined.
    if (!transform || keys_.empty()) return kNone;
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t s = Slot(transform);; s = (s + 1) & mask) {
        if (keys_[s] == transform) return numbers_[s];
        if (!keys_[s]) return kNone;
    }
}

void TransformIndex::Grow() {
    const std::vector<const Transform*> keys = keys_;
    const std::vector<int> numbers = numbers_;
    // Doubles the slots, so the inserts below cannot grow it again.
    Clear(keys.size());
    for (std::size_t s = 0; s < keys.size(); ++s)
        if (keys[s]) Insert(keys[s], numbers[s]);
}

}  // namespace platform
