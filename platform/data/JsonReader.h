#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Json.h"

namespace platform {

// Parses a file's text into a document and, on failure, says where: the RFC 6901 pointer of the
// value being read when the text went wrong, and the line and column. A key given twice in one object
// is an error too (a plain parser would keep the last silently). Nesting is bounded while parsing, so a
// file of a million '[' is refused at the limit instead of growing a million levels, and a NUL byte
// is refused rather than taken for the end of the file.
class JsonReader {
public:
    // Deep enough for objects nested as deep as the scene reader allows, with records inside them.
    static constexpr std::size_t kMaxDepth = 1024;

    // False with pointer and message set ("syntax error at line 3, column 7: ...").
    static bool Parse(std::string_view text, Json& out, std::string& pointer, std::string& message);

    // The parser's events (nlohmann's SAX interface).
    bool null();
    bool boolean(bool value);
    bool number_integer(Json::number_integer_t value);
    bool number_unsigned(Json::number_unsigned_t value);
    bool number_float(Json::number_float_t value, const Json::string_t& text);
    bool string(Json::string_t& value);
    bool binary(Json::binary_t& value);
    bool start_object(std::size_t elements);
    bool key(Json::string_t& key);
    bool end_object();
    bool start_array(std::size_t elements);
    bool end_array();
    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& error);

private:
    struct Level {
        Json* node;
        Json* slot = nullptr;  // objects: the value of the key read last
        std::string key;
        bool hasKey = false;
    };

    explicit JsonReader(Json& root) : root_(root) {}
    template <typename V> bool Put(V&& value);
    Json* NextSlot();
    bool Deeper();
    std::string Pointer() const;

    Json& root_;
    std::vector<Level> levels_;
    std::string pointer_;
    std::string message_;
};

}  // namespace platform
