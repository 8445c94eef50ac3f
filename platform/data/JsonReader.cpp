/*
 * Builds a document from parser events and stops at the first fault with a pointer and a message.
 * Parse first looks for NUL bytes, then lets the parser call the event methods: each value goes
 * into the slot that NextSlot gives, and opening or closing a container pushes or pops a level.
 * The stack of open levels thus serves both to place values and to spell the pointer when
 * something fails.
 */
#include "platform/data/JsonReader.h"

#include <cstring>

#include "platform/core/Printable.h"
#include "platform/data/JsonPath.h"
#include "platform/data/Quoted.h"

namespace platform {

namespace {

// A NUL would end the parse as if the file ended there, silently dropping the rest.
bool FindNul(std::string_view text, std::string& message) {
    const void* nul = std::memchr(text.data(), 0, text.size());
    if (!nul) return false;
    const std::size_t offset = std::size_t(static_cast<const char*>(nul) - text.data());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') ++line, lineStart = i + 1;
    message = "a NUL byte at line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1) +
              " (byte " + std::to_string(offset) + "); the file must be text";
    return true;
}

}  // namespace

bool JsonReader::Parse(std::string_view text, Json& out, std::string& pointer, std::string& message) {
    out = Json();
    if (FindNul(text, message)) {
        pointer.clear();
        return false;
    }
    JsonReader reader(out);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &reader);
    // An event that returns false ends the parse without a call of parse_error, so the message set
    // for a duplicate key or too deep nesting is still there to copy below.
    if (ok) return true;
    pointer = reader.pointer_;
    message = reader.message_;
    // What was read before the fault is thrown away; the caller gets null, not half a document.
    out = Json();
    return false;
}

std::string JsonReader::Pointer() const {
    std::string p;
    for (const Level& l : levels_) {
        // An array adds the index of its last stored element, and nothing while it is empty; an
        // object adds the key read last, and nothing before its first key.
        if (l.node->is_array()) {
            if (!l.node->empty()) p += "/" + std::to_string(l.node->size() - 1);
        } else if (l.hasKey) {
            p += "/" + JsonPath::Escape(l.key);
        }
    }
    return p;
}

// Where the next value goes: the root when no container is open, a new element at the end of an
// open array, or the value of the key read last. The addresses kept in levels_ stay valid because
// a container doesn't grow while one of its children is open.
Json* JsonReader::NextSlot() {
    if (levels_.empty()) return &root_;
    Level& top = levels_.back();
    if (top.node->is_array()) {
        top.node->push_back(nullptr);
        return &top.node->back();
    }
    return top.slot;
}

template <typename V> bool JsonReader::Put(V&& value) {
    *NextSlot() = std::forward<V>(value);
    return true;
}

bool JsonReader::null() { return Put(nullptr); }
bool JsonReader::boolean(bool value) { return Put(value); }
bool JsonReader::number_integer(Json::number_integer_t value) { return Put(value); }
bool JsonReader::number_unsigned(Json::number_unsigned_t value) { return Put(value); }
bool JsonReader::number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
bool JsonReader::string(Json::string_t& value) { return Put(std::move(value)); }
bool JsonReader::binary(Json::binary_t&) { return Put(nullptr); }

bool JsonReader::Deeper() {
    // Checked before the new level is pushed: 1024 containers may be open at once, and the next
    // one fails.
    if (levels_.size() < kMaxDepth) return true;
    pointer_ = Pointer();
    message_ = "values nested more than " + std::to_string(kMaxDepth) + " deep";
    return false;
}

bool JsonReader::start_object(std::size_t) {
    if (!Deeper()) return false;
    Json* slot = NextSlot();
    *slot = Json::object();
    levels_.push_back(Level{slot, nullptr, {}, false});
    return true;
}

bool JsonReader::key(Json::string_t& key) {
    Level& top = levels_.back();
    // Stored before the duplicate check, so that the pointer of a duplicate ends in the repeated
    // key itself.
    top.key = key;
    top.hasKey = true;
    auto [it, inserted] = top.node->get_ref<Json::object_t&>().emplace(key, nullptr);
    if (!inserted) {
        pointer_ = Pointer();
        message_ = "duplicate key " + Quoted(key);
        return false;
    }
    top.slot = &it->second;
    return true;
}

bool JsonReader::end_object() {
    levels_.pop_back();
    return true;
}

bool JsonReader::start_array(std::size_t) {
    if (!Deeper()) return false;
    Json* slot = NextSlot();
    *slot = Json::array();
    levels_.push_back(Level{slot, nullptr, {}, false});
    return true;
}

bool JsonReader::end_array() {
    levels_.pop_back();
    return true;
}

bool JsonReader::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    pointer_ = Pointer();
    // "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error while parsing
    // value - invalid literal; last read: 'tru,'" becomes "syntax error at line 3, column 7: invalid
    // literal; last read: 'tru,'".
    std::string what = error.what();
    const std::size_t at = what.find(" at line ");
    // Searched from " at line " on, so the first ": " found is the one that ends the position. If
    // either mark is missing, the message goes without a position.
    const std::size_t colon = what.find(": ", at == std::string::npos ? 0 : at);
    const std::string where = at == std::string::npos || colon == std::string::npos ? "" : what.substr(at, colon - at);
    std::string detail = colon == std::string::npos ? what : what.substr(colon + 2);
    const std::size_t dash = detail.find(" - ");
    if (detail.rfind("syntax error", 0) == 0 && dash != std::string::npos) detail = detail.substr(dash + 3);
    // The token read last is the file's own text, as long as the file makes it.
    message_ = "syntax error" + where + ": " + Printable::Text(detail);
    return false;
}

}  // namespace platform
