/*
 * Bends a chain of bones, ending at this object, so that its tip reaches a target. Initialise
 * records the start pose, and each LateUpdate reads the bones into positions, solves there with
 * Reach, turns the inner joints toward the pole if there is one, and writes the result back to the
 * transforms. The work is done in the space of root, the parent of the topmost bone, so the
 * recorded pose stays usable while the whole body moves. valid_ guards the arrays: they are used
 * only after a complete setup.
 */
#include "kit/rider/IK.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Tollan {

namespace Log = platform::Log;
using platform::Quaternion;
using platform::Transform;
using platform::Vector3;

namespace {
// Zero vectors turn nothing (a from-to rotation between them would not be defined).
Quaternion FromTo(Vector3 from, Vector3 to) {
    if (Vector3::Normalize(from) == Vector3::zero() || Vector3::Normalize(to) == Vector3::zero())
        return Quaternion::identity();
    return Quaternion::FromToRotation(from, to);
}
}  // namespace

void IK::Awake() { Initialise(); }

// Takes the pose at the time of the call as the start pose, also when a changed chainLength brings
// it here again. setUpFor_ is stored before the checks, so a length that fails is not tried again
// every frame.
void IK::Initialise() {
    setUpFor_ = chainLength;
    valid_ = false;
    root = nullptr;
    if (chainLength < 0) {
        Log::ErrorF("IK on '%s': the chain length %d is negative", gameObject().name().c_str(), chainLength);
        return;
    }
    // The ancestors first: a length from a file is no larger than the hierarchy before anything is made.
    Transform* r = &transform();
    // Climbs chainLength + 1 parents: for a length of 2 the bones are this object, its parent and
    // its grandparent, and root is the parent above those.
    for (int i = 0; i <= chainLength; ++i) {
        r = r->parent();
        if (!r) {
            Log::Error("The chain value is longer than the ancestor chain!");
            return;
        }
    }
    root = r;
    const std::size_t n = std::size_t(chainLength);
    bones.assign(n + 1, nullptr);
    positions.assign(n + 1, Vector3::zero());
    startDirection.assign(n + 1, Vector3::zero());
    startRotationBone.assign(n + 1, Quaternion::identity());
    bonesLength.assign(n, 0.0f);

    if (!target) {
        platform::GameObject& made = scene().CreateGameObject(gameObject().name() + " Target");
        made.transform().setPosition(transform().position());
        target = &made.transform();
        madeTarget_ = &made;
    }
    startRotationTarget = GetRotationRootSpace(*target);
    completeLength = 0;

    Transform* current = &transform();
    // Runs from the tip, bones[n], up to bones[0], because a bone's direction and length need the
    // bone below it to be filled in already. The tip has no length of its own.
    for (std::size_t i = n + 1; i-- > 0;) {
        bones[i] = current;
        startRotationBone[i] = GetRotationRootSpace(*current);
        if (i == n) {
            startDirection[i] = GetPositionRootSpace(*target) - GetPositionRootSpace(*current);
        } else {
            startDirection[i] = GetPositionRootSpace(*bones[i + 1]) - GetPositionRootSpace(*current);
            bonesLength[i] = startDirection[i].magnitude();
            completeLength += bonesLength[i];
        }
        current = current->parent();
    }
    valid_ = true;
}

// The target it made belongs to the chain.
void IK::OnDestroy() {
    // A target that was assigned from elsewhere is left alone.
    if (madeTarget_) scene().Destroy(*madeTarget_);
    madeTarget_ = nullptr;
}

void IK::LateUpdate() {
    if (hasCrashed) return;
    DoIK();
    if (!valid_) return;
    // Out of the chain: no bone gets the extra turn.
    const int index = chainLength - rotationParentNumber;
    if (index < 0 || index > chainLength) return;
    Transform& bone = *bones[std::size_t(index)];
    // Has to follow DoIK, since WriteBack sets the rotation of every bone and would overwrite the
    // extra turn.
    bone.setLocalEulerAngles(bone.localEulerAngles() + extraRotation);
}

void IK::DoIK() {
    if (!target) return;
    // A new length sets up again; a chain found invalid waits for one.
    if (chainLength != setUpFor_) Initialise();
    if (!valid_) return;
    for (std::size_t i = 0; i < bones.size(); ++i) positions[i] = GetPositionRootSpace(*bones[i]);
    const Vector3 targetPosition = GetPositionRootSpace(*target);
    const Quaternion targetRotation = GetRotationRootSpace(*target);
    Reach(targetPosition);
    if (pole) BendTowardPole();
    WriteBack(targetRotation);
}

// Moves every joint but positions[0], which stays where the skeleton holds it.
void IK::Reach(Vector3 targetPosition) {
    const std::size_t last = positions.size() - 1;
    // Out of reach, the chain is laid straight toward the target: lengths 0.4 and 0.3 with a
    // target 1 m away put the joints at 0.4 and 0.7. A chain of length 0 ends here too, with
    // nothing to move.
    if ((targetPosition - positions[0]).sqrMagnitude() >= completeLength * completeLength) {
        const Vector3 direction = Vector3::Normalize(targetPosition - positions[0]);
        for (std::size_t i = 1; i <= last; ++i) positions[i] = positions[i - 1] + direction * bonesLength[i - 1];
        return;
    }
    const float snap = platform::Mathf::Clamp01(snapBackStrength);
    // Blends toward the start shape before solving: 0 keeps the current pose, 1 starts from the
    // recorded directions. Going outward, each joint builds on the one already blended.
    for (std::size_t i = 1; i <= last; ++i)
        positions[i] = Vector3::LerpUnclamped(positions[i], positions[i - 1] + startDirection[i - 1], snap);
    const float close = delta * delta;
    // A count from a file is held to kMaxIterations, so that no frame can stall on it.
    const int passes = std::min(iterations, kMaxIterations);
    for (int iteration = 0; iteration < passes; ++iteration) {
        // Backward pass: the tip is put on the target and the others are drawn after it at their
        // bone lengths. The forward pass then restores the lengths from the fixed joint outward.
        // With joints (0,0), (1,0), (2,0) and target (1,1), the first gives (1,0) for the middle
        // joint and the second puts the tip on (1,1), so one round is enough.
        for (std::size_t i = last; i > 0; --i) {
            if (i == last)
                positions[i] = targetPosition;
            else
                positions[i] = positions[i + 1] + Vector3::Normalize(positions[i] - positions[i + 1]) * bonesLength[i];
        }
        for (std::size_t i = 1; i <= last; ++i)
            positions[i] = positions[i - 1] + Vector3::Normalize(positions[i] - positions[i - 1]) * bonesLength[i - 1];
        // Compares squares to spare a root; a delta of 0.01 means a squared distance below 0.0001.
        if ((positions[last] - targetPosition).sqrMagnitude() < close) break;
    }
}

// Swings each inner joint about the line through its two neighbours until it faces the pole. Both
// neighbours lie on that axis, so the bone lengths and the tip's place do not change.
void IK::BendTowardPole() {
    const Vector3 polePosition = GetPositionRootSpace(*pole);
    for (std::size_t i = 1; i + 1 < positions.size(); ++i) {
        const Vector3 normal = Vector3::Normalize(positions[i + 1] - positions[i - 1]);
        // Neighbours at one point span no plane.
        if (normal == Vector3::zero()) continue;
        const Vector3 origin = positions[i - 1];
        const Vector3 projectedPole = Vector3::ProjectOnPlane(polePosition - origin, normal);
        const Vector3 projectedBone = Vector3::ProjectOnPlane(positions[i] - origin, normal);
        const float angle = Vector3::SignedAngle(projectedBone, projectedPole, normal);
        positions[i] = Quaternion::AngleAxis(angle, normal) * (positions[i] - origin) + origin;
    }
}

void IK::WriteBack(Quaternion targetRotation) {
    const std::size_t last = positions.size() - 1;
    // Goes from the top bone down: moving a parent carries its children along, and each child is
    // then set to its own world pose.
    for (std::size_t i = 0; i <= last; ++i) {
        // The tip gets its start rotation turned by as much as the target has turned since setup.
        // The other bones get theirs turned from the recorded direction to the solved one.
        const Quaternion local = i == last ? Quaternion::Inverse(targetRotation) * startRotationTarget *
                                                 Quaternion::Inverse(startRotationBone[i])
                                           : FromTo(startDirection[i], positions[i + 1] - positions[i]) *
                                                 Quaternion::Inverse(startRotationBone[i]);
        // Both at once: every change of a bone marks the rest of the chain below it as moved.
        bones[i]->SetPositionAndRotation(ToWorldPosition(positions[i]), ToWorldRotation(local));
    }
}

Vector3 IK::GetPositionRootSpace(const Transform& t) const {
    if (!root) return t.position();
    return Quaternion::Inverse(root->rotation()) * (t.position() - root->position());
}

Vector3 IK::ToWorldPosition(Vector3 p) const { return root ? root->rotation() * p + root->position() : p; }

// With a root this gives the inverse of the rotation relative to root: under an unturned root, a
// bone at 30 degrees about Y yields -30. WriteBack inverts it again, so the two must change
// together.
Quaternion IK::GetRotationRootSpace(const Transform& t) const {
    if (!root) return t.rotation();
    return Quaternion::Inverse(t.rotation()) * root->rotation();
}

// Expects a plain root-space rotation, not the inverse form that GetRotationRootSpace returns.
Quaternion IK::ToWorldRotation(Quaternion q) const { return root ? root->rotation() * q : q; }

void IK::Reflect(platform::TypeBuilder<IK>& t) {
    // target may be an assigned object or the one Initialise made; madeTarget is registered beside
    // it because only that pointer tells the two apart.
    t.Field("chainLength", &IK::chainLength)
        .Field("target", &IK::target)
        .Field("pole", &IK::pole)
        .Field("iterations", &IK::iterations)
        .Field("delta", &IK::delta)
        .Field("snapBackStrength", &IK::snapBackStrength)
        .Field("extraRotation", &IK::extraRotation)
        .Field("rotationParentNumber", &IK::rotationParentNumber)
        .State("hasCrashed", &IK::hasCrashed)
        .State("completeLength", &IK::completeLength)
        .State("root", &IK::root)
        .State("madeTarget", &IK::madeTarget_)
        .Property("isValid", &IK::isValid);
}

}  // namespace Tollan
