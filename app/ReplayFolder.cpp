/*
 * Names, finds and thins out the ride recordings in the replays folder. Recordings lists the files
 * whose names fit the game's pattern, sorted by name and so oldest first; Prune removes from its
 * front and Latest takes its back. NewFile keeps that order by building names from the local time.
 */
#include "app/ReplayFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Only names the game makes ("2027-01-02_14-20-05.input", "..._02.input"), so that nothing else in
// the folder is ever removed.
bool IsRecording(const fs::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_regular_file(ec)) return false;
    const std::string name = entry.path().filename().string();
    // A 0 in the pattern stands for one digit and the other characters for themselves; a counter
    // such as _02 lies beyond the 19 characters compared.
    constexpr const char* kPattern = "0000-00-00_00-00-00";
    if (name.size() < 19 || !name.ends_with(ReplayFolder::kSuffix)) return false;
    for (int i = 0; i < 19; ++i) {
        const bool digit = kPattern[i] == '0';
        if (digit ? !std::isdigit(static_cast<unsigned char>(name[std::size_t(i)]))
                  : name[std::size_t(i)] != kPattern[i])
            return false;
    }
    return true;
}

std::vector<fs::path> Recordings(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsRecording(*it)) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

fs::path ReplayFolder::Path() {
    // An unset, empty or relative value is passed over, and HOME is tried next.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
        return fs::path(data) / "Pelmora" / "Replays";
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share" / "Pelmora" / "Replays";
    return {};
}

fs::path ReplayFolder::NewFile(const fs::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    fs::path file = folder / (std::string(stamp) + kSuffix);
    std::error_code ec;
    // Two rides within a second: the later one gets a counter that sorts after the plain name.
    for (int n = 2; fs::exists(file, ec) && n < 100; ++n) {
        char counter[16];
        std::snprintf(counter, sizeof counter, "_%02d", n);
        file = folder / (std::string(stamp) + counter + kSuffix);
    }
    return file;
}

void ReplayFolder::Prune(const fs::path& folder) {
    const std::vector<fs::path> files = Recordings(folder);
    std::error_code ec;
    // With 12 files and kKeep at 10, indexes 0 and 1 go. Adding to i rather than subtracting from
    // the size keeps a shorter list from wrapping below zero.
    for (std::size_t i = 0; i + kKeep < files.size(); ++i) fs::remove(files[i], ec);
}

fs::path ReplayFolder::Latest(const fs::path& folder) {
    const std::vector<fs::path> files = Recordings(folder);
    return files.empty() ? fs::path{} : files.back();
}
