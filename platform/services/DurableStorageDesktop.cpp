/*
 * Leaves Commit empty, so callers need no platform check around it.
 */
#include "platform/services/DurableStorage.h"

namespace platform::DurableStorage {

void Commit() {}

}  // namespace platform::DurableStorage
