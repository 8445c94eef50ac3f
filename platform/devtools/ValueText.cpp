/*
 * Turns single values into JSON text; lists and colours are assembled from the same number
 * conversion.
 */
#include "platform/devtools/ValueText.h"

#include <charconv>

#include "platform/data/Json.h"

namespace platform::ValueText {

namespace {

// The type is kept because it decides the digits: 0.1f gives "0.1", but widened to double first it
// would give "0.10000000149011612".
template <typename T> std::string Shortest(T value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("null");
}

}  // namespace

std::string Float(float value) { return Shortest(value); }
std::string Double(double value) { return Shortest(value); }
std::string Integer(long long value) { return Shortest(value); }
std::string Bool(bool value) { return value ? "true" : "false"; }

std::string Floats(const float* values, int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ", ";
        text += Float(values[i]);
    }
    return text + "]";
}

std::string Color(Color32 value) {
    // Integer widens each channel, so it is written as a number, not a character.
    return "[" + Integer(value.r) + ", " + Integer(value.g) + ", " + Integer(value.b) + ", " + Integer(value.a) + "]";
}

std::string String(std::string_view text) {
    // The replace handler matters: by default dump throws on invalid UTF-8.
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform::ValueText
