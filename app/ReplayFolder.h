#pragma once

#include <filesystem>
#include <string>

// Where windowed rides keep their recordings: XDG_DATA_HOME/Pelmora/Replays, else
// $HOME/.local/share/Pelmora/Replays. Files are named by the local date and time of the ride, so that
// their names sort by age; only the newest kKeep stay.
namespace ReplayFolder {

inline constexpr int kKeep = 10;
inline constexpr const char* kSuffix = ".input";

// Empty when neither variable gives an absolute folder.
std::filesystem::path Path();
// A new file's name in folder for a ride that starts now ("2027-01-02_14-20-05.input"); never an
// existing file's.
std::filesystem::path NewFile(const std::filesystem::path& folder);
// Removes all but the newest kKeep recordings; other files are left alone.
void Prune(const std::filesystem::path& folder);
// The newest recording, or empty.
std::filesystem::path Latest(const std::filesystem::path& folder);

}  // namespace ReplayFolder
