#pragma once

#include <cstddef>
#include <vector>

namespace platform {

class FieldInfo;
struct ValueType;

// One step from a component to a value inside it: a field, or an element of the array reached so far.
struct SlotStep {
    const FieldInfo* field = nullptr;
    const ValueType* array = nullptr;  // set for an element step
    std::size_t index = 0;
    bool operator==(const SlotStep&) const = default;
};

// The steps from a component (owner pointer: its Component*) to a reference or event list inside it.
using SlotPath = std::vector<SlotStep>;

// The value the steps lead to; every step must be a field with storage or an element that exists.
void* SlotAddress(void* owner, const SlotPath& path);
bool StartsWith(const SlotPath& path, const SlotPath& prefix);

}  // namespace platform
