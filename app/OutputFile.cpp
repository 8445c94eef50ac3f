/*
 * Opens a path or borrows standard output, and closes only what it opened itself.
 */
#include "app/OutputFile.h"

#include <cerrno>
#include <cstring>

OutputFile::~OutputFile() {
    if (owned_ && file_) std::fclose(file_);
}

bool OutputFile::Open(const std::string& path, std::string& error) {
    if (path.empty()) {
        file_ = stdout;
        name_ = "standard output";
        return true;
    }
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = path + ": cannot write: " + std::strerror(errno);
        return false;
    }
    owned_ = true;
    name_ = path;
    return true;
}

bool OutputFile::Finish() {
    if (!file_) return true;
    // Cleared so that a stale value is not taken for the reason of this flush.
    errno = 0;
    const bool flushed = std::fflush(file_) == 0;
    error_ = flushed ? 0 : errno;
    // ferror catches a write lost before this flush.
    return flushed && !std::ferror(file_);
}
