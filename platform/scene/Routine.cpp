/*
 * Hands an escaped exception to the awaiting parent, or logs it when there is none.
 */
#include "platform/scene/Routine.h"

#include <stdexcept>

#include "platform/core/Log.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
    if (continuation_) {
        exception_ = std::current_exception();
        return;
    }
    // Rethrows the current exception to learn its type.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::ErrorF("Routine ended by an exception: %s", e.what());
    } catch (...) {
        Log::Error("Routine ended by an exception");
    }
}

}  // namespace platform
