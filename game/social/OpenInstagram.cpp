/*
 * Passes the address held in instagramURL to the device to open, and does nothing when the scene
 * has no engine.
 */
#include "game/social/OpenInstagram.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/services/DeviceBridge.h"

void OpenInstagram::OpenInstagramLink() {
    if (platform::Engine* engine = scene().engine()) platform::DeviceBridge::Of(*engine).OpenURL(instagramURL);
}

void OpenInstagram::Reflect(platform::TypeBuilder<OpenInstagram>& t) {
    t.Field("instagramURL", &OpenInstagram::instagramURL)
        .Method("OpenInstagramLink", &OpenInstagram::OpenInstagramLink);
}
