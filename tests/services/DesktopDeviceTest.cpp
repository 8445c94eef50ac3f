// The desktop device: where its public pictures go, what it records for the gallery, and its permissions.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/services/desktop/DesktopDevice.h"
#include "tests/services/TempDir.h"

namespace {

using platform::DesktopDevice;
namespace fs = std::filesystem;

// Sets or clears a variable for the life of the object, and puts the old value back.
class Variable {
public:
    // Keeps the pointer to the name, not a copy, so the name must outlive the object; the string
    // literals used here do. An empty optional clears the variable.
    Variable(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied into a string before the change, because setenv may invalidate
        // what getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~Variable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would put the old value back a second time, perhaps after another change.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* name_;
    // Empty if the variable was not set at all, which differs from being set to an empty string:
    // the destructor then unsets it.
    std::optional<std::string> old_;
};

TEST(DesktopDeviceTest, ThePicturesFolderFollowsTheUsersFolders) {
    TempDir temp;
    const fs::path home = temp.path() / "home", config = temp.path() / "config";
    // Only the config folder is made. The folders expected under home are created nowhere in the
    // test, so the answer may not depend on their existence.
    fs::create_directories(config);
    struct Case {
        std::optional<std::string> pictures;  // XDG_PICTURES_DIR
        const char* userDirsLine;             // in user-dirs.dirs; nullptr: no file
        fs::path expected;
    };
    // An absolute path is taken from the variable or from the quoted line, where $HOME is
    // replaced: "$HOME/Bilder" gives home / "Bilder". Relative or unquoted values fall back to
    // home / "Pictures".
    const Case cases[] = {
        {"/srv/shots", nullptr, "/srv/shots"},
        {std::nullopt, "XDG_PICTURES_DIR=\"$HOME/Bilder\"", home / "Bilder"},
        {std::nullopt, "XDG_PICTURES_DIR=\"/media/photos\"", "/media/photos"},
        {std::nullopt, "XDG_PICTURES_DIR=\"relative/not/taken\"", home / "Pictures"},
        {std::nullopt, "XDG_PICTURES_DIR=unquoted", home / "Pictures"},
        {"relative", nullptr, home / "Pictures"},
        {std::nullopt, nullptr, home / "Pictures"},
    };
    const Variable homeVar("HOME", home.string()), configVar("XDG_CONFIG_HOME", config.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userDirsLine ? c.userDirsLine : c.pictures.value_or("(nothing)"));
        // Clears the file of the row before, so that a row with nullptr really has none; removing
        // a file that is not there is no error.
        fs::remove(config / "user-dirs.dirs");
        if (c.userDirsLine)
            std::ofstream(config / "user-dirs.dirs") << "# written by a tool\n" << c.userDirsLine << "\n";
        // Lives for one pass of the loop, so each row starts from the same environment.
        const Variable pictures("XDG_PICTURES_DIR", c.pictures);
        EXPECT_EQ(DesktopDevice::PicturesFolder(), c.expected);
    }
    // These are destroyed before homeVar and configVar, so the test's own values come back first
    // and the original ones last.
    const Variable noPictures("XDG_PICTURES_DIR", std::nullopt), noHome("HOME", std::nullopt),
        noConfig("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_TRUE(DesktopDevice::PicturesFolder().empty()) << "no home, no folder";
}

TEST(DesktopDeviceTest, RecordsWhatAPhoneWouldSendAndGrantsOnceAsked) {
    DesktopDevice device;
    EXPECT_FALSE(device.HasPermission(DesktopDevice::kWriteStorage));
    device.RequestPermission(DesktopDevice::kWriteStorage);
    EXPECT_TRUE(device.HasPermission(DesktopDevice::kWriteStorage));
    // Only the request is recorded; the HasPermission call before it leaves no entry.
    EXPECT_EQ(device.permissionRequests(), std::vector<std::string>{std::string(DesktopDevice::kWriteStorage)});

    device.AnnounceMediaFile("/home/a b/Pictures/Pelmora/Screenshots/Screenshot_20270102_030405.png");
    ASSERT_EQ(device.broadcasts().size(), 1u);
    EXPECT_EQ(device.broadcasts()[0].action, "android.intent.action.MEDIA_SCANNER_SCAN_FILE");
    // The path becomes a file URI: the space in "a b" turns into %20 while the slashes stay as
    // they are.
    EXPECT_EQ(device.broadcasts()[0].data,
              "file:///home/a%20b/Pictures/Pelmora/Screenshots/Screenshot_20270102_030405.png");
}

}  // namespace
