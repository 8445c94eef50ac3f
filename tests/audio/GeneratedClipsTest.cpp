/*
 * Makes the built-in clips and checks their raw samples: finite, loud enough, below the peak
 * limit, with ends that suit a loop or a one-shot, and identical when made again. The last test
 * walks the bike template's JSON, collects the clip names its audio sources use and looks each one
 * up among the clips made.
 */
#include "platform/audio/GeneratedClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

using namespace platform;

namespace {

// Largest distance from zero, or 0 for a clip without samples. A sample that is not a number would
// be passed over by std::max, so the test checks for finite samples separately.
float Peak(const AudioClip& c) {
    float peak = 0.0f;
    for (float s : c.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Largest jump between two neighbouring samples, 0 when there are fewer than two. It is the
// yardstick for the loop: a jump no bigger than those inside the clip does not stand out as a
// click.
float LargestStep(const AudioClip& c) {
    float step = 0.0f;
    for (std::size_t i = 1; i < c.samples.size(); ++i)
        step = std::max(step, std::fabs(c.samples[i] - c.samples[i - 1]));
    return step;
}

TEST(GeneratedClipsTest, EveryClipIsAudibleWithinItsHeadroomAndLoopsWithoutAClick) {
    const std::vector<AudioClip> clips = GeneratedClips::Make(44100);
    ASSERT_EQ(clips.size(), 4u);
    for (const AudioClip& c : clips) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.samples.empty());
        EXPECT_TRUE(std::all_of(c.samples.begin(), c.samples.end(), [](float s) { return std::isfinite(s); }));
        EXPECT_LE(Peak(c), GeneratedClips::kPeak);
        EXPECT_GT(Peak(c), 0.1f);
        if (c.seamless) {
            // When a clip loops, its last sample is followed by its first, so that pair is
            // measured like any other neighbours.
            EXPECT_LE(std::fabs(c.samples.front() - c.samples.back()), LargestStep(c))
                << "the loop joins like any two neighbours";
        } else {
            EXPECT_LT(std::fabs(c.samples.front()), 0.01f) << "a one-shot starts from silence";
            EXPECT_LT(std::fabs(c.samples.back()), 0.01f) << "and ends in it";
        }
    }
    // Relies on the gear shift being second in the list; a change in the order of the clips breaks
    // this line.
    EXPECT_NEAR(clips[1].length(), 0.4f, 1e-3f) << "the gear shift matches the bike template's clip length";
}

TEST(GeneratedClipsTest, TheSameOnEveryRun) {
    const std::vector<AudioClip> a = GeneratedClips::Make(22050), b = GeneratedClips::Make(22050);
    // Exact equality of whole sample lists, so noise in a clip has to come from a fixed starting
    // point.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].samples, b[i].samples) << a[i].name;
}

// Visits the JSON tree depth first and adds the clip name of each AudioSource object to out. It
// goes on into an object that matched, so nested sources are found too; plain values end the
// descent, and the set drops repeated names.
void CollectClips(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (j.value("type", "") == "AudioSource" && j.contains("clip")) out.insert(j["clip"].get<std::string>());
        for (const auto& [key, value] : j.items()) CollectClips(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j) CollectClips(value, out);
    }
}

TEST(GeneratedClipsTest, EveryClipTheBikeTemplateNamesExists) {
    std::ifstream in(std::string(PELMORA_SOURCE_DIR) + "/assets/templates/bikes/kestrel.json");
    ASSERT_TRUE(in);
    std::set<std::string> named;
    CollectClips(nlohmann::json::parse(in), named);
    // With no names the loop at the end would check nothing and pass.
    EXPECT_FALSE(named.empty());
    std::set<std::string> made;
    for (const AudioClip& c : GeneratedClips::Make()) made.insert(c.name);
    for (const std::string& n : named) EXPECT_TRUE(made.count(n)) << n;
}

}  // namespace
