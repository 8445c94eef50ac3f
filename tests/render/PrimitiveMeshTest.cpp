/*
 * Checks the built-in mesh shapes by geometry rather than by stored vertex lists, then the cache
 * and the component that hand such meshes out. A table gives the parameters, expected size,
 * triangle count and interior point of the shapes, and one test walks it, building each mesh and
 * testing its normals, winding and edges. The later tests cover limits on segment counts, sharing
 * through the cache by source, and a filter choosing between its source and a mesh set by code.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "platform/mesh/MeshSource.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

// One row of the table: how to build a mesh and what must hold for it. The flag closed turns on
// the edge pairing check, and flat demands that vertex normals equal the face normal instead of
// merely lying on its side.
struct Shape {
    const char* what;
    std::function<Mesh()> make;
    Vector3 size;
    int triangles;
    bool closed;
    bool flat;
    // The point inside the shape that a surface point's normal points away from.
    std::function<Vector3(Vector3)> core;
};

// Serves the shapes centred on the origin and bulging outward everywhere, where the position
// itself already points out of the surface.
Vector3 Origin(Vector3) { return {}; }

// The triangle counts follow from the parameters: the cylinder has 4 per segment, so 16 give 64,
// and the torus has 24 x 12 quads of two, so 576. The short capsule loses its straight band of 2 x
// 16 triangles, hence 224 against 256.
const Shape kShapes[] = {
    {"box",
     [] {
         return PrimitiveMeshes::Box({2, 1, 4});
     },
     {2, 1, 4},
     12,
     true,
     true,
     Origin},
    {"ramp",
     [] {
         // The core is the centroid of the wedge's side: corners (y, z) of (-0.5, -2), (-0.5, 2)
         // and (0.5, 2) average to (-1/6, 2/3).
         return PrimitiveMeshes::Ramp({2, 1, 4});
     },
     {2, 1, 4},
     8,
     true,
     true,
     [](Vector3) { return Vector3(0, -1.0f / 6.0f, 2.0f / 3.0f); }},
    {"plane",
     [] {
         // An open sheet has no inside, so its core lies one unit below each point and only upward
         // normals pass. Its 3 x 3 cells of two triangles make 18.
         return PrimitiveMeshes::Plane({4, 6}, 3);
     },
     {4, 0, 6},
     18,
     false,
     true,
     [](Vector3 p) { return Vector3(p.x, -1, p.z); }},
    {"cylinder", [] { return PrimitiveMeshes::Cylinder(0.5f, 2, 16); }, {1, 2, 1}, 64, true, false, Origin},
    {"capsule",
     [] { return PrimitiveMeshes::Capsule(0.5f, 3, 16); },
     {1, 3, 1},
     256,
     true,
     false,
     [](Vector3 p) { return Vector3(0, std::clamp(p.y, -1.0f, 1.0f), 0); }},
    {"capsule shorter than its width",
     [] { return PrimitiveMeshes::Capsule(0.5f, 0.5f, 16); },
     {1, 1, 1},
     224,
     true,
     false,
     Origin},
    {"sphere", [] { return PrimitiveMeshes::Sphere(1, 24); }, {2, 2, 2}, 528, true, false, Origin},
    {"torus",
     [] { return PrimitiveMeshes::Torus(1, 0.25f, 24, 12); },
     {0.5f, 2.5f, 2.5f},
     576,
     true,
     false,
     [](Vector3 p) { return Vector3(0, p.y, p.z).normalized(); }},
};

using Point = std::tuple<long, long, long>;
// Rounds to a grid of 0.0001, so 0.5 becomes 5000. Vertices repeated at one place for different
// normals or uvs then count as one point, without which faces would share no edges.
Point Snap(Vector3 p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

TEST(PrimitiveMeshTest, ShapesAreClosedWithOutwardNormalsAndTheWindingTheyShare) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.what);
        const Mesh mesh = shape.make();
        const auto& v = mesh.vertices();
        const auto& n = mesh.normals();
        const auto& t = mesh.triangles();
        // Fatal, because the loops below index the normals by vertex number.
        ASSERT_EQ(n.size(), v.size());
        ASSERT_EQ(mesh.uvs().size(), v.size());
        ASSERT_EQ(t.size() % 3, 0u);
        EXPECT_EQ(int(t.size() / 3), shape.triangles);
        const Vector3 size = mesh.bounds().size();
        EXPECT_NEAR(size.x, shape.size.x, 1e-5f);
        EXPECT_NEAR(size.y, shape.size.y, 1e-5f);
        EXPECT_NEAR(size.z, shape.size.z, 1e-5f);
        for (std::size_t i = 0; i < v.size(); ++i) {
            EXPECT_NEAR(n[i].magnitude(), 1.0f, 1e-5f) << "vertex " << i;
            EXPECT_GT(Vector3::Dot(n[i], v[i] - shape.core(v[i])), 0.0f) << "vertex " << i;
        }
        // Counts directed edges by position, not by index, since neighbouring faces may have
        // separate vertices along a common edge.
        std::map<std::pair<Point, Point>, int> edges;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const int a = t[i], b = t[i + 1], c = t[i + 2];
            ASSERT_TRUE(a >= 0 && b >= 0 && c >= 0 && a < int(v.size()) && b < int(v.size()) && c < int(v.size()));
            // With this winding the cross product points out of the surface: (0,0,0), (0,1,0),
            // (1,0,0) gives (0,0,-1).
            const Vector3 face =
                Vector3::Cross(v[std::size_t(b)] - v[std::size_t(a)], v[std::size_t(c)] - v[std::size_t(a)]);
            ASSERT_GT(face.magnitude(), 0.0f) << "triangle " << i / 3 << " has no area";
            for (int k : {a, b, c}) {
                EXPECT_GT(Vector3::Dot(face, n[std::size_t(k)]), 0.0f) << "triangle " << i / 3;
                if (shape.flat) {
                    EXPECT_LT((face.normalized() - n[std::size_t(k)]).magnitude(), 1e-5f) << "triangle " << i / 3;
                }
            }
            for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
                ++edges[{Snap(v[std::size_t(p)]), Snap(v[std::size_t(q)])}];
        }
        // Closed and consistently wound: every edge is walked once each way.
        if (shape.closed)
            for (const auto& [edge, count] : edges) {
                // A neighbour wound the same way round walks the shared edge in the opposite
                // direction. A hole leaves no reverse entry, and a flipped triangle upsets the
                // counts.
                const auto back = edges.find({edge.second, edge.first});
                ASSERT_TRUE(back != edges.end() && back->second == count) << "an open or doubly wound edge";
            }
    }
}

TEST(PrimitiveMeshTest, CountsFromCodeAreClampedToTheBound) {
    // Three indices for each of 4 triangles per segment. Below the range, -5 segments become 3,
    // giving 36 indices, and a plane of 0 cells becomes one quad with 6.
    EXPECT_EQ(PrimitiveMeshes::Cylinder(1, 1, 100000).triangles().size(),
              std::size_t(3 * 4 * MeshSource::kMaxSegments));
    EXPECT_EQ(PrimitiveMeshes::Cylinder(1, 1, -5).triangles().size(), std::size_t(3 * 4 * 3));
    EXPECT_EQ(PrimitiveMeshes::Plane({1, 1}, 0).triangles().size(), 6u);
}

TEST(MeshCacheTest, OneMeshPerSourceWhileItIsHeld) {
    MeshSource box = MeshSource::Primitive(MeshPrimitive::Box);
    box.size = {3, 1, 1};
    std::shared_ptr<Mesh> a = MeshCache::Get(box);
    ASSERT_TRUE(a);
    EXPECT_EQ(MeshCache::Get(box), a);
    MeshSource wider = box;
    wider.size.x = 4;
    EXPECT_NE(MeshCache::Get(wider), a);
    EXPECT_NEAR(a->bounds().size().x, 3.0f, 1e-6f);
    // The weak pointer expires only if the cache keeps no owning reference, so dropping the last
    // user frees the mesh.
    const std::weak_ptr<Mesh> gone = a;
    a.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(MeshCache::Get(MeshSource()));

    // A model source is keyed by the ModelMesh object it points to, not by file and name: the same
    // pointer gives the same mesh, an equal copy a different one.
    auto model = std::make_shared<ModelMesh>();
    model->file = "models/m.glb";
    model->name = "Tri";
    model->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    model->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    model->indices = {0, 1, 2};
    const std::shared_ptr<Mesh> m = MeshCache::Get(MeshSource::Model(model));
    EXPECT_EQ(m->vertices(), model->vertices);
    EXPECT_EQ(m->triangles(), model->indices);
    EXPECT_EQ(m->name(), "Tri");
    EXPECT_EQ(MeshCache::Get(MeshSource::Model(model)), m);
    // The same name read again by another library is another mesh.
    EXPECT_NE(MeshCache::Get(MeshSource::Model(std::make_shared<ModelMesh>(*model))), m);
}

TEST(MeshFilterTest, MakesTheMeshItsSourceNamesUnlessCodeGaveOne) {
    Scene scene;
    GameObject& go = scene.CreateGameObject("G");
    MeshFilter& filter = go.AddComponent<MeshFilter>();
    EXPECT_FALSE(filter.sharedMesh());
    filter.mesh = MeshSource::Primitive(MeshPrimitive::Ramp);
    ASSERT_TRUE(filter.ApplySource());
    EXPECT_EQ(filter.sharedMesh()->triangles().size(), 24u);

    // A mesh set by code wins over a source assigned later, and ApplySource returns that mesh
    // unchanged.
    MeshFilter& coded = scene.CreateGameObject("H").AddComponent<MeshFilter>();
    const auto own = std::make_shared<Mesh>("own");
    coded.setSharedMesh(own);
    coded.mesh = MeshSource::Primitive(MeshPrimitive::Box);
    EXPECT_EQ(coded.ApplySource(), own);
}

}  // namespace
