/*
 * Merges the keys of several holders into one state. Each holder's bits are stored first, then
 * Push ORs the slot across all holders and calls Input::SetKey only when the result differs from
 * the last one sent.
 */
#include "platform/input/KeyHolders.h"

namespace platform {

void KeyHolders::Set(int holder, KeyCode key, bool held) {
    const int slot = static_cast<int>(key);
    if (holder < 0 || holder >= kMaxHolders || key == KeyCode::None || slot < 0 || slot >= Input::kKeySlots) return;
    held_[holder][slot] = held;
    Push(slot);
}

void KeyHolders::SetAll(int holder, const Keys& keys) {
    if (holder < 0 || holder >= kMaxHolders) return;
    // XOR leaves the slots that differ, so replacing A and B with B and C pushes only A and C.
    const Keys changed = held_[holder] ^ keys;
    held_[holder] = keys;
    for (int slot = 0; slot < Input::kKeySlots; ++slot)
        if (changed[slot]) Push(slot);
}

void KeyHolders::Push(int slot) {
    bool want = false;
    for (const Keys& h : held_) want = want || h[slot];
    if (want == applied_[slot]) return;
    applied_[slot] = want;
    Input::SetKey(static_cast<KeyCode>(slot), want);
}

}  // namespace platform
