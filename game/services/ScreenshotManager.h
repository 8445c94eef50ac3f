#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace platform {
class Button;
class Camera;
class Routine;
template <typename T> class TypeBuilder;
}  // namespace platform

class Toast;

// Saves what the main camera shows (nothing of other cameras or of the screen layers) as a PNG of the
// screen's size into "Pelmora/Screenshots" under the device's public picture folder, and tells the
// gallery about it. Captures run at the end of the frame; a press that fails writes one error line.
class ScreenshotManager final : public platform::Behaviour {
public:
    static constexpr const char* kFolder = "Pelmora/Screenshots";

    platform::Camera* mainCamera = nullptr;
    // May be empty.
    platform::Button* captureButton = nullptr;
    // Shows "Saved" and the file name; may be empty.
    Toast* savedToast = nullptr;

    void Start() override;
    void TakeScreenshot();

    // "Screenshot_yyyyMMdd_HHmmss.png" of that local time.
    static std::string FileName(const std::tm& localTime);

    static void Reflect(platform::TypeBuilder<ScreenshotManager>& t);

private:
    void CheckPermissions();
    platform::Routine CaptureScreenshot();
    // The camera's picture as PNG; false (with the reason logged) when there is none.
    bool Capture(std::vector<std::uint8_t>& png);
    void SaveScreenshotToPublicFolder(const std::vector<std::uint8_t>& screenshotBytes);
    std::filesystem::path GetPublicDCIMPath() const;
    void NotifyGalleryAboutScreenshot(const std::filesystem::path& filePath);
};
