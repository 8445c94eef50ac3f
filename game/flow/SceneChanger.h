#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace platform {
template <typename T> class TypeBuilder;
}

// Buttons change scenes through it, each with its scene's name.
class SceneChanger final : public platform::Behaviour {
public:
    // Only a name of the build's scene list loads; any other leaves the scene as it is, with one error.
    void ChangeScene(const std::string& sceneName);

    static void Reflect(platform::TypeBuilder<SceneChanger>& t);
};
