/*
 * Judges a drawn picture of the showcase by sampling colours at places where the scene's geometry
 * says what must be seen. World points are turned into pixels through the scene's camera, averaged
 * over a small square and compared by brightness and by blue against red, mostly as relations
 * between two spots, so small shifts in shading do not fail a test. The picture and the scene must
 * belong together: a camera moved after the capture would send the probes elsewhere. Two pictures
 * can also be measured against each other directly.
 */
#include "tests/render/support/ShowcaseProbes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Transform.h"
#include "tests/render/support/ShowcaseScene.h"

using namespace platform;

namespace render_test {

// Sums 25 pixels in ints, as bytes would overflow, and the division rounds down. Pixels outside
// the picture read as black, so a probe within two pixels of the border comes out too dark.
Color32 Probe(const Texture2D& shot, int x, int y) {
    int sum[3] = {0, 0, 0};
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const Color32 c = shot.GetPixel(x + dx, y + dy);
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
        }
    return {std::uint8_t(sum[0] / 25), std::uint8_t(sum[1] / 25), std::uint8_t(sum[2] / 25), 255};
}

Color32 ProbeWorld(const Texture2D& shot, const Showcase& scene, Vector3 world) {
    const Vector3 p = scene.PixelOf(world);
    return Probe(shot, int(std::lround(p.x)), int(std::lround(p.y)));
}

// The Rec. 709 weights add up to 1, so the result stays within 0 to 255; they are applied to the
// stored values as they are.
float Luma(Color32 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
float Coolness(Color32 c) { return float(c.b) - float(c.r); }

namespace {

std::string Text(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

void ExpectSky(const Texture2D& shot, const Showcase& scene) {
    // Straight ahead at eye height, far away: the horizon's row.
    const Vector3 cameraAt = scene.camera->transform().position();
    Vector3 ahead = scene.camera->transform().forward();
    // Dropping the height makes the direction level; a point 5000 units along it is at eye height
    // and so falls practically on the horizon. Only its row is used.
    ahead.y = 0.0f;
    const float horizonY = scene.PixelOf(cameraAt + Vector3::Normalize(ahead) * 5000.0f).y;
    // Rows count from the bottom, so + 40 is above the horizon. Four below the height keeps the
    // whole 5x5 square inside the picture.
    const Color32 low = Probe(shot, 640, int(horizonY) + 40), top = Probe(shot, 640, shot.height() - 4);
    SCOPED_TRACE("sky near the horizon " + Text(low) + ", overhead " + Text(top));
    EXPECT_GT(top.b, top.r + 40) << "the sky is blue";
    EXPECT_GT(Luma(low), Luma(top) + 8.0f) << "paler toward the horizon";
    EXPECT_GT(Coolness(top), Coolness(low)) << "deeper blue overhead";
}

void ExpectLitAndShadedFaces(const Texture2D& shot, const Showcase& scene) {
    // The sun comes from +x, above, -z: the -z face is in its light, the -x face turned away.
    const Vector3 c = Showcase::kBoxCenter;
    // Half the box's size leads from its centre to the middle of a face.
    const float h = Showcase::kBoxSize * 0.5f;
    const Color32 lit = ProbeWorld(shot, scene, c + Vector3(0.0f, 0.0f, -h));
    const Color32 shaded = ProbeWorld(shot, scene, c + Vector3(-h, 0.0f, 0.0f));
    SCOPED_TRACE("box face in the sun " + Text(lit) + ", turned away " + Text(shaded));
    EXPECT_GT(lit.r, lit.g + 60) << "the box is red";
    EXPECT_GT(Luma(lit), Luma(shaded) * 1.4f);
    EXPECT_GT(Luma(shaded), 20.0f) << "shaded faces are never black";
    // A ratio, not a difference: the shaded face is darker, and blue minus red would shrink along
    // with its brightness.
    EXPECT_GT(float(shaded.b) / float(shaded.r), float(lit.b) / float(lit.r)) << "the sky's light is cool";
}

void ExpectCastShadow(const Texture2D& shot, const Showcase& scene) {
    // Toward the sun from (-1.5, 0, 0.5) the box is in the way; from (-3, 0, -1.5) nothing is.
    const Color32 shadow = ProbeWorld(shot, scene, {-1.5f, 0.0f, 0.5f});
    const Color32 sunny = ProbeWorld(shot, scene, {-3.0f, 0.0f, -1.5f});
    SCOPED_TRACE("ground in the box's shadow " + Text(shadow) + ", in the sun " + Text(sunny));
    EXPECT_LT(Luma(shadow), Luma(sunny) * 0.8f);
    EXPECT_GT(Coolness(shadow), Coolness(sunny)) << "shadows read blue-grey";
}

void ExpectStripAlpha(const Texture2D& shot, const Showcase& scene) {
    const Color32 strip = ProbeWorld(shot, scene, {-2.0f, 0.0f, Showcase::kStripZ});
    // The strip covers z from -3.5 to -2.5, so z = -4.5 is bare ground at the same x.
    const Color32 ground = ProbeWorld(shot, scene, {-2.0f, 0.0f, Showcase::kStripZ - 1.5f});
    SCOPED_TRACE("strip " + Text(strip) + " over ground " + Text(ground));
    // Black at alpha 128 of 255 leaves half the ground's colour.
    const float ratio = Luma(strip) / Luma(ground);
    // 1 - 128 / 255 is 0.498; the margin on both sides allows for the ground's shade differing
    // between the two spots.
    EXPECT_GT(ratio, 0.42f);
    EXPECT_LT(ratio, 0.58f);
}

void ExpectButton(const Texture2D& shot) {
    const Color32 want = Showcase::kButtonColor;
    const int cx = int((Showcase::kButtonMinX + Showcase::kButtonMaxX) * 0.5f);
    const int cy = int((Showcase::kButtonMinY + Showcase::kButtonMaxY) * 0.5f);
    const Color32 centre = shot.GetPixel(cx, cy);
    EXPECT_EQ(Text(centre), Text(want)) << "the button's own colour";
    // Its bottom edge is straight between the corners, but the very corner is cut by the rounding.
    const Color32 edge =
        shot.GetPixel(int(Showcase::kButtonMinX + Showcase::kButtonRadius + 4), int(Showcase::kButtonMinY) + 1);
    // This pixel is about 31.8 from the centre of the corner's arc, whose radius is 24, so it
    // shows what lies behind. The edge pixel, 28 along, is already past the arc.
    const Color32 corner = shot.GetPixel(int(Showcase::kButtonMinX) + 1, int(Showcase::kButtonMinY) + 1);
    EXPECT_EQ(Text(edge), Text(want));
    EXPECT_GT(std::abs(int(corner.b) - int(want.b)) + std::abs(int(corner.r) - int(want.r)), 60) << Text(corner);
}

void ExpectSmoothEdges(const Texture2D& shot, const Showcase& scene) {
    // Down a column across the strip's near edge: multisampling leaves pixels between the two tones.
    const Vector3 onEdge = scene.PixelOf({-2.0f, 0.0f, Showcase::kStripZ - Showcase::kStripWidth * 0.5f});
    const int x = int(onEdge.x), y0 = int(onEdge.y);
    const float dark = Luma(shot.GetPixel(x, y0 + 6)), light = Luma(shot.GetPixel(x, y0 - 6));
    int between = 0;
    for (int y = y0 - 5; y <= y0 + 5; ++y) {
        const float l = Luma(shot.GetPixel(x, y));
        // Counts pixels at least clearly apart from both tones. If strip and ground looked alike,
        // none could count and the check would fail.
        between += l > dark + 6.0f && l < light - 6.0f;
    }
    EXPECT_GE(between, 1) << "no step between " << dark << " and " << light << " at column " << x;
}

}  // namespace

void ExpectShowcaseLooksRight(const Texture2D& shot, const Showcase& scene) {
    // The size comes first because the probes use fixed pixels, such as column 640 and the
    // button's corners.
    ASSERT_EQ(shot.width(), 1280);
    ASSERT_EQ(shot.height(), 720);
    ExpectSky(shot, scene);
    ExpectLitAndShadedFaces(shot, scene);
    ExpectCastShadow(shot, scene);
    ExpectStripAlpha(shot, scene);
    ExpectButton(shot);
    ExpectSmoothEdges(shot, scene);
}

PictureDifference Compare(const Texture2D& a, const Texture2D& b, int tolerance) {
    PictureDifference d;
    // Pictures that cannot be compared get a huge difference, which fails any sensible limit; this
    // also keeps the divisions below away from zero.
    if (a.width() != b.width() || a.height() != b.height() || a.pixels().empty()) {
        d.mean = d.shareOff = 1e9;
        return d;
    }
    const auto& pa = a.pixels();
    const auto& pb = b.pixels();
    long long total = 0, off = 0;
    // Three bytes make a pixel. For two pixels with one channel off by 30 and a tolerance of 8,
    // mean is 30 / 6 = 5 and shareOff is 1 / 2.
    for (std::size_t i = 0; i < pa.size(); i += 3) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int diff = std::abs(int(pa[i + std::size_t(c)]) - int(pb[i + std::size_t(c)]));
            total += diff;
            worst = std::max(worst, diff);
        }
        off += worst > tolerance;
    }
    d.mean = double(total) / double(pa.size());
    d.shareOff = double(off) / double(pa.size() / 3);
    return d;
}

}  // namespace render_test
