#include "platform/physics/detail/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "platform/core/Mathf.h"
#include "platform/physics/detail/BulletMath.h"

namespace platform::detail {

namespace {
// Tiny shapes make the contact solver unstable; nothing in a scene is meant to be smaller.
constexpr float kMinExtent = 0.001f;
}  // namespace

ColliderShape::~ColliderShape() = default;

std::unique_ptr<ColliderShape> ColliderShape::Box(Vector3 halfExtents, Vector3 center) {
    std::unique_ptr<ColliderShape> s(new ColliderShape());
    const btVector3 h(std::max(std::fabs(halfExtents.x), kMinExtent), std::max(std::fabs(halfExtents.y), kMinExtent),
                      std::max(std::fabs(halfExtents.z), kMinExtent));
    auto box = std::make_unique<btBoxShape>(h);
    // The box keeps its full extents; its rounding margin must fit inside the thinnest side.
    box->setMargin(std::min(btScalar(0.04), std::min(h.x(), std::min(h.y(), h.z())) * btScalar(0.5)));
    s->shape_ = std::move(box);
    s->offset_.setOrigin(ToBt(center));
    s->volume_ = 8.0f * h.x() * h.y() * h.z();
    return s;
}

std::unique_ptr<ColliderShape> ColliderShape::Sphere(float radius, Vector3 center) {
    std::unique_ptr<ColliderShape> s(new ColliderShape());
    const float r = std::max(std::fabs(radius), kMinExtent);
    s->shape_ = std::make_unique<btSphereShape>(r);
    s->offset_.setOrigin(ToBt(center));
    s->volume_ = 4.0f / 3.0f * Mathf::PI * r * r * r;
    return s;
}

std::unique_ptr<ColliderShape> ColliderShape::Capsule(float radius, float height, int direction, Vector3 center) {
    std::unique_ptr<ColliderShape> s(new ColliderShape());
    const float r = std::max(std::fabs(radius), kMinExtent);
    const float between = std::max(std::fabs(height) - 2.0f * r, 0.0f);
    if (direction == 0)
        s->shape_ = std::make_unique<btCapsuleShapeX>(r, between);
    else if (direction == 2)
        s->shape_ = std::make_unique<btCapsuleShapeZ>(r, between);
    else
        s->shape_ = std::make_unique<btCapsuleShape>(r, between);
    s->offset_.setOrigin(ToBt(center));
    s->volume_ = Mathf::PI * r * r * (between + 4.0f / 3.0f * r);
    return s;
}

std::unique_ptr<ColliderShape> ColliderShape::Mesh(std::span<const Vector3> vertices, std::span<const int> indices,
                                                   Vector3 scale) {
    const std::size_t triangles = indices.size() / 3;
    if (triangles == 0 || vertices.empty()) return nullptr;
    std::unique_ptr<ColliderShape> s(new ColliderShape());
    s->vertexData_.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
        s->vertexData_.push_back(v.x * scale.x);
        s->vertexData_.push_back(v.y * scale.y);
        s->vertexData_.push_back(v.z * scale.z);
    }
    const int vertexCount = int(vertices.size());
    s->indexData_.reserve(triangles * 3);
    for (std::size_t i = 0; i < triangles * 3; ++i) {
        const int index = indices[i];
        // An index outside the vertices would read past the array: point it at vertex 0 instead.
        s->indexData_.push_back(index >= 0 && index < vertexCount ? index : 0);
    }
    btIndexedMesh submesh;
    submesh.m_numTriangles = int(triangles);
    submesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s->indexData_.data());
    submesh.m_triangleIndexStride = 3 * int(sizeof(int));
    submesh.m_numVertices = vertexCount;
    submesh.m_vertexBase = reinterpret_cast<const unsigned char*>(s->vertexData_.data());
    submesh.m_vertexStride = 3 * int(sizeof(float));
    submesh.m_indexType = PHY_INTEGER;
    submesh.m_vertexType = PHY_FLOAT;
    s->meshData_ = std::make_unique<btTriangleIndexVertexArray>();
    s->meshData_->addIndexedMesh(submesh, PHY_INTEGER);
    s->shape_ = std::make_unique<btBvhTriangleMeshShape>(s->meshData_.get(), true, true);
    return s;
}

Vector3 ColliderShape::LocalInertia(float mass) const {
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f && !shape_->isConcave()) shape_->calculateLocalInertia(mass, inertia);
    return FromBt(inertia);
}

}  // namespace platform::detail
