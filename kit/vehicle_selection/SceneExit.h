#pragma once

#include <string>

#include "platform/core/KeyCode.h"
#include "platform/scene/Behaviour.h"

namespace platform {
template <typename T> class TypeBuilder;
}

namespace Tollan {

// Leaves the kit's test scene for another one of the scene list (the game's menu): by its key or by a
// button wired to Leave. A name the scene list lacks leaves the scene running, with one error line.
class SceneExit : public platform::Behaviour {
public:
    std::string sceneName = "menu";
    platform::KeyCode key = platform::KeyCode::M;

    void Leave();

    static void Reflect(platform::TypeBuilder<SceneExit>& t);

    void Update() override;
};

}  // namespace Tollan
