#pragma once

#include "platform/devtools/LiveComponent.h"

namespace platform {

class GameObject;
class Scene;

// The scene's objects as a tree: a checkbox per object switches it on and off, a click selects it.
class SceneTreePanel {
public:
    void Draw(Scene& scene);
    // nullptr when nothing is selected or the object is gone.
    GameObject* selected() const;
    void Select(GameObject* object);

private:
    void DrawObject(GameObject& object);

    LiveComponent selected_;  // the object's transform
};

}  // namespace platform
