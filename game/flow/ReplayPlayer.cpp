/*
 * Carries a replay through the engine's callbacks, with playing_, scene_ and leaving_ as its
 * state. Play checks the file, hands the script to the input, swaps in the ride's settings and
 * asks for the scene, which OnSceneLoaded then marks as the replay's. From there it ends in one of
 * two ways. Either OnEndOfFrame sees the script played out or a stop asked, ends it and loads the
 * first scene; or the scene unloads by itself, which restores the settings at once and leaves the
 * rest to the next OnSceneLoaded.
 */
#include "game/flow/ReplayPlayer.h"

#include "game/flow/StoredCharacter.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/core/Random.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/PersistentSettings.h"

namespace Log = platform::Log;

bool ReplayPlayer::Replays(const std::string& settingKey) { return settingKey == StoredCharacter::kKey; }

bool ReplayPlayer::PlayLast(platform::Engine& engine) {
    const std::filesystem::path file = lastRide();
    std::string error;
    if (file.empty())
        error = "there is no recorded ride to replay";
    else if (Play(engine, file, error))
        return true;
    Log::Error("replay: " + error);
    return false;
}

bool ReplayPlayer::Play(platform::Engine& engine, const std::filesystem::path& file, std::string& error) {
    auto* input = engine.GetSystem<platform::InputSystem>();
    auto* scenes = engine.GetSystem<platform::SceneManager>();
    if (!input || !scenes) {
        error = "this run has no input or no scenes to replay in";
        return false;
    }
    if (playing_) {
        error = "a replay is playing already";
        return false;
    }
    std::optional<platform::InputScript> script = platform::InputScript::Load(file, error);
    if (!script) return false;
    const platform::ReplayHeader header = script->header();
    const std::string shown = platform::Printable::Text(file.string(), platform::Printable::kPath);
    if (header.scene.empty() || !scenes->sceneList().Find(header.scene)) {
        error = shown + ": names no scene of this game to replay in";
        return false;
    }
    if (check_) check_(header, engine);
    const std::optional<std::uint64_t> seed = header.seed;
    // Before the load, which records what is not played.
    input->Play(std::move(*script));
    playing_ = true;
    // Done before the load, so that the ride's scene starts with the recorded character and not
    // the player's own.
    UseSettings(header);
    auto begin = [seed, &engine](platform::Scene&) {
        if (seed) platform::Random::Global().Seed(*seed);
        engine.StartOver();
    };
    // A refused load is undone by End: the settings go back, the input stops and playing_ is
    // cleared, so another replay can be tried.
    if (!scenes->LoadScene(header.scene, error, begin)) {
        End(engine);
        return false;
    }
    Log::Info("replaying " + shown);
    return true;
}

void ReplayPlayer::UseSettings(const platform::ReplayHeader& header) {
    platform::PersistentSettings& settings = platform::PersistentSettings::Instance();
    saved_.clear();
    for (const auto& [key, value] : header.settings) {
        if (!Replays(key)) continue;
        std::optional<int> before;
        if (settings.HasKey(key)) before = settings.GetInt(key);
        // Only a key that was really set is remembered. One named twice is saved twice: with 2
        // stored and 5 then 7 in the header, saved_ holds 2 and 5, and the backward restore ends
        // on 2.
        if (settings.SetInt(key, value)) saved_.emplace_back(key, before);
    }
}

void ReplayPlayer::End(platform::Engine& engine) {
    RestoreSettings();
    if (auto* input = engine.GetSystem<platform::InputSystem>()) input->Stop();
    playing_ = false;
    scene_ = nullptr;
    leaving_ = false;
}

void ReplayPlayer::RestoreSettings() {
    platform::PersistentSettings& settings = platform::PersistentSettings::Instance();
    // Last first, so that a key the header named twice gets its value from before the replay.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second)
            settings.SetInt(it->first, *it->second);
        else
            settings.DeleteKey(it->first);
    }
    // Emptied so that a second call does nothing: when the ride leaves its scene, OnSceneUnloading
    // restores first and End calls this again.
    saved_.clear();
}

void ReplayPlayer::ToFirstScene(platform::Engine& engine, const platform::Scene* now) {
    auto* scenes = engine.GetSystem<platform::SceneManager>();
    if (!scenes || scenes->sceneList().empty()) return;
    const std::string& first = scenes->sceneList().entries().front().name;
    if (!now || now->name() != first) scenes->LoadScene(first);
}

void ReplayPlayer::OnSceneLoaded(platform::Engine& engine, platform::Scene& scene) {
    if (leaving_) {
        // The scene the ride went to was built while the replay still held the input, so that it is
        // not recorded as a ride of its own; the menu follows unless it is the menu.
        End(engine);
        ToFirstScene(engine, &scene);
        return;
    }
    if (!playing_ || scene_) return;
    scene_ = &scene;
    ShowBadge(engine, scene);
}

void ReplayPlayer::ShowBadge(platform::Engine& engine, platform::Scene& scene) {
    auto* scenes = engine.GetSystem<platform::SceneManager>();
    std::string error;
    const platform::ObjectTemplate* badge = scenes ? scenes->library().LoadTemplate(kBadgeTemplate, error) : nullptr;
    if (!badge) {
        Log::Warning("replay: no badge: " + error);
        return;
    }
    scene.Instantiate(*badge);
}

void ReplayPlayer::OnSceneUnloading(platform::Engine&, platform::Scene& scene) {
    // The ride left its scene by itself (its MENU button, its Escape, a restart): the replay is over,
    // and the next scene wakes to the player's own settings.
    if (playing_ && &scene == scene_) {
        Log::Info("the replay is over");
        RestoreSettings();
        // With scene_ null, OnEndOfFrame does nothing until OnSceneLoaded ends the replay.
        // playing_ stays true, so Play refuses another ride in the meantime.
        scene_ = nullptr;
        leaving_ = true;
    }
}

void ReplayPlayer::OnEndOfFrame(platform::Engine& engine) {
    if (!playing_ || !scene_) return;
    auto* input = engine.GetSystem<platform::InputSystem>();
    const bool stopped = input && input->stopRequested();
    // A missing input system ends the replay too, as nothing could report the end of the script.
    if (input && !stopped && !input->playedOut()) return;
    Log::Info(stopped ? "the replay was stopped" : "the replay is over");
    // Ended before the load is asked for, so that OnSceneUnloading does not take the change for
    // the ride leaving by itself.
    End(engine);
    // Null forces the load even when the ride's scene is itself the first one.
    ToFirstScene(engine, nullptr);
}
