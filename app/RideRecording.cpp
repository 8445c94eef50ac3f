#include "app/RideRecording.h"

#include <fstream>
#include <memory>

#include "app/DemoScene.h"
#include "app/ReplayFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputRecorder.h"
#include "platform/scene/Engine.h"
#include "platform/services/AtomicFile.h"

namespace fs = std::filesystem;
namespace Log = platform::Log;

namespace {

// A scene file's content hash (64-bit FNV-1a); a changed scene plays differently.
std::string HashOfFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "";
    std::uint64_t hash = 14695981039346656037ull;
    char buffer[8192];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211ull;
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

fs::path SceneFile(const RunOptions& options, platform::Engine& engine) {
    if (options.sceneSource == RunOptions::SceneSource::File) return options.scene;
    if (options.sceneSource != RunOptions::SceneSource::Named) return {};
    auto* scenes = engine.GetSystem<platform::SceneManager>();
    const platform::SceneListEntry* entry = scenes ? scenes->sceneList().Find(options.scene) : nullptr;
    fs::path file;
    std::string key, error;
    if (!entry || !scenes->library().Resolve(entry->file, file, key, error)) return {};
    return file;
}

std::string SceneName(const RunOptions& options) {
    const bool fromData =
        options.sceneSource == RunOptions::SceneSource::Named || options.sceneSource == RunOptions::SceneSource::File;
    return fromData ? options.scene : std::string(DemoScene::kName);
}

std::string Shown(const std::string& s) { return platform::Printable::Text(s); }

}  // namespace

std::string RideRecording::BuildId() { return PELMORA_BUILD_ID; }

std::string RideRecording::SceneVersion(const RunOptions& options, platform::Engine& engine) {
    const fs::path file = SceneFile(options, engine);
    // A scene built in code changes only with the build.
    return file.empty() ? "built-in" : HashOfFile(file);
}

bool RideRecording::Attach(const RunOptions& options, platform::Engine& engine, std::uint64_t seed,
                           std::string& error) {
    if (!options.recordOut.empty()) {
        file_ = options.recordOut;
        if (std::string why = platform::AtomicFile::CheckTarget(file_); !why.empty()) {
            error = "--record " + platform::Printable::Text(options.recordOut, platform::Printable::kPath) + ": " + why;
            return false;
        }
    } else if (!options.headless && !options.noRecord && options.inputScript.empty()) {
        // A replay is not a ride of its own: it would push the rides it came from out of the last ten.
        const fs::path folder = ReplayFolder::Path();
        std::error_code ec;
        if (folder.empty() || (fs::create_directories(folder, ec), ec)) {
            Log::Warning("this ride is not recorded: no replays folder (" +
                         (folder.empty() ? std::string("neither XDG_DATA_HOME nor HOME is set") : ec.message()) + ")");
            return true;
        }
        file_ = ReplayFolder::NewFile(folder);
        inFolder_ = true;
    } else {
        return true;
    }
    platform::ReplayHeader header;
    header.seed = seed;
    header.scene = SceneName(options);
    header.build = BuildId();
    header.sceneVersion = SceneVersion(options, engine);
    recorder_ = &engine.AddSystem(std::make_unique<platform::InputRecorder>(header));
    return true;
}

bool RideRecording::Finish() {
    if (!recorder_) return true;
    std::string error;
    const bool written = platform::AtomicFile::Write(file_, recorder_->text(), error);
    recorder_ = nullptr;
    if (!written) {
        Log::Error("the ride's recording could not be written: " + error);
        return false;
    }
    if (inFolder_) {
        Log::Info("ride recorded in " + platform::Printable::Text(file_.string(), platform::Printable::kPath));
        ReplayFolder::Prune(file_.parent_path());
    }
    return true;
}

void RideRecording::WarnIfOther(const platform::ReplayHeader& header, const RunOptions& options,
                                platform::Engine& engine) {
    if (!header.build.empty() && header.build != BuildId())
        Log::Warning("this replay was recorded on build " + Shown(header.build) + ", this is build " + BuildId() +
                     "; it may play differently");
    if (!header.sceneVersion.empty() && header.sceneVersion != SceneVersion(options, engine))
        Log::Warning("this replay was recorded on another version of its scene (" + Shown(header.scene) +
                     "); it may play differently");
}
