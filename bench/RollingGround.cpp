/*
 * Generates the ground mesh and gives it to a collider on a new scene object.
 */
#include "bench/RollingGround.h"

#include <utility>

#include "bench/GroundMesh.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bench {

void BuildRollingGround(platform::Scene& scene, int cells, float size) {
    GroundMesh mesh = GroundMesh::Rolling(cells, size);
    platform::GameObject& ground = scene.CreateGameObject("Ground");
    // The arrays are moved to spare a copy of a large mesh, so mesh must not be used afterwards.
    ground.AddComponent<platform::MeshCollider>().SetMesh(std::move(mesh.vertices), std::move(mesh.indices));
}

}  // namespace bench
