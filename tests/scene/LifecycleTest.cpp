/*
 * Records the order in which an engine calls behaviour hooks and compares it with the order
 * expected, then checks fixed step counts, end-of-frame destruction, scene changes, system lookup
 * and restarting the clock. Recorder components append to one shared list, gCalls, as the engine
 * creates objects and runs frames; a test clears the list at the point from which it wants to
 * read. Frames are driven by hand with a given length, so the results do not hang on real time.
 * Small behaviours and systems declared inside the tests act from within a frame, where a destroy,
 * a scene swap or an added system has to wait its turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FunctionTemplate.h"
#include "platform/scene/ObjectTemplate.h"

using namespace platform;

namespace {

// Shared by the recorders of all tests here and outlives each of them, so a test outside the
// LifecycleTest fixture has to clear it itself before it reads it.
std::vector<std::string> gCalls;

// The tag is read when a hook runs, not when the component is added. On an active object Awake and
// OnEnable have already run inside AddComponent, so a tag set on its result names only the later
// calls; the first two stay logged under "R".
class Recorder : public Behaviour {
public:
    std::string tag = "R";
    void Awake() override { gCalls.push_back(tag + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(tag + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(tag + ".Update"); }
    void LateUpdate() override { gCalls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

class StepCounter : public Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    Engine engine;
};

using Calls = std::vector<std::string>;

// The first frame of 0.02 s holds exactly one fixed step, so each hook shows up once. The second
// frame must give the same list without Start.
TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    engine.scene().CreateGameObject("A").AddComponent<Recorder>();
    EXPECT_EQ(gCalls, (Calls{"R.Awake", "R.OnEnable"})) << "Awake and OnEnable run at creation";
    gCalls.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(gCalls, (Calls{"R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
    gCalls.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(gCalls, (Calls{"R.FixedUpdate", "R.Update", "R.LateUpdate"})) << "Start runs once";
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject& go = engine.scene().CreateGameObject("A");
    // Switched off before the component is added, so that AddComponent has no active object on
    // which to run Awake.
    go.SetActive(false);
    go.AddComponent<Recorder>();
    engine.Frame(0.02f);
    EXPECT_TRUE(gCalls.empty());
    go.SetActive(true);
    engine.Frame(0.02f);
    EXPECT_EQ(gCalls, (Calls{"R.Awake", "R.OnEnable", "R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
    gCalls.clear();
    // Awake belongs to the first activation alone: switching off and on again gives just the
    // disable and enable pair, at once and without a frame.
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(gCalls, (Calls{"R.OnDisable", "R.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsItsHooksButParentDeactivationReachesChildren) {
    GameObject& parent = engine.scene().CreateGameObject("P");
    GameObject& child = engine.scene().CreateGameObject("C", &parent.transform());
    auto& r = child.AddComponent<Recorder>();
    r.tag = "C";
    engine.Frame(0.02f);
    gCalls.clear();
    r.setEnabled(false);
    // The one OnDisable comes from setEnabled itself; the frame that follows must add nothing to
    // it.
    engine.Frame(0.02f);
    EXPECT_EQ(gCalls, (Calls{"C.OnDisable"}));
    r.setEnabled(true);
    // Drops the OnEnable that setEnabled(true) has just logged, so that the next list holds only
    // what the parent causes.
    gCalls.clear();
    parent.SetActive(false);
    // The child's own switch stays on while its parent is off. That is why switching the parent
    // back on is enough to enable the child's component again.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(gCalls, (Calls{"C.OnDisable"}));
    gCalls.clear();
    parent.SetActive(true);
    EXPECT_EQ(gCalls, (Calls{"C.OnEnable"}));
}

// Switched off before their first Start, by the component or by its object, in either order: each starts
// once, in the frame after it is switched on, and only then, while the books of who waits stay right.
TEST_F(LifecycleTest, ComponentsSwitchedOffBeforeStartingStartOnceWhenSwitchedOn) {
    Scene& scene = engine.scene();
    GameObject& parent = scene.CreateGameObject("P");
    auto& off = scene.CreateGameObject("Off").AddComponent<Recorder>();
    off.tag = "Off";
    off.setEnabled(false);
    auto& below = scene.CreateGameObject("Below", &parent.transform()).AddComponent<Recorder>();
    below.tag = "Below";
    parent.SetActive(false);
    // Made under a parent that is already off and then disabled as well, so two switches hold it
    // back and both must be on before it starts.
    auto& both = scene.CreateGameObject("Both", &parent.transform()).AddComponent<Recorder>();
    both.tag = "Both";
    both.setEnabled(false);
    const auto starts = [](const std::string& tag) { return std::count(gCalls.begin(), gCalls.end(), tag + ".Start"); };
    for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
    ASSERT_EQ(scene.FirstFault(), "");
    EXPECT_EQ(starts("Off") + starts("Below") + starts("Both"), 0);
    // The order matters: the parent comes on in the second step while Both is still disabled, so
    // only Below starts there. The last step then shows that the component's own switch is what
    // was left.
    const struct {
        std::function<void()> switchOn;
        const char* tag;
    } steps[] = {{[&] { off.setEnabled(true); }, "Off"},
                 {[&] { parent.SetActive(true); }, "Below"},
                 {[&] { both.setEnabled(true); }, "Both"}};
    for (const auto& step : steps) {
        gCalls.clear();
        step.switchOn();
        EXPECT_EQ(starts(step.tag), 0) << step.tag << " starts with the next frame, not at once";
        engine.Frame(0.02f);
        // The second frame is there to catch a repeated Start, which one frame alone could not
        // show.
        engine.Frame(0.02f);
        EXPECT_EQ(starts(step.tag), 1) << step.tag;
        ASSERT_EQ(scene.FirstFault(), "") << step.tag;
    }
    EXPECT_EQ(starts("Both"), 1) << "its object came on first; its own switch started it";
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    // Asks for the destruction in the middle of a frame and looks the object up by name straight
    // afterwards, while it must still be found.
    class Killer : public Behaviour {
    public:
        GameObject* victim = nullptr;
        bool foundAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            scene().Destroy(*victim);
            foundAfterDestroy = scene().Find("Victim") != nullptr;
            // Cleared so that the next Update does not destroy it again through a pointer to an
            // object that is gone by then.
            victim = nullptr;
        }
    };
    GameObject& victim = engine.scene().CreateGameObject("Victim");
    victim.AddComponent<Recorder>().tag = "V";
    engine.scene().CreateGameObject("Child", &victim.transform()).AddComponent<Recorder>().tag = "VC";
    auto& killer = engine.scene().CreateGameObject("Killer").AddComponent<Killer>();
    // Gets the Start calls out of the way before the list is cleared; otherwise they would head
    // the expected calls.
    engine.Frame(0.02f);
    gCalls.clear();
    killer.victim = &victim;
    engine.Frame(0.02f);
    EXPECT_TRUE(killer.foundAfterDestroy) << "the object lives until the end of the frame";
    // Both LateUpdate calls come after Destroy was asked for, which shows that the doomed objects
    // finish their frame. The teardown then goes from the bottom up: the child is disabled and
    // destroyed before its parent.
    EXPECT_EQ(gCalls, (Calls{"V.FixedUpdate", "VC.FixedUpdate", "V.Update", "VC.Update", "V.LateUpdate",
                             "VC.LateUpdate", "VC.OnDisable", "VC.OnDestroy", "V.OnDisable", "V.OnDestroy"}));
    EXPECT_EQ(engine.scene().Find("Victim"), nullptr);
    EXPECT_EQ(engine.scene().Find("Child"), nullptr);
    EXPECT_EQ(engine.scene().objects().size(), 1u);
}

TEST_F(LifecycleTest, InstantiateAwakesAfterTheWholeHierarchyExists) {
    // Sits on the root and is added before the part exists. It can find the part's Recorder in
    // Awake only if Awake is held back until the template's function has built the whole
    // hierarchy.
    class Seeker : public Behaviour {
    public:
        bool sawChildInAwake = false;
        void Awake() override { sawChildInAwake = GetComponentInChildren<Recorder>() != nullptr; }
    };
    FunctionTemplate tpl("Rig", [](Scene& s, Transform* parent) -> GameObject& {
        GameObject& root = s.CreateGameObject("Rig", parent);
        root.AddComponent<Seeker>();
        s.CreateGameObject("Part", &root.transform()).AddComponent<Recorder>();
        return root;
    });
    // The position and rotation are given to Instantiate, not to the template, whose function
    // leaves the root where it was created.
    GameObject& a = engine.scene().Instantiate(tpl, Vector3{1, 2, 3}, Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(a.GetComponent<Seeker>()->sawChildInAwake);
    EXPECT_EQ(a.transform().position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(a.transform().Find("Part")->gameObject().name(), "Part");
    EXPECT_EQ(engine.scene().Find("Rig/Part"), &a.transform().Find("Part")->gameObject());
    EXPECT_EQ(engine.scene().FindFirstObjectOfType<Recorder>(),
              a.transform().Find("Part")->gameObject().GetComponent<Recorder>());
}

struct StepCase {
    float frame;
    float fixedStep;
    float timeScale;
    int frames;
    int expectedSteps;
};

class FixedStepCount : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepCount, AccumulatesScaledTime) {
    const StepCase c = GetParam();
    Engine engine;
    Time::setFixedDeltaTime(c.fixedStep);
    Time::setTimeScale(c.timeScale);
    auto& counter = engine.scene().CreateGameObject("C").AddComponent<StepCounter>();
    for (int i = 0; i < c.frames; ++i) engine.Frame(c.frame);
    EXPECT_EQ(counter.steps, c.expectedSteps);
    // The step and the scale are set through static calls, so they are put back here rather than
    // left for the next case.
    Time::Reset();
}

// In the last case 1 s would hold 50 steps. The 16 expected put the clamped frame at 0.32 s or a
// little more, but short of the 0.34 s of a 17th step.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepCount,
                         ::testing::Values(StepCase{0.02f, 0.02f, 1.0f, 10, 10},      // one per frame
                                           StepCase{1.0f / 60, 0.02f, 1.0f, 60, 50},  // 50 Hz under 60 fps
                                           StepCase{0.05f, 0.02f, 1.0f, 10, 25},      // 2 or 3 per frame
                                           StepCase{0.02f, 0.02f, 0.5f, 10, 5},       // half speed: every other frame
                                           StepCase{0.02f, 0.01f, 0.5f, 10, 10},
                                           StepCase{0.1f, 0.02f, 0.0f, 10, 0},    // paused: none
                                           StepCase{1.0f, 0.02f, 1.0f, 1, 16}));  // clamped to the largest frame

// A system added later may lean on one added before it (an overlay drawing with the renderer's
// context), so the engine lets the later one go first.
TEST(EngineSystems, GoInTheReverseOrderOfTheirAdding) {
    // Writes its name from the destructor, so the list shows the order in which the engine lets
    // its systems go.
    struct Named final : EngineSystem {
        Named(std::string n, std::vector<std::string>& out) : name(std::move(n)), gone(out) {}
        ~Named() override { gone.push_back(name); }
        std::string name;
        std::vector<std::string>& gone;
    };
    // Declared outside the block so that it outlives the engine, whose systems write into it as
    // they are destroyed.
    std::vector<std::string> gone;
    {
        Engine engine;
        engine.AddSystem(std::make_unique<Named>("renderer", gone));
        engine.AddSystem(std::make_unique<Named>("overlay", gone));
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"overlay", "renderer"}));
}

// A refusal shows in three ways: the setter returns false, the scale stays at 1, and exactly one
// error line is logged.
TEST(Clock, RefusesANegativeTimeScaleAndKeepsTheValue) {
    Engine engine;
    Log::BeginCapture();
    EXPECT_FALSE(Time::setTimeScale(-1.0f));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    auto lines = Log::EndCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
}

}  // namespace

namespace {

TEST(SceneChange, ASceneSwappedDuringAFrameIsReplacedAtItsEnd) {
    // The swapper goes with its scene, so it reports through a flag that outlives it.
    static bool sceneStillMine = false;
    class Swapper : public Behaviour {
    public:
        void Update() override {
            Engine& e = *scene().engine();
            e.SetScene(std::make_unique<Scene>(&e, "next"));
            // Compares addresses right after SetScene: the engine must still hand out the scene
            // this component belongs to, since the rest of the frame runs on it.
            sceneStillMine = &e.scene() == &scene();
        }
    };
    Engine engine;
    engine.scene().CreateGameObject("S").AddComponent<Swapper>();
    engine.scene().CreateGameObject("Other").AddComponent<Recorder>();
    // Removes the Awake and OnEnable logged when the recorder was created, so the list starts with
    // the frame.
    gCalls.clear();
    engine.Frame(0.02f);
    EXPECT_TRUE(sceneStillMine);
    EXPECT_EQ(engine.scene().name(), "next");
    EXPECT_EQ(gCalls, (Calls{"R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"}))
        << "the old scene finishes its frame, then goes";
}

TEST(SceneChange, AwakeDuringASwapFindsAnEngineSceneNotNothing) {
    // Starts as a name that no scene here has, so an Awake that never ran cannot pass for the
    // expected answer.
    static std::string seen = "unset";
    class Asker : public Behaviour {
    public:
        void Awake() override { seen = Engine::Current()->scene().name(); }
    };
    class Requester : public Behaviour {
    public:
        void Update() override {
            Engine& e = *scene().engine();
            // The function runs at the end of the frame, after Update has returned, so it captures
            // the engine and nothing of the component.
            e.RequestSceneChange([&e] {
                auto next = std::make_unique<Scene>(&e, "next");
                // Awake runs right here, inside the function, before the new scene has been handed
                // to the engine. Whatever the engine calls its scene at that moment is what Asker
                // records.
                next->CreateGameObject("A").AddComponent<Asker>();
                return next;
            });
        }
    };
    Engine engine;
    engine.SetScene(std::make_unique<Scene>(&engine, "first"));
    engine.scene().CreateGameObject("R").AddComponent<Requester>();
    engine.Frame(0.02f);
    EXPECT_EQ(seen, "") << "the stand-in while the next scene is built at the end of the frame";
    EXPECT_EQ(engine.scene().name(), "next");
}

TEST(EngineSystems, ASystemAddedDuringAPassJoinsFromTheNextPass) {
    struct Counter : EngineSystem {
        int frames = 0;
        void OnFrameStart(Engine&) override { ++frames; }
    };
    // Adds its systems in its first pass only, and keeps a pointer to the last of them. That
    // counter must stay at 0 in the pass that added it and reach 1 in the next.
    struct Adder : EngineSystem {
        Counter* added = nullptr;
        void OnFrameStart(Engine& e) override {
            // Enough systems to make the list reallocate while it is being walked.
            if (!added)
                for (int i = 0; i < 64; ++i) added = &e.AddSystem(std::make_unique<Counter>());
        }
    };
    Engine engine;
    engine.AddSystem(std::make_unique<Adder>());
    engine.Frame(0.02f);
    Adder* adder = engine.GetSystem<Adder>();
    ASSERT_NE(adder->added, nullptr);
    EXPECT_EQ(adder->added->frames, 0);
    engine.Frame(0.02f);
    EXPECT_EQ(adder->added->frames, 1);
}

// Systems are looked up once per type and then kept: each engine still finds its own, a system added
// after a miss is found, and a lookup by base type finds the first system of that kind.
TEST(EngineSystems, EachEngineFindsItsOwnSystemsAddedAnyTime) {
    // The id tells the instances apart, so a lookup that returns a system of the right type from
    // the wrong engine is caught.
    struct Counter : EngineSystem {
        int id = 0;
    };
    struct Derived final : Counter {};
    auto engineA = std::make_unique<Engine>();
    Engine engineB;
    engineA->AddSystem(std::make_unique<Counter>()).id = 1;
    EXPECT_EQ(engineA->GetSystem<Counter>()->id, 1);
    // Asked right after the same type was found in the other engine, so an answer kept per type
    // alone would show here. The two misses must not be remembered either: both types are added
    // below and then found.
    EXPECT_EQ(engineB.GetSystem<Counter>(), nullptr);
    EXPECT_EQ(engineB.GetSystem<Derived>(), nullptr);
    engineB.AddSystem(std::make_unique<Derived>()).id = 2;
    engineB.AddSystem(std::make_unique<Counter>()).id = 3;
    EXPECT_EQ(engineB.GetSystem<Derived>()->id, 2);
    EXPECT_EQ(engineB.GetSystem<Counter>()->id, 2) << "the first system that is a Counter";
    EXPECT_EQ(engineA->GetSystem<Counter>()->id, 1);
    // An answer remembered by the engine's address alone could outlive the engine and turn up in a
    // new one placed at the same address.
    engineA.reset();
    Engine engineC;  // may reuse the freed engine's memory
    EXPECT_EQ(engineC.GetSystem<Counter>(), nullptr);
}

}  // namespace

namespace {

// What the next scene's component sees of the clock.
class ClockProbe : public Behaviour {
public:
    // The steps are only counted, while Awake, Start and Update each note the time and the frame
    // number, in the order they run.
    int steps = 0;
    std::vector<float> times;
    std::vector<std::int64_t> frames;
    void Awake() override { Seen(); }
    void Start() override { Seen(); }
    void FixedUpdate() override { ++steps; }
    void Update() override { Seen(); }

private:
    void Seen() {
        times.push_back(Time::time());
        frames.push_back(Time::frameCount());
    }
};

TEST(StartOver, ASceneBuiltToStartOverRunsAsTheFirstSceneOfARunDoes) {
    // Frames of 0.015 s against 0.02 s steps leave a part step behind that a fresh run does not have.
    for (const bool inFrame : {true, false}) {
        Engine engine;
        // Leaves 0.015 s waiting, too little for a step. Were it kept over a change between
        // frames, the two frames after it would bring the sum to 0.045 s and give two steps
        // instead of one.
        engine.Frame(0.015f);
        ClockProbe* probe = nullptr;
        auto build = [&] {
            // Called before the new scene is made, because the probe's Awake runs within this
            // function and must already read a clock at zero.
            engine.StartOver();
            auto next = std::make_unique<Scene>(&engine, "ride");
            probe = &next->CreateGameObject("Probe").AddComponent<ClockProbe>();
            return next;
        };
        if (inFrame) {
            class Changer : public Behaviour {
            public:
                std::function<std::unique_ptr<Scene>()> build;
                // Only asks for the change; the function runs at the end of this frame. It refers
                // to locals of the loop body, which are still alive then.
                void Update() override { scene().engine()->RequestSceneChange(build); }
            };
            engine.scene().CreateGameObject("Changer").AddComponent<Changer>().build = build;
            engine.Frame(0.015f);
        } else {
            // Outside a frame there is nothing to wait for: the probe must exist as soon as this
            // call returns, as the check below shows.
            engine.RequestSceneChange(build);
        }
        ASSERT_NE(probe, nullptr);
        engine.Frame(0.015f);
        engine.Frame(0.015f);
        // Start still reads 0, and the first Update already reads one frame's length while the
        // frame number is still 0. The floats can be compared exactly because 0.03f is exactly
        // twice 0.015f.
        const std::vector<float> times = {0.0f, 0.0f, 0.015f, 0.03f};
        const std::vector<std::int64_t> frames = {0, 0, 0, 1};
        EXPECT_EQ(probe->times, times) << (inFrame ? "in a frame" : "between frames");
        EXPECT_EQ(probe->frames, frames) << "Awake, Start before the first frame, two Updates";
        EXPECT_EQ(probe->steps, 1) << "0.03 s from zero hold one step";
    }
}

}  // namespace
