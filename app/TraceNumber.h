#pragma once

#include <cstddef>

// Numbers as trace cells: the shortest text that reads back to the same value, as a float when the
// value is one (most fields are), locale-independent and without allocating.
namespace TraceNumber {

// Room for any number Format writes.
inline constexpr std::size_t kMaxLength = 32;

// Writes into [first, first + kMaxLength) and returns the end.
char* Format(double value, char* first);

}  // namespace TraceNumber
