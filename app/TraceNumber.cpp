/*
 * Formats a double into the caller's buffer, without a terminating zero.
 */
#include "app/TraceNumber.h"

#include <charconv>
#include <cmath>
#include <cstring>

char* TraceNumber::Format(double value, char* first) {
    char* last = first + kMaxLength;
    if (std::isnan(value)) {
        std::memcpy(first, "nan", 3);
        return first + 3;
    }
    // A double widened from the float 0.1 prints as 0.1, not 0.10000000149011612.
    const float narrow = static_cast<float>(value);
    const auto result =
        double(narrow) == value ? std::to_chars(first, last, narrow) : std::to_chars(first, last, value);
    return result.ptr;
}
