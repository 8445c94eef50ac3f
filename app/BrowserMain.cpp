#include <emscripten.h>

#include <memory>

#include "app/CommandLine.h"
#include "app/FrameTimer.h"
#include "app/PelmoraApp.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/services/PersistentSettings.h"

namespace {

// Outlive main: the browser calls back for every frame after main has returned.
PelmoraApp gApp;
FrameTimer* gTimer = nullptr;

// The page learns of the first frame (it takes the loading bar down), of each frame's cost, and of
// the run's end (the game quit, or --frames ran out) with its exit status.
EM_JS(void, ReportFrame, (double frames, double simulationMs, double drawingMs), {
    if (typeof Module.onFrame == 'function') Module.onFrame(frames, simulationMs, drawingMs);
});
// The page's choice of samples per pixel for the picture's edges (below 0: the renderer's default).
EM_JS(int, PageSamples, (), { return typeof Module.samples == 'number' ? Module.samples : -1; });
EM_JS(void, ReportRunEnd, (int status), {
    if (typeof Module.onRunEnd == 'function') Module.onRunEnd(status);
});

// A headless run draws nothing, so it goes as fast as it can: frames for this long in each animation
// frame, which keeps the page answering.
constexpr double kHeadlessSliceMs = 12.0;
bool gHeadless = false;

bool Steps() {
    if (!gHeadless) return gApp.Step();
    const double until = emscripten_get_now() + kHeadlessSliceMs;
    while (emscripten_get_now() < until)
        if (!gApp.Step()) return false;
    return true;
}

void Frame() {
    if (Steps()) {
        ReportFrame(double(gTimer->frames()), gTimer->simulationSeconds() * 1000.0, gTimer->drawingSeconds() * 1000.0);
        return;
    }
    emscripten_cancel_main_loop();
    gTimer = nullptr;
    ReportRunEnd(gApp.Finish());
}

int Ended(int status) {
    ReportRunEnd(status);
    return status;
}

}  // namespace

// The page's arguments are the command line; the frames follow the browser's animation frames.
int main(int argc, char** argv) {
    RunOptions options;
    const int parsed = CommandLine::Parse(argc, argv, options);
    if (parsed != CommandLine::kRun) return Ended(parsed);
    const int started = gApp.Start(options);
    if (started != PelmoraApp::kRunning) return Ended(started);
    platform::Engine& engine = *gApp.engine();
    if (platform::Renderer* renderer = engine.GetSystem<platform::Renderer>(); renderer && PageSamples() >= 0)
        renderer->setSamples(PageSamples());
    gTimer = &engine.AddSystem(std::make_unique<FrameTimer>());
    gHeadless = options.headless;
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

// For the page's tests: a stored setting as the game reads it.
extern "C" EMSCRIPTEN_KEEPALIVE int pelmora_read_setting(const char* key, int missing) {
    return platform::PersistentSettings::Instance().GetInt(key, missing);
}
