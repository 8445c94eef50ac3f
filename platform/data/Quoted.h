#pragma once

#include <string>
#include <string_view>

#include "platform/core/Printable.h"

namespace platform {

// A name as error lines show it: in double quotes, escaped and cut to a sane length (it may come
// from a file or the command line).
inline std::string Quoted(std::string_view s) { return "\"" + Printable::Text(s) + "\""; }

}  // namespace platform
