#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"

namespace platform {
class GameObject;
class ObjectTemplate;
class Transform;
template <typename T> class TypeBuilder;
}  // namespace platform

// The menu's carousel: one display model at a time on the display spot, stepped with next and
// previous, the shown index stored as the selected character on select. Starts on the stored one.
class CharacterSelectionManager final : public platform::Behaviour {
public:
    std::vector<const platform::ObjectTemplate*> characters;
    platform::Transform* characterDisplayPosition = nullptr;

    void NextCharacter();
    void PreviousCharacter();
    void SelectCharacter();

    int shownIndex() const { return selectedCharacterIndex; }
    platform::GameObject* shownModel() const { return currentCharacter; }

    void Awake() override;
    void Start() override;

    static void Reflect(platform::TypeBuilder<CharacterSelectionManager>& t);

private:
    void DisplayCharacter();

    int selectedCharacterIndex = 0;
    platform::GameObject* currentCharacter = nullptr;
};
