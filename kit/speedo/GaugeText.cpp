/*
 * Formats into a 64-byte stack buffer, then copies the result into the text, cut to 63 characters
 * if longer.
 */
#include "kit/speedo/GaugeText.h"

#include <cstdio>

namespace Tollan::GaugeText {

void Set(std::string& text, const char* prefix, int value, const char* suffix) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%s%d%s", prefix, value, suffix);
    if (n < 0) return;
    text.assign(buf, std::size_t(n) < sizeof buf ? std::size_t(n) : sizeof buf - 1);
}

}  // namespace Tollan::GaugeText
