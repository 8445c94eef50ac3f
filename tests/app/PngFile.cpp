/*
 * Decodes an image with stb_image and copies it into a Texture2D, turning rows stored top first
 * into rows counted from the bottom.
 */
#include "PngFile.h"

#include <stb_image.h>

platform::Texture2D ReadPng(const std::string& path, int* channels) {
    int w = 0, h = 0, n = 0;
    // The 3 asks for RGB data whatever the file holds; n still reports the file's own channel
    // count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (channels) *channels = n;
    if (!data) return platform::Texture2D(0, 0);
    platform::Texture2D picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = data + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3;
            picture.SetPixel(x, h - 1 - y, {p[0], p[1], p[2], 255});
        }
    stbi_image_free(data);
    return picture;
}
