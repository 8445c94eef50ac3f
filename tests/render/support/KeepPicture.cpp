/*
 * Writes a picture as a PNG file when an environment variable names a folder.
 */
#include <cstdlib>
#include <fstream>

#include "tests/render/support/KeepPicture.h"

#include "platform/render/Texture2D.h"

namespace render_test {

void KeepPicture(const platform::Texture2D& picture, const std::string& name) {
    const char* dir = std::getenv("PELMORA_PICTURES");
    // A variable set to nothing counts as not set, so nothing is written.
    if (!dir || !*dir) return;
    const auto png = picture.EncodeToPNG();
    std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

}  // namespace render_test
