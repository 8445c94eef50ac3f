#pragma once

#include <array>
#include <cstddef>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class RigSystem;
template <typename T> class TypeBuilder;

// Base of the constraints that pose a skeleton from target transforms. Every frame after the late
// step the rig system first puts each constraint's bones back into their rest pose (their local
// placement before the first solve), then solves the constraints in the order they were switched on:
// the results never feed back into the next frame, and a weight of w always gives the same blend
// between the rest pose (0) and the fully constrained pose (1).
class RigConstraint : public Behaviour {
public:
    static constexpr int kMaxBones = 3;

    // Share of the constrained pose, 0..1; a weight that is not finite counts as 0.
    float weight = 1.0f;

    // The rig system's two passes.
    void RestorePose();
    virtual void Solve() = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<RigConstraint>& t);

protected:
    // The bones this constraint writes (empty slots allowed); read when the rest pose is taken.
    virtual std::array<Transform*, kMaxBones> Bones() const = 0;
    // Called once the rest pose has been taken, before the first solve.
    virtual void OnRestCaptured() {}
    float EffectiveWeight() const;
    // The rest pose of a bone as it was taken, or the bone's own values for a bone not taken.
    Quaternion RestLocalRotation(const Transform& bone) const;

private:
    friend class RigSystem;
    struct Rest {
        Transform* bone = nullptr;
        Vector3 position{};
        Quaternion rotation{};
    };
    void CaptureRest();
    void Unregister();

    std::array<Rest, kMaxBones> rest_{};
    bool restTaken_ = false;
    RigSystem* system_ = nullptr;
    std::size_t slot_ = 0;
};

}  // namespace platform
