#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {
template <typename T> class TypeBuilder;
}

// The menu's REPLAY button: there only while a recorded ride exists, and a click plays the newest.
class ReplayButton final : public platform::Behaviour {
public:
    void Start() override;
    // One error line when there is nothing to play.
    void PlayLast();

    static void Reflect(platform::TypeBuilder<ReplayButton>& t);
};
