#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <stb_image.h>

using namespace platform;

namespace {

TEST(Texture2DTest, PngKeepsEveryPixelWithTheBottomRowLast) {
    Texture2D picture(3, 2);
    picture.SetPixel(0, 0, {255, 0, 0, 255});  // bottom left
    picture.SetPixel(2, 1, {0, 0, 255, 255});  // top right
    picture.SetPixel(9, 9, {1, 2, 3, 255});    // outside: ignored
    EXPECT_EQ(picture.GetPixel(9, 9), Color32(0, 0, 0, 255));
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &channels, 0);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(channels, 3) << "red, green, blue, no alpha";
    // PNG rows run from the top: its first row is the picture's top row.
    EXPECT_EQ(decoded[2 * 3 + 2], 255) << "top right is blue";
    EXPECT_EQ(decoded[(1 * 3 + 0) * 3 + 0], 255) << "bottom left is red";
    stbi_image_free(decoded);
    EXPECT_TRUE(Texture2D(0, 5).EncodeToPNG().empty());
    EXPECT_EQ(Texture2D(-3, 4).width(), 0);
}

}  // namespace
