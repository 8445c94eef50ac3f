// What the player sees is what the bike hits: in every shipped scene and template, each box collider
// beside a mesh holds the whole mesh.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"
#include "tests/game/flow/FlowScenario.h"

namespace {

using namespace platform;

class AssetCollidersTest : public FlowScenario {
protected:
    // The boxes of the loaded scene that leave part of their object's mesh outside, by object path.
    std::vector<std::string> Uncovered() {
        constexpr float kSlack = 0.001f;
        std::vector<std::string> out;
        for (const auto& o : engine.scene().objects()) {
            const auto* box = o->GetComponent<BoxCollider>();
            const auto* filter = o->GetComponent<MeshFilter>();
            if (!box || !filter || !filter->sharedMesh()) continue;
            const Bounds mesh = filter->sharedMesh()->bounds();
            const Bounds collider(box->center, box->size);
            const Vector3 lo = collider.min(), hi = collider.max(), mlo = mesh.min(), mhi = mesh.max();
            if (lo.x > mlo.x + kSlack || lo.y > mlo.y + kSlack || lo.z > mlo.z + kSlack || hi.x < mhi.x - kSlack ||
                hi.y < mhi.y - kSlack || hi.z < mhi.z - kSlack)
                out.push_back(o->transform().path());
        }
        return out;
    }
};

TEST_F(AssetCollidersTest, EveryBoxColliderHoldsItsMesh) {
    Systems();
    const std::filesystem::path assets = Source() / "assets";
    std::vector<std::string> sources;
    for (const auto& e : scenes->sceneList().entries()) sources.push_back(e.name);
    for (const auto& e : std::filesystem::recursive_directory_iterator(assets / "templates"))
        // The seated rider is made only inside a bike, which it needs; it is checked there.
        if (e.path().extension() == ".json" && e.path().parent_path().filename() != "riders")
            sources.push_back("@" + std::filesystem::relative(e.path(), assets).generic_string());
    ASSERT_GT(sources.size(), 10u);
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        std::string error;
        if (source[0] == '@') {
            const std::filesystem::path file = settingsDir.path() / "one.json";
            std::ofstream(file) << R"({ "objects": [ { "template": ")" << source << R"(" } ] })";
            ASSERT_TRUE(scenes->LoadSceneFile(file, error)) << error;
        } else {
            ASSERT_TRUE(scenes->LoadScene(source, error)) << error;
        }
        Frame();  // what the scene spawns at start counts too
        EXPECT_EQ(Uncovered(), std::vector<std::string>{});
    }
}

}  // namespace
