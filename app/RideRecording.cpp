/*
 * Records rides so that they can be played back. Attach picks the target, a given file or the
 * replays folder, and adds this system and an input recorder to the engine; it begins the first
 * ride itself, as that scene is already loaded, and SceneBuilt begins the later ones. A ride ends
 * in Finish, when its scene unloads or the run is over, and its file is written then. The header
 * carries the seed, scene, build and scene version, and WarnIfOther compares the last two on
 * playback.
 */
#include "app/RideRecording.h"

#include <fstream>
#include <memory>

#include "app/DemoScene.h"
#include "app/ReplayFolder.h"
#include "game/flow/StoredCharacter.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/core/Random.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/PersistentSettings.h"

namespace fs = std::filesystem;
namespace Log = platform::Log;

namespace {

// A scene file's content hash (64-bit FNV-1a); a changed scene plays differently.
std::string HashOfFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "";
    std::uint64_t hash = 14695981039346656037ull;
    char buffer[8192];
    // The last read usually comes up short and fails, yet gcount still holds its bytes; the loop
    // ends when a read brings none.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            // Through unsigned char, since a negative char would spread its sign into the upper
            // bits of the hash.
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211ull;
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Empty when there is no scene manager, the name is not in its list or the file cannot be
// resolved; the reason is dropped, as callers only need a path or none.
fs::path ListedFile(const std::string& name, platform::Engine& engine) {
    auto* scenes = engine.GetSystem<platform::SceneManager>();
    const platform::SceneListEntry* entry = scenes ? scenes->sceneList().Find(name) : nullptr;
    fs::path file;
    std::string key, error;
    if (!entry || !scenes->library().Resolve(entry->file, file, key, error)) return {};
    return file;
}

fs::path SceneFile(const RunOptions& options, platform::Engine& engine) {
    if (options.sceneSource == RunOptions::SceneSource::File) return options.scene;
    if (options.sceneSource != RunOptions::SceneSource::Named) return {};
    return ListedFile(options.scene, engine);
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

std::string RideRecording::SceneVersion(const std::string& sceneName, platform::Engine& engine) {
    const fs::path file = ListedFile(sceneName, engine);
    return file.empty() ? "" : HashOfFile(file);
}

// A null result is a refusal only when error is set. A bad --record target refuses the run, while
// a replays folder that cannot be made costs only a warning, as nobody asked for that file by
// name. Without --record, runs that are headless, play an input script or set noRecord get no
// recording.
RideRecording* RideRecording::Attach(const RunOptions& options, platform::Engine& engine, std::uint64_t seed,
                                     std::string& error) {
    fs::path file;
    bool inFolder = false;
    if (!options.recordOut.empty()) {
        file = options.recordOut;
        if (std::string why = platform::AtomicFile::CheckTarget(file); !why.empty()) {
            error = "--record " + platform::Printable::Text(options.recordOut, platform::Printable::kPath) + ": " + why;
            return nullptr;
        }
    } else if (!options.headless && !options.noRecord && options.inputScript.empty()) {
        // A replay is not a ride of its own: it would push the rides it came from out of the last ten.
        const fs::path folder = ReplayFolder::Path();
        std::error_code ec;
        if (folder.empty() || (fs::create_directories(folder, ec), ec)) {
            Log::Warning("rides are not recorded: no replays folder (" +
                         (folder.empty() ? std::string("neither XDG_DATA_HOME nor HOME is set") : ec.message()) + ")");
            return nullptr;
        }
        file = folder;
        inFolder = true;
    } else {
        return nullptr;
    }
    RideRecording& recording = engine.AddSystem(std::unique_ptr<RideRecording>(new RideRecording(file, inFolder)));
    recording.recorder_ = &engine.AddSystem(std::make_unique<platform::InputRecorder>(platform::ReplayHeader{}));
    // Ended at once, so that nothing counts as a ride until Begin gives the recorder a real
    // header.
    recording.recorder_->End();
    // The first scene is loaded already, with the run's seed.
    const std::string first = SceneName(options);
    if (options.sceneSource == RunOptions::SceneSource::File || IsRide(first, engine))
        recording.Begin(first, seed, SceneVersion(options, engine));
    if (auto* scenes = engine.GetSystem<platform::SceneManager>())
        scenes->setBuildObserver(
            [&recording, &engine](const std::string& name, platform::Scene&) { recording.SceneBuilt(engine, name); });
    return &recording;
}

// The first scene in the list is not a ride; without a scene manager or with an empty list, every
// scene is.
bool RideRecording::IsRide(const std::string& name, platform::Engine& engine) {
    auto* scenes = engine.GetSystem<platform::SceneManager>();
    return !scenes || scenes->sceneList().empty() || scenes->sceneList().entries().front().name != name;
}

void RideRecording::SceneBuilt(platform::Engine& engine, const std::string& name) {
    // A replay is not recorded again.
    if (const auto* input = engine.GetSystem<platform::InputSystem>(); input && input->playing()) return;
    if (!IsRide(name, engine)) return;
    platform::Random& random = platform::Random::Global();
    // A later ride gets a seed of its own, drawn from the running generator and then fed back to
    // it, so that a playback can start from the same state.
    const std::uint64_t seed = (std::uint64_t(random.NextUInt()) << 32) | random.NextUInt();
    random.Seed(seed);
    engine.StartOver();
    Begin(name, seed, SceneVersion(name, engine));
}

void RideRecording::Begin(const std::string& name, std::uint64_t seed, std::string sceneVersion) {
    platform::ReplayHeader header;
    header.seed = seed;
    header.scene = name;
    header.build = BuildId();
    header.sceneVersion = std::move(sceneVersion);
    if (platform::PersistentSettings& settings = platform::PersistentSettings::Instance();
        settings.HasKey(StoredCharacter::kKey))
        header.settings.emplace_back(StoredCharacter::kKey, settings.GetInt(StoredCharacter::kKey));
    // Named now rather than on writing, so that the name carries the time the ride began.
    if (inFolder_) current_ = ReplayFolder::NewFile(file_);
    recorder_->Begin(header);
}

void RideRecording::OnSceneUnloading(platform::Engine&, platform::Scene&) { Finish(); }

// True also when nothing is being recorded, so the call at the end of the run does no harm after
// the scene's unloading has written the ride.
bool RideRecording::Finish() {
    if (!recorder_ || !recorder_->recording()) return true;
    recorder_->End();
    const fs::path file = inFolder_ ? current_ : file_;
    std::string error;
    if (!platform::AtomicFile::Write(file, recorder_->text(), error)) {
        Log::Error("the ride's recording could not be written: " + error);
        return false;
    }
    if (inFolder_) {
        Log::Info("ride recorded in " + platform::Printable::Text(file.string(), platform::Printable::kPath));
        // After the write, so that the new ride counts among the kKeep that stay.
        ReplayFolder::Prune(file_);
    }
    return true;
}

// Empty header fields are not compared, so a script without them gives no warning. A mismatch is
// only logged and does not stop the replay.
void RideRecording::WarnIfOther(const platform::ReplayHeader& header, const std::string& sceneVersion) {
    if (!header.build.empty() && header.build != BuildId())
        Log::Warning("this replay was recorded on build " + Shown(header.build) + ", this is build " + BuildId() +
                     "; it may play differently");
    if (!header.sceneVersion.empty() && header.sceneVersion != sceneVersion)
        Log::Warning("this replay was recorded on another version of its scene (" + Shown(header.scene) +
                     "); it may play differently");
}
