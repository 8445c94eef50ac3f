// The connectivity probe and its gate in a running engine, the probe pointed at servers of the test's
// own through the device layer's settings.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "game/services/InternetCheck.h"
#include "game/services/InternetFlowManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/DeviceSettings.h"
#include "platform/services/desktop/CurlHttpClient.h"
#include "tests/game/GameTypes.h"
#include "tests/services/support/LocalServers.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;
using test_servers::HttpServer;

// Runs a connectivity probe against local servers and watches a panel follow its result. Gate
// builds an engine holding the probe, the gate and the panel, and the tests step it frame by frame
// until an expected log line appears. The probe writes a connected flag and logs each outcome; the
// gate reads that flag every frame and shows or hides the panel. Engine time advances by a fixed
// step while requests run in real time, so waits are bounded by the steady clock.
constexpr const char* kOffline = "No internet connection";
constexpr const char* kOnline = "Internet connection available";
constexpr const char* kGate = "Can't play without an internet connection";

// Sets a variable of the device layer for the life of the object.
class Setting {
public:
    // Overwrites a value already set, and the destructor removes the variable instead of putting
    // an earlier value back. Only the name's pointer is kept, so the name must outlive the object.
    Setting(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
    ~Setting() { ::unsetenv(name_); }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

private:
    const char* name_;
};

// A scene with the probe on "ConnectionManager", the gate and its panel; the probe's address comes
// from the device layer, as a desktop run gets it.
struct Gate {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    InternetCheck* check = nullptr;
    InternetFlowManager* gate = nullptr;
    GameObject* panel = nullptr;
    CurlHttpClient* client = nullptr;

    // The short default time-out of half a second lets a server that never answers fail well
    // within the five seconds FramesUntilLogged allows. The client is added before Build() so that
    // the probe's requests go through it and activeCount() can be read.
    Gate(const std::string& url, float interval, float timeout = 0.5f) {
        HttpSettings settings;
        settings.totalTimeout = timeout;
        settings.connectTimeout = 1.0f;
        client = &engine->AddSystem(std::make_unique<CurlHttpClient>(settings));
        Build(url, interval);
    }
    // With the client the device layer makes on first use.
    explicit Gate(const std::string& url) { Build(url, 5.0f); }

    // Wires everything before the first frame runs, so the probe and the gate start with their
    // interval and references already set.
    void Build(const std::string& url, float interval) {
        Scene& scene = engine->scene();
        GameObject& manager = scene.CreateGameObject("ConnectionManager");
        {
            // The braces limit the variable to the construction of the probe, which reads its
            // address then and keeps it. Later components and tests do not see it.
            const Setting probe(DeviceSettings::kProbeAddress, url);
            check = &manager.AddComponent<InternetCheck>();
        }
        check->checkInterval = interval;
        panel = &scene.CreateGameObject("NoInternetPanel");
        gate = &scene.CreateGameObject("Gate").AddComponent<InternetFlowManager>();
        gate->connectionManager = &manager;
        gate->noInternetPanel = panel;
    }
    void Frame() {
        // The engine is told that a sixtieth of a second passed, whatever the real time was. The
        // sleep gives the server threads and the transfer real time to move on between frames.
        engine->Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(1ms);
    }
    // Frames until a line with text has been logged (the frame that logged it is the last run).
    bool FramesUntilLogged(const char* text, std::chrono::milliseconds limit = 5000ms) {
        // Lines logged earlier are counted first, so only a new one ends the wait. If none comes
        // before the limit the result is false, and callers assert on it.
        const int before = Log::CountCaptured(text);
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            Frame();
            if (Log::CountCaptured(text) > before) return true;
        }
        return false;
    }
};

class InternetGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        Log::BeginCapture();
    }
    void TearDown() override { Log::EndCapture(); }
};

TEST_F(InternetGateTest, OfflineAtStartThePanelFollowsTheProbeBothWays) {
    // The server answers 500 from the start, and the interval of 0.1 seconds keeps the later
    // change of status from taking long to be noticed.
    HttpServer server(500);
    Gate g(server.url(), 0.1f);
    EXPECT_EQ(g.check->testURL(), server.url()) << "fixed at construction from the device layer";
    g.Frame();
    EXPECT_TRUE(g.check->isConnected) << "online until a probe fails";
    EXPECT_FALSE(g.panel->activeSelf()) << "hidden before the first frame";

    ASSERT_TRUE(g.FramesUntilLogged(kOffline));
    EXPECT_FALSE(g.check->isConnected);
    EXPECT_FALSE(g.panel->activeSelf()) << "the gate read the flag before the probe ended in this frame";
    EXPECT_EQ(Log::CountCaptured(kGate), 0);
    g.Frame();
    EXPECT_TRUE(g.panel->activeSelf()) << "shown in the next frame";
    // Further probes may fail during these frames and log their own line, so only the gate's line
    // is compared, frame by frame.
    for (int i = 0; i < 5; ++i) {
        const int before = Log::CountCaptured(kGate);
        g.Frame();
        EXPECT_EQ(Log::CountCaptured(kGate), before + 1) << "the gate's line once per frame while offline";
    }

    // The same server now succeeds; the running probe loop has to pick this up by itself with its
    // next request.
    server.setStatus(200);
    ASSERT_TRUE(g.FramesUntilLogged(kOnline));
    EXPECT_TRUE(g.check->isConnected);
    g.Frame();
    EXPECT_FALSE(g.panel->activeSelf()) << "gone in the first frame after the successful probe";
    const int gateLines = Log::CountCaptured(kGate);
    g.Frame();
    EXPECT_EQ(Log::CountCaptured(kGate), gateLines) << "nothing is logged while online";
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the gate leaves the time scale alone";
    for (const LogLine& line : Log::Captured()) {
        if (line.message == kOffline || line.message == kOnline || line.message == kGate) {
            EXPECT_EQ(line.level, LogLevel::Info);
        }
    }
}

TEST_F(InternetGateTest, EveryKindOfFailureCountsAsOffline) {
    // The five cases are two error statuses, a port nobody listens on, a server that accepts but
    // stays silent, and an HTTPS server whose certificate the client has not been told to trust.
    HttpServer notFound(404), broken(500);
    HttpServer silent(200, HttpServer::Mode::Silent);
    test_servers::Certificate certificate;
    ASSERT_TRUE(certificate.ok());
    test_servers::HttpsServer untrusted(certificate);
    ASSERT_TRUE(untrusted.ok());
    const std::string closed = "http://127.0.0.1:" + std::to_string(test_servers::ClosedPort()) + "/";
    for (const std::string& url : {notFound.url(), broken.url(), closed, silent.url(), untrusted.url()}) {
        SCOPED_TRACE(url);
        Log::ClearCaptured();
        // Each address gets an engine of its own. With five seconds between probes, the one extra
        // frame below cannot bring a second outcome line.
        Gate g(url, 5.0f);
        ASSERT_TRUE(g.FramesUntilLogged(kOffline));
        g.Frame();
        EXPECT_TRUE(g.panel->activeSelf());
        EXPECT_EQ(Log::CountCaptured(kOffline), 1) << "one line per probe";
        EXPECT_EQ(Log::CountCaptured(kOnline), 0);
    }
}

TEST_F(InternetGateTest, OnlineOverHttpsWithTheDeviceLayersCertificate) {
    test_servers::Certificate certificate;
    ASSERT_TRUE(certificate.ok());
    test_servers::HttpsServer server(certificate);
    ASSERT_TRUE(server.ok());
    // Must be set before the gate is built, because the client is made on first use and takes the
    // certificate from here. Declared before the gate, it also outlives it.
    const Setting trust(DeviceSettings::kCertificateFile, certificate.certificate().string());
    Gate g(server.url());
    ASSERT_TRUE(g.FramesUntilLogged(kOnline));
    g.Frame();
    EXPECT_TRUE(g.check->isConnected);
    EXPECT_FALSE(g.panel->activeSelf());
    EXPECT_EQ(Log::CountCaptured(kGate), 0);
}

TEST_F(InternetGateTest, AHangingProbeHoldsBackTheNextAndKeepsTheLastOutcome) {
    HttpServer silent(200, HttpServer::Mode::Silent);
    // No pause between probes and a time-out of one second: the 500 ms loop ends while the first
    // request still hangs, so a second active request could only come from an overlap.
    Gate g(silent.url(), 0.0f, 1.0f);
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < 500ms) {
        g.Frame();
        ASSERT_TRUE(g.check->isConnected);
        ASSERT_EQ(g.client->activeCount(), 1) << "no probe starts while one is under way";
    }
    ASSERT_TRUE(g.FramesUntilLogged(kOffline)) << "the client's time-out ends it";
    EXPECT_FALSE(g.check->isConnected);
}

TEST_F(InternetGateTest, AnAbandonedProbeReleasesItsRequest) {
    HttpServer silent(200, HttpServer::Mode::Silent);
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        // A time-out of ten seconds cannot end the request during this test, so a count of zero
        // must come from the object being destroyed or deactivated.
        Gate g(silent.url(), 5.0f, 10.0f);
        g.Frame();
        ASSERT_EQ(g.client->activeCount(), 1);
        GameObject& manager = g.check->gameObject();
        if (destroy)
            g.engine->scene().Destroy(manager);
        else
            manager.SetActive(false);
        // The count is read after one more frame, which gives the engine its chance to carry out
        // the removal or the deactivation.
        g.Frame();
        EXPECT_EQ(g.client->activeCount(), 0);
    }
}

TEST_F(InternetGateTest, ANegativeIntervalCountsAsNoPauseAndProbesNeverOverlap) {
    HttpServer server(200);
    Gate g(server.url(), -3.0f);
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < 400ms) {
        g.Frame();
        ASSERT_LE(g.client->activeCount(), 1);
    }
    // Were the interval taken as three seconds, 400 ms would leave room for one request; three or
    // more show that the loop went straight on.
    EXPECT_GE(server.requests(), 3) << "the loop goes on without a pause";
}

TEST_F(InternetGateTest, AManagerWithoutTheProbeIsOneErrorAndThePanelKeepsItsState) {
    // A plain engine is used here because Gate would add the probe whose absence is being tested.
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& notAProbe = scene.CreateGameObject("ConnectionManager");
    GameObject& panel = scene.CreateGameObject("NoInternetPanel");
    auto& gate = scene.CreateGameObject("Gate").AddComponent<InternetFlowManager>();
    gate.noInternetPanel = &panel;
    // An object without the probe gives one error over all eleven frames, not one per frame; a
    // null manager gives none.
    for (GameObject* manager : {&notAProbe, static_cast<GameObject*>(nullptr)}) {
        Log::ClearCaptured();
        gate.connectionManager = manager;
        engine.Frame(0.02f);  // the panel starts hidden
        // Shown by hand after the first frame, so that a gate acting without a probe would be
        // caught hiding it again.
        panel.SetActive(true);
        for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
        EXPECT_TRUE(panel.activeSelf());
        EXPECT_EQ(Log::CountCaptured("carries no InternetCheck", LogLevel::Error), manager ? 1 : 0);
    }
}

}  // namespace
