#pragma once

#include <string>
#include <vector>

#include "platform/services/DeviceBridge.h"

namespace platform {

// The browser's device: permissions are granted once asked for (a page writes nowhere but its own
// memory), a picture saved into the public picture folder is offered to the player as a download and
// then dropped from memory, and an address opens in a new tab, without access back to the game's page.
class BrowserDevice final : public DeviceBridge {
public:
    // In the page's own file system.
    static constexpr const char* kPicturesFolder = "/pictures";

    bool HasPermission(std::string_view permission) const override;
    void RequestPermission(std::string_view permission) override;
    std::filesystem::path PublicPicturesDirectory() const override;
    void AnnounceMediaFile(const std::filesystem::path& file) override;

protected:
    bool Launch(std::string_view address) override;

private:
    std::vector<std::string> granted_;
};

}  // namespace platform
