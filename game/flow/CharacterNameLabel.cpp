/*
 * Polls the carousel in LateUpdate and puts the name of the model on display into the text.
 */
#include "game/flow/CharacterNameLabel.h"

#include "game/flow/CharacterSelectionManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

void CharacterNameLabel::LateUpdate() {
    if (!selection || !label) return;
    // No model counts as -1, which is also what shown_ starts with, so a carousel empty from the
    // start leaves the text untouched.
    const int index = selection->shownModel() ? selection->shownIndex() : -1;
    // Written only on a change, so the label costs nothing per frame.
    if (index == shown_) return;
    shown_ = index;
    label->SetText(index >= 0 && std::size_t(index) < names.size() ? names[std::size_t(index)] : std::string());
}

void CharacterNameLabel::Reflect(platform::TypeBuilder<CharacterNameLabel>& t) {
    t.Field("selection", &CharacterNameLabel::selection)
        .Field("label", &CharacterNameLabel::label)
        .Field("names", &CharacterNameLabel::names);
}
