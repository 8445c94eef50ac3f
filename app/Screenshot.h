#pragma once

#include <string>

// The picture on the screen as last drawn (screen layers included), saved as PNG.
namespace Screenshot {

// False, with a one-line reason, when there is no picture or the file cannot be written whole.
bool Save(const std::string& path, std::string& error);

}  // namespace Screenshot
