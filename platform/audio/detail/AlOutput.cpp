/*
 * Plays clips through OpenAL, either on a sound device or into memory through a loopback device.
 * OpenDevice and OpenLoopback each open a device and hand it to Init, which creates the context,
 * makes it current and fills a pool of sources. From then on a caller adds clips, takes a voice,
 * gives it a clip and settings, starts it and releases it back to the pool. The clip, voice and
 * listener calls act on whichever context is current, so with several outputs MakeCurrent has to
 * come first. applied_ mirrors what each source was last told, which lets Apply skip unchanged
 * values.
 */
#include "platform/audio/detail/AlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/audio/AudioClip.h"

namespace platform::detail {

namespace {

// Enough for every bike sound of a busy scene; made once, so playing never creates OpenAL objects.
constexpr int kVoices = 64;
// Full volume within this many metres (about the chase camera's distance), fading with distance beyond.
constexpr float kReferenceDistance = 5.0f;
// With the clamped inverse model and the default rolloff, gain is 5 / distance: 0.5 at 10 m and
// 0.01 at 500 m, after which it stops falling.
constexpr float kMaxDistance = 500.0f;

// Our world is left-handed (Z forward); OpenAL's is right-handed: mirror Z.
void ToAl(Vector3 v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Points standard error at /dev/null for its lifetime.
class QuietStderr {
public:
    QuietStderr() {
        // Text already buffered belongs to the real stderr, so it goes out before the descriptor
        // is swapped.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirect only when the original was saved, since otherwise the destructor could not
        // bring it back.
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        // Descriptor 2 now holds its own reference to /dev/null, so this one is no longer needed.
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

// Defined here so that the header needs no OpenAL types. render stays null for a real device.
struct AlOutput::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

AlOutput::AlOutput() : al_(std::make_unique<Handles>()) {}

std::unique_ptr<AlOutput> AlOutput::OpenDevice(const char* name, std::string& why) {
    std::unique_ptr<AlOutput> out(new AlOutput());
    {
        // The sound libraries below OpenAL print their own lines when a machine has no card; the game
        // says it once in its own words instead.
        const QuietStderr quiet;
        out->al_->device = alcOpenDevice(name);
    }
    if (!out->al_->device) {
        why = name ? std::string("no sound device named '") + name + "'" : "no sound device";
        // Dropping out here is fine at any stage: the destructor skips a context or device that is
        // still null.
        return nullptr;
    }
    // The rate of 0 is only a fallback; the device picks its own and Init reads it back.
    if (!out->Init(false, 0, why)) return nullptr;
    return out;
}

std::unique_ptr<AlOutput> AlOutput::OpenLoopback(int sampleRate, std::string& why) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        why = "this OpenAL has no loopback device";
        return nullptr;
    }
    // Loopback calls are extension functions, looked up by name at run time. The null device is
    // allowed because none is open yet.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    std::unique_ptr<AlOutput> out(new AlOutput());
    out->al_->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    out->al_->device = open ? open(nullptr) : nullptr;
    if (!out->al_->device || !out->al_->render) {
        why = "the loopback device did not open";
        return nullptr;
    }
    if (!out->Init(true, sampleRate, why)) return nullptr;
    return out;
}

// Needs al_->device open already. On false the caller discards the object, whose destructor closes
// the device.
bool AlOutput::Init(bool loopback, int sampleRate, std::string& why) {
    loopback_ = loopback;
    ALCdevice* device = al_->device;
    std::vector<ALCint> attrs;
    // A real device keeps its own format. A loopback has none, so it is told one that matches what
    // Render hands out: interleaved stereo floats.
    if (loopback) {
        attrs = {ALC_FORMAT_CHANNELS_SOFT,
                 ALC_STEREO_SOFT,
                 ALC_FORMAT_TYPE_SOFT,
                 ALC_FLOAT_SOFT,
                 ALC_FREQUENCY,
                 sampleRate,
                 ALC_HRTF_SOFT,
                 ALC_FALSE};
    }
    // Several loud sounds at once are squeezed under full scale rather than clipped.
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter"))
        attrs.insert(attrs.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
    // The list is key and value pairs, and OpenAL reads until this zero.
    attrs.push_back(0);
    al_->context = alcCreateContext(device, attrs.data());
    if (!al_->context) {
        why = "the sound device refused its settings";
        return false;
    }
    MakeCurrent();
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    // The granted rate can differ from the requested one, so the device's answer wins when it
    // gives one.
    sampleRate_ = rate > 0 ? rate : sampleRate;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "";

    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(0.0f);
    // Clears any earlier error, so the first check in the loop reports only its own source.
    alGetError();
    for (int i = 0; i < kVoices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // Running out of sources is not a failure: the pool is just smaller, and TakeVoice returns
        // -1 sooner.
        if (alGetError() != AL_NO_ERROR) break;
        alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
        alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
        voices_.push_back(source);
    }
    // The defaults of VoiceSettings equal those of a new source (gain 1, pitch 1, no loop, at the
    // origin), so the mirror is true from the start.
    applied_.assign(voices_.size(), VoiceSettings{});
    // Pushed from the highest down because TakeVoice pops from the back: voice 0 goes out first.
    for (int i = int(voices_.size()) - 1; i >= 0; --i) freeVoices_.push_back(i);
    SetListener(Vector3::zero(), Vector3::forward(), Vector3::up());
    return true;
}

// Order matters: a buffer cannot be deleted while a source holds it, and a device closes only
// after its context is gone.
AlOutput::~AlOutput() {
    if (al_->context) {
        MakeCurrent();
        if (!voices_.empty()) alDeleteSources(ALsizei(voices_.size()), voices_.data());
        if (!buffers_.empty()) alDeleteBuffers(ALsizei(buffers_.size()), buffers_.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(al_->context);
    }
    if (al_->device) alcCloseDevice(al_->device);
}

void AlOutput::MakeCurrent() {
    if (alcGetCurrentContext() != al_->context) alcMakeContextCurrent(al_->context);
}

int AlOutput::AddClip(const AudioClip& clip) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return -1;
    std::vector<std::int16_t> pcm(clip.samples.size());
    std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(), [](float s) {
        // A NaN or infinite sample becomes silence, as rounding it to an integer has no defined
        // result.
        const float v = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        return std::int16_t(std::lrint(v * 32767.0f));
    });
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // Mono, because OpenAL positions only single-channel buffers in space.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(std::int16_t)), clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return -1;
    }
    buffers_.push_back(buffer);
    // Buffers are only ever appended until destruction, so a clip index stays valid for the life
    // of the output.
    return int(buffers_.size()) - 1;
}

int AlOutput::TakeVoice() {
    if (freeVoices_.empty()) return -1;
    const int voice = freeVoices_.back();
    freeVoices_.pop_back();
    return voice;
}

// Release a taken voice once: a second release would list it twice and two callers would then
// share one source.
void AlOutput::ReleaseVoice(int voice) {
    if (voice < 0 || voice >= int(voices_.size())) return;
    alSourceStop(voices_[voice]);
    alSourcei(voices_[voice], AL_BUFFER, 0);
    // The mirror and the source are reset together. If a voice kept gain 0.3 while the mirror said
    // 1, the next user asking for 1 would be skipped by Apply and stay quiet.
    applied_[voice] = VoiceSettings{};
    const ALuint source = voices_[voice];
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    freeVoices_.push_back(voice);
}

// The voice must come from TakeVoice, as it indexes directly. Stopping comes first because a
// playing source refuses a new buffer; an unknown clip leaves the voice empty.
void AlOutput::SetClip(int voice, int clip) {
    const ALuint source = voices_[voice];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, clip >= 0 && clip < int(buffers_.size()) ? ALint(buffers_[clip]) : 0);
}

void AlOutput::Start(int voice) {
    const ALuint source = voices_[voice];
    alSourceRewind(source);
    alSourcePlay(source);
}

void AlOutput::Stop(int voice) { alSourceStop(voices_[voice]); }

bool AlOutput::IsPlaying(int voice) const {
    // If the query fails, the voice reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(voices_[voice], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AlOutput::Apply(int voice, const VoiceSettings& s) {
    VoiceSettings& had = applied_[voice];
    const ALuint source = voices_[voice];
    if (s.gain != had.gain) alSourcef(source, AL_GAIN, s.gain);
    if (s.pitch != had.pitch) alSourcef(source, AL_PITCH, s.pitch);
    if (s.loop != had.loop) alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    if (!(s.position == had.position)) {
        float p[3];
        ToAl(s.position, p);
        alSourcefv(source, AL_POSITION, p);
    }
    had = s;
}

void AlOutput::SetListener(Vector3 position, Vector3 forward, Vector3 up) {
    float p[3], orientation[6];
    ToAl(position, p);
    // OpenAL takes both directions in one array: three floats of forward, then three of up.
    ToAl(forward, orientation);
    ToAl(up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
}

bool AlOutput::Render(std::span<float> stereo) {
    if (!loopback_) return false;
    MakeCurrent();
    // OpenAL counts frames, not floats: a span of 1024 floats asks for 512 frames. render is set
    // here, since OpenLoopback refuses to open without it.
    al_->render(al_->device, stereo.data(), ALCsizei(stereo.size() / 2));
    return true;
}

}  // namespace platform::detail
