/*
 * Flattens the scene's root canvases into one list of nodes in draw order, by a depth-first walk
 * that hands each object's rectangle down to its children. Build picks and sorts the canvases
 * before the walk; HitTest and RectOf then only search the list. Nodes hold raw pointers, so the
 * list must be cleared or rebuilt before any object it names is freed.
 */
#include "platform/ui/UiLayout.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"

namespace platform {

namespace {
// A nested canvas is reached by the walk of the outer one, so taking it as a root too would add
// its nodes twice. The search starts at the parent, or the canvas would find itself.
bool HasCanvasAbove(const Canvas& canvas) {
    const Transform* parent = canvas.transform().parent();
    return parent && parent->gameObject().GetComponentInParent<Canvas>() != nullptr;
}
}  // namespace

void UiLayout::Reserve(std::size_t nodes) { nodes_.reserve(nodes); }

void UiLayout::Clear() {
    canvases_.clear();
    nodes_.clear();
}

void UiLayout::Build(const Scene& scene, const std::vector<Canvas*>& candidates, Vector2 screenSize) {
    Clear();
    CollectCanvases(scene, candidates);
    const ScreenRect screen{Vector2::zero(), screenSize};
    for (Canvas* canvas : canvases_) Visit(canvas->gameObject(), screen, canvas->ScaleFor(screenSize), true);
}

void UiLayout::CollectCanvases(const Scene& scene, const std::vector<Canvas*>& candidates) {
    for (Canvas* c : candidates)
        if (&c->scene() == &scene && c->isActiveAndEnabled() && !HasCanvasAbove(*c)) canvases_.push_back(c);
    // Insertion sort: stable without the buffer std::stable_sort would take, and there are few canvases.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j - 1]->sortOrder > canvases_[j]->sortOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
}

void UiLayout::Visit(GameObject& object, const ScreenRect& parent, float scale, bool root) {
    // Stopping here skips the whole subtree, whose objects keep the screen rectangle of an earlier
    // layout.
    if (!object.activeInHierarchy() || object.isDestroyed()) return;
    ScreenRect rect = parent;
    if (UiRect* place = object.GetComponent<UiRect>()) {
        // A root canvas covers the screen whatever its own rectangle says.
        if (!root) rect = place->Place(parent, scale);
        place->setScreenRect(rect);
    }
    AddNodes(object, rect, scale);
    for (Transform* child : object.transform().children()) Visit(child->gameObject(), rect, scale, false);
}

void UiLayout::AddNodes(GameObject& object, const ScreenRect& rect, float scale) {
    const Button* button = object.GetComponent<Button>();
    bool drew = false;
    for (const auto& c : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || graphic->isDestroyed()) continue;
        graphic->setScreenRect(rect);
        nodes_.push_back({&object, graphic, button, rect, scale});
        drew = true;
    }
    // An object without a graphic still gets a node, so that RectOf can find it; HitTest passes
    // over it.
    if (!drew) nodes_.push_back({&object, nullptr, button, rect, scale});
}

GameObject* UiLayout::HitTest(Vector2 p) const {
    // Runs backwards so that what is drawn last is hit first. The test comes before the decrement,
    // so an empty list ends at once.
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        const UiNode& n = nodes_[i];
        if (n.graphic && n.graphic->raycastTarget && n.graphic->isActiveAndEnabled() && n.rect.Contains(p))
            return n.object;
    }
    return nullptr;
}

const ScreenRect* UiLayout::RectOf(const GameObject& object) const {
    for (const UiNode& n : nodes_)
        if (n.object == &object) return &n.rect;
    return nullptr;
}

}  // namespace platform
