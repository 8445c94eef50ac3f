#include "platform/core/Assert.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace platform::detail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    // The process is about to end: the line must be seen even where stderr was muted.
    Log::SetStderrEnabled(true);
    Log::ErrorF("assertion failed: %s: %s (%s:%d)", condition, message ? message : "", file, line);
    std::abort();
}

}  // namespace platform::detail
