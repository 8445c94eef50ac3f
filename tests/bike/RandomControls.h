#pragma once

// Random riding controls as an input script, the same for the same seed: the six keys of the bike's
// input provider (throttle, reverse, hand brake, steering left and right, wheelie) pressed and released
// at random frames, with bursts (one key tapped every few frames for a second or two) and holds (one
// key held down for up to twenty seconds while the others go on changing).

#include <cstdint>
#include <string>

#include "platform/core/Random.h"

namespace kestrel_test {

class RandomControls {
public:
    static constexpr int kKeys = 6;

    explicit RandomControls(std::uint64_t seed) : random_(seed) {}

    // Events for frames 0 .. frames-1, in frame order.
    std::string Script(int frames) {
        script_.clear();
        for (int frame = 0; frame < frames;) {
            ReleaseHolds(frame);
            const int mode = random_.Range(10);
            if (mode < 6)
                frame = Toggle(frame);
            else if (mode < 8)
                frame = Burst(frame, frames);
            else
                frame = Hold(frame);
        }
        return script_;
    }

private:
    static constexpr const char* kNames[kKeys] = {"W", "S", "Space", "A", "D", "LeftShift"};

    void Event(int frame, int key, bool down) {
        down_[key] = down;
        script_ += std::to_string(frame) + (down ? " key_down " : " key_up ") + kNames[key] + "\n";
    }
    void ReleaseHolds(int frame) {
        for (int k = 0; k < kKeys; ++k)
            if (heldUntil_[k] >= 0 && heldUntil_[k] <= frame) {
                heldUntil_[k] = -1;
                Event(frame, k, false);
            }
    }
    // A key that no hold has: the held ones stay as they are until their time is up.
    int FreeKey() {
        const int k = random_.Range(kKeys);
        return heldUntil_[k] >= 0 ? -1 : k;
    }
    int Toggle(int frame) {
        if (const int k = FreeKey(); k >= 0) Event(frame, k, !down_[k]);
        return frame + 5 + random_.Range(25);
    }
    int Burst(int frame, int frames) {
        const int k = FreeKey();
        if (k < 0) return frame + 1;
        if (down_[k]) Event(frame++, k, false);
        for (int taps = 3 + random_.Range(10); taps > 0 && frame < frames; --taps) {
            Event(frame, k, true);
            frame += 1 + random_.Range(3);
            Event(frame, k, false);
            frame += 1 + random_.Range(4);
        }
        return frame;
    }
    int Hold(int frame) {
        const int k = FreeKey();
        if (k < 0) return frame + 1;
        if (!down_[k]) Event(frame, k, true);
        heldUntil_[k] = frame + 60 + random_.Range(1140);
        return frame + 1 + random_.Range(10);
    }

    platform::Random random_;
    std::string script_;
    bool down_[kKeys] = {};
    int heldUntil_[kKeys] = {-1, -1, -1, -1, -1, -1};
};

}  // namespace kestrel_test
