/*
 * Tracks playback as plain state: whether it plays, how far in it is, and two counters that only
 * grow. Play and PlayOneShot raise counters instead of calling the device, which works out from
 * them what is new since its last look. OnEnable joins the device and OnDisable leaves it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"

#include "platform/reflect/TypeBuilder.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace platform {

void AudioSource::setVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume); }

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0.0f;
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::PlayOneShot() {
    if (!isActiveAndEnabled()) return;
    ++playCount_;
    ++oneShotCount_;
}

void AudioSource::OnEnable() {
    // Joins before playing, so that the device sees this first Play as a start.
    device_ = AudioDevice::Of(*this);
    if (device_) device_->Add(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Stops first, so a source enabled again without playOnAwake stays silent instead of carrying
    // on.
    Stop();
    if (device_) device_->Remove(*this);
    device_ = nullptr;
}

void AudioSource::OnDestroy() {
    // Does nothing after OnDisable, which has already cleared device_.
    if (device_) device_->Remove(*this);
    device_ = nullptr;
}

// Sound runs in real time, whatever the game's time scale.
void AudioSource::Update() {
    if (!playing_) return;
    const float rate = std::isfinite(pitch_) ? std::fabs(pitch_) : 0.0f;
    // A negative pitch advances time too, matching the device, which plays it forwards.
    time_ += Time::unscaledDeltaTime() * rate;
    if (time_ < clipLength) return;
    if (!loop) {
        Stop();
        return;
    }
    // Carries the overshoot over: 0.65 s into a 0.5 s clip becomes 0.15 s.
    time_ = Mathf::Repeat(time_, clipLength);
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("clipLength", &AudioSource::clipLength)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("pitch", &AudioSource::pitch_)
        .Field("volume", &AudioSource::volume_)
        .Property("isPlaying", &AudioSource::isPlaying)
        .Property("time", &AudioSource::time)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace platform
