#pragma once

// Broad-phase groups: who may touch whom before any shape is tested. Kinematic bodies share the
// dynamic group, so that a body can switch mode without leaving the broad phase.
namespace platform::detail::groups {

constexpr int kStatic = 1 << 0;
constexpr int kBody = 1 << 1;
constexpr int kStaticTrigger = 1 << 2;
constexpr int kBodyTrigger = 1 << 3;

constexpr int kStaticMask = kBody | kBodyTrigger;
constexpr int kBodyMask = kStatic | kBody | kStaticTrigger | kBodyTrigger;
constexpr int kStaticTriggerMask = kBody | kBodyTrigger;
constexpr int kBodyTriggerMask = kStatic | kBody | kStaticTrigger | kBodyTrigger;

// Tags in the simulation objects' user index, telling what their user pointer holds.
constexpr int kBodyObject = 1;      // a BodyHandle
constexpr int kColliderObject = 2;  // a ColliderHandle (static or trigger)

}  // namespace platform::detail::groups
