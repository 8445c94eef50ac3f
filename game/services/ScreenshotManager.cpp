/*
 * Renders the main camera into an off-screen texture, encodes the pixels and stores them as a
 * picture file. A button press or a direct call to TakeScreenshot starts a coroutine, which runs
 * Capture and, only if that succeeds, the save. Each step that fails logs its reason and ends the
 * chain, so the gallery and the toast hear only of files that were written.
 */
#include "game/services/ScreenshotManager.h"

#include <memory>

#include "game/services/Toast.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/PublicFile.h"
#include "platform/ui/Button.h"

namespace Log = platform::Log;

namespace {

// Gives the camera and the reads back their targets on every way out of a capture.
class TargetsRestored {
public:
    // Must be built before the targets are changed, since it records the values it will put back.
    explicit TargetsRestored(platform::Camera& camera)
        : camera_(camera), alive_(camera.lifetime()), target_(camera.targetTexture),
          active_(platform::RenderTexture::active()) {}
    ~TargetsRestored() {
        // The camera is held by reference, so its lifetime token is asked first: a camera
        // destroyed in the meantime must not be written to. The active texture does not depend on
        // it and is restored either way.
        if (!alive_.expired()) camera_.targetTexture = target_;
        platform::RenderTexture::setActive(active_);
    }
    // A copy would restore the targets a second time, at the end of its own life.
    TargetsRestored(const TargetsRestored&) = delete;
    TargetsRestored& operator=(const TargetsRestored&) = delete;

private:
    platform::Camera& camera_;
    std::weak_ptr<const void> alive_;
    platform::RenderTexture* target_;
    platform::RenderTexture* active_;
};

}  // namespace

void ScreenshotManager::Start() {
    // The button may outlive this component. The listener holds a raw this, so it carries a weak
    // lifetime token and does nothing once that has expired.
    if (captureButton)
        captureButton->onClick.AddListener([alive = std::weak_ptr<const void>(lifetime()), this] {
            if (!alive.expired()) TakeScreenshot();
        });
    CheckPermissions();
}

void ScreenshotManager::CheckPermissions() {
    platform::Engine* engine = scene().engine();
    if (!engine) return;
    platform::DeviceBridge& device = platform::DeviceBridge::Of(*engine);
    // Asked at start, and only when the permission is not held yet.
    if (!device.HasPermission(platform::DeviceBridge::kWriteStorage))
        device.RequestPermission(platform::DeviceBridge::kWriteStorage);
}

void ScreenshotManager::TakeScreenshot() { StartCoroutine(CaptureScreenshot()); }

platform::Routine ScreenshotManager::CaptureScreenshot() {
    // Waits until the frame is done, so the picture shows the state its updates left behind.
    co_await platform::WaitForEndOfFrame{};
    std::vector<std::uint8_t> png;
    if (Capture(png)) SaveScreenshotToPublicFolder(png);
}

bool ScreenshotManager::Capture(std::vector<std::uint8_t>& png) {
    const int width = platform::Screen::width(), height = platform::Screen::height();
    if (!mainCamera) {
        Log::Error("Screenshot not taken: no camera is set");
        return false;
    }
    if (width <= 0 || height <= 0) {
        Log::Error("Screenshot not taken: there is no screen to capture");
        return false;
    }
    // Declared outside the inner block so that it outlives the guard: the camera is pointed away
    // from this texture before it is destroyed.
    platform::RenderTexture target(width, height, 24);
    platform::Texture2D picture(width, height);
    {
        const TargetsRestored restored(*mainCamera);
        mainCamera->targetTexture = &target;
        mainCamera->Render();
        // ReadPixels is given no source; it reads from the active render texture, so this has to
        // come before it.
        platform::RenderTexture::setActive(&target);
        const bool read = picture.ReadPixels(platform::Rect(0, 0, float(width), float(height)), 0, 0);
        picture.Apply();
        if (!read) {
            Log::Error("Screenshot not taken: the camera drew nothing");
            // The early return also runs the guard's destructor, so a failed read leaves the
            // camera's target as it was.
            return false;
        }
    }
    // Works on the copied pixels, so the targets can already be restored by now.
    png = picture.EncodeToPNG();
    if (png.empty()) Log::Error("Screenshot not taken: the picture could not be encoded");
    return !png.empty();
}

void ScreenshotManager::SaveScreenshotToPublicFolder(const std::vector<std::uint8_t>& screenshotBytes) {
    const std::filesystem::path pictures = GetPublicDCIMPath();
    if (pictures.empty()) {
        Log::Error("Screenshot not saved: the device has no public picture folder");
        return;
    }
    const std::filesystem::path folder = pictures / kFolder;
    std::string error;
    if (!platform::PublicFile::MakeFolder(folder, error)) {
        Log::Error("Screenshot not saved: " + folder.string() + ": " + error);
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime, which returns a shared buffer.
    localtime_r(&now, &local);
    const std::string name = FileName(local);
    const std::filesystem::path path = folder / name;
    // A view of the caller's bytes, not a copy; it is valid only while screenshotBytes is.
    const std::string_view bytes(reinterpret_cast<const char*>(screenshotBytes.data()), screenshotBytes.size());
    if (!platform::AtomicFile::Write(path, bytes, error)) {
        Log::Error("Screenshot not saved: " + path.string() + ": " + error);
        return;
    }
    Log::Info("Screenshot saved to: " + path.string());
    NotifyGalleryAboutScreenshot(path);
    if (savedToast) savedToast->Show("Saved " + name);
}

std::filesystem::path ScreenshotManager::GetPublicDCIMPath() const {
    platform::Engine* engine = scene().engine();
    // Without an engine the path is empty, which the save reports as a missing picture folder.
    return engine ? platform::DeviceBridge::Of(*engine).PublicPicturesDirectory() : std::filesystem::path();
}

void ScreenshotManager::NotifyGalleryAboutScreenshot(const std::filesystem::path& filePath) {
    if (platform::Engine* engine = scene().engine()) platform::DeviceBridge::Of(*engine).AnnounceMediaFile(filePath);
}

std::string ScreenshotManager::FileName(const std::tm& localTime) {
    char stamp[32];
    // A four-digit year gives 8 + 1 + 6 = 15 characters, well within the buffer. The returned
    // length leaves out the terminator.
    const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &localTime);
    return "Screenshot_" + std::string(stamp, n) + ".png";
}

void ScreenshotManager::Reflect(platform::TypeBuilder<ScreenshotManager>& t) {
    t.Field("mainCamera", &ScreenshotManager::mainCamera)
        .Field("captureButton", &ScreenshotManager::captureButton)
        .Field("savedToast", &ScreenshotManager::savedToast)
        .Method("TakeScreenshot", &ScreenshotManager::TakeScreenshot);
}
