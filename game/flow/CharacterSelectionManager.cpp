/*
 * Shows one model of a list at a time and tracks its index. Start reads the stored index and
 * brings it into range, while stepping moves the index and wraps it at either end; both then go
 * through DisplayCharacter, which replaces the object on the display spot. Only SelectCharacter
 * writes the index back, so browsing alone leaves the stored choice as it was.
 */
#include "game/flow/CharacterSelectionManager.h"

#include "game/flow/StoredCharacter.h"
#include "game/flow/TimeScaleGuard.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Log = platform::Log;

void CharacterSelectionManager::Awake() { TimeScaleGuard::Apply(); }

void CharacterSelectionManager::Start() {
    selectedCharacterIndex = StoredCharacter::Read();
    // An empty carousel shows nothing; a stored index the list does not hold shows the first model.
    if (characters.empty()) {
        selectedCharacterIndex = 0;
        return;
    }
    selectedCharacterIndex = StoredCharacter::InRange(selectedCharacterIndex, characters.size());
    DisplayCharacter();
}

// Callers make sure that the list is not empty and that the index lies inside it, since the lookup
// here is unchecked.
void CharacterSelectionManager::DisplayCharacter() {
    if (currentCharacter) scene().Destroy(*currentCharacter);
    // Cleared before the early return below, so that a missing template or display spot leaves
    // shownModel null instead of pointing at the destroyed model.
    currentCharacter = nullptr;
    const platform::ObjectTemplate* tpl = characters[std::size_t(selectedCharacterIndex)];
    if (!tpl || !characterDisplayPosition) return;
    currentCharacter =
        &scene().Instantiate(*tpl, characterDisplayPosition->position(), platform::Quaternion::identity());
    currentCharacter->transform().SetParent(characterDisplayPosition, true);
}

void CharacterSelectionManager::NextCharacter() {
    if (characters.empty()) return;
    ++selectedCharacterIndex;
    if (selectedCharacterIndex >= int(characters.size())) selectedCharacterIndex = 0;
    DisplayCharacter();
}

void CharacterSelectionManager::PreviousCharacter() {
    if (characters.empty()) return;
    --selectedCharacterIndex;
    // With three models, stepping back from index 0 gives -1 and wraps to 2.
    if (selectedCharacterIndex < 0) selectedCharacterIndex = int(characters.size()) - 1;
    DisplayCharacter();
}

void CharacterSelectionManager::SelectCharacter() {
    if (!StoredCharacter::Write(selectedCharacterIndex)) {
        Log::ErrorF("Character %d could not be stored.", selectedCharacterIndex);
        return;
    }
    Log::InfoF("Character %d selected!", selectedCharacterIndex);
}

void CharacterSelectionManager::Reflect(platform::TypeBuilder<CharacterSelectionManager>& t) {
    t.Field("characters", &CharacterSelectionManager::characters)
        .Field("characterDisplayPosition", &CharacterSelectionManager::characterDisplayPosition)
        .State("selectedCharacterIndex", &CharacterSelectionManager::selectedCharacterIndex)
        .State("currentCharacter", &CharacterSelectionManager::currentCharacter)
        .Method("NextCharacter", &CharacterSelectionManager::NextCharacter)
        .Method("PreviousCharacter", &CharacterSelectionManager::PreviousCharacter)
        .Method("SelectCharacter", &CharacterSelectionManager::SelectCharacter);
}
