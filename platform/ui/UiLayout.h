#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/UiNode.h"

namespace platform {

class Canvas;
class GameObject;
class Scene;

// The active canvases of a scene laid out on the screen: each root canvas covers it, its objects are
// placed by their UiRect (or fill their parent), drawn parent first and later siblings on top; canvases
// follow their sortOrder. Rebuilt whenever asked, into storage that is kept.
class UiLayout {
public:
    void Reserve(std::size_t nodes);
    // From the candidates, the canvases of this scene that are active and enabled.
    void Build(const Scene& scene, const std::vector<Canvas*>& candidates, Vector2 screenSize);
    void Clear();

    const std::vector<UiNode>& nodes() const { return nodes_; }
    // The object of the topmost enabled raycast-target graphic whose rectangle holds p, or nullptr.
    GameObject* HitTest(Vector2 p) const;
    // Where the layout put the object, or nullptr when no active canvas holds it.
    const ScreenRect* RectOf(const GameObject& object) const;

private:
    void CollectCanvases(const Scene& scene, const std::vector<Canvas*>& candidates);
    void Visit(GameObject& object, const ScreenRect& parent, float scale, bool root);
    void AddNodes(GameObject& object, const ScreenRect& rect, float scale);

    std::vector<Canvas*> canvases_;
    std::vector<UiNode> nodes_;
};

}  // namespace platform
