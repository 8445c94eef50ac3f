#include "platform/services/browser/BrowserDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

namespace {

// The file's bytes as a download named as the file; false when it cannot be read.
EM_JS(int, OfferDownload, (const char* path), {
    try {
        const name = UTF8ToString(path);
        const link = document.createElement('a');
        // The name says what it is (the picture's .png).
        link.href = URL.createObjectURL(new Blob([FS.readFile(name)]));
        link.download = name.substring(name.lastIndexOf('/') + 1);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(URL.revokeObjectURL.bind(URL, link.href), 60000);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, OpenTab, (const char* address), {
    // No window handle comes back, so the new page cannot reach this one.
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
    return 1;
});

}  // namespace

bool BrowserDevice::HasPermission(std::string_view permission) const {
    return std::find(granted_.begin(), granted_.end(), permission) != granted_.end();
}

void BrowserDevice::RequestPermission(std::string_view permission) {
    if (!HasPermission(permission)) granted_.emplace_back(permission);
}

std::filesystem::path BrowserDevice::PublicPicturesDirectory() const {
    std::error_code ec;
    std::filesystem::create_directories(kPicturesFolder, ec);
    return kPicturesFolder;
}

void BrowserDevice::AnnounceMediaFile(const std::filesystem::path& file) {
    if (!OfferDownload(file.c_str())) {
        Log::Warning("Picture not offered for download: " + file.string() + " cannot be read");
        return;
    }
    // Handed over: the page's memory does not keep every picture taken.
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

bool BrowserDevice::Launch(std::string_view address) { return OpenTab(std::string(address).c_str()) != 0; }

std::unique_ptr<DeviceBridge> MakeDeviceBridge() { return std::make_unique<BrowserDevice>(); }

}  // namespace platform
