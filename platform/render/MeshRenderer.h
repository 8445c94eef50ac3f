#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"

namespace platform {

// Draws the mesh of the object's MeshFilter with one material; while disabled it draws nothing.
class MeshRenderer final : public Behaviour {
public:
    bool castShadows = true;
    bool receiveShadows = true;
    // Lit by the interpolated light probes of the scene rather than only by the lights.
    bool lightProbes = true;
    std::shared_ptr<Material> material;
};

}  // namespace platform
