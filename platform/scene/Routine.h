#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "platform/scene/AsyncOperation.h"
#include "platform/scene/NextFrame.h"
#include "platform/scene/RoutineFramePool.h"
#include "platform/scene/RoutineWait.h"
#include "platform/scene/WaitForEndOfFrame.h"
#include "platform/scene/WaitForSeconds.h"
#include "platform/scene/WaitUntil.h"

namespace platform {

class RoutineScheduler;

// Anything that describes its wait for a routine: WaitForSeconds, NextFrame, WaitForEndOfFrame,
// WaitUntil, an AsyncOperation.
template <typename A>
concept RoutineAwaitable = requires(A& awaitable) {
    { awaitable.routineWait() } -> std::same_as<RoutineWait>;
};

// The return type of a routine: a coroutine started by a component (StartCoroutine) that runs at once up
// to its first wait. Inside it, `co_await` accepts the waits above and another Routine, which runs as a
// child of the same owner; the awaiting routine resumes when the child ends. Anything else is rejected
// at compile time, so nothing can suspend a routine where the scheduler would never resume it.
// Owns its coroutine frame until started; destroying the frame runs the destructors of its locals.
class [[nodiscard]] Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    class promise_type {
    public:
        // Frames come from the pool: starting a routine again does not reach malloc once warmed up.
        static void* operator new(std::size_t bytes) { return RoutineFramePool::Allocate(bytes); }
        static void operator delete(void* frame) noexcept { RoutineFramePool::Free(frame); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept { return FinalAwaiter{}; }
        void return_void() noexcept {}
        // A child's exception goes on in its parent; the started routine logs it and ends.
        void unhandled_exception();

        template <RoutineAwaitable A> auto await_transform(A&& awaitable) {
            return SuspendAwaiter{awaitable.routineWait()};
        }
        auto await_transform(Routine&& child) { return ChildAwaiter{child.handle_}; }
        auto await_transform(Routine& child) { return ChildAwaiter{child.handle_}; }

        // The scheduler's record of what this routine's chain waits for.
        void BindTo(RoutineWait& chain) { chain_ = &chain; }

    private:
        struct SuspendAwaiter {
            RoutineWait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle self) noexcept {
                RoutineWait* chain = self.promise().chain_;
                if (!chain) return;
                *chain = wait;
                chain->waiter = self;
            }
            void await_resume() const noexcept {}
        };

        struct ChildAwaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept {
                child.promise().chain_ = parent.promise().chain_;
                child.promise().continuation_ = parent;
                return child;
            }
            void await_resume() const {
                if (child && child.promise().exception_) std::rethrow_exception(child.promise().exception_);
            }
        };

        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) noexcept {
                std::coroutine_handle<> parent = self.promise().continuation_;
                return parent ? parent : std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };

        RoutineWait* chain_ = nullptr;
        std::coroutine_handle<> continuation_;
        std::exception_ptr exception_;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // False once moved from or started.
    bool valid() const { return static_cast<bool>(handle_); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }
    void Reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    Handle handle_;
};

}  // namespace platform
