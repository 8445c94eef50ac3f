#pragma once

#include <string>

namespace platform {
class Texture2D;
}

namespace render_test {

// Saves the picture as PNG into the folder PELMORA_PICTURES names, for a person to look at; nothing
// without it.
void KeepPicture(const platform::Texture2D& picture, const std::string& name);

}  // namespace render_test
