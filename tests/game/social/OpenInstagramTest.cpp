// The profile link opens through the device layer's opener, started without a shell, and only for
// absolute http and https addresses.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "game/social/OpenInstagram.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/DeviceSettings.h"
#include "platform/services/desktop/DesktopDevice.h"
#include "tests/services/TempDir.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;

// An opener that writes each argument it gets on a line of opened.txt beside it.
class OpenInstagramTest : public ::testing::Test {
protected:
    // The script, its permission and the variable are in place before the device is added, so a
    // link opened in a test reaches this script and not the desktop's browser.
    void SetUp() override {
        Log::BeginCapture();
        // $0 is the script's own path, so the output lands in opener.txt. Quoting "$@" keeps each
        // argument whole, which makes one line stand for one argument.
        std::ofstream(opener()) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.txt\"\n";
        std::filesystem::permissions(opener(), std::filesystem::perms::owner_all);
        ::setenv(DeviceSettings::kUrlOpener, opener().c_str(), 1);
        device = &engine.AddSystem(std::make_unique<DesktopDevice>());
        link = &engine.scene().CreateGameObject("ProfileButton").AddComponent<OpenInstagram>();
    }
    void TearDown() override {
        ::unsetenv(DeviceSettings::kUrlOpener);
        Log::EndCapture();
    }
    std::filesystem::path opener() const { return temp.path() / "opener"; }
    // Waits for the opener, which runs as a process of its own, and returns what it wrote. If no
    // file appears in time the result is empty, so the same call can show that nothing ran.
    std::string Opened(std::chrono::milliseconds wait) const {
        const auto until = std::chrono::steady_clock::now() + wait;
        const std::filesystem::path out = opener().string() + ".txt";
        while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(5ms);
        // The shell creates the file before the first line is written to it, so its existence
        // alone does not mean the text is complete.
        std::this_thread::sleep_for(20ms);
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir temp;
    Engine engine;
    DesktopDevice* device = nullptr;
    OpenInstagram* link = nullptr;
};

TEST_F(OpenInstagramTest, TheProfileOpensAsOneArgumentOfTheOpener) {
    EXPECT_TRUE(link->instagramURL.starts_with("https://"));
    // Characters a shell would act on stay in the one argument.
    link->instagramURL = "https://x.test/a;b$(touch${IFS}pwned)|c&d";
    link->OpenInstagramLink();
    // One line equal to the whole address: an argument split on the way would have given several.
    EXPECT_EQ(Opened(3000ms), link->instagramURL + "\n");
    EXPECT_EQ(device->openedAddresses(), std::vector<std::string>{link->instagramURL});
    // A shell running the embedded command would have left this file in the working directory.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_EQ(Log::CountCaptured("", LogLevel::Warning), 0);
}

TEST_F(OpenInstagramTest, HostileLinksOpenNothing) {
    // The cases are an https address with spaces and a command behind it, two other schemes, an
    // empty address, one of more than 100 KiB, and text that looks like an option.
    for (const std::string& hostile : {std::string("https://x.test/; rm -rf ~"), std::string("file:///etc/passwd"),
                                       std::string("javascript:alert(1)"), std::string(),
                                       "https://x.test/" + std::string(100 * 1024, 'a'), std::string("--help")}) {
        // Cut to 40 characters so that the very long address does not flood a failure message.
        SCOPED_TRACE(hostile.substr(0, 40));
        Log::ClearCaptured();
        link->instagramURL = hostile;
        link->OpenInstagramLink();
        EXPECT_EQ(Log::CountCaptured("Link not opened", LogLevel::Warning), 1);
        // The warning must be the only line logged, which also makes the index below valid.
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_LT(Log::Captured()[0].message.size(), 200u) << "the address is not echoed";
    }
    EXPECT_TRUE(device->openedAddresses().empty());
    // Checked once after all the cases, as any of them reaching the opener would have left its
    // lines in the file.
    EXPECT_EQ(Opened(100ms), "") << "the opener never ran";
}

}  // namespace
