#include "bench/RollingGround.h"

#include <cmath>
#include <vector>

#include "platform/physics/MeshCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bench {

using platform::Vector3;

void BuildRollingGround(platform::Scene& scene, int cells, float size) {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    vertices.reserve(std::size_t(cells + 1) * std::size_t(cells + 1));
    indices.reserve(std::size_t(cells) * std::size_t(cells) * 6);
    const float step = size / float(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            const float px = -size * 0.5f + float(x) * step, pz = -size * 0.5f + float(z) * step;
            vertices.push_back({px, 0.3f * std::sin(px * 0.05f) * std::cos(pz * 0.07f), pz});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            const int i = z * (cells + 1) + x;
            indices.insert(indices.end(), {i, i + cells + 1, i + 1, i + 1, i + cells + 1, i + cells + 2});
        }
    platform::GameObject& ground = scene.CreateGameObject("Ground");
    ground.AddComponent<platform::MeshCollider>().SetMesh(std::move(vertices), std::move(indices));
}

}  // namespace bench
