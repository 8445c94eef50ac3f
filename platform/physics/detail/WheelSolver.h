#pragma once

#include <vector>

class btCollisionWorld;

namespace platform {
class WheelCollider;
}

namespace platform::detail {

class BodyHandle;
struct WheelState;

// The wheel model, run before each step. Every wheel of a body casts its suspension ray and pushes
// with its spring and damper; then the tyre forces of all grounded wheels of the body are solved
// together, a few rounds of impulses at velocity level that hold each contact still (grip up to the
// friction curve's peak) or let it slide (grip from the curve at the slip it slides with). Motor
// torque spins the wheel, brake torque holds it; a slow braked tyre keeps to a point of the ground
// so a parked vehicle never creeps. The result goes to the body as forces for the coming step.
namespace WheelSolver {

void SolveBody(BodyHandle& body, const std::vector<WheelCollider*>& wheels, const btCollisionWorld& world, float dt);
// A wheel without a body only spins.
void SolveFree(WheelCollider& wheel, float dt);
void Attach(WheelCollider& wheel, BodyHandle* body);
bool HasBody(const WheelCollider& wheel);
WheelState& State(const WheelCollider& wheel);

}  // namespace WheelSolver

}  // namespace platform::detail
