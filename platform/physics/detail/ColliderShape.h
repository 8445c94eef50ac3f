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
// data the shape reads from.
class ColliderShape {
public:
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

private:
    ColliderShape() = default;

    std::unique_ptr<btCollisionShape> shape_;
    btTransform offset_ = btTransform::getIdentity();
    float volume_ = 0.0f;
    std::vector<float> vertexData_;
    std::vector<int> indexData_;
    std::unique_ptr<btTriangleIndexVertexArray> meshData_;
};

}  // namespace platform::detail
