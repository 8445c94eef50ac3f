/*
 * Drives an OpenAL output from the state that sources and listeners keep. Opening an output makes
 * the clips and sets voices aside for one-shots; a source that joins gets a Binding with a voice
 * of its own, where one is left, and a snapshot of its counters. Sync then compares source and
 * Binding once a frame and sends the difference to the voice, so the components never call the
 * output themselves. The output is made current before voices or clips are changed.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GeneratedClips.h"
#include "platform/audio/detail/AlOutput.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {

// Voices kept back for PlayOneShot, so one-shots never take a source's own voice.
constexpr int kOneShotVoices = 8;
// Below this rate a clip stands still: it is heard as silence rather than as a drone.
constexpr float kMinPitch = 0.01f;
// Far beyond any engine note; keeps the resampler within its range.
constexpr float kMaxPitch = 8.0f;

// The sign of the pitch is dropped, so -0.5 plays as 0.5. A rate under kMinPitch, or one that is
// not finite and counts as 0, is silenced through the gain while the pitch is held at 0.01; a rate
// of 12 is held at 8.
detail::VoiceSettings SettingsOf(const AudioSource& s) {
    const float rate = std::isfinite(s.pitch()) ? std::fabs(s.pitch()) : 0.0f;
    detail::VoiceSettings v;
    v.gain = s.mute || rate < kMinPitch ? 0.0f : s.volume();
    v.pitch = std::clamp(rate, kMinPitch, kMaxPitch);
    v.loop = s.loop;
    const Vector3 p = s.transform().position();
    v.position = p.isFinite() ? p : Vector3::zero();
    return v;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(const char* deviceName) {
    std::string why;
    std::unique_ptr<detail::AlOutput> output = detail::AlOutput::OpenDevice(deviceName, why);
    if (!output) {
        Log::InfoF("audio: %s; the game runs without sound", why.c_str());
        return nullptr;
    }
    Log::InfoF("audio: playing on '%s' at %d Hz", output->deviceName().c_str(), output->sampleRate());
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(output)));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
    std::string why;
    std::unique_ptr<detail::AlOutput> output = detail::AlOutput::OpenLoopback(sampleRate, why);
    if (!output) {
        Log::ErrorF("audio: %s", why.c_str());
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(output)));
}

AudioDevice::AudioDevice(std::unique_ptr<detail::AlOutput> output) : output_(std::move(output)) {
    LoadClips();
    // Taken before any source can join, so sources cannot use them up; fewer are kept if the
    // output runs out.
    for (int i = 0; i < kOneShotVoices; ++i) {
        const int voice = output_->TakeVoice();
        if (voice >= 0) oneShotVoices_.push_back(voice);
    }
    bindings_.reserve(std::size_t(output_->voiceCount()));
}

AudioDevice::~AudioDevice() {
    // Components may outlive the device: clearing their pointers keeps a later OnDisable from
    // calling into a destroyed one.
    for (Binding& b : bindings_) b.source->device_ = nullptr;
    for (AudioListener* l : listeners_) l->device_ = nullptr;
}

AudioDevice* AudioDevice::Of(const Component& component) {
    Engine* engine = component.gameObject().scene().engine();
    return engine ? engine->GetSystem<AudioDevice>() : nullptr;
}

void AudioDevice::LoadClips() {
    output_->MakeCurrent();
    for (const AudioClip& clip : GeneratedClips::Make(output_->sampleRate())) {
        const int index = output_->AddClip(clip);
        if (index < 0) Log::WarningF("audio: the clip '%s' could not be loaded; it plays silence", clip.name.c_str());
        // A clip that failed is still listed, with a negative index, so playing it ends up the
        // same way as playing an unknown name.
        clips_.push_back({clip.name, index});
    }
}

int AudioDevice::FindClip(std::string_view name) const {
    for (const Clip& c : clips_)
        if (c.name == name) return c.index;
    return -1;
}

bool AudioDevice::HasClip(std::string_view clip) const { return FindClip(clip) >= 0; }

int AudioDevice::sampleRate() const { return output_->sampleRate(); }
const std::string& AudioDevice::name() const { return output_->deviceName(); }

bool AudioDevice::Render(std::span<float> stereo) { return output_->Render(stereo); }

void AudioDevice::Add(AudioSource& source) {
    for (const Binding& b : bindings_)
        if (b.source == &source) return;
    output_->MakeCurrent();
    Binding b;
    b.source = &source;
    b.voice = output_->TakeVoice();
    // Counting starts from here, so plays made before joining are not repeated at the next Sync.
    b.plays = source.playCount();
    b.oneShots = source.oneShotCount();
    if (b.voice < 0 && !warnedVoices_) {
        warnedVoices_ = true;
        Log::WarningF("audio: more than %zu sounds at once; '%s' and any further ones play silence", bindings_.size(),
                      source.gameObject().name().c_str());
    }
    bindings_.push_back(std::move(b));
}

void AudioDevice::Remove(AudioSource& source) {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (bindings_[i].source != &source) continue;
        output_->MakeCurrent();
        output_->ReleaseVoice(bindings_[i].voice);
        // The order of the bindings does not matter, so the last one fills the gap.
        bindings_[i] = std::move(bindings_.back());
        bindings_.pop_back();
        return;
    }
}

void AudioDevice::Add(AudioListener& listener) {
    // Removing first keeps one entry per listener and moves it to the back, which SyncListener
    // takes as the one heard.
    Remove(listener);
    listeners_.push_back(&listener);
}

void AudioDevice::Remove(AudioListener& listener) { std::erase(listeners_, &listener); }

void AudioDevice::OnEndOfFrame(Engine&) { Sync(); }

void AudioDevice::Sync() {
    output_->MakeCurrent();
    SyncListener();
    for (Binding& b : bindings_)
        if (b.voice >= 0) SyncSource(b);
}

void AudioDevice::SyncListener() {
    Vector3 position = Vector3::zero(), forward = Vector3::forward(), up = Vector3::up();
    if (!listeners_.empty()) {
        const Transform& t = listeners_.back()->transform();
        position = t.position();
        forward = t.forward();
        up = t.up();
    }
    // A position or direction that is not finite leaves the ears where they were last placed.
    if (!position.isFinite() || !forward.isFinite() || !up.isFinite()) return;
    if (listenerPlaced_ && position == listenerPosition_ && forward == listenerForward_ && up == listenerUp_) return;
    listenerPlaced_ = true;
    listenerPosition_ = position;
    listenerForward_ = forward;
    listenerUp_ = up;
    output_->SetListener(position, forward, up);
}

void AudioDevice::BindClip(Binding& b) {
    const AudioSource& s = *b.source;
    b.clipName = s.clip;
    b.clip = FindClip(s.clip);
    // Makes a source that is already playing start again on the new clip, as SyncSource starts a
    // playing source whose started is false.
    b.started = false;
    output_->SetClip(b.voice, b.clip);
    if (b.clip < 0 && !s.clip.empty())
        Log::WarningF("AudioSource on '%s': no clip named '%s'; it plays silence", s.gameObject().name().c_str(),
                      s.clip.c_str());
}

void AudioDevice::SyncSource(Binding& b) {
    const AudioSource& s = *b.source;
    if (s.clip != b.clipName) BindClip(b);
    const int oneShots = s.oneShotCount() - b.oneShots;
    // PlayOneShot raises both counters, so its share is taken off: two Play and three PlayOneShot
    // calls in a frame raise playCount by 5 and oneShotCount by 3, leaving 2 plays, which cause a
    // single Start.
    const int plays = s.playCount() - b.plays - oneShots;
    b.plays = s.playCount();
    b.oneShots = s.oneShotCount();

    const detail::VoiceSettings settings = SettingsOf(s);
    // Settings go first, so that a voice starts with its gain, pitch and position already in
    // place.
    output_->Apply(b.voice, settings);
    if (s.isPlaying() && b.clip >= 0 && (plays > 0 || !b.started)) {
        output_->Start(b.voice);
        b.started = true;
    } else if (!s.isPlaying() && b.started) {
        output_->Stop(b.voice);
        b.started = false;
    }
    // Going past the number of reserved voices would only cut off one-shots begun in this same
    // loop.
    for (int i = 0; i < std::min(oneShots, kOneShotVoices); ++i) PlayOneShot(b.clip, settings);
}

// On a free one-shot voice, or else on the one that started longest ago.
void AudioDevice::PlayOneShot(int clip, const detail::VoiceSettings& settings) {
    if (clip < 0 || oneShotVoices_.empty()) return;
    int voice = -1;
    for (int v : oneShotVoices_)
        if (!output_->IsPlaying(v)) {
            voice = v;
            break;
        }
    if (voice < 0) {
        voice = oneShotVoices_[std::size_t(nextOneShot_)];
        nextOneShot_ = (nextOneShot_ + 1) % int(oneShotVoices_.size());
    }
    detail::VoiceSettings once = settings;
    // The source may loop, but a one-shot has to end and free its voice.
    once.loop = false;
    output_->SetClip(voice, clip);
    output_->Apply(voice, once);
    output_->Start(voice);
}

}  // namespace platform
