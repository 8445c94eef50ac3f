/*
 * Reads the screen's pixels, encodes them as PNG and puts the file in place in one rename. Each
 * failure returns false with one line naming the path.
 */
#include "app/Screenshot.h"

#include <cstdio>
#include <vector>

#include "platform/render/Rect.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"

namespace Screenshot {

bool Save(const std::string& path, std::string& error) {
    const int w = platform::Screen::width(), h = platform::Screen::height();
    platform::Texture2D picture(w, h);
    platform::RenderTexture::setActive(nullptr);
    // The size is checked first, so nothing is read from a screen without pixels.
    if (w <= 0 || h <= 0 || !picture.ReadPixels(platform::Rect(0, 0, float(w), float(h)), 0, 0)) {
        error = "--screenshot " + path + ": there is no picture to save";
        return false;
    }
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    // Into a file beside it first, so that a failed write leaves an earlier picture of that name whole.
    const std::string partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) {
        error = "--screenshot " + path + ": cannot write the file";
        return false;
    }
    // An empty encoding counts as a failed write.
    const bool written = !png.empty() && std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // The close comes first and in every case, since buffered bytes can still fail there; the
    // rename runs only when all went well.
    if (std::fclose(file) != 0 || !written || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        error = "--screenshot " + path + ": the file could not be written completely";
        return false;
    }
    return true;
}

}  // namespace Screenshot
