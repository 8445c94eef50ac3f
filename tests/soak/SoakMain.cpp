// Rides every test track and the game's ride scene under seeded random controls, headless and at full
// speed, and checks that nothing goes non-finite, no bike stays below the world's floor, the object
// count and the resident memory stay flat after warm-up and no error is logged. One line per scene, then
// a summary line; exit status 0 when all is well, 1 on a fault, 2 for a bad command line.
//
//   pelmora_soak [--seconds S] [--seed N] [--warmup S] [--scene NAME ...] [--scene-file PATH ...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/core/Log.h"
#include "tests/soak/SceneSoak.h"
#include "tests/support/ProcessMemory.h"

namespace {

std::vector<SoakScene> DefaultScenes() {
    std::vector<SoakScene> scenes;
    const std::filesystem::path tracks = std::filesystem::path(PELMORA_SOURCE_DIR) / "tests/bike/scenes";
    for (const auto& entry : std::filesystem::directory_iterator(tracks))
        if (entry.path().extension() == ".json")
            scenes.push_back({entry.path().stem().string(), entry.path().string()});
    std::sort(scenes.begin(), scenes.end(), [](const SoakScene& a, const SoakScene& b) { return a.name < b.name; });
    scenes.push_back({"track", ""});
    scenes.push_back({"ride", ""});
    return scenes;
}

// Each scene's controls follow from the seed and the scene's name alone, so a scene soaked on its own
// with the same --seed rides exactly as it did among the others.
std::uint64_t SceneSeed(std::uint64_t seed, const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const char c : name) h = (h ^ std::uint8_t(c)) * 1099511628211ull;
    return seed * 0x9E3779B97F4A7C15ull + h;
}

void PrintScene(const SoakScene& scene, const SoakResult& r, const std::string& skipped) {
    if (!skipped.empty()) {
        std::printf("%-10s skipped: %s\n", scene.name.c_str(), skipped.c_str());
    } else {
        std::printf(
            "%-10s %7.0f s, %3d crashes, %4d resets, %3d warnings, %d errors; worst speed %5.1f m/s, airborne %5.2f s, "
            "below the floor %4.2f s; %zu objects (%+ld after warm-up), resident %+.1f MiB: %s\n",
            scene.name.c_str(), r.simulatedSeconds, r.crashes, r.resets, r.warnings, r.errors, r.worstSpeed,
            r.worstAirborne, r.worstBelowFloor, r.peakObjects, r.objectGrowth, r.residentGrowthMiB,
            r.fault.empty() ? "ok" : r.fault.c_str());
    }
    std::fflush(stdout);
}

void PrintSummary(const SoakResult& total, int scenes, const std::string& skipped, double wallSeconds,
                  std::uint64_t seed) {
    std::printf(
        "soak (seed %llu): %d of %d scenes ridden%s, %.0f s simulated in %.1f s, %d crashes, %d resets, %d warnings, "
        "%d errors; "
        "worst: speed %.1f m/s, airborne %.2f s, below the floor %.2f s, objects %+ld and resident memory "
        "%+.1f MiB after warm-up; peak memory %.0f MiB: %s\n",
        static_cast<unsigned long long>(seed), total.scenes, scenes, skipped.c_str(), total.simulatedSeconds,
        wallSeconds, total.crashes, total.resets, total.warnings, total.errors, total.worstSpeed, total.worstAirborne,
        total.worstBelowFloor, total.objectGrowth, total.residentGrowthMiB,
        double(process_memory::PeakResidentBytes()) / (1024.0 * 1024.0),
        total.fault.empty() ? "ok" : ("FAILED, " + total.fault).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    SoakOptions options;
    std::vector<std::string> names, files;
    CLI::App app{"Random controls over every test track and the ride scene"};
    app.add_option("--seconds", options.seconds, "simulated seconds per scene")->check(CLI::Range(1.0, 1e6));
    app.add_option("--seed", options.seed, "seed of the controls and of the game's random numbers");
    app.add_option("--warmup", options.warmupSeconds, "simulated seconds before the object count and memory are taken")
        ->check(CLI::Range(0.0, 1e6));
    app.add_option("--memory-slack", options.memorySlackMiB,
                   "MiB of resident growth after warm-up still counted as flat")
        ->check(CLI::Range(0.0, 1e6));
    app.add_option("--scene", names, "a scene of the scene list (instead of the default set)");
    app.add_option("--scene-file", files, "a scene file (instead of the default set)")->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);
    platform::Log::SetStderrEnabled(false);

    std::vector<SoakScene> scenes;
    for (const std::string& name : names) scenes.push_back({name, ""});
    for (const std::string& file : files) scenes.push_back({std::filesystem::path(file).stem().string(), file});
    if (scenes.empty()) scenes = DefaultScenes();

    const auto start = std::chrono::steady_clock::now();
    SoakResult total;
    std::string skippedNames;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        std::string skipped;
        const SoakResult r = SceneSoak(scenes[i], options, SceneSeed(options.seed, scenes[i].name)).Run(skipped);
        PrintScene(scenes[i], r, skipped);
        if (!skipped.empty()) skippedNames += (skippedNames.empty() ? " (skipped: " : ", ") + scenes[i].name;
        total.Add(r);
    }
    if (!skippedNames.empty()) skippedNames += ")";
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PrintSummary(total, int(scenes.size()), skippedNames, wall, options.seed);
    return total.fault.empty() ? 0 : 1;
}
