/*
 * Keeps the process-wide guard as a plain pointer, null until Install and never deleted here.
 */
#include "platform/scene/ReferenceGuard.h"

namespace platform {

namespace {
ReferenceGuard* gInstalled = nullptr;
}  // namespace

ReferenceGuard* ReferenceGuard::Installed() { return gInstalled; }
void ReferenceGuard::Install(ReferenceGuard* guard) { gInstalled = guard; }

}  // namespace platform
