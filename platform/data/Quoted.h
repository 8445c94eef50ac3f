#pragma once

#include <string>
#include <string_view>

namespace platform {

// A name as error lines show it: in double quotes.
inline std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace platform
