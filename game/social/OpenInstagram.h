#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace platform {
template <typename T> class TypeBuilder;
}

// Opens the maker's profile page in the system's browser, from a button of the scene. Only absolute
// http and https addresses are opened.
class OpenInstagram final : public platform::Behaviour {
public:
    std::string instagramURL = "https://www.instagram.com/pelmora.game/";

    void OpenInstagramLink();

    static void Reflect(platform::TypeBuilder<OpenInstagram>& t);
};
