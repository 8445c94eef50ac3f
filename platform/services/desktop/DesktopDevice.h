#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/services/DeviceBridge.h"

namespace platform {

// The desktop's device: the public picture folder is the user's pictures folder (XDG), a permission
// is granted once it has been asked for, and what a phone would send to the operating system
// (permission requests, media-scanner broadcasts) is recorded and written as debug lines. Addresses
// open with xdg-open (or the device layer's opener), started directly with the address as its one
// argument.
class DesktopDevice final : public DeviceBridge {
public:
    struct Broadcast {
        std::string action;
        std::string data;  // a file URI
    };

    DesktopDevice();
    ~DesktopDevice() override;

    bool HasPermission(std::string_view permission) const override;
    void RequestPermission(std::string_view permission) override;
    std::filesystem::path PublicPicturesDirectory() const override;
    void AnnounceMediaFile(const std::filesystem::path& file) override;
    void OnFrameStart(Engine&) override;

    const std::vector<std::string>& permissionRequests() const { return requests_; }
    const std::vector<Broadcast>& broadcasts() const { return broadcasts_; }
    const std::vector<std::string>& openedAddresses() const { return opened_; }

    // XDG_PICTURES_DIR, else its entry in the user's user-dirs.dirs, else ~/Pictures; empty without
    // a home.
    static std::filesystem::path PicturesFolder();

protected:
    bool Launch(std::string_view address) override;

private:
    // Collects openers that have ended, without waiting.
    void Reap();

    std::vector<std::string> granted_;
    std::vector<std::string> requests_;
    std::vector<Broadcast> broadcasts_;
    std::vector<std::string> opened_;
    std::vector<pid_t> children_;
};

}  // namespace platform
