#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {
template <typename T> class TypeBuilder;
}

// A button's way to start the running scene over: every object is made anew from the scene's data.
class SceneRestart final : public platform::Behaviour {
public:
    void RestartScene();

    static void Reflect(platform::TypeBuilder<SceneRestart>& t);
};
