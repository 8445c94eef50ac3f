#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Replaces a file whole or not at all: a crash at any moment leaves either the old file or the new one.
namespace AtomicFile {

// Writes content to a temporary file beside path, flushes it to disk, renames it over path and
// flushes the folder. On failure returns false with the reason in error; the old file is untouched
// and no temporary file is left behind.
bool Write(const std::filesystem::path& path, std::string_view content, std::string& error);

}  // namespace AtomicFile

}  // namespace platform
