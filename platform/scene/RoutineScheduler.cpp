#include "platform/scene/RoutineScheduler.h"

#include <cmath>
#include <deque>
#include <exception>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"

namespace platform {

namespace {

// Against float drift of the game clock: 0.3 s at 0.1 s frames resumes after the third frame.
constexpr double kSecondsTolerance = 1e-5;
constexpr std::size_t kReservedWaits = 64;

// The frame a wait begins in. Between frames that is the frame just ended, so the coming one resumes it.
std::int64_t WaitFrame() {
    const Engine* engine = Engine::Current();
    const bool inFrame = engine && engine->inFrame();
    return inFrame ? Time::frameCount() : Time::frameCount() - 1;
}

}  // namespace

struct RoutineScheduler::Impl {
    struct Task {
        Routine::Handle root;
        Component* owner = nullptr;  // compared, never dereferenced: it may be gone while its routine unwinds
        RoutineWait wait;
        double deadline = 0.0;
        std::int64_t waitFrame = 0;
        std::uint32_t generation = 1;
        bool live = false;
        bool running = false;  // its body or its predicate is on the stack: it may only be marked stopped
        bool stopRequested = false;
    };
    // A place in a waiting list; stale once its task ended (the generation moved on).
    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    struct WaitList {
        std::vector<Entry> waiting;
        std::vector<Entry> pass;  // the entries of the pass under way; swapped, so capacity is reused
        bool resuming = false;
    };

    // A deque keeps tasks in place while a running routine starts others.
    std::deque<Task> tasks;
    std::vector<std::uint32_t> freeSlots;
    WaitList afterUpdate;
    WaitList endOfFrame;
    int count = 0;
    bool closing = false;
    // Entries per slot while checking the books; kept, so that a check allocates only when slots grow.
    mutable std::vector<std::uint8_t> entriesOf;

    Impl() {
        freeSlots.reserve(kReservedWaits);
        for (WaitList* list : {&afterUpdate, &endOfFrame}) {
            list->waiting.reserve(kReservedWaits);
            list->pass.reserve(kReservedWaits);
        }
    }

    static std::uint64_t IdOf(std::uint32_t slot, std::uint32_t generation) {
        return (std::uint64_t(generation) << 32) | (std::uint64_t(slot) + 1);
    }

    Task* Find(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= tasks.size()) return nullptr;
        Task& t = tasks[slot];
        return t.live && t.generation == generation ? &t : nullptr;
    }
    static std::uint32_t SlotOf(std::uint64_t id) { return std::uint32_t(id & 0xffffffffu) - 1; }
    Task* Find(std::uint64_t id) { return id == 0 ? nullptr : Find(SlotOf(id), std::uint32_t(id >> 32)); }

    std::uint32_t Acquire() {
        if (!freeSlots.empty()) {
            const std::uint32_t slot = freeSlots.back();
            freeSlots.pop_back();
            return slot;
        }
        tasks.emplace_back();
        return std::uint32_t(tasks.size() - 1);
    }

    // Frees the slot before destroying the frame: destructors of the routine's locals may start or stop
    // routines and must find the books in order.
    void Release(std::uint32_t slot) {
        Task& t = tasks[slot];
        PELMORA_ASSERT(t.live, "a routine slot is released twice");
        const Routine::Handle root = t.root;
        if (!t.stopRequested) --count;
        const std::uint32_t next = t.generation + 1;
        t = Task{};
        t.generation = next;
        freeSlots.push_back(slot);
        root.destroy();
    }

    void Abandon(std::uint32_t slot) {
        Task& t = tasks[slot];
        if (t.stopRequested) return;
        if (!t.running) {
            Release(slot);
            return;
        }
        t.stopRequested = true;
        --count;
    }

    // Resumes the innermost routine of the chain until it waits again or the chain ends.
    void Run(std::uint32_t slot) {
        Task& t = tasks[slot];
        const std::coroutine_handle<> waiter = t.wait.waiter;
        t.wait = RoutineWait{};
        t.running = true;
        waiter.resume();
        t.running = false;
        if (t.stopRequested || t.root.done()) {
            Release(slot);
            return;
        }
        Enqueue(slot);
    }

    void Enqueue(std::uint32_t slot) {
        Task& t = tasks[slot];
        const Entry entry{slot, t.generation};
        switch (t.wait.kind) {
            case RoutineWait::Kind::EndOfFrame: endOfFrame.waiting.push_back(entry); return;
            case RoutineWait::Kind::Seconds:
                // NaN would hold the routine for ever; it counts as no time at all.
                t.deadline = double(Time::time()) + (std::isnan(t.wait.seconds) ? 0.0 : double(t.wait.seconds));
                [[fallthrough]];
            case RoutineWait::Kind::NextFrame:
            case RoutineWait::Kind::Condition:
                t.waitFrame = WaitFrame();
                afterUpdate.waiting.push_back(entry);
                return;
            case RoutineWait::Kind::None: break;
        }
        // Only the awaitables above can suspend a routine; nothing would ever resume this one.
        Release(slot);
    }

    // Whether the wait is over; a predicate may stop its own routine, which then ends here.
    bool Poll(std::uint32_t slot, const Clock& clock) {
        Task& t = tasks[slot];
        if (t.wait.kind == RoutineWait::Kind::EndOfFrame) return true;
        if (clock.frameCount() <= t.waitFrame) return false;
        if (t.wait.kind == RoutineWait::Kind::Seconds) return double(clock.time()) + kSecondsTolerance >= t.deadline;
        if (t.wait.kind != RoutineWait::Kind::Condition) return true;
        bool ready = false;
        t.running = true;
        try {
            ready = t.wait.test(t.wait.subject);
        } catch (const std::exception& e) {
            Log::ErrorF("Routine stopped: its wait condition threw: %s", e.what());
            Abandon(slot);
        } catch (...) {
            Log::Error("Routine stopped: its wait condition threw");
            Abandon(slot);
        }
        t.running = false;
        if (!t.stopRequested) return ready;
        Release(slot);
        return false;
    }

    void Resume(WaitList& list) {
        if (list.resuming || list.waiting.empty()) return;
        list.resuming = true;
        list.pass.swap(list.waiting);
        // Found once a pass: the clock of the engine whose frame runs these routines.
        const Clock& clock = EngineContext::Current().clock();
        for (const Entry entry : list.pass) {
            const Task* t = Find(entry.slot, entry.generation);
            if (!t || t->running || t->stopRequested) continue;
            if (!Poll(entry.slot, clock)) {
                if (Find(entry.slot, entry.generation)) list.waiting.push_back(entry);
                continue;
            }
            Run(entry.slot);
        }
        list.pass.clear();
        list.resuming = false;
    }

    const char* SlotFault() const {
        int live = 0;
        for (const Task& t : tasks) {
            if (!t.live) continue;
            if (t.running || t.stopRequested) return "a routine is still marked running or stopping between frames";
            if (t.wait.kind == RoutineWait::Kind::None || !t.wait.waiter) return "a live routine waits for nothing";
            ++live;
        }
        if (live != count) return "the running count differs from the live routines";
        if (freeSlots.size() + std::size_t(live) != tasks.size()) return "free and live slots do not add up";
        entriesOf.assign(tasks.size(), 0);
        for (const std::uint32_t slot : freeSlots) {
            if (slot >= tasks.size() || tasks[slot].live) return "a free slot is out of range or live";
            if (entriesOf[slot]++) return "a slot is free twice";
        }
        return nullptr;
    }

    // Every live routine waits in exactly one list; entries of ended routines are stale and skipped.
    const char* WaitFault() const {
        if (afterUpdate.resuming || endOfFrame.resuming || !afterUpdate.pass.empty() || !endOfFrame.pass.empty())
            return "a resume pass is still under way between frames";
        entriesOf.assign(tasks.size(), 0);
        for (const WaitList* list : {&afterUpdate, &endOfFrame})
            for (const Entry e : list->waiting) {
                if (e.slot >= tasks.size()) return "a waiting entry names a slot that does not exist";
                const Task& t = tasks[e.slot];
                if (t.generation != e.generation) continue;
                if (!t.live) return "a waiting entry names a free slot's next routine";
                if (entriesOf[e.slot]++) return "a routine waits twice";
            }
        for (std::size_t slot = 0; slot < tasks.size(); ++slot)
            if (tasks[slot].live && !entriesOf[slot]) return "a live routine waits in no list and would never resume";
        return nullptr;
    }
};

RoutineScheduler::RoutineScheduler() : impl_(std::make_unique<Impl>()) {}

RoutineScheduler::~RoutineScheduler() {
    impl_->closing = true;
    for (std::uint32_t slot = 0; slot < impl_->tasks.size(); ++slot)
        if (impl_->tasks[slot].live && !impl_->tasks[slot].running) impl_->Release(slot);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    const Routine::Handle root = routine.Release();
    if (!root) return {};
    if (impl_->closing) {
        root.destroy();
        return {};
    }
    // Its object's deactivation, which would abandon it, has already happened.
    if (owner.isDestroyed() || !owner.gameObject().activeInHierarchy()) {
        Log::WarningF("Routine not started: '%s' is inactive or destroyed", owner.name().c_str());
        root.destroy();
        return {};
    }
    const std::uint32_t slot = impl_->Acquire();
    Impl::Task& t = impl_->tasks[slot];
    t.root = root;
    t.owner = &owner;
    t.live = true;
    t.wait.waiter = root;
    root.promise().BindTo(t.wait);
    ++impl_->count;
    const RoutineHandle handle(Impl::IdOf(slot, t.generation));
    impl_->Run(slot);
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (impl_->Find(handle.id())) impl_->Abandon(Impl::SlotOf(handle.id()));
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    const Impl::Task* t = impl_->Find(handle.id());
    return t && !t->stopRequested;
}

void RoutineScheduler::AbandonOwner(Component& owner) {
    if (impl_->count == 0) return;
    // Destructors of abandoned locals may start routines: the deque may grow under the loop.
    for (std::uint32_t slot = 0; slot < impl_->tasks.size(); ++slot) {
        const Impl::Task& t = impl_->tasks[slot];
        if (t.live && t.owner == &owner) impl_->Abandon(slot);
    }
}

void RoutineScheduler::ResumeAfterUpdate() { impl_->Resume(impl_->afterUpdate); }

void RoutineScheduler::ResumeEndOfFrame() { impl_->Resume(impl_->endOfFrame); }

int RoutineScheduler::runningCount() const { return impl_->count; }

const char* RoutineScheduler::FirstFault() const {
    if (const char* fault = impl_->SlotFault()) return fault;
    return impl_->WaitFault();
}

}  // namespace platform
