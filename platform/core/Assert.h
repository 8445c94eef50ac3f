#pragma once

// Internal invariants of the engine, checked in validation builds (PELMORA_VALIDATE) and compiled out
// otherwise. A broken invariant is a bug in our code, never something content can cause: content
// faults get a warning and a safe state instead.
namespace platform::detail {

// Logs the failed condition and where it is, then aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace platform::detail

#ifdef PELMORA_VALIDATE
#define PELMORA_ASSERT(cond, msg) \
    ((cond) ? static_cast<void>(0) : ::platform::detail::AssertFailed(#cond, (msg), __FILE__, __LINE__))
#else
// Unevaluated, so the condition costs nothing but still has to compile.
#define PELMORA_ASSERT(cond, msg) static_cast<void>(sizeof(!(cond)))
#endif
