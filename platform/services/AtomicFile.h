#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Replaces a file whole or not at all: a crash at any moment leaves either the old file or the new one.
// Every file the game writes goes through here, so none can be turned into a way of overwriting
// something else: the temporary file is always a new one (never an existing name or a link), and only
// a regular file, or nothing, is ever replaced (never a link, a device, a pipe or a folder).
namespace AtomicFile {

// Why path cannot be written, or empty when it can: its folder is missing or cannot be written, or
// path names something that is not a regular file. Write checks this too; callers that must refuse
// before any work (a screenshot asked for on the command line) call it first.
std::string CheckTarget(const std::filesystem::path& path);

// Writes content to a new temporary file beside path, flushes it to disk, renames it over path and
// flushes the folder. On failure returns false with the reason in error; the old file is untouched
// and no temporary file is left behind.
bool Write(const std::filesystem::path& path, std::string_view content, std::string& error);

// As Write, with fill writing the content into the temporary file as it goes, so that a large file
// never has to be held in memory whole. fill returns false when it could not make the content.
bool WriteWith(const std::filesystem::path& path, const std::function<bool(std::FILE*)>& fill, std::string& error);

}  // namespace AtomicFile

}  // namespace platform
