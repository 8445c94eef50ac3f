#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Outside text (a file name, a key, a value, a line of a script) as one log line may quote it: control
// characters escaped (\n, \t, \x1b, \u0085), bytes that are no UTF-8 as \xHH, and at most maxBytes
// long with the cut marked "...". A newline in a file must not forge a second log line, an escape
// sequence must not reach the terminal, and a 100 MB value must not become a 100 MB line.
namespace platform::Printable {

inline constexpr std::size_t kQuoted = 200;  // a name, key or value inside a line
inline constexpr std::size_t kPath = 400;    // a file name or a JSON pointer
inline constexpr std::size_t kUnlimited = std::string::npos;

enum class Keep { Start, Ends };  // Ends keeps the start and the end and cuts the middle (paths)

std::string Text(std::string_view text, std::size_t maxBytes = kQuoted, Keep keep = Keep::Start);
// True when Text would give text back unchanged at any length.
bool IsClean(std::string_view text);

}  // namespace platform::Printable
