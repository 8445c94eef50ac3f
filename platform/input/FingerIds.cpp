/*
 * Searches a small fixed table whose slot index is the finger's id; Down fills a slot and Up
 * empties it for reuse.
 */
#include "platform/input/FingerIds.h"

namespace platform {

int FingerIds::Down(std::int64_t device, std::int64_t finger) {
    // A finger reported down twice keeps its id and takes no second slot.
    if (const int known = Find(device, finger); known >= 0) return known;
    for (int id = 0; id < Input::kMaxTouches; ++id)
        if (!slots_[id].used) {
            slots_[id] = {true, device, finger};
            return id;
        }
    return -1;
}

int FingerIds::Find(std::int64_t device, std::int64_t finger) const {
    for (int id = 0; id < Input::kMaxTouches; ++id)
        if (slots_[id].used && slots_[id].device == device && slots_[id].finger == finger) return id;
    return -1;
}

void FingerIds::Up(int id) {
    if (used(id)) slots_[id] = Slot{};
}

}  // namespace platform
