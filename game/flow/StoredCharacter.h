#pragma once

#include <cstddef>

// The character the menu stored, read by the menu and the ride alike.
namespace StoredCharacter {

inline constexpr const char* kKey = "SelectedCharacter";

// The stored index, 0 when nothing is stored.
int Read();
// index, or 0 with one error line when it does not name one of count characters.
int InRange(int index, std::size_t count);
// Stores and saves index at once; false (the settings' own error line) when the save failed.
bool Write(int index);

}  // namespace StoredCharacter
