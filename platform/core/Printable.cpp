#include "platform/core/Printable.h"

#include <algorithm>
#include <vector>

namespace platform::Printable {

namespace {

constexpr std::string_view kCut = "...";

// The length of the UTF-8 sequence at s[i] and its code point; 0 when the bytes are none.
std::size_t Decode(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    std::size_t n = 0;
    char32_t least = 0;
    if ((b & 0xE0) == 0xC0) {
        n = 2, cp = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, cp = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, cp = b & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool IsControl(char32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F); }

void AppendHex(std::string& out, const char* prefix, unsigned value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += prefix;
    out += kDigits[(value >> 4) & 0xF];
    out += kDigits[value & 0xF];
}

// Appends the character at s[i] as it is shown; returns the bytes it took.
std::size_t AppendOne(std::string_view s, std::size_t i, std::string& out) {
    char32_t cp = 0;
    const std::size_t n = Decode(s, i, cp);
    if (n == 0) {
        AppendHex(out, "\\x", static_cast<unsigned char>(s[i]));
        return 1;
    }
    if (cp == '\n')
        out += "\\n";
    else if (cp == '\r')
        out += "\\r";
    else if (cp == '\t')
        out += "\\t";
    else if (cp >= 0x80 && cp <= 0x9F)
        AppendHex(out, "\\u00", unsigned(cp));
    else if (IsControl(cp))
        AppendHex(out, "\\x", unsigned(cp));
    else
        out.append(s.substr(i, n));
    return n;
}

struct Piece {
    std::string shown;
    std::size_t consumed = 0;  // bytes of the input it shows
    bool whole = false;        // the input ended within the budget
};

// The input from the front, as far as budget bytes of output go.
Piece Front(std::string_view s, std::size_t budget) {
    Piece p;
    std::string one;
    while (p.consumed < s.size()) {
        one.clear();
        const std::size_t n = AppendOne(s, p.consumed, one);
        if (p.shown.size() + one.size() > budget) return p;
        p.shown += one;
        p.consumed += n;
    }
    p.whole = true;
    return p;
}

// The end of the input from byte from on, at most budget bytes of output.
std::string Back(std::string_view s, std::size_t from, std::size_t budget) {
    std::size_t start = std::max(from, s.size() > budget ? s.size() - budget : 0);
    // Begin on the first byte of a character, unless the bytes there are no UTF-8 anyway.
    for (int k = 0; k < 3 && start < s.size() && start > from && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80;
         ++k)
        ++start;
    std::string shown;
    std::vector<std::size_t> starts;  // where each character begins in shown
    for (std::size_t i = start; i < s.size();) {
        starts.push_back(shown.size());
        i += AppendOne(s, i, shown);
    }
    for (std::size_t b : starts)
        if (shown.size() - b <= budget) return shown.substr(b);
    return "";
}

}  // namespace

std::string Text(std::string_view text, std::size_t maxBytes, Keep keep) {
    if (maxBytes == kUnlimited) return Front(text, kUnlimited).shown;
    Piece all = Front(text, maxBytes);
    if (all.whole) return std::move(all.shown);
    const std::size_t room = maxBytes > kCut.size() ? maxBytes - kCut.size() : 0;
    if (keep == Keep::Start) return Front(text, room).shown + std::string(kCut);
    const Piece head = Front(text, room - room / 2);
    return head.shown + std::string(kCut) + Back(text, head.consumed, room / 2);
}

bool IsClean(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t n = Decode(text, i, cp);
        if (n == 0 || IsControl(cp)) return false;
        i += n;
    }
    return true;
}

}  // namespace platform::Printable
