#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Vector3.h"

namespace platform {
struct AudioClip;
}

namespace platform::detail {

// What one voice should sound like now, in our left-handed world.
struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    Vector3 position{};

    bool operator==(const VoiceSettings&) const = default;
};

// The OpenAL side of the audio device: one output with its context, clip buffers and a fixed set of
// voices (sources) made when it opens. Voices and clips are small indices. The only file that
// includes OpenAL's headers is its implementation.
class AlOutput {
public:
    // The named output, or the system's default with nullptr; nullptr back (and why) without one.
    static std::unique_ptr<AlOutput> OpenDevice(const char* name, std::string& why);
    // Mixes into memory when asked to (Render), as stereo floats at this rate.
    static std::unique_ptr<AlOutput> OpenLoopback(int sampleRate, std::string& why);
    ~AlOutput();
    AlOutput(const AlOutput&) = delete;
    AlOutput& operator=(const AlOutput&) = delete;

    // Makes this output's context the one OpenAL calls act on.
    void MakeCurrent();
    int sampleRate() const { return sampleRate_; }
    const std::string& deviceName() const { return deviceName_; }

    // A clip index, or -1 when the output refused the data.
    int AddClip(const AudioClip& clip);

    // A free voice, or -1 when all are taken.
    int TakeVoice();
    // Silences the voice and returns it to the free ones.
    void ReleaseVoice(int voice);
    int voiceCount() const { return int(voices_.size()); }

    void SetClip(int voice, int clip);
    // From the start of its clip.
    void Start(int voice);
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    // Applies only what changed since the last call for this voice.
    void Apply(int voice, const VoiceSettings& settings);

    void SetListener(Vector3 position, Vector3 forward, Vector3 up);

    // Loopback only: the next frames (two floats each, left then right). False when not a loopback.
    bool Render(std::span<float> stereo);

    struct Handles;

private:
    AlOutput();
    bool Init(bool loopback, int sampleRate, std::string& why);

    std::unique_ptr<Handles> al_;
    std::vector<unsigned> voices_;
    std::vector<unsigned> buffers_;
    std::vector<VoiceSettings> applied_;
    std::vector<int> freeVoices_;
    int sampleRate_ = 0;
    bool loopback_ = false;
    std::string deviceName_;
};

}  // namespace platform::detail
