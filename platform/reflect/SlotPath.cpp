/*
 * Follows a path's steps to an address, and compares paths.
 */
#include "platform/reflect/SlotPath.h"

#include <algorithm>

#include "platform/reflect/FieldInfo.h"

namespace platform {

void* SlotAddress(void* owner, const SlotPath& path) {
    void* p = owner;
    for (const SlotStep& s : path) p = s.field ? s.field->Address(p) : s.array->at(p, s.index);
    return p;
}

bool StartsWith(const SlotPath& path, const SlotPath& prefix) {
    // The size test must come first, or std::equal would read past a shorter path.
    return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

}  // namespace platform
