#include "platform/audio/GeneratedClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::GeneratedClips {

namespace {

constexpr double kTau = 6.283185307179586;

// White noise in -1..1 of its own, so that making the clips never moves the game's random numbers.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

std::vector<float> WhiteNoise(std::size_t n, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<float> s(n);
    for (float& v : s) v = noise.Next();
    return s;
}

// One-pole low-pass. Looping clips run it twice around the buffer and keep the second pass, so the
// filter state where the loop ends is the one its start was filtered from: the join is seamless.
std::vector<float> LowPass(const std::vector<float>& x, double cutoffHz, int rate, bool circular) {
    const float a = float(1.0 - std::exp(-kTau * cutoffHz / rate));
    std::vector<float> y(x.size());
    float state = 0.0f;
    for (int pass = circular ? 0 : 1; pass < 2; ++pass)
        for (std::size_t i = 0; i < x.size(); ++i) {
            state += a * (x[i] - state);
            y[i] = state;
        }
    return y;
}

std::vector<float> HighPass(const std::vector<float>& x, double cutoffHz, int rate, bool circular) {
    std::vector<float> y = LowPass(x, cutoffHz, rate, circular);
    for (std::size_t i = 0; i < x.size(); ++i) y[i] = x[i] - y[i];
    return y;
}

void ScaleToPeak(std::vector<float>& s, float peak) {
    float max = 0.0f;
    for (float v : s) max = std::max(max, std::fabs(v));
    if (max <= 0.0f) return;
    for (float& v : s) v *= peak / max;
}

// Phase of a tone that runs a whole number of cycles over the clip, so that it loops.
double LoopPhase(double cycles, std::size_t i, std::size_t n) { return kTau * cycles * double(i) / double(n); }

std::size_t Samples(int rate, double seconds) { return std::size_t(std::lround(rate * seconds)); }

// 80 Hz at pitch 1 (the pitch range 0.5..2 spans 40..160 Hz): eight harmonics with a lumpy half-rate
// firing beat, saturated into a buzz, with a puff of filtered noise on every cycle.
AudioClip Engine(int rate) {
    const std::size_t n = Samples(rate, 0.5);
    const double cycles = 40.0;
    static constexpr float kHarmonics[] = {1.0f, 0.7f, 0.5f, 0.35f, 0.25f, 0.18f, 0.12f, 0.08f};
    const std::vector<float> noise = LowPass(WhiteNoise(n, 0x5eed1u), 1500.0, rate, true);
    AudioClip clip{kEngine, rate, std::vector<float>(n), true};
    for (std::size_t i = 0; i < n; ++i) {
        const double theta = LoopPhase(cycles, i, n);
        double tone = 0.3 * std::sin(theta * 0.5);
        for (int k = 0; k < 8; ++k) tone += kHarmonics[k] * std::sin(theta * (k + 1) + 0.7 * k);
        const double puff = std::pow(0.5 + 0.5 * std::cos(theta), 2.0);
        clip.samples[i] = float(std::tanh(0.8 * tone) + 0.9 * noise[i] * puff);
    }
    ScaleToPeak(clip.samples, kPeak * 0.7f);
    return clip;
}

// A falling thump, a click and a short metallic ring.
AudioClip GearShift(int rate) {
    const std::size_t n = Samples(rate, 0.4);
    const std::vector<float> click = HighPass(WhiteNoise(n, 0xc1a55u), 2000.0, rate, false);
    AudioClip clip{kGearShift, rate, std::vector<float>(n), false};
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        phase += kTau * (55.0 + 70.0 * std::exp(-t * 25.0)) / rate;
        const double thump = std::sin(phase) * std::exp(-t * 16.0);
        const double ring = 0.25 * std::sin(kTau * 950.0 * t) * std::exp(-t * 35.0) +
                            0.15 * std::sin(kTau * 1430.0 * t) * std::exp(-t * 45.0);
        const double attack = std::min(1.0, t / 0.002);
        const double release = std::min(1.0, (0.4 - t) / 0.02);
        clip.samples[i] =
            float((0.9 * thump + 0.7 * click[i] * std::exp(-t * 120.0) + ring) * attack * std::max(0.0, release));
    }
    ScaleToPeak(clip.samples, kPeak);
    return clip;
}

// Band-limited hiss with a faint wavering squeal.
AudioClip Skid(int rate) {
    const std::size_t n = Samples(rate, 1.0);
    const std::vector<float> hiss = LowPass(HighPass(WhiteNoise(n, 0x5c1du), 1500.0, rate, true), 6000.0, rate, true);
    AudioClip clip{kSkid, rate, std::vector<float>(n), true};
    for (std::size_t i = 0; i < n; ++i) {
        const double squeal = std::sin(LoopPhase(820.0, i, n) + 3.0 * std::sin(LoopPhase(5.0, i, n)));
        const double swell = 1.0 + 0.2 * std::sin(LoopPhase(3.0, i, n));
        clip.samples[i] = float((2.5 * hiss[i] + 0.15 * squeal) * swell);
    }
    ScaleToPeak(clip.samples, kPeak * 0.6f);
    return clip;
}

// A deep rushing roar that swells a little.
AudioClip Nitrous(int rate) {
    const std::size_t n = Samples(rate, 1.0);
    const std::vector<float> white = WhiteNoise(n, 0x2172u);
    const std::vector<float> roar = LowPass(white, 1200.0, rate, true);
    const std::vector<float> air = HighPass(white, 3000.0, rate, true);
    AudioClip clip{kNitrous, rate, std::vector<float>(n), true};
    for (std::size_t i = 0; i < n; ++i) {
        const double swell = 1.0 + 0.3 * std::sin(LoopPhase(2.0, i, n));
        const double rumble = 0.2 * std::sin(LoopPhase(50.0, i, n));
        clip.samples[i] = float((3.0 * roar[i] + 0.3 * air[i] + rumble) * swell);
    }
    ScaleToPeak(clip.samples, kPeak * 0.7f);
    return clip;
}

}  // namespace

std::vector<AudioClip> Make(int sampleRate) {
    const int rate = std::clamp(sampleRate, 8000, 192000);
    std::vector<AudioClip> clips;
    clips.push_back(Engine(rate));
    clips.push_back(GearShift(rate));
    clips.push_back(Skid(rate));
    clips.push_back(Nitrous(rate));
    return clips;
}

}  // namespace platform::GeneratedClips
