#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/data/Json.h"

namespace platform {

// Where a value sits in a file, kept as a chain on the stack and spelt as an RFC 6901 pointer only
// when an error needs it. The keys must outlive the path (they point into the parsed document).
class JsonPath {
public:
    JsonPath() = default;
    JsonPath(const JsonPath& parent, std::string_view key) : parent_(&parent), key_(key), kind_(Kind::Key) {}
    JsonPath(const JsonPath& parent, std::size_t index) : parent_(&parent), index_(index), kind_(Kind::Index) {}

    std::string str() const;
    // A key spelt for a pointer: '~' as "~0", '/' as "~1".
    static std::string Escape(std::string_view key);
    // The pointer of value inside document (found by address); "" when it is not there.
    static std::string PointerTo(const Json& document, const Json& value);

private:
    void Append(std::string& out) const;

    const JsonPath* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    enum class Kind { Root, Key, Index } kind_ = Kind::Root;
};

}  // namespace platform
