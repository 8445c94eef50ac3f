#pragma once

#include <string>
#include <string_view>

#include "platform/core/Color32.h"

namespace platform {

// The text a value edited in a tool is handed to the field reader in, the same JSON a scene file holds,
// locale-independent. Floats are written as the shortest text that reads back to the same float.
namespace ValueText {

std::string Float(float value);
std::string Double(double value);
std::string Integer(long long value);
std::string Bool(bool value);
// A list of numbers, "[1, 2.5, -3]": vectors, and rotations as Euler degrees.
std::string Floats(const float* values, int count);
std::string Color(Color32 value);
// A JSON string; bytes that are not UTF-8 are replaced.
std::string String(std::string_view text);

}  // namespace ValueText

}  // namespace platform
