// The rig pass in the frame and in scene data: a humanoid bone map read from a file, constraints that
// are solved after every late step in the order the file lists them.

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/rig/Animator.h"
#include "platform/rig/MultiAimConstraint.h"
#include "platform/rig/RigComponents.h"
#include "platform/rig/TwoBoneIKConstraint.h"
#include "tests/rig/RigFixture.h"

namespace rig_test {
namespace {

class RigSceneTest : public RigFixture {
protected:
    void Load(const char* file) {
        RigComponents::Register(TypeRegistry::Global());
        const std::filesystem::path source = PELMORA_SOURCE_DIR;
        auto& scenes = engine.AddSystem(std::make_unique<SceneManager>(engine, source / "assets"));
        std::string error;
        ASSERT_TRUE(scenes.LoadSceneFile(source / "tests/rig/scenes" / file, error)) << error;
    }
    Transform& Find(const char* path) { return engine.scene().Find(path)->transform(); }
};

TEST_F(RigSceneTest, BonesByIdentifierAndConstraintsSolvedInFileOrderEachFrame) {
    Load("arm.json");
    const Animator* animator = engine.scene().FindFirstObjectOfType<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->isHuman());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightLowerArm), &Find("Figure/Hips/Shoulder/Elbow"));
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), nullptr);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LastBone), nullptr);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones(-1)), nullptr);

    engine.Frame(1.0f / 60.0f);
    // The hips jump up to the seat first, carrying the shoulder to (0, 2.5, 0); the arm then reaches
    // the grip 1.2 m to its right with the elbow up toward the hint.
    EXPECT_TRUE(VectorNear(Find("Figure/Hips").position(), {0, 2, 0}));
    EXPECT_TRUE(VectorNear(Find("Figure/Hips/Shoulder/Elbow/Hand").position(), {1.2f, 2.5f, 0}, 1e-4f));
    EXPECT_TRUE(VectorNear(Find("Figure/Hips/Shoulder/Elbow").position(), {0.6f, 3.3f, 0}, 1e-4f));

    // A target moved during the frame is met in the same frame.
    Find("Seat").setPosition({0, 1.5f, 0});
    Find("Grip").setPosition({1.2f, 2, 0});
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(VectorNear(Find("Figure/Hips/Shoulder/Elbow/Hand").position(), {1.2f, 2, 0}, 1e-4f));
}

TEST_F(RigSceneTest, ConstraintsLeaveAndRejoinWithTheirObjects) {
    Load("arm.json");
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(rigs().constraintCount(), 2);
    GameObject& arm = *engine.scene().Find("Figure/Rig/ArmRig");
    arm.SetActive(false);
    EXPECT_EQ(rigs().constraintCount(), 1);
    Find("Grip").setPosition({0.5f, 2.5f, 1});
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(VectorNear(Find("Figure/Hips/Shoulder/Elbow/Hand").position(), {0.5f, 2.5f, 1}, 1e-2f));
    arm.SetActive(true);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(rigs().constraintCount(), 2);
    EXPECT_TRUE(VectorNear(Find("Figure/Hips/Shoulder/Elbow/Hand").position(), {0.5f, 2.5f, 1}, 1e-4f));

    engine.scene().Destroy(arm);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(rigs().constraintCount(), 1);
}

TEST_F(RigSceneTest, ABoneMissingFromTheFileKeepsTheConstraintAsleep) {
    Log::BeginCapture();
    Transform& bone = Object("Bone", {0, 0, 0});
    engine.scene().BeginCreationBatch();
    auto& aim = engine.scene().CreateGameObject("Rig").AddComponent<MultiAimConstraint>();
    aim.sourceObjects = {{&bone, 1}};
    engine.scene().EndCreationBatch();
    Log::EndCapture();
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(VectorNear(bone.position(), {0, 0, 0}));
}

}  // namespace
}  // namespace rig_test
