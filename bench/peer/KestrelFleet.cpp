/*
 * Fills one engine scene with the ground mesh and a bike per placement, then advances them all
 * together through the engine's frame. Speed and ground checks read the bikes' state directly. The
 * ground is kept by reference and must outlive the fleet.
 */
#include "bench/peer/KestrelFleet.h"

#include "bench/KestrelRider.h"
#include "platform/physics/MeshCollider.h"
#include "tests/bike/KestrelRig.h"

namespace bench {

KestrelFleet::KestrelFleet(const GroundMesh& ground, const std::vector<Placement>& placements, float maxSpeed)
    : ground_(ground) {
    platform::Scene& scene = engine_.scene();
    scene.CreateGameObject("Ground").AddComponent<platform::MeshCollider>().SetMesh(ground.vertices, ground.indices);
    bikes_.reserve(placements.size());
    for (const Placement& p : placements) {
        // Half a metre above the surface at that spot, so a bike drops onto the mesh.
        const platform::Vector3 at{p.x, GroundMesh::HeightAt(p.x, p.z) + 0.5f, p.z};
        kestrel_test::Rig rig = kestrel_test::BuildBike(scene, at, p.yawDeg);
        rig.bike->bikeSettings.maxSpeed = maxSpeed;
        rig.input->setEnabled(false);
        auto& rider = rig.root->AddComponent<KestrelRider>();
        rider.bike = rig.bike;
        rider.phase = p.phase;
        bikes_.push_back(rig.bike);
    }
}

void KestrelFleet::Frame(float dt) {
    engine_.Frame(dt);
    // A frame may run no physics step or several, so the engine's own count is added.
    steps_ += engine_.lastFixedStepCount();
}

double KestrelFleet::MeanSpeed() const {
    double sum = 0.0;
    for (const Kestrel::KestrelBikeController* bike : bikes_) sum += bike->localBikeVelocity().z;
    return bikes_.empty() ? 0.0 : sum / double(bikes_.size());
}

int KestrelFleet::OnGround() const {
    int count = 0;
    for (const Kestrel::KestrelBikeController* bike : bikes_) {
        const platform::Vector3 p = bike->bikeReferences.BikeRb->position();
        // Finiteness is tested first, so no height is looked up for a broken position. With the
        // surface at 2 m, a body counts while above 1 m.
        if (p.isFinite() && ground_.Covers(p.x, p.z) && p.y > GroundMesh::HeightAt(p.x, p.z) - 1.0f) ++count;
    }
    return count;
}

}  // namespace bench
