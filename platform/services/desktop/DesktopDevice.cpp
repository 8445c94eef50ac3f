/*
 * Finds the user's picture folder, grants permissions and starts an outside program to open links.
 * Permission requests, media broadcasts and opened addresses are recorded in lists. Launch also
 * keeps the process id of each opener it starts, and Reap, called from Launch, at frame starts and
 * on destruction, clears those that have ended. PicturesFolder tries the environment, then the
 * user-dirs.dirs file, then Pictures under the home folder, and gives an empty path when none can
 * be formed.
 */
#include "platform/services/desktop/DesktopDevice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/services/DeviceSettings.h"

extern char** environ;

namespace platform {

namespace {

constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;

std::filesystem::path Home() {
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? std::filesystem::path(home) : std::filesystem::path();
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: "$HOME/..." or an absolute path, quoted.
std::filesystem::path FromUserDirs(const std::filesystem::path& file, const std::filesystem::path& home) {
    std::ifstream in(file);
    std::string line;
    std::size_t read = 0;
    while (read < kMaxUserDirsBytes && std::getline(in, line)) {
        read += line.size() + 1;
        constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
        // A line that stops right after the opening quote has that quote as its last character;
        // the length test refuses it, or the subtraction below would wrap around.
        if (!line.starts_with(key) || line.size() < key.size() + 1 || line.back() != '"') continue;
        const std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // "$HOME/Art" loses its first six characters and becomes Art under home.
        if (value.starts_with("$HOME/") && !home.empty()) return home / value.substr(6);
        if (value.starts_with("/")) return value;
    }
    return {};
}

// file:// and the path, with everything but unreserved characters and slashes percent-encoded.
std::string FileUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : file.string()) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            // A space, 0x20, becomes %20; a character of two UTF-8 bytes becomes two such groups.
            uri += kHex[u >> 4];
            uri += kHex[u & 15];
        }
    }
    return uri;
}

}  // namespace

DesktopDevice::DesktopDevice() = default;

// Does not wait: an opener still running goes on after this object.
DesktopDevice::~DesktopDevice() { Reap(); }

bool DesktopDevice::HasPermission(std::string_view permission) const {
    return std::find(granted_.begin(), granted_.end(), permission) != granted_.end();
}

void DesktopDevice::RequestPermission(std::string_view permission) {
    // Repeated requests are each kept here, while granted_ holds a name once.
    requests_.emplace_back(permission);
    // A desktop user has nothing to refuse: the files go to their own folders.
    if (!HasPermission(permission)) granted_.emplace_back(permission);
    Log::Debug("Permission requested: " + std::string(permission));
}

std::filesystem::path DesktopDevice::PicturesFolder() {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    // Relative values are passed over, as they would depend on the working directory.
    if (pictures && pictures[0] == '/') return pictures;
    const std::filesystem::path home = Home();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path configDir =
        config && config[0] == '/' ? std::filesystem::path(config) : (home.empty() ? home : home / ".config");
    if (!configDir.empty())
        if (std::filesystem::path fromFile = FromUserDirs(configDir / "user-dirs.dirs", home); !fromFile.empty())
            return fromFile;
    return home.empty() ? home : home / "Pictures";
}

std::filesystem::path DesktopDevice::PublicPicturesDirectory() const { return PicturesFolder(); }

void DesktopDevice::AnnounceMediaFile(const std::filesystem::path& file) {
    broadcasts_.push_back({std::string(kMediaScan), FileUri(file)});
    Log::Debug("Broadcast " + broadcasts_.back().action + " " + broadcasts_.back().data);
}

// True tells that the opener was started, not that a page was shown.
bool DesktopDevice::Launch(std::string_view address) {
    Reap();
    const std::string opener = DeviceSettings::TextOr(DeviceSettings::kUrlOpener, "xdg-open");
    std::string target(address);
    // The address is one argument and no shell takes part, so characters such as & have no special
    // meaning.
    char* argv[] = {const_cast<char*>(opener.c_str()), target.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Link not opened: " + opener + " could not be started");
        return false;
    }
    children_.push_back(child);
    opened_.push_back(std::move(target));
    return true;
}

void DesktopDevice::OnFrameStart(Engine&) {
    if (!children_.empty()) Reap();
}

void DesktopDevice::Reap() {
    // waitpid gives 0 while the child runs, its id once it has ended and -1 on an error such as no
    // such child; the last two drop the entry.
    std::erase_if(children_, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

std::unique_ptr<DeviceBridge> MakeDeviceBridge() { return std::make_unique<DesktopDevice>(); }

}  // namespace platform
