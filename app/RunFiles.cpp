/*
 * Finds out whether two of a run's file options name one file. CheckDistinct gathers the options
 * that are set into outputs and inputs and hands pairs to Clash, which compares what IdentityOf
 * reports for each path. The first clash ends the search and leaves its message in error. Files
 * are only looked up here, so the answer holds for the moment of the call.
 */
#include "app/RunFiles.h"

#include <filesystem>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace {

struct NamedFile {
    const char* flag;
    std::string path;
};

// What a path names, or nothing when it is a device, a pipe or a folder (never clobbered by a write).
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    std::string missing;  // the absolute path when nothing is there yet
    bool operator==(const Identity&) const = default;
};

// stat follows links, so a link and its target yield the same device and inode. Any failure of
// stat, not just absence, leads to comparison by path.
std::optional<Identity> IdentityOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return std::nullopt;
        return Identity{st.st_dev, st.st_ino, {}};
    }
    // Absolute first: a relative path none of whose parts exists stays relative otherwise.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, ec);
    // With no folder out and no a.csv yet, out/../a.csv and a.csv both become the same absolute
    // path and compare equal.
    return Identity{0, 0, (ec ? absolute.lexically_normal() : resolved).string()};
}

bool Clash(const NamedFile& output, const NamedFile& other, std::string& error) {
    const std::optional<Identity> a = IdentityOf(output.path);
    const std::optional<Identity> b = IdentityOf(other.path);
    if (!a || !b || !(*a == *b)) return false;
    error = std::string(output.flag) + " " + output.path + " names the same file as " + other.flag + " " + other.path +
            "; it would be overwritten";
    return true;
}

}  // namespace

bool RunFiles::CheckDistinct(const RunOptions& options, std::string& error) {
    std::vector<NamedFile> outputs, inputs;
    if (!options.traceOut.empty()) outputs.push_back({"--trace-out", options.traceOut});
    if (!options.logOut.empty()) outputs.push_back({"--log-out", options.logOut});
    if (!options.audioOut.empty()) outputs.push_back({"--audio-out", options.audioOut});
    if (!options.screenshot.empty()) outputs.push_back({"--screenshot", options.screenshot});
    if (!options.recordOut.empty()) outputs.push_back({"--record", options.recordOut});
    if (!options.inputScript.empty()) inputs.push_back({"--input", options.inputScript});
    if (options.sceneSource == RunOptions::SceneSource::File) inputs.push_back({"--scene-file", options.scene});
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        // Starting at i + 1 meets each pair of outputs once: three outputs give 0-1, 0-2 and 1-2.
        // Inputs are not compared with each other, as both are only read.
        for (std::size_t j = i + 1; j < outputs.size(); ++j)
            if (Clash(outputs[i], outputs[j], error)) return false;
        for (const NamedFile& input : inputs)
            if (Clash(outputs[i], input, error)) return false;
    }
    return true;
}
