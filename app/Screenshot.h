#pragma once

#include <string>

// The picture on the screen as last drawn (screen layers included), saved as PNG.
namespace Screenshot {

// Empty when a picture can be saved at path, else the one-line reason (no such folder, one that
// cannot be written, or a path that is not a regular file), so that a run can refuse before it starts.
std::string CheckTarget(const std::string& path);

// False, with a one-line reason, when there is no picture or the file cannot be written whole. The
// file is replaced whole or not at all.
bool Save(const std::string& path, std::string& error);

}  // namespace Screenshot
