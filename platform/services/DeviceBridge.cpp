#include "platform/services/DeviceBridge.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/WebAddress.h"

namespace platform {

DeviceBridge& DeviceBridge::Of(Engine& engine) {
    if (DeviceBridge* bridge = engine.GetSystem<DeviceBridge>()) return *bridge;
    return engine.AddSystem(MakeDeviceBridge());
}

bool DeviceBridge::OpenURL(std::string_view address) {
    // The address is never echoed: it may be long, or made to look like something else in the log.
    if (!WebAddress::IsHttp(address)) {
        Log::Warning("Link not opened: only absolute http and https addresses are opened");
        return false;
    }
    return Launch(address);
}

}  // namespace platform
