#pragma once

#include <array>
#include <bitset>

#include "platform/core/KeyCode.h"
#include "platform/input/Input.h"

namespace platform {

// Keys held by several devices at once (the keyboard, the mouse, each gamepad). A key is held in
// Input while any of them holds it, so letting go on one device does not release it under another.
class KeyHolders {
public:
    static constexpr int kMaxHolders = 8;
    using Keys = std::bitset<Input::kKeySlots>;

    void Set(int holder, KeyCode key, bool held);
    // Everything this holder holds now.
    void SetAll(int holder, const Keys& keys);
    void Release(int holder) { SetAll(holder, Keys{}); }

private:
    void Push(int slot);

    std::array<Keys, kMaxHolders> held_{};
    Keys applied_;
};

}  // namespace platform
