#include "platform/data/DataTemplate.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

GameObject& DataTemplate::Build(Scene& scene, Transform* parent) const {
    if (GameObject* root = ready_ ? tree_.Build(scene, parent, settings_) : nullptr) return *root;
    // Only reachable while the file is still being read; the caller still needs an object.
    Log::ErrorF("template %s is not ready to build", assetPath_.c_str());
    return scene.CreateGameObject(assetPath_, parent);
}

}  // namespace platform
