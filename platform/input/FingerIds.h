#pragma once

#include <array>
#include <cstdint>

#include "platform/input/Input.h"

namespace platform {

// Numbers the fingers on the screen as phones do: each new finger takes the smallest free id from 0.
// A device's finger is known by its touch device and its finger number there.
class FingerIds {
public:
    // The finger's id, or -1 when every id is taken.
    int Down(std::int64_t device, std::int64_t finger);
    // -1 for a finger that is not down.
    int Find(std::int64_t device, std::int64_t finger) const;
    void Up(int id);
    bool used(int id) const { return id >= 0 && id < Input::kMaxTouches && slots_[id].used; }

private:
    struct Slot {
        bool used = false;
        std::int64_t device = 0, finger = 0;
    };
    std::array<Slot, Input::kMaxTouches> slots_{};
};

}  // namespace platform
