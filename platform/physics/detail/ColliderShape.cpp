/*
 * Builds Bullet shapes for boxes, spheres, capsules and triangle meshes, and answers rays against
 * the first three with formulas in double precision. The factory functions clean up the sizes,
 * give them to Bullet and keep the same values for Raycast, so both see one surface. Raycast takes
 * the ray into the shape's frame, lets RayPrimitives solve it there and turns the normal back to
 * world axes. A mesh shape reads vertex and index arrays owned by its ColliderShape, so these stay
 * unchanged once it is built.
 */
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
#include "platform/physics/detail/RayPrimitives.h"

namespace platform::detail {

namespace {
// Tiny shapes make the contact solver unstable; nothing in a scene is meant to be smaller.
constexpr float kMinExtent = 0.001f;

double MaxAbs(const btVector3& v) {
    return std::max({std::fabs(double(v.x())), std::fabs(double(v.y())), std::fabs(double(v.z()))});
}

// The ray in the placement's frame; the basis is a pure rotation, so distances carry over.
LocalRay ToLocal(const btTransform& placement, Vector3 origin, Vector3 direction) {
    const btMatrix3x3& r = placement.getBasis();
    const btVector3& p = placement.getOrigin();
    // Subtracting in double before rotating keeps small offsets exact when both points lie far
    // from the world origin.
    const double rel[3] = {double(origin.x) - p.x(), double(origin.y) - p.y(), double(origin.z) - p.z()};
    const double dir[3] = {direction.x, direction.y, direction.z};
    LocalRay ray;
    for (int i = 0; i < 3; ++i) {
        // Reading column i of the basis multiplies by its transpose, which undoes a pure rotation.
        // With a placement turned 90 degrees about z, the world direction (0, 1, 0) becomes (1, 0,
        // 0) here.
        ray.origin[i] = r[0][i] * rel[0] + r[1][i] * rel[1] + r[2][i] * rel[2];
        ray.direction[i] = r[0][i] * dir[0] + r[1][i] * dir[1] + r[2][i] * dir[2];
    }
    return ray;
}

Vector3 ToWorld(const btTransform& placement, const Double3& n) {
    const btMatrix3x3& r = placement.getBasis();
    double w[3];
    for (int j = 0; j < 3; ++j) w[j] = r[j][0] * n[0] + r[j][1] * n[1] + r[j][2] * n[2];
    const double length = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    // A zero normal has no direction, so it comes back as the default vector instead of being
    // divided by zero.
    if (length <= 0.0) return {};
    return {float(w[0] / length), float(w[1] / length), float(w[2] / length)};
}

}  // namespace

ColliderShape::ColliderShape(Kind kind) : kind_(kind) {}

ColliderShape::~ColliderShape() = default;

void ColliderShape::Adopt(std::unique_ptr<btCollisionShape> shape) {
    shape_ = std::move(shape);
    // Lets code that holds just the Bullet shape find its ColliderShape. The factories create the
    // object on the heap, so the address holds while ownership moves.
    shape_->setUserPointer(this);
}

bool ColliderShape::Raycast(const btTransform& placement, Vector3 origin, Vector3 direction, double maxDistance,
                            double& distance, Vector3& normal) const {
    // False means either a miss or a shape without exact rays, and the outputs are then left
    // untouched. The placement must already include offset_, which is not applied here.
    if (!exactRays()) return false;
    LocalRay ray = ToLocal(placement, origin, direction);
    // The shape's reach from its centre, used to scale the tolerance. A box with a largest half
    // side of 5 placed at x = 1000 gets 1 + 1000 + 5 = 1006 times Mathf::Epsilon.
    const double extent =
        kind_ == Kind::Box ? std::max({halfExtents_.x, halfExtents_.y, halfExtents_.z}) : radius_ + halfHeight_;
    // Placements are single floats: surfaces meant to meet (tiles of a floor) may be a rounding apart.
    ray.tolerance = double(Mathf::Epsilon) * (1.0 + MaxAbs(placement.getOrigin()) + extent);
    LocalRayHit hit;
    bool found = false;
    switch (kind_) {
        case Kind::Box:
            found = RayPrimitives::Box(ray, {halfExtents_.x, halfExtents_.y, halfExtents_.z}, maxDistance, hit);
            break;
        case Kind::Sphere: found = RayPrimitives::Sphere(ray, radius_, maxDistance, hit); break;
        case Kind::Capsule: found = RayPrimitives::Capsule(ray, radius_, halfHeight_, axis_, maxDistance, hit); break;
        case Kind::Mesh: break;
    }
    if (!found) return false;
    distance = hit.distance;
    normal = ToWorld(placement, hit.normal);
    return true;
}

std::unique_ptr<ColliderShape> ColliderShape::Box(Vector3 halfExtents, Vector3 center) {
    std::unique_ptr<ColliderShape> s(new ColliderShape(Kind::Box));
    // Signs are dropped and flat sides get a minimum thickness: (0.5, 0, -2) becomes (0.5, 0.001,
    // 2).
    const btVector3 h(std::max(std::fabs(halfExtents.x), kMinExtent), std::max(std::fabs(halfExtents.y), kMinExtent),
                      std::max(std::fabs(halfExtents.z), kMinExtent));
    auto box = std::make_unique<btBoxShape>(h);
    // The box keeps its full extents; its rounding margin must fit inside the thinnest side.
    box->setMargin(std::min(btScalar(0.04), std::min(h.x(), std::min(h.y(), h.z())) * btScalar(0.5)));
    s->Adopt(std::move(box));
    // The clamped sizes are stored, not the requested ones, so rays meet the same box as contacts
    // do.
    s->halfExtents_ = FromBt(h);
    s->offset_.setOrigin(ToBt(center));
    // Eight because each side is twice its half extent: 0.5, 1 and 2 give 1 * 2 * 4 = 8.
    s->volume_ = 8.0f * h.x() * h.y() * h.z();
    return s;
}

std::unique_ptr<ColliderShape> ColliderShape::Sphere(float radius, Vector3 center) {
    std::unique_ptr<ColliderShape> s(new ColliderShape(Kind::Sphere));
    const float r = std::max(std::fabs(radius), kMinExtent);
    s->Adopt(std::make_unique<btSphereShape>(r));
    s->radius_ = r;
    s->offset_.setOrigin(ToBt(center));
    s->volume_ = 4.0f / 3.0f * Mathf::PI * r * r * r;
    return s;
}

std::unique_ptr<ColliderShape> ColliderShape::Capsule(float radius, float height, int direction, Vector3 center) {
    std::unique_ptr<ColliderShape> s(new ColliderShape(Kind::Capsule));
    const float r = std::max(std::fabs(radius), kMinExtent);
    // Bullet wants the distance between the cap centres, not the full height. Height 2 with radius
    // 0.5 gives 1; height 0.8 with that radius would give -0.2, so it is held at 0 and the capsule
    // becomes a sphere.
    const float between = std::max(std::fabs(height) - 2.0f * r, 0.0f);
    if (direction == 0)
        s->Adopt(std::make_unique<btCapsuleShapeX>(r, between));
    else if (direction == 2)
        s->Adopt(std::make_unique<btCapsuleShapeZ>(r, between));
    else
        s->Adopt(std::make_unique<btCapsuleShape>(r, between));
    s->radius_ = r;
    s->halfHeight_ = between * 0.5f;
    // Any value other than 0 or 2 means the y axis, matching the shape chosen above.
    s->axis_ = direction == 0 || direction == 2 ? direction : 1;
    s->offset_.setOrigin(ToBt(center));
    // A cylinder plus two half spheres, with pi * r * r taken out: radius 0.5 and 1 between the
    // centres give about 1.31.
    s->volume_ = Mathf::PI * r * r * (between + 4.0f / 3.0f * r);
    return s;
}

std::unique_ptr<ColliderShape> ColliderShape::Mesh(std::span<const Vector3> vertices, std::span<const int> indices,
                                                   Vector3 scale) {
    // Integer division drops an incomplete last triangle, so 7 indices make 2 triangles and the
    // seventh is not read. Without a whole triangle or a vertex the result is null, which callers
    // must handle.
    const std::size_t triangles = indices.size() / 3;
    if (triangles == 0 || vertices.empty()) return nullptr;
    std::unique_ptr<ColliderShape> s(new ColliderShape(Kind::Mesh));
    s->vertexData_.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
        // Scale is baked into the copied vertices, so the Bullet shape needs no scaling of its
        // own.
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
    // Bullet keeps these pointers and does not copy the data. Both arrays must be full before this
    // point, since later growth could move them.
    submesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s->indexData_.data());
    submesh.m_triangleIndexStride = 3 * int(sizeof(int));
    submesh.m_numVertices = vertexCount;
    submesh.m_vertexBase = reinterpret_cast<const unsigned char*>(s->vertexData_.data());
    submesh.m_vertexStride = 3 * int(sizeof(float));
    submesh.m_indexType = PHY_INTEGER;
    submesh.m_vertexType = PHY_FLOAT;
    s->meshData_ = std::make_unique<btTriangleIndexVertexArray>();
    s->meshData_->addIndexedMesh(submesh, PHY_INTEGER);
    // The last flag builds the triangle tree at once, from the data as it stands now; the one
    // before it turns on the tree's compressed bounds.
    s->Adopt(std::make_unique<btBvhTriangleMeshShape>(s->meshData_.get(), true, true));
    return s;
}

Vector3 ColliderShape::LocalInertia(float mass) const {
    btVector3 inertia(0, 0, 0);
    // Bullet does not support inertia for concave shapes such as the mesh, so these return zero,
    // as does a mass of zero or less. The result is about the shape's own origin, with offset_
    // left out.
    if (mass > 0.0f && !shape_->isConcave()) shape_->calculateLocalInertia(mass, inertia);
    return FromBt(inertia);
}

}  // namespace platform::detail
