/*
 * Tests the scene's self-check, FirstFault(), from two sides: a busy scene must give an empty
 * string after each frame, and a scene broken on purpose must give text that names the fault.
 * InvariantProbe hands out references to private state, and the lambdas of the table use them to
 * spoil one thing in a scene that has already run a frame. Each table case first asks for an empty
 * answer, then applies its break and looks for the expected words. The last two tests depend on
 * PELMORA_VALIDATE, which decides whether a failed check ends the process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/Assert.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/scene/WaitForEndOfFrame.h"
#include "platform/scene/WaitForSeconds.h"

namespace platform {

// Reaches into the books to break one invariant at a time.
class InvariantProbe {
public:
    // These accessors return references, so a write in a test lands in the scene's own state and
    // goes round whatever upkeep the public methods would do.
    static std::vector<Component*>& updates(Scene& s) { return s.updates_; }
    static std::vector<Component*>& lateUpdates(Scene& s) { return s.lateUpdates_; }
    static std::vector<Component*>& pendingStart(Scene& s) { return s.pendingStart_; }
    static std::vector<GameObject*>& pendingDestroy(Scene& s) { return s.pendingDestroyObjects_; }
    static int& batchDepth(Scene& s) { return s.batchDepth_; }
    static bool& destroyed(Component& c) { return c.destroyed_; }
    static bool& started(Component& c) { return c.started_; }
    static Vector3& localPosition(Transform& t) { return t.localPosition_; }
    static std::uint64_t& stamp(Transform& t) { return t.stamp_; }
    static std::uint64_t& worldVersion(Transform& t) { return t.worldVersion_; }
    static std::uint64_t& checkedAt(Transform& t) { return t.checkedAt_; }
    // As if never composed: the next read composes it again, for the version it already had.
    static void forgetWorld(Transform& t) { t.worldVersion_ = t.checkedAt_ = Transform::kNever; }
    static std::vector<Transform*>& children(Transform& t) { return t.children_; }
};

}  // namespace platform

using namespace platform;

namespace {

using Probe = InvariantProbe;

// The empty LateUpdate matters: one case below takes a Ticker out of the late update list, so the
// override has to get it listed there.
class Ticker : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override {}
};

// Never returns, so its routine stays in the running count until something stops it. With frames
// of 0.02 s the 0.05 s wait spans several frames, and the second wait puts a resume at the end of
// a frame into each round.
Routine Blink(GameObject& target) {
    for (;;) {
        co_await WaitForSeconds(0.05f);
        target.SetActive(!target.activeSelf());
        co_await WaitForEndOfFrame{};
    }
}

// Spawns, reparents, moves and destroys a little each frame, with routines of its own.
class Churn : public Behaviour {
public:
    int frame = 0;
    // The routine is started on this component, not on the Blinker it switches off and on. The
    // Blinker is also the first child made, before any spawned one.
    void Start() override { StartCoroutine(Blink(scene().CreateGameObject("Blinker", &transform()))); }
    void Update() override {
        ++frame;
        GameObject& spawned = scene().CreateGameObject("Spawned" + std::to_string(frame), &transform());
        spawned.AddComponent<Ticker>();
        spawned.transform().setLocalPosition({float(frame), 0, 0});
        // Moving the parent after the child got its local position changes the child's world
        // placement from above, without touching the child itself.
        transform().setPosition({0, float(frame) * 0.1f, 0});
        if (frame % 3 == 0) scene().Destroy(spawned);
        // At frame 12 both this and the condition above hold, so an object already handed to
        // Destroy is also moved to the root.
        if (frame % 4 == 0) spawned.transform().SetParent(nullptr);
        // Index 1 passes over the first child, and the count check makes sure that index exists.
        // At frame 15 this comes right after the newly spawned object was handed to Destroy as
        // well.
        if (frame % 5 == 0 && transform().childCount() > 2) scene().Destroy(transform().GetChild(1)->gameObject());
    }
};

class ValidationTest : public ::testing::Test {
public:
    // A parent with a child, both with a component, run for a frame so that everything is started
    // and every world placement has been read (clean).
    void SetUp() override {
        parent = &scene().CreateGameObject("Parent");
        child = &scene().CreateGameObject("Child", &parent->transform());
        // The two Tickers give the update list the two entries that the out-of-order case swaps.
        parentTicker = &parent->AddComponent<Ticker>();
        childTicker = &child->AddComponent<Ticker>();
        engine.Frame(0.02f);
        child->transform().position();
    }
    Scene& scene() { return engine.scene(); }

    Engine engine;  // the cases of the table below reach everything
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    Ticker* parentTicker = nullptr;
    Ticker* childTicker = nullptr;
};

TEST_F(ValidationTest, BusyScenesStaySoundFrameAfterFrame) {
    scene().CreateGameObject("Churn").AddComponent<Churn>();
    // Forty frames of 0.02 s make 0.8 s, enough for the blink to toggle many times and for the
    // steps taken every third, fourth and fifth frame to coincide in pairs.
    for (int i = 0; i < 40; ++i) {
        engine.Frame(0.02f);
        child->transform().position();
        // ASSERT rather than EXPECT stops at the first bad frame, since later faults may only
        // follow from it.
        ASSERT_EQ(scene().FirstFault(), "") << "after frame " << i;
    }
    // Blink has no end, so a count of zero would mean that its routine never started or was lost
    // on the way.
    EXPECT_GT(scene().routines().runningCount(), 0);
}

// The name becomes part of the test's name, breakIt receives the running fixture, and fault is a
// piece of the expected message, not necessarily all of it.
struct BrokenCase {
    const char* name;
    std::function<void(ValidationTest&)> breakIt;
    const char* fault;
};

class BrokenBooksTest : public ValidationTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenBooksTest, FirstFaultNamesTheBrokenInvariant) {
    // Without this check a fault already present after SetUp could pass for the one the case is
    // about to cause.
    ASSERT_EQ(scene().FirstFault(), "");
    GetParam().breakIt(*this);
    // A substring search lets a case leave out the object's name, as the swapped list does, where
    // either Ticker might be reported.
    EXPECT_NE(scene().FirstFault().find(GetParam().fault), std::string::npos) << scene().FirstFault();
}

// Takes out the first match only. The component must be in the list, because erasing the end
// iterator is undefined.
void RemoveFrom(std::vector<Component*>& list, Component* c) { list.erase(std::find(list.begin(), list.end(), c)); }

// The last argument turns each case's name into the test's suffix, so googletest needs the names
// to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenBooksTest,
    ::testing::Values(
        BrokenCase{"DestroyedComponentKept", [](ValidationTest& f) { Probe::destroyed(*f.childTicker) = true; },
                   "a destroyed component is still registered ('Child')"},
        BrokenCase{"ComponentListedTwiceInAHookList",
                   [](ValidationTest& f) { Probe::updates(f.scene()).push_back(f.childTicker); },
                   "the update list is out of step with the registered components ('Child')"},
        BrokenCase{"HookListOutOfOrder",
                   [](ValidationTest& f) { std::swap(Probe::updates(f.scene())[0], Probe::updates(f.scene())[1]); },
                   "the update list is out of step"},
        BrokenCase{"ComponentDroppedFromAHookItStillWants",
                   [](ValidationTest& f) { RemoveFrom(Probe::lateUpdates(f.scene()), f.parentTicker); },
                   "the late update list is out of step with the registered components ('Parent')"},
        BrokenCase{"UnstartedComponentMissingItsStart",
                   [](ValidationTest& f) {
                       // Added after SetUp's frame with no frame following, so its Start is still
                       // due when its entry is taken away.
                       Ticker& late = f.child->template AddComponent<Ticker>();
                       RemoveFrom(Probe::pendingStart(f.scene()), &late);
                   },
                   "the pending Starts are out of step"},
        BrokenCase{"StartedComponentStillPending",
                   [](ValidationTest& f) {
                       Ticker& late = f.child->template AddComponent<Ticker>();
                       // The reverse of the case above: the entry stays in the pending list while
                       // the flag claims that Start has already run.
                       Probe::started(late) = true;
                   },
                   "a started component waits for its Start"},
        BrokenCase{"DestructionLeftPending",
                   [](ValidationTest& f) { Probe::pendingDestroy(f.scene()).push_back(f.child); },
                   "destructions are still pending"},
        BrokenCase{"CreationBatchLeftOpen", [](ValidationTest& f) { Probe::batchDepth(f.scene()) = 1; },
                   "a creation batch is still open"},
        BrokenCase{"ParentMovedWithoutANewStamp",
                   [](ValidationTest& f) {
                       // The parent's own cache is composed again, its child still claims the old version.
                       Probe::localPosition(f.parent->transform()) = {0, 5, 0};
                       Probe::forgetWorld(f.parent->transform());
                       // This read composes the parent with y = 5 under the version it had before,
                       // so comparing versions alone would not show that the child is out of date.
                       f.parent->transform().position();
                   },
                   "object 'Child': its cached world placement is stale"},
        BrokenCase{"CurrentChildBelowAStaleParent",
                   [](ValidationTest& f) { Probe::forgetWorld(f.parent->transform()); },
                   "object 'Child': its world placement is current below a stale parent"},
        BrokenCase{
            "CacheAheadOfItsChain",
            [](ValidationTest& f) { Probe::worldVersion(f.child->transform()) = f.scene().context().lastStamp() + 1; },
            "object 'Child': its cached world placement claims a version its chain has not reached"},
        BrokenCase{"StaleCacheMarkedChecked",
                   [](ValidationTest& f) {
                       // A change that reached the stamp but not the counter's fast path.
                       Probe::stamp(f.parent->transform()) = f.scene().context().NextStamp();
                       // Read after NextStamp(), so the mark equals the newest stamp and the cache
                       // looks checked, although it was composed for an older one.
                       Probe::checkedAt(f.parent->transform()) = f.scene().context().lastStamp();
                   },
                   "object 'Parent': its cached world placement is stale, yet marked checked since the last change"},
        BrokenCase{"VersionGoingBack",
                   [](ValidationTest& f) {
                       // A version can only go back against one seen earlier, so the check runs
                       // once with the real stamp before it is set to 0.
                       f.scene().FirstFault();
                       Probe::stamp(f.child->transform()) = 0;
                   },
                   "object 'Child': its version went back"},
        BrokenCase{"ParentForgettingItsChild",
                   [](ValidationTest& f) { Probe::children(f.parent->transform()).clear(); },
                   "object 'Child': its parent does not list it among its children"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ValidationTest, AFrameChecksTheBooksInValidationBuilds) {
#ifndef PELMORA_VALIDATE
    GTEST_SKIP() << "validation is off in this build";
#else
    // In this style the death test's child process runs the test binary afresh instead of carrying
    // on from a bare fork, which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Probe::destroyed(*childTicker) = true;
    // The pattern is a regular expression: the parentheses are escaped to match literally, and the
    // .* skips the condition's text printed before the message.
    EXPECT_DEATH(engine.Frame(0.02f), "assertion failed: .*a destroyed component is still registered \\('Child'\\)");
#endif
}

TEST(AssertTest, AbortsOnlyInValidationBuildsAndCostsNothingOtherwise) {
    int evaluated = 0;
    // The increment makes evaluation countable: 1 where the assertion is compiled in, 0 where it
    // is not.
    PELMORA_ASSERT(++evaluated > 0, "holds");
#ifdef PELMORA_VALIDATE
    EXPECT_EQ(evaluated, 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The count is 1 here, so the condition fails; the expected text holds the condition as
    // written in the source, then the message.
    EXPECT_DEATH(PELMORA_ASSERT(evaluated == 0, "the count is off"),
                 "assertion failed: evaluated == 0: the count is off");
#else
    EXPECT_EQ(evaluated, 0) << "the condition of a compiled-out assertion is never evaluated";
#endif
}

}  // namespace
