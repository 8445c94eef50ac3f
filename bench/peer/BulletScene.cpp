/*
 * Builds a Bullet world holding one static triangle mesh and fills it with boxes that share a
 * single collision shape. The mesh shape reads vertices and indices in place from this object's
 * own arrays, so those must not change or move while the shape exists. The world holds plain
 * pointers to the bodies, which are owned here and taken out of it before they are freed.
 */
#include "bench/peer/BulletScene.h"

namespace bench {

BulletScene::BulletScene(const GroundMesh& ground, const btVector3& bodyHalfExtents)
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      boxShape_(bodyHalfExtents) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    world_->setForceUpdateAllAabbs(false);
    world_->getSolverInfo().m_numIterations = 12;

    vertices_.reserve(ground.vertices.size());
    // Bullet's vector carries a fourth, padding float, so the vertices are converted one by one
    // and the stride below is the size of that vector.
    for (const platform::Vector3& v : ground.vertices) vertices_.emplace_back(v.x, v.y, v.z);
    indices_ = ground.indices;
    btIndexedMesh part;
    part.m_numTriangles = int(indices_.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
    part.m_triangleIndexStride = 3 * int(sizeof(int));
    part.m_numVertices = int(vertices_.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
    part.m_vertexStride = int(sizeof(btVector3));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    meshData_ = std::make_unique<btTriangleIndexVertexArray>();
    meshData_->addIndexedMesh(part, PHY_INTEGER);
    groundShape_ = std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true, true);
    // Zero mass is what makes a Bullet body static.
    ground_ = std::make_unique<btRigidBody>(0.0f, nullptr, groundShape_.get());
    world_->addRigidBody(ground_.get());
}

BulletScene::~BulletScene() {
    // The bodies are declared after the world and so are destroyed before it; removing them first
    // leaves it no dangling pointers.
    for (auto& body : bodies_) world_->removeRigidBody(body.get());
    world_->removeRigidBody(ground_.get());
}

btRigidBody& BulletScene::AddBody(float mass, const btVector3& position, float yawDeg) {
    btVector3 inertia(0, 0, 0);
    boxShape_.calculateLocalInertia(mass, inertia);
    btTransform pose(btQuaternion(btVector3(0, 1, 0), btRadians(yawDeg)), position);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &boxShape_, inertia);
    // With no motion state given, the body takes its starting pose from here.
    info.m_startWorldTransform = pose;
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody& body = *bodies_.back();
    body.setActivationState(DISABLE_DEACTIVATION);
    world_->addRigidBody(&body);
    return body;
}

}  // namespace bench
