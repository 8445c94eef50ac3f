#include <emscripten.h>

#include "platform/services/DurableStorage.h"

namespace platform::DurableStorage {

// The page mounts the browser's storage where the settings live and reads it before the game starts;
// copying back runs in the background, and a failure there is the page's to report.
void Commit() {
    EM_ASM({
        if (typeof Module.commitStorage == 'function') Module.commitStorage();
    });
}

}  // namespace platform::DurableStorage
