// Screenshots drawn offscreen and saved into a pictures folder of the test's own: what the file holds,
// its name and folder, the gallery's announcement, and every way a save can fail.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stb_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/services/ScreenshotManager.h"
#include "game/services/Toast.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/HeadlessSurface.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/desktop/DesktopDevice.h"
#include "platform/ui/Text.h"
#include "tests/game/GameTypes.h"
#include "tests/render/support/ShowcaseScene.h"
#include "tests/render/support/TestMeshes.h"
#include "tests/services/TempDir.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Takes screenshots through a headless renderer and decodes the saved PNG to compare single pixels
// with the colours painted into the scene. The fixture points the pictures folder into a temporary
// directory, and each test opens the renderer if it needs one, builds the scene and runs a frame.
// TakeScreenshot() only asks for a capture; the next frame makes it and writes the file. Results
// are read back from the log, the folder, the device's broadcasts and the toast.
constexpr int kWidth = 320, kHeight = 180;
constexpr Color32 kSky{0, 200, 0, 255};
constexpr Color32 kBox{230, 20, 20, 255};
constexpr Color32 kOtherCamera{0, 0, 255, 255};
constexpr const char* kSaved = "Screenshot saved to: ";

// A decoded picture with three bytes per pixel, whatever the file held; channels keeps the file's
// own count.
struct Png {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> rgb;  // rows from the top
    Color32 At(int x, int yFromTop) const {
        // Rows follow each other without padding: pixel (310, 90) of a 320 wide picture starts at
        // byte (90 * 320 + 310) * 3 = 87330. There is no range check, so the size has to be
        // checked first. Alpha is filled in as 255 to compare with the colours above.
        const unsigned char* p = &rgb[(std::size_t(yFromTop) * std::size_t(width) + std::size_t(x)) * 3];
        return {p[0], p[1], p[2], 255};
    }
};

Png Decode(const fs::path& file) {
    Png png;
    // The last argument forces three channels in the data, while the file's real count still lands
    // in png.channels. A file that cannot be decoded gives null and leaves rgb empty.
    unsigned char* data = stbi_load(file.c_str(), &png.width, &png.height, &png.channels, 3);
    if (data) png.rgb.assign(data, data + std::size_t(png.width) * std::size_t(png.height) * 3);
    stbi_image_free(data);
    return png;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code a missing folder yields an empty list instead of an exception, which the
    // failure tests rely on.
    for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
    return files;
}

// A main camera looking at a red box on green, a second camera clearing a strip on the right to blue,
// drawn offscreen at 320x180; the pictures folder is a fresh one of the test's.
class ScreenshotManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        Log::BeginCapture();
        ::setenv("XDG_PICTURES_DIR", pictures().c_str(), 1);
        // Added once the pictures variable is set, so the device works with the test's folder from
        // the start.
        device = &engine.AddSystem(std::make_unique<DesktopDevice>());
    }
    void TearDown() override {
        ::unsetenv("XDG_PICTURES_DIR");
        Log::EndCapture();
    }
    // Only the path is formed; nothing creates the folder here, so tests can check that it is
    // missing.
    fs::path pictures() const { return temp.path() / "Pictures"; }
    fs::path folder() const { return pictures() / "Pelmora" / "Screenshots"; }

    // Returns false where no offscreen context can be had, and the callers then skip instead of
    // failing.
    bool OpenRenderer() {
        std::string error;
        auto surface = HeadlessSurface::Open(kWidth, kHeight, error);
        if (!surface) return false;
        auto renderer = Renderer::Create(std::move(surface), error);
        if (!renderer) return false;
        engine.AddSystem(std::move(renderer));
        return true;
    }
    void BuildScene() {
        Scene& scene = engine.scene();
        camera = &render_test::AddCamera(scene, {0, 0, -5}, Quaternion::identity());
        camera->gameObject().setTag("MainCamera");
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = kSky;
        render_test::AddSolid(scene, "Box", render_test::Box({2, 2, 2}), render_test::Paint(kBox, false), {});
        Camera& other = render_test::AddCamera(scene, {0, 0, -5}, Quaternion::identity());
        other.gameObject().setName("OtherCamera");
        other.clearFlags = CameraClearFlags::SolidColor;
        other.backgroundColor = kOtherCamera;
        // Draws no objects, so this camera contributes nothing but its blue clear colour.
        other.cullingMask = LayerMask::Nothing();
        // The strip covers x from 240 to 319 of 320, and the higher depth draws it over the main
        // camera's picture. A blue pixel in the file would mean the screen was copied and not the
        // main camera's view.
        other.rect = {0.75f, 0.0f, 0.25f, 1.0f};
        other.depth = 1.0f;
        GameObject& panel = scene.CreateGameObject("ToastPanel");
        toast = &scene.CreateGameObject("Toast").AddComponent<Toast>();
        toast->panel = &panel;
        toast->message = &panel.AddComponent<Text>();
        manager = &scene.CreateGameObject("Screenshots").AddComponent<ScreenshotManager>();
        manager->mainCamera = camera;
        manager->savedToast = toast;
    }
    void Frame() { engine.Frame(1.0f / 60.0f); }
    // The paths of the success lines so far.
    static std::vector<std::string> SavedPaths() {
        // Paths come in the order they were logged, so of two captures the later one is last.
        std::vector<std::string> paths;
        for (const LogLine& line : Log::Captured())
            if (line.message.starts_with(kSaved)) paths.push_back(line.message.substr(std::string(kSaved).size()));
        return paths;
    }

    // Declared before the engine and so destroyed after it: the folder outlasts everything that
    // might still write to it.
    TempDir temp;
    Engine engine;
    DesktopDevice* device = nullptr;
    Camera* camera = nullptr;
    Toast* toast = nullptr;
    ScreenshotManager* manager = nullptr;
};

TEST_F(ScreenshotManagerTest, ThePictureIsTheMainCamerasAtTheScreensSizeInAFolderMadeForIt) {
    if (!OpenRenderer()) GTEST_SKIP() << "no offscreen context";
    BuildScene();
    Frame();
    ASSERT_EQ(device->permissionRequests().size(), 1u) << "asked for before the first frame";
    EXPECT_EQ(device->permissionRequests()[0], DeviceBridge::kWriteStorage);
    // Nothing may exist yet, or the later check could not show that the capture made the folders.
    ASSERT_FALSE(fs::exists(pictures()));

    manager->TakeScreenshot();
    EXPECT_TRUE(SavedPaths().empty()) << "the capture waits for the end of the frame";
    Frame();
    const std::vector<std::string> saved = SavedPaths();
    ASSERT_EQ(saved.size(), 1u);
    const fs::path file = saved[0];
    EXPECT_EQ(file.parent_path(), folder()) << "the missing folders were made";
    const std::string name = file.filename().string();
    ASSERT_EQ(name.size(), std::string("Screenshot_yyyyMMdd_HHmmss.png").size());
    // The fixed text and the date take 11 + 8 = 19 characters, which puts the second underscore at
    // index 19.
    EXPECT_TRUE(name.starts_with("Screenshot_20") && name.ends_with(".png") && name[19] == '_') << name;
    EXPECT_EQ(FilesIn(folder()), std::vector<fs::path>{file}) << "no temporary file is left";

    const Png png = Decode(file);
    ASSERT_EQ(png.width, kWidth);
    ASSERT_EQ(png.height, kHeight);
    EXPECT_EQ(png.channels, 3) << "red, green and blue, no alpha";
    EXPECT_EQ(png.At(kWidth / 2, kHeight / 2), kBox);
    EXPECT_EQ(png.At(10, 10), kSky);
    EXPECT_EQ(png.At(kWidth - 10, kHeight / 2), kSky) << "the other camera's strip is not in it";
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) ASSERT_NE(png.At(x, y), kOtherCamera) << x << "," << y;
    // The same pixel, 10 from the right edge, is green in the file and blue on the screen.
    EXPECT_EQ(render_test::CaptureScreen().GetPixel(kWidth - 10, kHeight / 2), kOtherCamera)
        << "while the screen shows both";

    // The capture must hand back the camera's target and the active render texture, or later
    // frames would be drawn into the picture.
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_EQ(RenderTexture::active(), nullptr);
    ASSERT_EQ(device->broadcasts().size(), 1u);
    EXPECT_EQ(device->broadcasts()[0].action, DeviceBridge::kMediaScan);
    EXPECT_EQ(device->broadcasts()[0].data, "file://" + file.string());
    EXPECT_TRUE(toast->panel->activeSelf());
    EXPECT_EQ(toast->message->text, "Saved " + name);
    // 150 frames of a sixtieth make 2.5 seconds.
    for (int i = 0; i < 150; ++i) Frame();
    EXPECT_FALSE(toast->panel->activeSelf()) << "the toast goes after its seconds";
}

TEST_F(ScreenshotManagerTest, TwoCapturesInOneSecondReplaceEachOther) {
    if (!OpenRenderer()) GTEST_SKIP() << "no offscreen context";
    BuildScene();
    Frame();
    // Two presses in one frame; tried again in the rare case that a second ends between them.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Log::ClearCaptured();
        manager->TakeScreenshot();
        manager->TakeScreenshot();
        Frame();
        const std::vector<std::string> saved = SavedPaths();
        ASSERT_EQ(saved.size(), 2u) << "each press renders and saves";
        // Names go down to the second, so different names mean the clock ticked between the two
        // captures, and the pair proves nothing.
        if (saved[0] != saved[1]) continue;
        // A split pair leaves two files. If the next pair falls in the later of those seconds it
        // reuses that name, so attempt 1 ends with two files.
        EXPECT_EQ(FilesIn(folder()).size(), std::size_t(attempt + 1)) << "the later one replaced the earlier";
        EXPECT_EQ(Decode(saved[1]).width, kWidth);
        return;
    }
    ADD_FAILURE() << "three pairs of captures each crossed a second";
}

TEST_F(ScreenshotManagerTest, AFolderThatCannotBeWrittenIsOneErrorAndNoSuccess) {
    if (!OpenRenderer()) GTEST_SKIP() << "no offscreen context";
    BuildScene();
    Frame();
    enum class Block { FileInTheWay, ReadOnlyFolder, LinkedFolder };
    for (const Block block : {Block::FileInTheWay, Block::ReadOnlyFolder, Block::LinkedFolder}) {
        SCOPED_TRACE(int(block));
        // Each round starts clean and makes only the parent, so that the last folder can be a
        // file, a folder or a link.
        fs::remove_all(pictures());
        fs::create_directories(folder().parent_path());
        if (block == Block::FileInTheWay) std::ofstream(folder()) << "not a folder";
        if (block == Block::ReadOnlyFolder) {
            if (::geteuid() == 0) continue;  // permissions do not hold back root
            fs::create_directories(folder());
            // Reading and entering stay allowed, so the folder is found and listed but no file can
            // be created in it.
            fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
        }
        if (block == Block::LinkedFolder) {
            fs::create_directories(temp.path() / "elsewhere");
            // The link's target is writable, so the save must fail because of the link itself.
            fs::create_directory_symlink(temp.path() / "elsewhere", folder());
        }
        Log::ClearCaptured();
        // Earlier rounds are not cleared from the device's list, so the count is compared with its
        // value before the capture.
        const std::size_t broadcasts = device->broadcasts().size();
        manager->TakeScreenshot();
        Frame();
        EXPECT_EQ(Log::CountCaptured("Screenshot not saved", LogLevel::Error), 1);
        EXPECT_EQ(Log::CountCaptured("", LogLevel::Error), 1);
        EXPECT_TRUE(SavedPaths().empty());
        EXPECT_EQ(device->broadcasts().size(), broadcasts) << "the gallery hears of nothing";
        // Nothing was written through the link. In rounds where this folder was never made, the
        // list is empty as well.
        EXPECT_TRUE(FilesIn(temp.path() / "elsewhere").empty());
        std::error_code ec;
        fs::permissions(folder(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
}

TEST_F(ScreenshotManagerTest, WithoutAScreenOrACameraNothingIsCaptured) {
    BuildScene();  // no renderer: the screen is 0 by 0
    // The second round lacks both screen and camera, and the missing camera is the one reported.
    for (const bool withCamera : {true, false}) {
        Log::ClearCaptured();
        manager->mainCamera = withCamera ? camera : nullptr;
        manager->TakeScreenshot();
        Frame();
        EXPECT_EQ(Log::CountCaptured(withCamera ? "no screen to capture" : "no camera is set", LogLevel::Error), 1);
        EXPECT_TRUE(SavedPaths().empty());
        // A refused capture stops before any folder is made.
        EXPECT_FALSE(fs::exists(pictures()));
    }
    EXPECT_EQ(camera->targetTexture, nullptr);
}

TEST(ScreenshotNameTest, LocalTimeAsYearMonthDayUnderscoreHourMinuteSecond) {
    std::tm early{};
    // std::tm counts years from 1900 and months from 0, so 127 and 0 must come out as 2027 and 01.
    // The single digits check the zero padding, the late date the two-digit values.
    early.tm_year = 2027 - 1900;
    early.tm_mon = 0;
    early.tm_mday = 2;
    early.tm_hour = 3;
    early.tm_min = 4;
    early.tm_sec = 5;
    EXPECT_EQ(ScreenshotManager::FileName(early), "Screenshot_20270102_030405.png");
    std::tm late = early;
    late.tm_mon = 11;
    late.tm_mday = 31;
    late.tm_hour = 23;
    late.tm_min = 59;
    late.tm_sec = 59;
    EXPECT_EQ(ScreenshotManager::FileName(late), "Screenshot_20271231_235959.png");
}

}  // namespace
