/*
 * Makes a folder named from the purpose and the process id, so two processes running the same
 * target at once do not overwrite each other's inputs.
 */
#include "fuzz/FuzzTempDir.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

FuzzTempDir::FuzzTempDir(std::string_view purpose)
    : path_(std::filesystem::temp_directory_path() /
            ("pelmora-fuzz-" + std::string(purpose) + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
}

FuzzTempDir::~FuzzTempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the process.
    std::filesystem::remove_all(path_, ec);
}

void FuzzTempDir::Clear() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

std::filesystem::path FuzzTempDir::Write(const std::filesystem::path& relative, const std::uint8_t* data,
                                         std::size_t size) const {
    const std::filesystem::path file = path_ / relative;
    // Needed on every write, as Clear removes subfolders too.
    std::filesystem::create_directories(file.parent_path());
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) std::abort();  // the harness itself is broken, not the code under test
    // Empty input skips fwrite and leaves an empty file.
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return file;
}
