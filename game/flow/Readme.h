#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {
template <typename T> class TypeBuilder;
}

// Notes for whoever opens the project: a title, an icon and sections of text with a link each. Data
// only; nothing in the game reads it.
class Readme final : public platform::Component {
public:
    struct Section {
        std::string heading;
        std::string text;
        std::string linkText;
        std::string url;
        static void Reflect(platform::TypeBuilder<Section>& t);
    };

    // The icon picture's file, as the scene names it.
    std::string icon;
    std::string title;
    std::vector<Section> sections;
    bool loadedLayout = false;

    static void Reflect(platform::TypeBuilder<Readme>& t);
};
