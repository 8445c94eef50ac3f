#pragma once

#include "platform/core/Color32.h"
#include "platform/core/Vector3.h"

namespace platform {
class Texture2D;
}

namespace render_test {

struct Showcase;

// A 5x5 average around a pixel, so that probes do not hang on one sample of an edge.
platform::Color32 Probe(const platform::Texture2D& shot, int x, int y);
platform::Color32 ProbeWorld(const platform::Texture2D& shot, const Showcase& scene, platform::Vector3 world);
float Luma(platform::Color32 c);
// Blue minus red: how cool a colour is.
float Coolness(platform::Color32 c);

// The picture shows what the showcase must: a sky paler at the horizon than overhead, the box's sunlit
// face brighter than its shaded one (which is cool, not black), the box's shadow on the ground, the
// strip darkening the ground by half, the rounded button in its own colour, and smoothed edges.
void ExpectShowcaseLooksRight(const platform::Texture2D& shot, const Showcase& scene);

// Mean absolute difference per channel, and the share of pixels differing by more than tolerance in
// some channel.
struct PictureDifference {
    double mean = 0.0;
    double shareOff = 0.0;
};
PictureDifference Compare(const platform::Texture2D& a, const platform::Texture2D& b, int tolerance);

}  // namespace render_test
