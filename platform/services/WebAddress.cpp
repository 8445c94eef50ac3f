/*
 * Checks the characters of an address, then its scheme, then that a host follows.
 */
#include "platform/services/WebAddress.h"

#include <cctype>

namespace platform {

namespace {

// Lowers only text, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool WebAddress::IsHttp(std::string_view address) {
    if (address.empty() || address.size() > kMaxLength) return false;
    for (const char c : address)
        if (c <= ' ' || c > '~' || c == '\\') return false;
    std::string_view rest;
    if (StartsWithNoCase(address, "https://"))
        rest = address.substr(8);
    else if (StartsWithNoCase(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    // For a rest of "me@site:80/a" the authority is "me@site:80" and host becomes "site:80";
    // "me@/" leaves host empty and ":80" starts with a colon, so both are refused.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const std::string_view host =
        authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    return !host.empty() && host[0] != ':';
}

}  // namespace platform
