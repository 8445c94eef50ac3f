/*
 * Creates the folder, then judges what stands at the path, whether it was there before or not.
 */
#include "platform/services/PublicFile.h"

#include <system_error>

namespace platform {

namespace fs = std::filesystem;

bool PublicFile::MakeFolder(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Unlike status, this does not follow a link at the path's end.
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (ec) {
        error = "cannot make the folder: " + ec.message();
        return false;
    }
    if (fs::is_symlink(status) || !fs::is_directory(status)) {
        error = fs::is_symlink(status) ? "the folder is a link" : "it is not a folder";
        return false;
    }
    return true;
}

}  // namespace platform
