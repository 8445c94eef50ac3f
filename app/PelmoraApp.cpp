/*
 * Carries a run from parsed options to an exit status. Start checks the options, opens the log,
 * builds the engine with its systems and scene, and leaves a FrameLoop ready; the loop calls
 * AfterFrame, which watches the trace and takes the screenshot; Finish turns what happened into a
 * status. Setup steps share one error string and leave through Refuse, which gives status 2. The
 * engine owns its systems, so recorder_ and recording_ are borrowed pointers, valid until
 * EndEngine. Finish may follow only a Start that returned kRunning, because it reads the loop that
 * such a Start creates.
 */
#include "app/PelmoraApp.h"

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>

#include "app/AudioRecorder.h"
#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/GraphicsSetup.h"
#include "app/ReplayFolder.h"
#include "app/RunFiles.h"
#include "app/SceneSetup.h"
#include "app/Screenshot.h"
#include "app/TraceRecorder.h"
#include "app/TraceSetup.h"
#include "game/flow/EscapeKey.h"
#include "game/flow/ReplayPlayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/EventPump.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/rig/RigSystem.h"
#include "platform/scene/Engine.h"
#include "platform/services/PersistentSettings.h"
#include "platform/ui/UiSystem.h"
#include "platform/vcam/VirtualCameraSystem.h"

namespace Log = platform::Log;

namespace {
// A frame time far above the fixed step would otherwise leave the physics behind the clock.
constexpr int kMaxFixedStepsPerFrame = 10000;
}  // namespace

PelmoraApp::PelmoraApp() = default;
PelmoraApp::~PelmoraApp() = default;

int PelmoraApp::Run(int argc, const char* const* argv) {
    // A write into a closed pipe then fails with EPIPE and is reported, instead of killing the
    // process without a word.
    std::signal(SIGPIPE, SIG_IGN);
    RunOptions options;
    const int status = CommandLine::Parse(argc, argv, options);
    return status == CommandLine::kRun ? Run(options) : status;
}

int PelmoraApp::Run(const RunOptions& options) {
    const int started = Start(options);
    // A refused Start has already ended the engine and the log, so its status goes straight out
    // without Finish.
    if (started != kRunning) return started;
    loop_->Run();
    return Finish();
}

int PelmoraApp::Start(const RunOptions& options) {
    options_ = options;
    std::string error;
    // Before any output is opened, so that a refusal leaves every file as it was.
    if (!RunFiles::CheckDistinct(options_, error)) return Refuse(error);
    if (!options_.screenshot.empty()) {
        if (std::string why = Screenshot::CheckTarget(options_.screenshot); !why.empty()) return Refuse(why);
    }
    if (!options_.logOut.empty() && !logFile_.Open(options_.logOut, error)) return Refuse(error);
    logScope_.emplace(logFile_.get());
    const int status = StartLogged();
    if (status == kRunning) return status;
    EndEngine();
    return FinishLog(status);
}

// loop_ is null before a successful Start and after Finish; a call then returns false.
bool PelmoraApp::Step() { return loop_ && loop_->Step(); }

int PelmoraApp::Finish() { return FinishLog(FinishLogged()); }

// Detaches the log from its file before flushing it, so that the line about a failed log does not
// go to that same file. A failure here turns only status 0 into 1: a refused run keeps its 2.
int PelmoraApp::FinishLog(int status) {
    logScope_.reset();
    // On standard error only: the log is what failed.
    if (!logFile_.Finish()) {
        const int why = logFile_.error();
        Log::ErrorF("%s: the log could not be written completely%s%s", logFile_.name().c_str(), why ? ": " : "",
                    why ? std::strerror(why) : "");
        if (status == kExitOk) status = kExitOutputFailed;
    }
    return status;
}

// The order matters: the settings folder is chosen before the recorded settings are laid over it,
// and the seed and those settings are in place before the scene loads, so that what loading draws
// or reads matches the replay. A refusal may leave the engine half built; Start then tears it
// down.
int PelmoraApp::StartLogged() {
    const RunOptions& options = options_;
    std::string error;
    if (!CheckSupported(options, error) || !UseSettingsDir(options, error)) return Refuse(error);

    engine_ = std::make_unique<platform::Engine>();
    platform::Engine& engine = *engine_;
    LimitCreation(options, engine);
    platform::InputScript script;
    if (!LoadScript(options, script, error)) return Refuse(error);
    const std::uint64_t seed = SeedRandom(options, script);
    UseRecordedSettings(script.header());
    // Copied now, as the script is moved into the input system below while its header and frame
    // times are still needed for the version warning and the log line.
    const platform::ReplayHeader replayed = script.header();
    const bool scriptedTimes = !script.frameTimes().empty();
    if (!GraphicsSetup::Open(options, engine, error)) return Refuse(error);
    AddSystems(options, engine, std::move(script));
    GraphicsSetup::Connect(engine, options.devOverlay);
    if (!SceneSetup::Load(options, engine, error)) return Refuse(error);
    RideRecording::WarnIfOther(replayed, RideRecording::SceneVersion(options, engine));
    HonourFrameTime(engine, options.deltaTime);
    // Null is no refusal by itself, since a run that records nothing gets it too; error tells the
    // two apart.
    recording_ = RideRecording::Attach(options, engine, seed, error);
    if (!error.empty()) return Refuse(error);
    if (options.replayLast && !ReplayLast(engine, error)) return Refuse(error);
    // Traces name what the scene's Start creates too (the player the game manager spawns), so the
    // loaded scene starts before they are looked up rather than in the first frame.
    engine.MakeCurrent();
    engine.scene().RunStarts();
    if (!AddTrace(options, engine, traceFile_, recorder_, error)) return Refuse(error);
    if (!AddAudioOut(options, engine, audioFile_, error)) return Refuse(error);

    const unsigned long long seedText = static_cast<unsigned long long>(seed);
    if (options.headless)
        Log::InfoF("running %s headless: frame time %g s, seed %llu", SceneSetup::Label(options).c_str(),
                   options.deltaTime, seedText);
    else if (options.fixedDeltaTime)
        Log::InfoF("running %s in a window: frame time %g s, seed %llu", SceneSetup::Label(options).c_str(),
                   options.deltaTime, seedText);
    else
        Log::InfoF("running %s in a window: frame time from the %s, seed %llu", SceneSetup::Label(options).c_str(),
                   scriptedTimes ? "replay" : "clock", seedText);
    FrameClock clock(float(options.deltaTime), !options.headless && !options.fixedDeltaTime);
    loop_ = std::make_unique<FrameLoop>(engine, clock, options.frames, [this] { return AfterFrame(); });
    return kRunning;
}

// The first failure decides the status, but the sound and the recording are still finished after
// it. The recording belongs to the engine, so its Finish has to come before EndEngine.
int PelmoraApp::FinishLogged() {
    int status = FramesResult();
    if (!options_.audioOut.empty() && !audioFile_.Finish()) {
        Log::ErrorF("%s: the sound could not be written completely", options_.audioOut.c_str());
        if (status == kExitOk) status = kExitOutputFailed;
    }
    // Finish stands ahead of the status test in the condition, so the ride is written even when
    // the trace or the sound has failed already.
    if (recording_ && !recording_->Finish() && status == kExitOk) status = kExitOutputFailed;
    EndEngine();
    return status;
}

// Drops the loop, which works on the engine, then the borrowed pointers, then the engine that owns
// what they pointed to. It also runs after a refusal, when some of these were never set; resetting
// an empty pointer does nothing.
void PelmoraApp::EndEngine() {
    // While the log still takes lines: the scene's last words go to it.
    loop_.reset();
    recorder_ = nullptr;
    recording_ = nullptr;
    engine_.reset();
}

// Frames count from 0, so with --frames 100 the last picture that can be asked for is frame 99,
// and 100 is refused. Without a frame limit nothing can be checked ahead, and FramesResult reports
// a picture the run never reached.
bool PelmoraApp::CheckSupported(const RunOptions& options, std::string& error) {
    if (!options.screenshot.empty() && options.frames && options.screenshotFrame &&
        *options.screenshotFrame >= *options.frames) {
        error = "--screenshot-frame " + std::to_string(*options.screenshotFrame) +
                " is past the last frame of the run (" + std::to_string(*options.frames) + " frames, from 0)";
        return false;
    }
    return true;
}

bool PelmoraApp::UseSettingsDir(const RunOptions& options, std::string& error) {
    if (options.settingsDir.empty()) return true;
    std::error_code ec;
    const std::filesystem::path dir(options.settingsDir);
    // A folder that does not exist yet passes; only a path that exists as something else is
    // refused.
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
        error = "--settings-dir " +
                platform::Printable::Text(options.settingsDir, platform::Printable::kPath,
                                          platform::Printable::Keep::Ends) +
                ": not a folder";
        return false;
    }
    platform::PersistentSettings::Configure(dir);
    return true;
}

void PelmoraApp::LimitCreation(const RunOptions& options, platform::Engine& engine) {
    if (!options.maxObjects) return;
    platform::CreationLimits limits = engine.creationLimits();
    limits.maxObjects = std::size_t(*options.maxObjects);
    engine.setCreationLimits(limits);
}

std::uint64_t PelmoraApp::SeedRandom(const RunOptions& options, const platform::InputScript& script) {
    // Without a seed every run differs; the seed is logged so that a run can be repeated.
    std::uint64_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else if (script.header().seed) {
        seed = *script.header().seed;
    } else {
        std::random_device device;
        seed = (std::uint64_t(device()) << 32) | device();
    }
    platform::Random::Global().Seed(seed);
    return seed;
}

// Fits the engine to the requested frame time: raises the cap on a frame's length and the number
// of fixed steps a frame may run, and never lowers either. With a fixed step of 0.02 s, a frame of
// 0.1 s needs 5 steps and one of 0.05 s needs 3, rounded up from 2.5.
void PelmoraApp::HonourFrameTime(platform::Engine& engine, double deltaTime) {
    const float dt = float(deltaTime);
    if (dt > platform::Time::maximumDeltaTime()) platform::Time::setMaximumDeltaTime(dt);
    // The small subtraction absorbs rounding: a quotient of 5.0000001 would otherwise round up to
    // 6 steps.
    const double needed = std::ceil(deltaTime / platform::Time::fixedDeltaTime() - 1e-6);
    if (needed <= engine.maxFixedStepsPerFrame()) return;
    if (needed > kMaxFixedStepsPerFrame)
        Log::WarningF(
            "a frame time of %g s needs %.0f fixed steps a frame; at most %d run, so the physics falls behind",
            deltaTime, needed, kMaxFixedStepsPerFrame);
    engine.setMaxFixedStepsPerFrame(needed > kMaxFixedStepsPerFrame ? kMaxFixedStepsPerFrame : int(needed));
}

void PelmoraApp::UseRecordedSettings(const platform::ReplayHeader& header) {
    // In memory only: the player's own choice on disk stays.
    for (const auto& [key, value] : header.settings)
        if (ReplayPlayer::Replays(key)) platform::PersistentSettings::Instance().SetInt(key, value);
}

bool PelmoraApp::LoadScript(const RunOptions& options, platform::InputScript& script, std::string& error) {
    if (options.inputScript.empty()) return true;
    std::optional<platform::InputScript> loaded = platform::InputScript::Load(options.inputScript, error);
    if (!loaded) return false;
    script = std::move(*loaded);
    return true;
}

void PelmoraApp::AddSystems(const RunOptions& options, platform::Engine& engine, platform::InputScript script) {
    engine.AddSystem(std::make_unique<platform::InputSystem>(std::move(script)));
    // After the script's system, which opens each frame's input; headless runs read no devices.
    if (!options.headless)
        engine.AddSystem(std::make_unique<platform::EventPump>()).setMouseAsTouch(options.mouseTouch);
    // After the input and the devices, so that it turns this frame's pointers into widget events.
    auto& ui = engine.AddSystem(std::make_unique<platform::UiSystem>());
    if (options.screenSize) ui.setScreenSize({float(options.screenSize->first), float(options.screenSize->second)});
    // Before the scene, so that its bodies find their world in Awake.
    engine.AddSystem(std::make_unique<platform::PhysicsWorld>());
    // Ahead of anything that reads the posed skeletons after the late step (the virtual cameras).
    engine.AddSystem(std::make_unique<platform::RigSystem>());
    // Before the scene too, so that the camera is placed ahead of anything added later that reads it
    // after the late step (a trace), whichever scene first has a virtual camera.
    engine.AddSystem(std::make_unique<platform::VirtualCameraSystem>());
    AddAudio(options, engine);
    engine.AddSystem(std::make_unique<EscapeKey>());
    // The player gets two callbacks. The first looks in the folder each time it is called, so a
    // ride finished during this run counts; the second compares a replay's build and scene version
    // with the present ones.
    engine.AddSystem(std::make_unique<ReplayPlayer>(
        [] {
            const std::filesystem::path folder = ReplayFolder::Path();
            return folder.empty() ? folder : ReplayFolder::Latest(folder);
        },
        [](const platform::ReplayHeader& header, platform::Engine& playing) {
            RideRecording::WarnIfOther(header, RideRecording::SceneVersion(header.scene, playing));
        }));
}

bool PelmoraApp::ReplayLast(platform::Engine& engine, std::string& error) {
    auto* player = engine.GetSystem<ReplayPlayer>();
    const std::filesystem::path file = player ? player->lastRide() : std::filesystem::path();
    if (file.empty()) {
        error = "--replay-last: there is no recorded ride in the replays folder";
        return false;
    }
    if (player->Play(engine, file, error)) return true;
    error = "--replay-last: " + error;
    return false;
}

// The sound file wins over headless, so --audio-out works without a window. A device that cannot
// be opened is left out quietly here: AddAudioOut refuses the run if it needed one, and otherwise
// the run goes on without sound.
void PelmoraApp::AddAudio(const RunOptions& options, platform::Engine& engine) {
    // Headless runs open no sound card; without a device, sources keep their state silently.
    std::unique_ptr<platform::AudioDevice> audio;
    if (!options.audioOut.empty())
        audio = platform::AudioDevice::OpenLoopback();
    else if (!options.headless)
        audio = platform::AudioDevice::Open();
    if (audio) engine.AddSystem(std::move(audio));
}

bool PelmoraApp::AddAudioOut(const RunOptions& options, platform::Engine& engine, platform::WavWriter& file,
                             std::string& error) {
    if (options.audioOut.empty()) return true;
    platform::AudioDevice* device = engine.GetSystem<platform::AudioDevice>();
    if (!device) {
        error = "--audio-out: this OpenAL cannot mix into memory";
        return false;
    }
    // Room for one frame's samples: the cast drops the fraction and the 2 makes up for it. At
    // 48000 Hz and 0.0167 s the product is 801.6, cut to 801, so the limit is 803.
    const std::size_t maxFrames = std::size_t(options.deltaTime * device->sampleRate()) + 2;
    if (!file.Open(options.audioOut, device->sampleRate(), maxFrames, error)) return false;
    engine.AddSystem(std::make_unique<AudioRecorder>(*device, file, options.deltaTime));
    return true;
}

// Either flag alone is enough: --trace without a path writes to standard output. Names are
// resolved against the started scene before the file is opened. recorder is set before the header
// is written, so after a failed header it still points at the engine's system until EndEngine
// clears it.
bool PelmoraApp::AddTrace(const RunOptions& options, platform::Engine& engine, OutputFile& file,
                          TraceRecorder*& recorder, std::string& error) {
    if (options.traces.empty() && options.traceOut.empty()) return true;
    std::vector<std::unique_ptr<TraceValue>> values;
    if (!TraceSetup::Build(options.traces, engine.scene(), values, error)) return false;
    // Opened only now, so that a refused run leaves an earlier trace file as it was.
    if (!file.Open(options.traceOut, error)) return false;
    recorder = &engine.AddSystem(std::make_unique<TraceRecorder>(std::move(values), file.get()));
    if (!recorder->WriteHeader()) {
        error = file.name() + ": cannot write the trace";
        return false;
    }
    return true;
}

bool PelmoraApp::AfterFrame() {
    if (recorder_ && !recorder_->ok()) return false;
    const bool wantShot = !options_.screenshot.empty() && options_.screenshotFrame;
    // Frames count from 0 while framesRun counts those done, so frame 0 is saved when one has run
    // and frame 30 when 31 have.
    if (!wantShot || shotTaken_ || loop_->framesRun() != *options_.screenshotFrame + 1) return true;
    // Set before the save, so that a failed one is not tried again and FramesResult gives its
    // reason rather than calling the frame never reached.
    shotTaken_ = true;
    return Screenshot::Save(options_.screenshot, shotError_);
}

// Reports one outcome: a broken trace first, then a missing picture, else the closing line with
// the frame count and game time. The loop and the engine's recorder must still be there.
int PelmoraApp::FramesResult() {
    const FrameLoop& loop = *loop_;
    const bool wantShot = !options_.screenshot.empty() && options_.screenshotFrame;
    // Without a recorder there is nothing to lose. The file is flushed only while the recorder is
    // still ok, which finds lines that were accepted but never reached the file.
    const bool traced = !recorder_ || (recorder_->ok() && traceFile_.Finish());
    if (!traced) {
        const int why = recorder_->ok() ? traceFile_.error() : recorder_->error();
        Log::ErrorF("%s: the trace could not be written completely%s%s (stopped after frame %lld)",
                    traceFile_.name().c_str(), why ? ": " : "", why ? std::strerror(why) : "",
                    static_cast<long long>(loop.framesRun()));
        return kExitOutputFailed;
    }
    if (wantShot && (!shotTaken_ || !shotError_.empty())) {
        Log::Error(shotTaken_ ? shotError_
                              : "--screenshot " + options_.screenshot + ": the run ended before frame " +
                                    std::to_string(*options_.screenshotFrame) + "; no picture was saved");
        return kExitOutputFailed;
    }
    const long long frames = static_cast<long long>(loop.framesRun());
    Log::InfoF("%s after %lld frame%s (%g s of game time)", loop.interrupted() ? "interrupted" : "done", frames,
               frames == 1 ? "" : "s", double(platform::Time::time()));
    return kExitOk;
}

int PelmoraApp::Refuse(const std::string& error) {
    Log::Error(error);
    return kExitUsage;
}
