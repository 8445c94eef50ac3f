/*
 * Exercises the coroutines a behaviour starts and the scene resumes at fixed points of a frame:
 * after Update for waits on time, the next frame, a predicate or a request, and after LateUpdate
 * for waits on the end of the frame. The routines report to a Probe, which counts resumes and
 * released guards and keeps events stamped with their frame, so a test sees both when a body ran
 * and whether an abandoned one let go of its locals. A Probe has to outlive the routines that
 * refer to it, because destroying a suspended routine still writes to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/scene/RoutineHandle.h"

using namespace platform;

namespace {

// What the routines under test saw; outlives every routine of a test.
struct Probe {
    // Counts passes beyond a wait; LoopOn also counts its first pass, made before it has waited at
    // all.
    int resumed = 0;
    int released = 0;  // Guard destructors run
    std::vector<std::string> events;
    // Filled from the result of StartCoroutine, so a body that runs before its first wait still
    // finds it empty.
    RoutineHandle self;

    // Frames counted from 1, as the test runs them; "-" between frames.
    void Mark(const std::string& what) {
        const Engine* engine = Engine::Current();
        const bool inFrame = engine && engine->inFrame();
        // During a frame frameCount still holds the number of frames completed, 0 in the first
        // one, hence the + 1: an event in the first frame reads "1:begin".
        events.push_back((inFrame ? std::to_string(Time::frameCount() + 1) : std::string("-")) + ":" + what);
    }
};

// A resource a routine holds; its release is what abandoning must not skip.
class Guard {
public:
    explicit Guard(Probe& probe) : probe_(probe) {}
    // A copy would count a second release for one hold and upset the exact totals the tests
    // compare.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { ++probe_.released; }

private:
    Probe& probe_;
};

// An operation finished by hand: setting done notifies nobody, so a waiting routine can learn of
// it only by asking isDone again.
class FakeRequest final : public AsyncOperation {
public:
    bool done = false;
    bool isDone() const override { return done; }
};

// Starts routines from its Update when told to, and marks its LateUpdate.
class Runner : public Behaviour {
public:
    std::function<void(Runner&)> onUpdate;
    Probe* lateProbe = nullptr;
    void Update() override {
        // The member is emptied before the call, so the action runs once. The local copy also
        // keeps the function alive if the action installs another or gets this component
        // destroyed.
        if (auto once = std::exchange(onUpdate, nullptr)) once(*this);
    }
    void LateUpdate() override {
        if (lateProbe) lateProbe->Mark("late");
    }
};

// The guard lives in the coroutine's frame, so it is released both when the body finishes and when
// it is abandoned at the wait; resumed grows only in the first case.
Routine WaitSeconds(Probe& p, float seconds) {
    Guard guard(p);
    co_await WaitForSeconds(seconds);
    ++p.resumed;
}

Routine Hold(Probe& p) {
    Guard guard(p);
    // Far longer than the game time a test lets pass, so this routine ends only by being
    // abandoned.
    co_await WaitForSeconds(1000.0f);
    ++p.resumed;
}

// Holds two guards while suspended, its own and the one inside the awaited child, so abandoning it
// must release both.
Routine HoldThroughChild(Probe& p) {
    Guard guard(p);
    co_await Hold(p);
    ++p.resumed;
}

enum class WaitKind { ZeroSeconds, NaNSeconds, NextFrame, TruePredicate, DoneRequest, EndOfFrame };

Routine LoopOn(Probe& p, WaitKind kind) {
    // A local of the coroutine's frame, so the awaited reference stays valid across suspensions.
    FakeRequest request;
    request.done = true;
    for (;;) {
        ++p.resumed;
        switch (kind) {
            case WaitKind::ZeroSeconds: co_await WaitForSeconds(0.0f); break;
            // NaN compares false with every number, so a deadline built from it could never count
            // as reached; it is expected to behave like zero seconds.
            case WaitKind::NaNSeconds: co_await WaitForSeconds(std::nanf("")); break;
            case WaitKind::NextFrame: co_await NextFrame{}; break;
            case WaitKind::TruePredicate: co_await WaitUntil([] { return true; }); break;
            case WaitKind::DoneRequest: co_await request; break;
            case WaitKind::EndOfFrame: co_await WaitForEndOfFrame{}; break;
        }
    }
}

void RunFrames(Engine& engine, int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    void Frames(int n) { RunFrames(engine, n); }

    Probe probe;  // outlives the routines the engine abandons at teardown
    Engine engine;
    // This and runner are references into the engine's scene, so they must be declared after
    // engine, which in turn must follow probe to be destroyed first.
    GameObject& object = engine.scene().CreateGameObject("Rider");
    Runner& runner = object.AddComponent<Runner>();
};

// Tables whose cases each need a fresh engine: the clock is one per process.
class RoutineTableTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }
};

TEST_F(RoutineTableTest, SecondsResumeAfterTheFrameThatReachesTheGameTime) {
    // Game time grows by dt times scale per frame. Waiting 0.3 s at scale 0.5 gains 0.05 s a frame
    // and ends in frame 6; at scale 2 it stands at 0.4 s in frame 2. Started in frame 1's Update
    // at 0.1 s, the wait is due at 0.4 s, in frame 4.
    struct Case {
        float seconds, dt, scale;
        bool startInUpdate;
        int frame;  // the frame after whose Update it resumes; 0: never
    } cases[] = {
        {0.3f, 0.1f, 1.0f, false, 3},       {0.3f, 0.1f, 0.5f, false, 6},   {0.3f, 0.1f, 2.0f, false, 2},
        {0.3f, 1 / 60.0f, 1.0f, false, 18}, {0.3f, 0.02f, 1.0f, false, 15},  // the clock falls just short of 0.3
        {1.0f, 0.02f, 1.0f, false, 50},     {0.3f, 0.1f, 1.0f, true, 4},     // started in frame 1 at 0.1 s
        {0.3f, 1.0f, 1.0f, false, 1},                                      // a long frame is clamped, still past 0.3 s
        {0.3f, 0.1f, 0.0f, false, 0},       {0.0f, 0.1f, 0.0f, false, 1},  // zero seconds needs no time to pass
        {0.0f, 0.1f, 1.0f, true, 2},        {-1.0f, 0.1f, 1.0f, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at dt " << c.dt << " scale " << c.scale
                                        << (c.startInUpdate ? " from Update" : " before the first frame"));
        Probe p;
        Engine engine;
        Time::setTimeScale(c.scale);
        Runner& runner = engine.scene().CreateGameObject("Rider").AddComponent<Runner>();
        auto start = [&](Runner& r) { r.StartCoroutine(WaitSeconds(p, c.seconds)); };
        if (c.startInUpdate)
            runner.onUpdate = start;
        else
            start(runner);
        int resumedIn = 0;
        // After 100 frames without a resume resumedIn is still 0, which is how a row that never
        // resumes matches its frame.
        for (int frame = 1; frame <= 100 && p.resumed == 0; ++frame) {
            engine.Frame(c.dt);
            if (p.resumed) resumedIn = frame;
        }
        EXPECT_EQ(resumedIn, c.frame);
        // A routine that never resumed still holds its guard here, since the engine has not been
        // torn down yet.
        EXPECT_EQ(p.released, c.frame ? 1 : 0);
    }
}

TEST_F(RoutineTest, EveryWaitInALoopResumesOncePerFrame) {
    struct Case {
        WaitKind kind;
        const char* name;
    } cases[] = {
        {WaitKind::ZeroSeconds, "zero seconds"}, {WaitKind::NaNSeconds, "NaN seconds"},
        {WaitKind::NextFrame, "next frame"},     {WaitKind::TruePredicate, "true predicate"},
        {WaitKind::DoneRequest, "done request"}, {WaitKind::EndOfFrame, "end of frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe p;
        const RoutineHandle before = runner.StartCoroutine(LoopOn(p, c.kind));
        EXPECT_EQ(p.resumed, 1) << "runs at once up to its first wait";
        Frames(5);
        EXPECT_EQ(p.resumed, 6) << "started between frames: once in each";

        Probe q;
        runner.onUpdate = [&](Runner& r) { r.StartCoroutine(LoopOn(q, c.kind)); };
        Frames(1);
        // The body counts 1 when it starts in Update, and an end-of-frame wait adds the second in
        // that same frame. Three more frames then give 5 against 4 for the other kinds.
        EXPECT_EQ(q.resumed, c.kind == WaitKind::EndOfFrame ? 2 : 1)
            << "only the end of frame comes in the frame it began";
        Frames(3);
        EXPECT_EQ(q.resumed, c.kind == WaitKind::EndOfFrame ? 5 : 4);
        // Both loops refer to probes local to this pass while the engine lives on, so they must be
        // stopped before p and q go out of scope.
        runner.StopAllCoroutines();
        EXPECT_FALSE(runner.scene().routines().IsRunning(before));
    }
}

TEST_F(RoutineTest, ConditionsResumeAfterTheUpdateThatMeetsThem) {
    FakeRequest request;
    bool flag = false;
    // The lambda object is a temporary that dies at the end of this statement while the coroutine
    // lives on. State is therefore passed as parameters, which are kept in the coroutine's frame;
    // a capture would dangle after the first wait.
    runner.StartCoroutine([](Probe& p, FakeRequest& r, bool& f) -> Routine {
        co_await r;
        p.Mark("request");
        co_await WaitUntil([&f] { return f; });
        p.Mark("flag");
    }(probe, request, flag));
    Frames(2);
    runner.onUpdate = [&](Runner&) { request.done = true; };
    Frames(2);
    runner.onUpdate = [&](Runner&) { flag = true; };
    Frames(1);
    // The request is met in the third Update and the flag in the fifth, and each resume falls in
    // that very frame. Frame 4 passes with the flag still false.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"3:request", "5:flag"}));
}

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdateAndOnlyOncePerFrame) {
    runner.lateProbe = &probe;
    runner.onUpdate = [&](Runner& r) {
        r.StartCoroutine([](Probe& p) -> Routine {
            p.Mark("begin");
            co_await WaitForEndOfFrame{};
            p.Mark("end");
            co_await WaitForEndOfFrame{};
            p.Mark("end");
            co_await NextFrame{};
            p.Mark("next");
            co_await WaitForEndOfFrame{};
            p.Mark("end");
        }(probe));
    };
    Frames(4);
    // The second end-of-frame wait begins at the end of frame 1 and must not be served there
    // again, so it ends in frame 2. NextFrame then resumes in frame 3 before LateUpdate, early
    // enough for the last wait to end in that frame.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"1:begin", "1:late", "1:end", "2:late", "2:end", "3:next",
                                                      "3:late", "3:end", "4:late"}));
}

TEST_F(RoutineTest, ChildRoutineRunsInsideItsParent) {
    runner.StartCoroutine([](Probe& p) -> Routine {
        p.Mark("parent");
        // Awaiting a routine starts it at once, so "child" is marked before any frame has run. The
        // parent continues in the same frame in which the child finishes.
        co_await [](Probe& c) -> Routine {
            Guard guard(c);
            c.Mark("child");
            co_await NextFrame{};
            co_await NextFrame{};
            c.Mark("child done");
        }(p);
        p.Mark("parent resumed");
        co_await [](Probe& c) -> Routine {
            c.Mark("no wait");
            // Makes the lambda a coroutine although it never waits; the parent then goes on
            // without a frame passing.
            co_return;
        }(p);
        p.Mark("parent done");
        co_await NextFrame{};
        p.Mark("parent end");
    }(probe));
    Frames(3);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"-:parent", "-:child", "2:child done", "2:parent resumed",
                                                      "2:no wait", "2:parent done", "3:parent end"}));
    EXPECT_EQ(probe.released, 1);
    EXPECT_EQ(engine.scene().routines().runningCount(), 0);
}

TEST_F(RoutineTableTest, LosingItsObjectAbandonsTheRoutineAndReleasesWhatItHolds) {
    struct Case {
        const char* name;
        std::function<void(GameObject& object, Runner& runner)> act;
    } cases[] = {
        {"deactivated", [](GameObject& o, Runner&) { o.SetActive(false); }},
        {"parent deactivated",
         [](GameObject& o, Runner&) {
             // The object's own active flag stays set here, so the routines have to end because of
             // an ancestor's state.
             GameObject& parent = o.scene().CreateGameObject("Parent");
             o.transform().SetParent(&parent.transform());
             parent.SetActive(false);
         }},
        {"destroyed", [](GameObject& o, Runner&) { o.scene().Destroy(o); }},
        {"destroyed in a frame",
         [](GameObject&, Runner& r) { r.onUpdate = [](Runner& self) { self.scene().Destroy(self.gameObject()); }; }},
        {"component destroyed", [](GameObject& o, Runner& r) { o.scene().Destroy(r); }},
        {"all stopped", [](GameObject&, Runner& r) { r.StopAllCoroutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe p;
        Engine engine;
        GameObject& o = engine.scene().CreateGameObject("Rider");
        Runner& r = o.AddComponent<Runner>();
        r.StartCoroutine(Hold(p));
        r.StartCoroutine(HoldThroughChild(p));
        RunFrames(engine, 1);
        c.act(o, r);
        // Gives destruction that waits for the end of a frame, and the action left in onUpdate, a
        // frame in which to happen.
        engine.Frame(0.1f);
        EXPECT_EQ(p.released, 3) << "both guards of the nested routine and the plain one";
        EXPECT_EQ(engine.scene().routines().runningCount(), 0);
        EXPECT_EQ(p.resumed, 0);
    }
}

TEST_F(RoutineTest, StopByHandle) {
    const RoutineHandle held = runner.StartCoroutine(Hold(probe));
    const RoutineHandle other = runner.StartCoroutine(Hold(probe));
    ASSERT_TRUE(held.valid());
    EXPECT_TRUE(runner.scene().routines().IsRunning(held));
    runner.StopCoroutine(held);
    // No frame has run since the stop, so the routine's locals are released inside StopCoroutine
    // itself.
    EXPECT_EQ(probe.released, 1);
    EXPECT_FALSE(runner.scene().routines().IsRunning(held));
    EXPECT_TRUE(runner.scene().routines().IsRunning(other));

    // The freed place goes to a new routine; the old handle must not reach it.
    const RoutineHandle reused = runner.StartCoroutine(Hold(probe));
    runner.StopCoroutine(held);
    runner.StopCoroutine(RoutineHandle{});
    EXPECT_NE(reused, held);
    EXPECT_TRUE(runner.scene().routines().IsRunning(reused));
    EXPECT_EQ(runner.scene().routines().runningCount(), 2);

    const RoutineHandle finished = runner.StartCoroutine(WaitSeconds(probe, 0.0f));
    Frames(1);
    EXPECT_FALSE(runner.scene().routines().IsRunning(finished));
    runner.StopCoroutine(finished);
    // Stopping a finished routine changes nothing: other and reused are the two still running.
    EXPECT_EQ(runner.scene().routines().runningCount(), 2);
}

// The body runs on to its next wait, never past it, and may no longer touch its component.
TEST_F(RoutineTableTest, ARoutineMayEndItsOwnRunFromInside) {
    struct Case {
        const char* name;
        void (*act)(Runner& runner, Probe& p);
        bool needsHandle;  // its handle exists only once the start has returned
    } cases[] = {
        {"stops itself", [](Runner& r, Probe& p) { r.StopCoroutine(p.self); }, true},
        {"deactivates its object", [](Runner& r, Probe&) { r.gameObject().SetActive(false); }, false},
        {"destroys its object", [](Runner& r, Probe&) { r.scene().Destroy(r.gameObject()); }, false},
        {"stops all and starts one",
         [](Runner& r, Probe& p) {
             r.StopAllCoroutines();
             r.StartCoroutine(WaitSeconds(p, 0.0f));
         },
         false},
    };
    for (const Case& c : cases) {
        for (const bool inFrame : {true, false}) {
            // Outside a frame the body acts inside StartCoroutine, before p.self has been
            // assigned, so there would be no handle to stop.
            if (c.needsHandle && !inFrame) continue;
            SCOPED_TRACE(testing::Message() << c.name << (inFrame ? " in a frame" : " outside a frame"));
            Probe p;
            Engine engine;
            Runner& r = engine.scene().CreateGameObject("Rider").AddComponent<Runner>();
            auto body = [](Runner& self, Probe& pr, void (*act)(Runner&, Probe&), bool wait) -> Routine {
                Guard guard(pr);
                // With the wait, act runs when the first frame resumes the body; without it,
                // inside the StartCoroutine call.
                if (wait) co_await NextFrame{};
                act(self, pr);  // self may be gone from here on
                pr.Mark("after");
                co_await NextFrame{};
                pr.Mark("never");
            };
            p.self = r.StartCoroutine(body(r, p, c.act, inFrame));
            engine.Frame(0.1f);
            engine.Frame(0.1f);
            EXPECT_EQ(p.events.size(), 1u);
            // At least one, because the action that starts another routine brings in a second
            // guard.
            EXPECT_GE(p.released, 1);
            EXPECT_FALSE(engine.scene().routines().IsRunning(p.self));
        }
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothing) {
    object.SetActive(false);
    Log::BeginCapture();
    const RoutineHandle h = runner.StartCoroutine(LoopOn(probe, WaitKind::NextFrame));
    EXPECT_EQ(Log::CountCaptured("Routine not started", LogLevel::Warning), 1);
    Log::EndCapture();
    EXPECT_FALSE(h.valid());
    // LoopOn counts before its first wait, so zero shows that the body was never entered.
    EXPECT_EQ(probe.resumed, 0);
}

TEST_F(RoutineTest, AnExceptionEndsTheWholeChainAndIsLogged) {
    Log::BeginCapture();
    runner.StartCoroutine([](Probe& p) -> Routine {
        Guard guard(p);
        co_await [](Probe& c) -> Routine {
            Guard inner(c);
            co_await NextFrame{};
            throw std::runtime_error("gearbox jammed");
        }(p);
        // Must not be reached: the child's exception passes through the co_await and unwinds this
        // body too, which releases both guards.
        ++p.resumed;
    }(probe));
    Frames(2);
    EXPECT_EQ(Log::CountCaptured("gearbox jammed", LogLevel::Error), 1);
    Log::EndCapture();
    EXPECT_EQ(probe.resumed, 0);
    EXPECT_EQ(probe.released, 2);
    EXPECT_EQ(engine.scene().routines().runningCount(), 0);
}

TEST_F(RoutineTest, RestartedRoutinesReusePooledFrames) {
    // A throttle cut at every gear change.
    auto changeGear = [&] {
        runner.StartCoroutine(WaitSeconds(probe, 0.3f));
        Frames(4);
    };
    changeGear();
    // Read after one full round, so memory first taken from the system does not count; the 20
    // rounds that follow must take none.
    const auto warmed = RoutineFramePool::systemAllocations();
    for (int gear = 0; gear < 20; ++gear) changeGear();
    EXPECT_EQ(RoutineFramePool::systemAllocations(), warmed);
    // Four frames of 0.1 s outlast the 0.3 s wait, so each round finishes: 1 + 20 = 21.
    EXPECT_EQ(probe.resumed, 21);
}

}  // namespace
