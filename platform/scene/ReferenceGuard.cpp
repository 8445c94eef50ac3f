/*
 * Looks up and installs the reference guard on whichever EngineContext is current, so the intended
 * engine must be made current first.
 */
#include "platform/scene/ReferenceGuard.h"

#include "platform/core/EngineContext.h"

namespace platform {

ReferenceGuard* ReferenceGuard::Installed() { return EngineContext::Current().referenceGuard(); }
void ReferenceGuard::Install(ReferenceGuard* guard) { EngineContext::Current().setReferenceGuard(guard); }

}  // namespace platform
