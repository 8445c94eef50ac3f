#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace audio_test {

// An engine whose audio device mixes into memory: frames run at 60 Hz and each renders its share
// of stereo samples, so tests read what a player would have heard.
class LoopbackFixture : public ::testing::Test {
protected:
    static constexpr int kRate = 48000;
    static constexpr float kDt = 1.0f / 60.0f;

    platform::Engine engine;
    platform::AudioDevice* device = nullptr;

    void SetUp() override {
        platform::Log::SetStderrEnabled(false);
        std::unique_ptr<platform::AudioDevice> d = platform::AudioDevice::OpenLoopback(kRate);
        ASSERT_NE(d, nullptr);
        device = &engine.AddSystem(std::move(d));
    }
    void TearDown() override { platform::Log::SetStderrEnabled(true); }

    platform::AudioSource& Source(const char* clip, platform::Vector3 at = {}, bool loop = true) {
        platform::GameObject& go = engine.scene().CreateGameObject(clip);
        go.transform().setPosition(at);
        go.SetActive(false);
        auto& s = go.AddComponent<platform::AudioSource>();
        s.clip = clip;
        s.loop = loop;
        go.SetActive(true);
        return s;
    }

    // Runs frames for this long and returns the stereo samples they rendered (left, right, ...).
    std::vector<float> Run(float seconds) {
        std::vector<float> out;
        const int frames = int(std::lround(seconds / kDt));
        const int perFrame = kRate / 60;
        out.resize(std::size_t(frames * perFrame * 2));
        for (int f = 0; f < frames; ++f) {
            engine.Frame(kDt);
            device->Render({out.data() + std::size_t(f * perFrame * 2), std::size_t(perFrame * 2)});
        }
        return out;
    }

    static float Peak(const std::vector<float>& stereo) {
        float peak = 0.0f;
        for (float s : stereo) peak = std::max(peak, std::fabs(s));
        return peak;
    }

    // Root mean square of one channel (0 left, 1 right).
    static double Rms(const std::vector<float>& stereo, int channel) {
        double sum = 0.0;
        for (std::size_t i = std::size_t(channel); i < stereo.size(); i += 2) sum += double(stereo[i]) * stereo[i];
        return std::sqrt(sum / double(stereo.size() / 2));
    }

    // The loudest frequency of the left channel between 20 Hz and 1 kHz, to within 1 Hz.
    static double DominantFrequency(const std::vector<float>& stereo) {
        const std::size_t n = stereo.size() / 2;
        double best = 0.0, bestPower = -1.0;
        for (double f = 20.0; f <= 1000.0; f += 1.0) {
            // Goertzel: the power of one frequency without a whole transform.
            const double c = 2.0 * std::cos(6.283185307179586 * f / kRate);
            double s1 = 0.0, s2 = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                const double s0 = stereo[2 * i] + c * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
            if (power > bestPower) {
                bestPower = power;
                best = f;
            }
        }
        return best;
    }
};

}  // namespace audio_test
