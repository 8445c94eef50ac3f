#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/render/Rect.h"

namespace platform {

// A picture in memory, 8-bit red, green and blue per pixel, rows from the bottom. Filled from the
// screen or a render texture by ReadPixels, saved with EncodeToPNG.
class Texture2D {
public:
    // Sides below 0 count as 0; sides are limited as render textures' are.
    Texture2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Black outside the picture.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    // Copies the source rectangle (pixels) of the active render texture, or of the screen when none
    // is active, to (destX, destY) of this picture. False, with the picture unchanged, when there is no
    // renderer, the source was never drawn, or either rectangle does not fit.
    bool ReadPixels(Rect source, int destX, int destY);
    // Kept for callers written against pictures that live in graphics memory; this one lives in
    // memory only, so there is nothing to send.
    void Apply() {}

    // PNG bytes of the picture (no alpha); empty if the picture is empty.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // The same PNG written to file as it is made, so that a large picture is never held twice; false
    // when a write failed or the picture is empty.
    bool WritePNG(std::FILE* file) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
