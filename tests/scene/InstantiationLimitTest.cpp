// Templates instantiated from Awake: copies of themselves, chains and fan-outs are refused at the
// creation limits with one error line, and what was made stays a sound scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/FunctionTemplate.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

// Instantiates each of its templates once in Awake, as the bike does with its skidmarks and smoke.
class Spawner : public Behaviour {
public:
    std::vector<const ObjectTemplate*> spawns;
    std::vector<GameObject*> made;
    void Awake() override {
        for (const ObjectTemplate* t : spawns) made.push_back(&scene().Instantiate(*t));
    }
};

// A template of one object with a spawner of the given templates.
std::unique_ptr<FunctionTemplate> SpawnerTemplate(std::string name, std::vector<const ObjectTemplate*>* spawns) {
    return std::make_unique<FunctionTemplate>(name, [name, spawns](Scene& s, Transform* parent) -> GameObject& {
        GameObject& go = s.CreateGameObject(name, parent);
        go.AddComponent<Spawner>().spawns = *spawns;
        return go;
    });
}

class InstantiationLimitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Log::BeginCapture();
    }
    void TearDown() override {
        Log::EndCapture();
        Log::SetStderrEnabled(true);
    }
    static std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const LogLine& l : Log::Captured())
            if (l.level == LogLevel::Error) out.push_back(l.message);
        return out;
    }
    Scene scene;
};

TEST_F(InstantiationLimitTest, ATemplateInstantiatingItselfMakesOneCopyAndOneErrorLine) {
    std::vector<const ObjectTemplate*> spawns;
    auto bike = SpawnerTemplate("Bike", &spawns);
    spawns = {bike.get(), bike.get()};  // skidmarks and smoke both point at the bike itself

    GameObject& first = scene.Instantiate(*bike);

    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "template \"Bike\" instantiates itself while its instance is being made; refused");
    // The copies made from inside the first are refused: empty, inactive stand-ins named after it.
    const Spawner& outer = *first.GetComponent<Spawner>();
    ASSERT_EQ(outer.made.size(), 2u);
    for (GameObject* copy : outer.made) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->GetComponent<Spawner>(), nullptr);
    }
    EXPECT_EQ(scene.objects().size(), 3u);
}

TEST_F(InstantiationLimitTest, ASecondInstanceMadeFromAnotherAwakeIsNoCopyOfItself) {
    // Two objects of one batch both make a wheel in Awake: the second wheel is made after the first
    // has woken, not inside it.
    std::vector<const ObjectTemplate*> none;
    auto wheel = SpawnerTemplate("Wheel", &none);
    std::vector<const ObjectTemplate*> wheels = {wheel.get()};
    auto bike = SpawnerTemplate("Bike", &wheels);
    scene.BeginCreationBatch();
    for (int i = 0; i < 40; ++i) bike->Build(scene, nullptr);
    scene.EndCreationBatch();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(scene.objects().size(), 80u);
}

TEST_F(InstantiationLimitTest, AChainOfTemplatesStopsAtTheDepthLimit) {
    // Template i makes template i + 1 in Awake, 40 deep.
    std::vector<std::vector<const ObjectTemplate*>> spawns(41);
    std::vector<std::unique_ptr<FunctionTemplate>> chain;
    for (int i = 0; i < 41; ++i) chain.push_back(SpawnerTemplate("T" + std::to_string(i), &spawns[std::size_t(i)]));
    for (int i = 0; i < 40; ++i) spawns[std::size_t(i)] = {chain[std::size_t(i) + 1].get()};

    scene.Instantiate(*chain[0]);

    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "instantiating template \"T32\": templates instantiated one inside the other more than 32 deep; refused");
    EXPECT_EQ(scene.objects().size(), 33u);
}

TEST_F(InstantiationLimitTest, AFanOutStopsAtTheObjectLimitWithOneLine) {
    // Template i makes template i + 1 twice: 2^20 objects unless stopped.
    std::vector<std::vector<const ObjectTemplate*>> spawns(21);
    std::vector<std::unique_ptr<FunctionTemplate>> chain;
    for (int i = 0; i < 21; ++i) chain.push_back(SpawnerTemplate("F" + std::to_string(i), &spawns[std::size_t(i)]));
    for (int i = 0; i < 20; ++i)
        spawns[std::size_t(i)] = {chain[std::size_t(i) + 1].get(), chain[std::size_t(i) + 1].get()};
    CreationLimits limits;
    limits.maxObjects = 5000;
    scene.setCreationLimits(limits);

    scene.Instantiate(*chain[0]);

    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("would make more than 5000 objects and components at once; refused"), std::string::npos)
        << errors[0];
    // An object and its spawner count two; each refused copy leaves an empty stand-in.
    EXPECT_LE(scene.objects().size(), 5000u);

    // The limit holds for one instantiation at a time: the next one counts afresh.
    Log::ClearCaptured();
    scene.Instantiate(*chain[19]);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(InstantiationLimitTest, AComponentDestroyedBeforeItsTurnNeverWakes) {
    // The first Awake of a batch destroys an object whose component is still waiting to wake.
    struct Doomed : Behaviour {
        bool* woke = nullptr;
        void Awake() override { *woke = true; }
    };
    struct Destroyer : Behaviour {
        GameObject* victim = nullptr;
        void Awake() override { scene().Destroy(*victim); }
    };
    bool woke = false;
    scene.BeginCreationBatch();
    GameObject& killer = scene.CreateGameObject("Killer");
    GameObject& victim = scene.CreateGameObject("Victim");
    killer.AddComponent<Destroyer>().victim = &victim;
    victim.AddComponent<Doomed>().woke = &woke;
    scene.EndCreationBatch();
    EXPECT_FALSE(woke);
    EXPECT_EQ(scene.objects().size(), 1u);
}

}  // namespace
