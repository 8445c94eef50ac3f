#pragma once

#include <cstddef>

// Numbers as trace cells: the shortest text that reads back to the same value, as a float when the
// value is one (most fields are), locale-independent and without allocating.
class TraceNumber {
public:
    // Room for any number Format writes.
    static constexpr std::size_t kMaxLength = 32;

    // Writes into [first, first + kMaxLength) and returns the end.
    static char* Format(double value, char* first);
};
