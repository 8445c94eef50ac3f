#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// A folder of this process's own under the system's temporary folder, for targets whose input must be
// a file. Emptied before each input, removed at exit.
class FuzzTempDir {
public:
    explicit FuzzTempDir(std::string_view purpose);
    ~FuzzTempDir();
    FuzzTempDir(const FuzzTempDir&) = delete;
    FuzzTempDir& operator=(const FuzzTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Removes everything in the folder (files a previous input left, renamed-aside copies).
    void Clear() const;
    // Writes the bytes to a file at relative, creating its folders; returns its path.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::uint8_t* data,
                                std::size_t size) const;

private:
    std::filesystem::path path_;
};
