#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/scene/EngineSystem.h"

namespace platform {

class Engine;

// What the game asks of the device beyond the engine: runtime permissions, the public picture folder,
// the gallery's media scanner and the system's browser.
class DeviceBridge : public EngineSystem {
public:
    static constexpr std::string_view kWriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr std::string_view kMediaScan = "android.intent.action.MEDIA_SCANNER_SCAN_FILE";

    // The engine's bridge; the back end of this build is added on first use.
    static DeviceBridge& Of(Engine& engine);

    virtual bool HasPermission(std::string_view permission) const = 0;
    // Asks the user; the answer comes later, or never.
    virtual void RequestPermission(std::string_view permission) = 0;
    // The absolute path of the device's public camera-pictures folder; empty when there is none.
    virtual std::filesystem::path PublicPicturesDirectory() const = 0;
    // Tells the gallery about a new picture file.
    virtual void AnnounceMediaFile(const std::filesystem::path& file) = 0;

    // Opens an absolute http or https address in the system's browser, never through a shell.
    // Anything else gets one warning and opens nothing. True when the browser was asked.
    bool OpenURL(std::string_view address);

protected:
    // Hands an address that passed the checks to the system.
    virtual bool Launch(std::string_view address) = 0;
};

// The back end compiled into this build.
std::unique_ptr<DeviceBridge> MakeDeviceBridge();

}  // namespace platform
