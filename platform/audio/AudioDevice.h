#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/scene/EngineSystem.h"

namespace platform {

class AudioListener;
class AudioSource;
class Component;

namespace detail {
class AlOutput;
struct VoiceSettings;
}  // namespace detail

// Plays the scene's audio sources on a sound output, heard from the active AudioListener. The sources
// keep their own state (playing, time, counts) exactly as without a device; at the end of every frame
// the device brings the output in line with it: starts and stops, one-shots, pitch, volume, mute, loop
// and each source's world position. Add it to the engine before the scene is built, as sources join
// it when they are enabled. The clips are GeneratedClips, made when the device opens.
class AudioDevice final : public EngineSystem {
public:
    // The named output, or the system's default with nullptr. Without one: one information line and
    // nullptr, and the sources stay silent.
    static std::unique_ptr<AudioDevice> Open(const char* deviceName = nullptr);
    // An output that mixes into memory only when Render asks it to: for tests and recordings. nullptr
    // (with an error line) when OpenAL lacks it.
    static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate = 48000);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The device of the engine that runs this component's scene; nullptr without one.
    static AudioDevice* Of(const Component& component);

    // Loopback only: mixes the next stereo frames (left, right floats in -1..1). False otherwise.
    bool Render(std::span<float> stereo);
    int sampleRate() const;
    const std::string& name() const;
    bool HasClip(std::string_view clip) const;
    // Sources enabled now; voices left for more.
    int sourceCount() const { return int(bindings_.size()); }

    // Brings the output in line with the sources; runs at the end of every frame.
    void Sync();
    void OnEndOfFrame(Engine& engine) override;

    // Sources and listeners join while they are enabled.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);

private:
    struct Binding {
        AudioSource* source = nullptr;
        int voice = -1;
        int clip = -1;
        std::string clipName;
        int plays = 0;
        int oneShots = 0;
        bool started = false;
    };
    struct Clip {
        std::string name;
        int index = -1;
    };

    explicit AudioDevice(std::unique_ptr<detail::AlOutput> output);
    void LoadClips();
    int FindClip(std::string_view name) const;
    void SyncSource(Binding& b);
    void BindClip(Binding& b);
    void PlayOneShot(int clip, const detail::VoiceSettings& settings);
    void SyncListener();

    std::unique_ptr<detail::AlOutput> output_;
    std::vector<Clip> clips_;
    std::vector<Binding> bindings_;
    std::vector<AudioListener*> listeners_;
    std::vector<int> oneShotVoices_;
    int nextOneShot_ = 0;
    bool listenerPlaced_ = false;
    Vector3 listenerPosition_{}, listenerForward_{}, listenerUp_{};
    bool warnedVoices_ = false;
};

}  // namespace platform
