#pragma once

#include <string>

namespace Tollan {

// The gauges' texts: a whole number between a prefix and a suffix.
namespace GaugeText {

// prefix + value + suffix, digits without locale grouping. Assigned in place, so a text that has held
// its longest value allocates nothing more.
void Set(std::string& text, const char* prefix, int value, const char* suffix);

}  // namespace GaugeText

}  // namespace Tollan
