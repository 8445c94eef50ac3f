/*
 * Connects the rendering components to the rest of the engine: it enters them in the type registry
 * and installs the function that supplies colliders with triangles. That function draws on the
 * same mesh cache as the filters.
 */
#include "platform/render/RenderComponents.h"

#include "platform/mesh/MeshSource.h"
#include "platform/mesh/MeshTriangles.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorGroup.h"
#include "platform/render/Light.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

// For colliders: the shape a source names, or else the mesh the object's filter draws.
void MeshTrianglesOf(const MeshSource& source, const GameObject& object, std::vector<Vector3>& vertices,
                     std::vector<int>& indices) {
    std::shared_ptr<Mesh> mesh = MeshCache::Get(source);
    // Only an empty source falls back to the filter; ApplySource is used because the filter may
    // not have made its mesh yet.
    if (!mesh && source.empty())
        if (MeshFilter* filter = object.GetComponent<MeshFilter>()) mesh = filter->ApplySource();
    // Both arrays are copies that replace what the caller passed in; without a mesh they come back
    // empty, leaving no old triangles.
    vertices = mesh ? mesh->vertices() : std::vector<Vector3>();
    indices = mesh ? mesh->triangles() : std::vector<int>();
}

}  // namespace

void RenderComponents::Register(TypeRegistry& registry) {
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<RenderSettings>("RenderSettings");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<TrailRenderer>("TrailRenderer");
    registry.Register<ColorGroup>("ColorGroup");
    MeshTriangles::InstallMaker(&MeshTrianglesOf);
}

}  // namespace platform
