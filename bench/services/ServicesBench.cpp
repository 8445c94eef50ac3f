// The device services' cost per frame: the ride scene's ads, connectivity gate, screenshot and profile
// components with a probe waiting for its next turn (no request made: no allocation allowed) and with a
// probe in flight to a server that never answers, beside an engine running nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>

#include "bench/AllocationCounter.h"
#include "bench/FrameRun.h"
#include "game/ads/Banner1.h"
#include "game/ads/Inter1.h"
#include "game/services/InternetCheck.h"
#include "game/services/InternetFlowManager.h"
#include "game/services/ScreenshotManager.h"
#include "game/social/OpenInstagram.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/DeviceSettings.h"
#include "platform/services/desktop/CurlHttpClient.h"
#include "platform/services/desktop/DesktopDevice.h"
#include "platform/services/desktop/HouseAdNetwork.h"
#include "platform/ui/Button.h"
#include "tests/services/support/LocalServers.h"

namespace {

using namespace platform;
constexpr float kFrame = 1.0f / 60.0f;

struct Services {
    Engine engine;
    CurlHttpClient* client = nullptr;

    explicit Services(const std::string& probe) {
        HttpSettings settings;
        settings.connectTimeout = 1e5f;
        settings.totalTimeout = 1e5f;
        client = &engine.AddSystem(std::make_unique<CurlHttpClient>(settings));
        engine.AddSystem(std::make_unique<HouseAdNetwork>(HouseAdConfig{}));
        engine.AddSystem(std::make_unique<DesktopDevice>());
        Scene& scene = engine.scene();
        scene.CreateGameObject(Inter1::kButtonName).AddComponent<Button>();
        GameObject& services = scene.CreateGameObject("Services");
        services.AddComponent<Banner1>();
        services.AddComponent<Inter1>();
        ::setenv(DeviceSettings::kProbeAddress, probe.c_str(), 1);
        services.AddComponent<InternetCheck>().checkInterval = 1e6f;
        ::unsetenv(DeviceSettings::kProbeAddress);
        auto& gate = services.AddComponent<InternetFlowManager>();
        gate.connectionManager = &services;
        gate.noInternetPanel = &scene.CreateGameObject("NoInternetPanel");
        services.AddComponent<ScreenshotManager>();
        services.AddComponent<OpenInstagram>();
    }
};

void BM_EmptyFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    bench::RunFrames(state, engine, 1, kFrame, "in an empty frame");
}

// The probe has finished and waits for its next turn; the ads have loaded. Offline, the gate writes
// its line every frame.
void BM_ServicesBetweenProbes(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    test_servers::HttpServer online(int(state.range(0)));
    Services s(online.url());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((s.client->activeCount() > 0 || online.requests() == 0) && std::chrono::steady_clock::now() < until) {
        s.engine.Frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < 60; ++i) s.engine.Frame(kFrame);
    bench::RunFrames(state, s.engine, 1, kFrame, "while no request is made");
}

// A probe waits for a server that accepts and never answers: the client is polled every frame.
void BM_ServicesProbeInFlight(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    test_servers::HttpServer silent(200, test_servers::HttpServer::Mode::Silent);
    Services s(silent.url());
    for (int i = 0; i < 60; ++i) s.engine.Frame(kFrame);
    std::uint64_t frames = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        s.engine.Frame(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations.count()) / double(frames ? frames : 1);
    state.counters["requests_in_flight"] = double(s.client->activeCount());
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ServicesBetweenProbes)->ArgName("status")->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ServicesProbeInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
