#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Folders the game writes into that other programs share (the public picture folder). Files go in
// through AtomicFile, which never writes through a link and replaces only regular files; the folders
// on the way are held to the same rule.
namespace PublicFile {

// Makes folder and its missing parents; refuses a folder that is a link or not a folder. False with
// the reason in error.
bool MakeFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace PublicFile

}  // namespace platform
