#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/ReplayHeader.h"
#include "platform/scene/EngineSystem.h"

namespace platform {
class Engine;
class InputScript;
class Scene;
}  // namespace platform

// Plays a recorded ride inside the running game: the ride's scene loads as the recording began it
// (its seed, its stored settings, the clock from zero), its script stands in for the player's input
// and gives the frames their length, and a "REPLAY" badge shows. Any key, click or tap (Escape too)
// stops it; at the end of the script, or when a stop is asked, the first scene of the scene list (the
// menu) comes back. The settings the ride brought are the game's again afterwards, never saved.
class ReplayPlayer final : public platform::EngineSystem {
public:
    static constexpr const char* kBadgeTemplate = "@templates/ui/replay_badge.json";
    static constexpr const char* kBadgeName = "ReplayBadge";

    // lastRide: the newest recorded ride, or empty. check: warns about a recording of another build or
    // scene version (it plays on).
    using LastRide = std::function<std::filesystem::path()>;
    using Check = std::function<void(const platform::ReplayHeader&, platform::Engine&)>;
    ReplayPlayer(LastRide lastRide, Check check) : lastRide_(std::move(lastRide)), check_(std::move(check)) {}

    // The stored settings a recording may bring (the character): a shared file sets no others.
    static bool Replays(const std::string& settingKey);

    std::filesystem::path lastRide() const { return lastRide_ ? lastRide_() : std::filesystem::path(); }
    // Plays the newest ride; false after one error line when there is none or it cannot be played.
    bool PlayLast(platform::Engine& engine);
    // false with error ("FILE: what is wrong"); the game goes on as it was.
    bool Play(platform::Engine& engine, const std::filesystem::path& file, std::string& error);
    bool playing() const { return playing_; }

    void OnSceneLoaded(platform::Engine& engine, platform::Scene& scene) override;
    void OnSceneUnloading(platform::Engine& engine, platform::Scene& scene) override;
    void OnEndOfFrame(platform::Engine& engine) override;

private:
    void UseSettings(const platform::ReplayHeader& header);
    void End(platform::Engine& engine);
    void RestoreSettings();
    // Loads the scene list's first scene, unless now is it.
    static void ToFirstScene(platform::Engine& engine, const platform::Scene* now);
    static void ShowBadge(platform::Engine& engine, platform::Scene& scene);

    LastRide lastRide_;
    Check check_;
    bool playing_ = false;
    // The replay's scene, once loaded; its going ends the replay.
    const platform::Scene* scene_ = nullptr;
    // The replay's scene went; the replay ends once the next one is built.
    bool leaving_ = false;
    // What the settings the replay set were before it (nullopt: not stored).
    std::vector<std::pair<std::string, std::optional<int>>> saved_;
};
