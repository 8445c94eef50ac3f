// Meshes written as data: a model file or a generated shape on a MeshFilter and a MeshCollider.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/SceneManager.h"
#include "platform/data/SceneWriter.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "tests/data/GltfTestFile.h"
#include "tests/services/TempDir.h"

namespace {

using namespace platform;

// Writes scene text into a temporary directory, loads it through the engine's SceneManager and
// looks at the meshes that come out, by triangle count and by casting rays down on them.
class MeshSourceSceneTest : public ::testing::Test {
protected:
    MeshSourceSceneTest() {
        // Scene text names components by type, so the types are registered before a test loads
        // anything.
        PhysicsComponents::Register(TypeRegistry::Global());
        RenderComponents::Register(TypeRegistry::Global());
        // Matches the 0.02 that the tests pass to Frame, so that one frame is one physics step.
        Time::setFixedDeltaTime(0.02f);
    }

    // Returns false with the reason in error when loading fails. A test may load twice: the second
    // scene takes the place of the first.
    bool Load(const std::string& name, const std::string& text, std::string& error) {
        gltftest::GltfModel::Write(dir.path() / "scenes" / name, text);
        return scenes.LoadSceneFile(dir.path() / "scenes" / name, error);
    }
    Scene& scene() { return engine.scene(); }
    template <typename T> T& Get(const char* object) {
        // The object must exist, since Find's result is used at once. The EXPECT names the object
        // when the component is absent but does not end the test.
        T* c = scene().Find(object)->GetComponent<T>();
        EXPECT_TRUE(c) << object;
        return *c;
    }
    static float HitHeight(Vector3 from) {
        RaycastHit hit;
        // A miss gives -1000, far below any surface here, so a test can compare with it exactly.
        return Physics::Raycast(from, {0, -1, 0}, hit, 100.0f) ? hit.point.y : -1000.0f;
    }

    // The order of these members matters: scenes is initialised from both dir and engine, and the
    // directory outlives the engine because members are destroyed in reverse.
    TempDir dir;
    Engine engine;
    SceneManager& scenes = engine.AddSystem(std::make_unique<SceneManager>(engine, dir.path()));
};

TEST_F(MeshSourceSceneTest, AModelWrittenByTheTestStandsInAFilterAndColliders) {
    gltftest::GltfModel::Write(dir.path() / "models/ground.glb",
                               gltftest::GltfModel::Of({gltftest::Box("Slab", {10, 1, 10})}).Glb());
    std::string error;
    ASSERT_TRUE(Load("model.json", R"({ "objects": [
        { "name": "Ground", "transform": { "position": [0, 2, 0] },
          "components": [ { "type": "MeshFilter", "mesh": "@models/ground.glb#Slab" }, { "type": "MeshCollider" } ] },
        { "name": "Copy", "transform": { "position": [0, 0, 30] },
          "components": [ { "type": "MeshFilter", "mesh": "@models/ground.glb#Slab" } ] },
        { "name": "Track", "transform": { "position": [-20, 0, 0] },
          "components": [ { "type": "MeshCollider", "mesh": "@models/ground.glb#Slab" } ] } ] })",
                     error))
        << error;
    const MeshFilter& filter = Get<MeshFilter>("Ground");
    ASSERT_TRUE(filter.sharedMesh());
    // Six faces with four corners each: corners are not shared between faces. Two triangles per
    // face make the 12 below.
    EXPECT_EQ(filter.sharedMesh()->vertexCount(), 24);
    // Same pointer, not merely equal contents: two filters naming one model share one mesh.
    EXPECT_EQ(Get<MeshFilter>("Copy").sharedMeshPtr(), filter.sharedMeshPtr());
    // Ground's collider names no mesh and takes its filter's; Track has no filter and names its
    // own.
    EXPECT_EQ(Get<MeshCollider>("Ground").triangleCount(), 12);
    EXPECT_EQ(Get<MeshCollider>("Track").triangleCount(), 12);
    engine.Frame(0.02f);
    // The slab is 1 high and centred on its object, so at y 2 its top is at 2.5. Track sits at y 0
    // with its top at 0.5 and covers x from -25 to -15: -16 lands on it, -14 does not.
    EXPECT_NEAR(HitHeight({3, 10, -4}), 2.5f, 1e-4f);
    EXPECT_NEAR(HitHeight({-16, 10, 4.9f}), 0.5f, 1e-4f);
    EXPECT_EQ(HitHeight({-14, 10, 0}), -1000.0f);  // past the slab's edge
}

// Every shape, its measures written out in full, as a scene writes them back.
constexpr const char* kShapes = R"({ "objects": [
    { "name": "Box", "components": [ { "type": "MeshFilter", "mesh": { "primitive": "box", "size": [2, 1, 4] } },
                                     { "type": "MeshCollider" } ] },
    { "name": "Plane", "components": [ { "type": "MeshFilter", "mesh": { "primitive": "plane", "size": [20, 30], "subdivisions": 4 } },
                                       { "type": "MeshCollider" } ] },
    { "name": "Cylinder", "components": [ { "type": "MeshFilter", "mesh": { "primitive": "cylinder", "radius": 0.3, "height": 0.1, "segments": 24 } },
                                          { "type": "MeshCollider" } ] },
    { "name": "Capsule", "components": [ { "type": "MeshFilter", "mesh": { "primitive": "capsule", "radius": 0.5, "height": 2, "segments": 16 } },
                                         { "type": "MeshCollider" } ] },
    { "name": "Sphere", "components": [ { "type": "MeshFilter", "mesh": { "primitive": "sphere", "radius": 1.5, "segments": 32 } },
                                        { "type": "MeshCollider" } ] },
    { "name": "Tyre", "components": [ { "type": "MeshFilter", "mesh": { "primitive": "torus", "majorRadius": 0.3, "minorRadius": 0.08, "segments": 32, "sides": 12 } },
                                      { "type": "MeshCollider" } ] },
    { "name": "Ramp", "transform": { "position": [20, 0, 0] },
      "components": [ { "type": "MeshCollider", "mesh": { "primitive": "ramp", "size": [4, 1, 6] } } ] } ] })";

TEST_F(MeshSourceSceneTest, EveryShapeLoadsCollidesAndSavesBack) {
    std::string error;
    ASSERT_TRUE(Load("shapes.json", kShapes, error)) << error;
    // Ramp is left out because it has a collider but no filter; it is checked after the loop.
    for (const char* name : {"Box", "Plane", "Cylinder", "Capsule", "Sphere", "Tyre"}) {
        SCOPED_TRACE(name);
        const Mesh* mesh = Get<MeshFilter>(name).sharedMesh();
        ASSERT_TRUE(mesh);
        EXPECT_GT(mesh->triangles().size(), 0u);
        // triangles() is a flat list of vertex indices, three to a triangle.
        EXPECT_EQ(Get<MeshCollider>(name).triangleCount(), int(mesh->triangles().size() / 3));
    }
    // A wedge: two triangles each for the base, the slope and the upright end, and one for either
    // side.
    EXPECT_EQ(Get<MeshCollider>("Ramp").triangleCount(), 8);
    // At z 1.5 the slope has climbed 4.5 / 6 = 0.75 from its foot at y -0.5, which gives the 0.25
    // expected below.
    engine.Frame(0.02f);
    // Halfway up the slope's last quarter: it rises 1 over 6 from z = -3.
    EXPECT_NEAR(HitHeight({20, 10, 1.5f}), 0.25f, 1e-4f);

    const Json file = Json::parse(kShapes);
    Json saved;
    ASSERT_TRUE(SceneWriter().WriteScene(scene(), saved, error)) << error;
    // Compares by index, so saving must keep the order of objects and components. The first
    // component always carries the mesh, whether filter or collider.
    for (std::size_t i = 0; i < file["objects"].size(); ++i) {
        const Json& components = saved["objects"][i]["components"];
        EXPECT_EQ(components[0]["mesh"], file["objects"][i]["components"][0]["mesh"]) << i;
        // A collider that borrowed the filter's mesh must save none of its own, or the borrowed
        // shape would be written as its source.
        if (components.size() > 1) {
            EXPECT_TRUE(components[1]["mesh"].is_null());
        }
    }
    // Loading the saved text and saving again must change nothing, which also covers values the
    // first save wrote and the original text left out.
    ASSERT_TRUE(Load("again.json", saved.dump(), error)) << error;
    Json again;
    ASSERT_TRUE(SceneWriter().WriteScene(scene(), again, error)) << error;
    EXPECT_EQ(again, saved);
}

TEST_F(MeshSourceSceneTest, TrianglesGivenByCodeWinOverTheSource) {
    GameObject& go = scene().CreateGameObject("Coded");
    go.AddComponent<MeshFilter>().mesh = MeshSource::Primitive(MeshPrimitive::Box);
    // Inactive while the collider is added and filled, so that its activation comes after SetMesh.
    // Activation must then leave the single triangle alone, although the filter beside it offers a
    // box.
    go.SetActive(false);
    MeshCollider& collider = go.AddComponent<MeshCollider>();
    collider.SetMesh(std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, std::vector<int>{0, 1, 2});
    go.SetActive(true);
    EXPECT_EQ(collider.triangleCount(), 1);
    // Asked to, it takes the filter's box.
    EXPECT_TRUE(collider.ApplySource());
    EXPECT_EQ(collider.triangleCount(), 12);
}

}  // namespace
