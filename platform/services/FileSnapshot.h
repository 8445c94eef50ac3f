#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace platform {

// A file as it was read: its text, or why it could not be read, and which folder entry it was, so
// that it can later be renamed aside only while that same file is still there. Runs that share a
// folder may read, move and replace the file at any moment between two steps.
class FileSnapshot {
public:
    enum class State { Missing, Read, Unreadable };
    enum class Aside { Moved, Changed, Failed };

    static FileSnapshot Take(const std::filesystem::path& path);

    State state() const { return state_; }
    const std::string& text() const { return text_; }
    const std::string& why() const { return why_; }

    // Renames the file to NAME + suffix + N with the lowest free N; the name is chosen and taken in one
    // step, so that two runs never pick the same one. Moved: note is the new file name. Changed: the
    // file there now is not the one read, or there is none (another run moved it); read again.
    // Failed: note says why.
    Aside MoveAside(std::string_view suffix, std::string& note) const;

private:
    bool IsSameEntry(const std::filesystem::path& path) const;
    // Gives the file the name aside unless that name is taken (renamed, or linked where the folder
    // has no rename that refuses to replace); 0 or the errno.
    int TakeName(const std::filesystem::path& aside, bool& linked) const;
    // Undoes TakeName for a file that is not the one read. Where a newer file holds the old name by
    // now, a renamed one stays aside, so that nothing is lost.
    void GiveBack(const std::filesystem::path& aside, bool linked) const;

    std::filesystem::path path_;
    State state_ = State::Missing;
    std::string text_, why_;
    bool identified_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

}  // namespace platform
