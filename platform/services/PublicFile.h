#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Files the game writes into folders that other programs share (the public picture folder): made
// whole beside their name and renamed over it (AtomicFile), never written through a link, and only
// ever replacing a regular file.
namespace PublicFile {

// Makes folder and its missing parents; refuses a folder that is a link or not a folder. False with
// the reason in error.
bool MakeFolder(const std::filesystem::path& folder, std::string& error);
// Writes content to path as above. False, with the reason in error and nothing changed, when the
// name holds something other than a regular file or the write fails.
bool Write(const std::filesystem::path& path, std::string_view content, std::string& error);

}  // namespace PublicFile

}  // namespace platform
