#pragma once

#include <memory>
#include <span>
#include <vector>

#include <LinearMath/btTransform.h>

#include "platform/core/Vector3.h"

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace platform::detail {

// A collider's simulation shape, its placement in the collider's frame and, for meshes, the triangle
// data the shape reads from. The simulation shape's user pointer leads back here.
class ColliderShape {
public:
    enum class Kind { Box, Sphere, Capsule, Mesh };

    static std::unique_ptr<ColliderShape> Box(Vector3 halfExtents, Vector3 center);
    static std::unique_ptr<ColliderShape> Sphere(float radius, Vector3 center);
    static std::unique_ptr<ColliderShape> Capsule(float radius, float height, int direction, Vector3 center);
    // Vertices already scaled; returns nullptr for an empty mesh.
    static std::unique_ptr<ColliderShape> Mesh(std::span<const Vector3> vertices, std::span<const int> indices,
                                               Vector3 scale);
    ~ColliderShape();

    btCollisionShape& shape() const { return *shape_; }
    const btTransform& offset() const { return offset_; }
    // Solid volume, used to share a body's mass among its colliders.
    float volume() const { return volume_; }
    // Diagonal inertia of the shape about its own centre for this mass.
    Vector3 LocalInertia(float mass) const;

    // Boxes, spheres and capsules take rays exactly here; meshes use the simulation's triangle test.
    bool exactRays() const { return kind_ != Kind::Mesh; }
    // Where a world ray first enters the shape placed at placement (the shape's own frame in the
    // world, offset included), within maxDistance. False for a miss, a ray that starts inside, or a mesh.
    bool Raycast(const btTransform& placement, Vector3 origin, Vector3 direction, double maxDistance, double& distance,
                 Vector3& normal) const;

private:
    explicit ColliderShape(Kind kind);
    void Adopt(std::unique_ptr<btCollisionShape> shape);

    std::unique_ptr<btCollisionShape> shape_;
    btTransform offset_ = btTransform::getIdentity();
    float volume_ = 0.0f;
    Kind kind_;
    Vector3 halfExtents_{};    // box
    float radius_ = 0.0f;      // sphere, capsule
    float halfHeight_ = 0.0f;  // capsule: half the distance between its caps' centres
    int axis_ = 1;             // capsule
    std::vector<float> vertexData_;
    std::vector<int> indexData_;
    std::unique_ptr<btTriangleIndexVertexArray> meshData_;
};

}  // namespace platform::detail
