/*
 * Reads the screen back into a texture and writes it as PNG through AtomicFile, which CheckTarget
 * also asks about the path. Both report failure as text that starts with the option and path from
 * Flag. Save reads the pixels first, so when there is no picture the file is never touched.
 */
#include "app/Screenshot.h"

#include "platform/core/Printable.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/services/AtomicFile.h"

namespace Screenshot {

namespace {
std::string Flag(const std::string& path) {
    return "--screenshot " +
           platform::Printable::Text(path, platform::Printable::kPath, platform::Printable::Keep::Ends);
}
}  // namespace

std::string CheckTarget(const std::string& path) {
    const std::string why = platform::AtomicFile::CheckTarget(path);
    return why.empty() ? why : Flag(path) + ": " + why;
}

bool Save(const std::string& path, std::string& error) {
    const int w = platform::Screen::width(), h = platform::Screen::height();
    platform::Texture2D picture(w, h);
    // ReadPixels takes the active render texture; with none active it reads the screen.
    platform::RenderTexture::setActive(nullptr);
    if (w <= 0 || h <= 0 || !picture.ReadPixels(platform::Rect(0, 0, float(w), float(h)), 0, 0)) {
        error = Flag(path) + ": there is no picture to save";
        return false;
    }
    // Encoded straight into the file: the picture is the only copy held.
    std::string why;
    if (!platform::AtomicFile::WriteWith(
            path, [&](std::FILE* file) { return picture.WritePNG(file); }, why)) {
        error = Flag(path) + ": " + why;
        return false;
    }
    return true;
}

}  // namespace Screenshot
