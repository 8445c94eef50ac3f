#include "platform/services/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

std::string Reason(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// Makes the rename itself durable. Best effort: the file is already in place and flushed, and some
// file systems cannot flush a folder.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view content, std::string& error) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // A unique name, so two writers of the same file never share a temporary file.
    const std::string pattern = (folder / (path.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot create a temporary file");
        return false;
    }
    const char* step = nullptr;
    if (!WriteAll(fd, content))
        step = "cannot write the temporary file";
    else if (::fsync(fd) != 0)
        step = "cannot flush the temporary file to disk";
    const int firstErrno = errno;
    if (::close(fd) != 0 && !step)
        step = "cannot close the temporary file";
    else if (step)
        errno = firstErrno;
    if (!step && ::rename(name.data(), path.c_str()) != 0) step = "cannot rename the temporary file over it";
    if (step) {
        error = Reason(step);
        ::unlink(name.data());
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace platform
