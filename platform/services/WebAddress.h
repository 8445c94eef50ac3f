#pragma once

#include <string_view>

namespace platform {

// The one rule for addresses the game hands to the network or to the system's browser.
namespace WebAddress {

inline constexpr std::size_t kMaxLength = 2048;

// An absolute http or https address with a host, of printable ASCII without blanks, at most
// kMaxLength long. Anything else (other schemes, relative or empty addresses, blanks, control
// characters) could make a browser or a helper program do something else than open a page.
bool IsHttp(std::string_view address);

}  // namespace WebAddress

}  // namespace platform
