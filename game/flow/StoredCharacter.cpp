/*
 * Keeps the chosen index in the persistent settings. Read does not check the range, so its result
 * needs InRange with the caller's own count.
 */
#include "game/flow/StoredCharacter.h"

#include "platform/core/Log.h"
#include "platform/services/PersistentSettings.h"

int StoredCharacter::Read() { return platform::PersistentSettings::Instance().GetInt(kKey, 0); }

int StoredCharacter::InRange(int index, std::size_t count) {
    // With count 0 even the returned 0 names no character.
    if (index >= 0 && std::size_t(index) < count) return index;
    platform::Log::Error("Selected character index is out of range. Defaulting to index 0.");
    return 0;
}

bool StoredCharacter::Write(int index) {
    platform::PersistentSettings& settings = platform::PersistentSettings::Instance();
    return settings.SetInt(kKey, index) && settings.Save();
}
