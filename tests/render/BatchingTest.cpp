/*
 * Checks that drawing in merged or instanced batches changes nothing in the picture, and that
 * culling keeps what cannot show out of the frame. The fixture builds one street per test, and
 * Draw renders it with batching off or on, so that two captures of the same scene can be compared.
 * The change test alters the street step by step and asks for equal pictures after each step. The
 * culling test runs an engine of its own and reads the frame's counters instead of pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/render/support/OffscreenFixture.h"
#include "tests/render/support/ShowcaseProbes.h"
#include "tests/render/support/ShowcaseScene.h"
#include "tests/render/support/TestMeshes.h"

using namespace platform;
using namespace render_test;

namespace {

// A street: static ground, houses (some in the mesh's own colours), a lamp and a see-through sign, and
// parked cars that are copies of one mesh; all under the sun's soft shadows.
struct Street {
    Scene* scene = nullptr;
    // Plain pointers into the scene, which holds the objects. An entry stays in the list after its
    // object is destroyed, so a house that a test destroys must not be used again.
    std::vector<GameObject*> houses;
    std::vector<GameObject*> cars;
};

class BatchingTest : public OffscreenFixture {
protected:
    Street street;

    void SetUp() override {
        OffscreenFixture::SetUp();
        // Without a renderer nothing can be drawn, so the street is not built and its pointers
        // stay empty.
        if (!renderer) return;
        Scene& scene = engine.scene();
        street.scene = &scene;
        AddCamera(scene, {0, 7, -22}, Quaternion::Euler(16, 0, 0)).gameObject().setTag("MainCamera");
        Light& sun = scene.CreateGameObject("Sun").AddComponent<Light>();
        sun.transform().setRotation(Quaternion::Euler(50, -30, 0));
        scene.CreateGameObject("Air").AddComponent<RenderSettings>();
        AddSolid(scene, "Ground", Plane(120.0f, 12), Paint({150, 146, 140, 255}), {}).setStatic(true);
        auto house = Box({3, 4, 3});
        auto painted = Box({2, 2, 2});
        std::vector<Color32> corners;
        // Vertex colours that differ from corner to corner, so a merge that mixed up the vertices
        // would show. Both formulas stay within a byte: red runs from 60 to 220, green from 110 to
        // 200.
        for (int i = 0; i < painted->vertexCount(); ++i)
            corners.push_back({std::uint8_t(60 + 40 * (i % 5)), std::uint8_t(200 - 30 * (i % 4)), 120, 255});
        painted->SetColors(corners);
        const Color32 palette[] = {
            {236, 224, 196, 255}, {200, 110, 80, 255}, {150, 176, 140, 255}, {120, 170, 210, 255}};
        for (int i = 0; i < 12; ++i) {
            // Houses 3, 7 and 11 take the mesh with its own colours, the others the plain one. A
            // test that needs a particular kind of house picks it by this index.
            const bool own = i % 4 == 3;
            Material m = Paint(palette[i % 4]);
            m.vertexColors = own;
            GameObject& h = AddSolid(scene, "House", own ? painted : house, m,
                                     {float(i % 6) * 5.0f - 12.5f, 2.0f, 6.0f + float(i / 6) * 12.0f});
            h.transform().setRotation(Quaternion::Euler(0, float(i) * 20.0f, 0));
            // Turn and height differ between houses, so merged vertices must carry each object's
            // own transform. The heights are scaled by 0.6, 0.8 and 1.0 in turn.
            h.transform().setLocalScale({1.0f, 0.6f + 0.2f * float(i % 3), 1.0f});
            h.setStatic(true);
            street.houses.push_back(&h);
        }
        // Unlit and emissive, unlike the ground and the houses, so the static objects are of more
        // than one kind.
        Material glow = Paint({255, 230, 160, 255}, false);
        glow.emissive = true;
        AddSolid(scene, "Lamp", Box({0.4f, 3, 0.4f}), glow, {4, 1.5f, -4}).setStatic(true);
        Material sign = Paint({40, 60, 200, 140});
        sign.transparent = true;
        AddSolid(scene, "Sign", Box({4, 2, 0.2f}), sign, {-4, 2, -3}).setStatic(true);
        auto car = Box({1.8f, 1.2f, 4});
        // The cars are never marked static and share one mesh, so they differ just in transform
        // and colour. Car 5 stands at x = -2, z = -2.
        for (int i = 0; i < 8; ++i) {
            GameObject& c = AddSolid(scene, "Car", car, Paint(palette[(i + 1) % 4]),
                                     {float(i % 4) * 4.0f - 6.0f, 0.6f, -8.0f + float(i / 4) * 6.0f});
            c.transform().setRotation(Quaternion::Euler(0, float(i) * 35.0f, 0));
            street.cars.push_back(&c);
        }
    }

    Texture2D Draw(bool batching, int* drawCalls = nullptr) {
        renderer->setBatching(batching);
        // The counters read below belong to the second of these frames, drawn with the batching
        // mode set above.
        Frames(2);
        if (drawCalls) *drawCalls = renderer->lastFrame().drawCalls;
        return CaptureScreen();
    }

    // The merged and instanced picture, which must be the one drawn renderer by renderer.
    Texture2D ExpectSamePicture(const char* name) {
        // The order matters to callers: the batched drawing comes last, so batching is still on
        // when this returns and the next change meets a renderer that is batching.
        const Texture2D single = Draw(false);
        const Texture2D batched = Draw(true);
        KeepPicture(batched, name);
        const PictureDifference d = Compare(single, batched, 8);
        EXPECT_LT(d.mean, 1.0) << name;
        EXPECT_LT(d.shareOff, 0.002) << name;
        return batched;
    }
};

TEST_F(BatchingTest, BatchedDrawingShowsTheSamePictureInFarFewerCalls) {
    int single = 0, batched = 0;
    const Texture2D one = Draw(false, &single);
    // Has to be read before the next Draw, since lastFrame then tells of the batched frame.
    const int singleShadowCalls = renderer->lastFrame().shadowDrawCalls;
    const Texture2D merged = Draw(true, &batched);
    KeepPicture(merged, "batched-street");
    const PictureDifference d = Compare(one, merged, 8);
    EXPECT_LT(d.mean, 1.0);
    EXPECT_LT(d.shareOff, 0.002);
    // Every renderer on its own: ground, houses, lamp, sign, cars. Batched: the static ones of each kind
    // and patch merged, the cars one call, the sign alone.
    EXPECT_GE(single, 20);
    // Drawn one by one, the street has 23 renderers: the ground, 12 houses, the lamp, the sign and
    // 8 cars.
    EXPECT_LE(batched, 8);
    // Multiplying instead of dividing keeps the comparison exact in whole numbers: 30 single
    // shadow calls would allow at most 9 batched ones.
    EXPECT_LT(renderer->lastFrame().shadowDrawCalls * 3, singleShadowCalls);
}

struct Change {
    const char* name;
    std::function<void(Street&)> apply;
};

// Applies the changes one after another to the same street, without undoing them. Their order
// therefore counts: house 0 has to be deactivated before it can be seen to return, and no case
// after "destroyed" may touch house 6.
TEST_F(BatchingTest, ChangesToBatchedRenderersStillShow) {
    const Change changes[] = {
        {"recoloured",
         [](Street& t) {
             t.houses[1]->GetComponent<MeshRenderer>()->material.color = {20, 20, 200, 255};
         }},
        {"recoloured in its own colours",
         [](Street& t) {
             t.houses[3]->GetComponent<MeshRenderer>()->material.color = {255, 60, 60, 255};
         }},
        {"renderer disabled", [](Street& t) { t.houses[2]->GetComponent<MeshRenderer>()->setEnabled(false); }},
        {"object deactivated", [](Street& t) { t.houses[0]->SetActive(false); }},
        {"object reactivated", [](Street& t) { t.houses[0]->SetActive(true); }},
        {"moved",
         [](Street& t) {
             t.houses[4]->transform().setPosition({-3, 2, 2});
         }},
        {"shading changed", [](Street& t) { t.houses[5]->GetComponent<MeshRenderer>()->material.lit = false; }},
        {"destroyed", [](Street& t) { t.scene->Destroy(*t.houses[6]); }},
        {"a new static object",
         [](Street& t) {
             AddSolid(*t.scene, "Shed", Box({3, 2, 3}), Paint({90, 60, 160, 255}), {2, 1, 0}).setStatic(true);
         }},
        {"a car recoloured",
         [](Street& t) {
             t.cars[2]->GetComponent<MeshRenderer>()->material.color = {0, 0, 0, 255};
         }},
    };
    Texture2D before = ExpectSamePicture("batched-before");
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply(street);
        const Texture2D after = ExpectSamePicture(c.name);
        // Equal pictures alone would also pass if both ways of drawing ignored the change, so the
        // new picture must differ from the one before it as well.
        EXPECT_GT(Compare(before, after, 8).shareOff, 0.0005) << "the change shows";
        before = after;
    }
}

}  // namespace

// One position of the box and what the frame must then hold. Being drawn and casting a shadow are
// expected separately, since a box can be visible yet too far off for shadows.
struct Placement {
    const char* name;
    Vector3 at;
    bool fog;
    bool drawn;
    bool casts;
};

// A camera looking along +z, its fog closing at 400 m and its shadows reaching 80 m; a lone box, on its
// own or batched.
TEST(CullingTest, OnlyWhatCanShowIsDrawnAndOnlyWhatCanShadowItCasts) {
    std::string error;
    auto surface = HeadlessSurface::Open(320, 180, error);
    if (!surface) GTEST_SKIP() << error;
    Engine engine;
    auto made = Renderer::Create(std::move(surface), error);
    ASSERT_TRUE(made) << error;
    Renderer& renderer = engine.AddSystem(std::move(made));
    Scene& scene = engine.scene();
    // The far plane lies well behind the farthest box at 500 m, so at that distance the fog
    // setting decides whether the box is drawn, not the clipping.
    AddCamera(scene, {0, 2, 0}, Quaternion::identity()).farClipPlane = 2000.0f;
    scene.CreateGameObject("Sun").AddComponent<Light>().transform().setRotation(Quaternion::Euler(50, 0, 0));
    RenderSettings& air = scene.CreateGameObject("Air").AddComponent<RenderSettings>();
    GameObject& box = AddSolid(scene, "Box", Box({4, 4, 4}), Paint({200, 30, 30, 255}), {});
    // Without fog the box at 500 m is drawn but casts nothing, as it lies past the 80 m shadow
    // reach. The one 300 m behind the camera is outside both the view and that reach.
    const Placement placements[] = {
        {"ahead", {0, 2, 40}, true, true, true},
        {"behind the camera", {0, 2, -300}, true, false, false},
        {"beyond the fog", {0, 2, 500}, true, false, false},
        {"beyond the fog, without fog", {0, 2, 500}, false, true, false},
        {"far to the side", {900, 2, 40}, true, false, false},
    };
    // The same box goes through every placement twice. In the second round it is moved while
    // static, so its batch has to follow the new position and be culled there.
    for (const bool isStatic : {false, true})
        for (const Placement& p : placements) {
            SCOPED_TRACE(std::string(p.name) + (isStatic ? ", static" : ""));
            box.setStatic(isStatic);
            box.transform().setPosition(p.at);
            air.fog = p.fog;
            engine.Frame(1.0f / 60.0f);
            // A box has six faces of two triangles, hence 12. The figure stays 12 when the box
            // also casts, so shadow triangles are not part of it.
            EXPECT_EQ(renderer.lastFrame().triangles, p.drawn ? 12 : 0);
            EXPECT_EQ(renderer.lastFrame().shadowCasters, p.casts ? 1 : 0);
        }
}
