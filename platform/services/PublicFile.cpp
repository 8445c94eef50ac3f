#include "platform/services/PublicFile.h"

#include <system_error>

#include "platform/services/AtomicFile.h"

namespace platform {

namespace fs = std::filesystem;

bool PublicFile::MakeFolder(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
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

bool PublicFile::Write(const fs::path& path, std::string_view content, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!ec && fs::exists(status) && !fs::is_regular_file(status)) {
        error = "the name is taken by something that is not a regular file";
        return false;
    }
    return AtomicFile::Write(path, content, error);
}

}  // namespace platform
