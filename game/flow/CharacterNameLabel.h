#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace platform {
class Text;
template <typename T> class TypeBuilder;
}  // namespace platform
class CharacterSelectionManager;

// Names the character the carousel shows, in a text: names[i] for model i (nothing past the list).
class CharacterNameLabel final : public platform::Behaviour {
public:
    CharacterSelectionManager* selection = nullptr;
    platform::Text* label = nullptr;
    std::vector<std::string> names;

    void LateUpdate() override;

    static void Reflect(platform::TypeBuilder<CharacterNameLabel>& t);

private:
    int shown_ = -1;
};
