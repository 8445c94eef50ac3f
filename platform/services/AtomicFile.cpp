#include "platform/services/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Printable.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Names are drawn until one is free; this many taken in a row means something is wrong.
constexpr int kNameTries = 100;

std::string Reason(const char* step) {
    return errno == 0 ? std::string(step) : std::string(step) + ": " + std::strerror(errno);
}

std::string Shown(const fs::path& path) {
    return Printable::Text(path.string(), Printable::kPath, Printable::Keep::Ends);
}

fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// A new file of a name of its own beside path, or -1. O_EXCL: never an existing file and never
// through a link, whoever made it; the mode follows the user's umask as any new file does.
int CreateTemporary(const fs::path& path, std::string& name) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{(std::uint64_t(std::random_device{}()) << 32) ^ std::uint64_t(::getpid())};
    const std::string stem = (FolderOf(path) / (path.filename().string() + ".tmp-")).string();
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        name = stem;
        for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Makes the rename itself durable. Best effort: the file is already in place and flushed, and some
// file systems cannot flush a folder.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Fills, flushes and closes the temporary file; the failed step, or nullptr.
const char* Fill(int fd, const std::function<bool(std::FILE*)>& fill) {
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        return "cannot write the temporary file";
    }
    errno = 0;
    const char* step = nullptr;
    if (!fill(file) || std::fflush(file) != 0 || std::ferror(file))
        step = "cannot write the temporary file";
    else if (::fsync(::fileno(file)) != 0)
        step = "cannot flush the temporary file to disk";
    const int firstErrno = errno;
    if (std::fclose(file) != 0 && !step) return "cannot close the temporary file";
    errno = firstErrno;
    return step;
}

}  // namespace

std::string AtomicFile::CheckTarget(const fs::path& path) {
    const fs::path folder = FolderOf(path);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "there is no folder " + Shown(folder);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        const int why = errno;
        return "cannot write into the folder " + Shown(folder) + ": " + std::strerror(why);
    }
    // The name itself, not what a link there leads to: renaming over a link replaces the link
    // (/dev/stdout is one), and writing through it would reach a file that was never named.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return "not a regular file (a link, a device, a pipe or a folder is never replaced)";
    return {};
}

bool AtomicFile::Write(const fs::path& path, std::string_view content, std::string& error) {
    return WriteWith(
        path,
        [content](std::FILE* file) {
            return content.empty() || std::fwrite(content.data(), 1, content.size(), file) == content.size();
        },
        error);
}

bool AtomicFile::WriteWith(const fs::path& path, const std::function<bool(std::FILE*)>& fill, std::string& error) {
    if (std::string why = CheckTarget(path); !why.empty()) {
        error = std::move(why);
        return false;
    }
    std::string name;
    errno = 0;
    const int fd = CreateTemporary(path, name);
    if (fd < 0) {
        error = Reason("cannot create a temporary file");
        return false;
    }
    const char* step = Fill(fd, fill);
    if (!step && ::rename(name.c_str(), path.c_str()) != 0) step = "cannot rename the temporary file over it";
    if (step) {
        error = Reason(step);
        ::unlink(name.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

}  // namespace platform
