#pragma once

#include "platform/vcam/CameraPose.h"

namespace platform {

class Transform;

// An eased move from the pose a director was showing to a new virtual camera, over a set time. The
// starting pose is held relative to an anchor (the new camera's follow target) while that stays the
// same, so that a blend behind a moving bike travels with the bike instead of dragging behind.
class CameraBlend {
public:
    // A duration of 0 or less (or not a number) starts nothing: the next pose is shown at once.
    void Start(const CameraPose& from, const Transform* anchor, float duration);
    void Stop() { active_ = false; }
    bool active() const { return active_; }
    // 0 at the start, 1 once the time is up.
    float progress() const;
    float duration() const { return duration_; }

    // The pose dt seconds further on, toward to. anchor is the new camera's current follow target;
    // when it is no longer the one the blend started with, the start stays where it last was.
    CameraPose Step(const CameraPose& to, const Transform* anchor, float dt);

private:
    CameraPose StartPose(const Transform* anchor);

    CameraPose from_;                    // in the anchor's frame while anchored, else in world space
    CameraPose fromWorld_;               // the start as last seen in world space
    const Transform* anchor_ = nullptr;  // compared only, never followed once it may be gone
    // In double, with a little slack at the end, so that n frames of duration / n end the blend on the nth.
    double elapsed_ = 0.0;
    float duration_ = 0.0f;
    bool active_ = false;
};

}  // namespace platform
