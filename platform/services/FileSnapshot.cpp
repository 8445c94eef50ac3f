#include "platform/services/FileSnapshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxAsideNames = 10000;
constexpr int kMaxRereads = 100;

bool MissingError(int error) { return error == ENOENT || error == ENOTDIR; }

int RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef __EMSCRIPTEN__
    // A page's file system is its own (no other process shares it), so a look first cannot race.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
#else
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#endif
}

enum class ReadOutcome { Read, Unreadable, Vanished };

// The whole of a regular file, links followed; the reason when it cannot be read.
ReadOutcome ReadRegular(const fs::path& path, std::string& text, std::string& why) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) return ReadOutcome::Vanished;
    if (ec || st.type() != fs::file_type::regular) {
        why = ec ? ec.message() : "not a regular file";
        return ReadOutcome::Unreadable;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (MissingError(errno)) return ReadOutcome::Vanished;
        why = std::strerror(errno);
        return ReadOutcome::Unreadable;
    }
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) why = "read error";
    return failed ? ReadOutcome::Unreadable : ReadOutcome::Read;
}

}  // namespace

FileSnapshot FileSnapshot::Take(const fs::path& path) {
    FileSnapshot s;
    // A file moved or replaced while it was read (another run setting it aside, or a save) is read
    // again: its vanishing must not count against the file that is there by the next look.
    for (int attempt = 0; attempt < kMaxRereads; ++attempt) {
        s = FileSnapshot();
        s.path_ = path;
        struct stat entry {};
        if (::lstat(path.c_str(), &entry) != 0) {
            if (MissingError(errno)) return s;
            s.state_ = State::Unreadable;
            s.why_ = std::strerror(errno);
            return s;
        }
        s.identified_ = true;
        s.device_ = entry.st_dev;
        s.inode_ = entry.st_ino;
        const ReadOutcome read = ReadRegular(path, s.text_, s.why_);
        s.state_ = read == ReadOutcome::Read ? State::Read : State::Unreadable;
        if (read != ReadOutcome::Vanished && s.IsSameEntry(path)) break;
        s.why_ = "it keeps changing";
    }
    return s;
}

bool FileSnapshot::IsSameEntry(const fs::path& path) const {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) return false;
    return !identified_ || (entry.st_dev == device_ && entry.st_ino == inode_);
}

FileSnapshot::Aside FileSnapshot::MoveAside(std::string_view suffix, std::string& note) const {
    const std::string base = path_.filename().string() + std::string(suffix);
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const fs::path aside = path_.parent_path() / (base + std::to_string(n));
        bool linked = false;
        const int error = TakeName(aside, linked);
        if (error == EEXIST) continue;
        if (MissingError(error)) return Aside::Changed;
        if (error != 0) {
            note = std::strerror(error);
            return Aside::Failed;
        }
        if (!IsSameEntry(aside)) {
            GiveBack(aside, linked);
            return Aside::Changed;
        }
        // The old name still holds it. (A file saved over that name in the instant between the test and
        // the unlink would go: the price of a folder without the rename.)
        if (linked && IsSameEntry(path_)) ::unlink(path_.c_str());
        note = aside.filename().string();
        return Aside::Moved;
    }
    note = "no free name";
    return Aside::Failed;
}

int FileSnapshot::TakeName(const fs::path& aside, bool& linked) const {
    if (RenameNoReplace(path_, aside) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A new link also fails on a taken name.
    linked = ::link(path_.c_str(), aside.c_str()) == 0;
    return linked ? 0 : errno;
}

void FileSnapshot::GiveBack(const fs::path& aside, bool linked) const {
    if (linked)
        ::unlink(aside.c_str());
    else
        RenameNoReplace(aside, path_);
}

}  // namespace platform
