#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace platform {

class AudioDevice;
template <typename T> class TypeBuilder;

// Plays one clip. Its state is kept as a device would see it, with or without one: playing until
// stopped or, unless looping, until the clip has run out at the current pitch. An AudioDevice of the
// engine, when there is one, plays what this state says (see GeneratedClips for the clip names).
class AudioSource final : public Behaviour {
public:
    std::string clip;
    // Seconds of the clip at pitch 1; 0 is an empty clip, which ends at the next frame.
    float clipLength = 0.0f;
    bool loop = false;
    bool mute = false;
    // Starts playing whenever the source becomes active and enabled.
    bool playOnAwake = true;

    float pitch() const { return pitch_; }
    void setPitch(float pitch) { pitch_ = pitch; }
    float volume() const { return volume_; }
    // Kept within 0..1 (a value that is not a number counts as 0).
    void setVolume(float volume);

    // Plays the clip from its start; a source that is not active and enabled does not play.
    void Play();
    void Stop();
    // Plays the clip once over whatever is playing; isPlaying is not changed.
    void PlayOneShot();

    bool isPlaying() const { return playing_; }
    // Seconds into the clip at pitch 1.
    float time() const { return time_; }
    // Every Play and PlayOneShot that was heard (or would have been, with a device).
    int playCount() const { return playCount_; }
    int oneShotCount() const { return oneShotCount_; }

    static void Reflect(TypeBuilder<AudioSource>& t);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend class AudioDevice;
    AudioDevice* device_ = nullptr;
    float pitch_ = 1.0f;
    float volume_ = 1.0f;
    bool playing_ = false;
    float time_ = 0.0f;
    int playCount_ = 0;
    int oneShotCount_ = 0;
};

}  // namespace platform
