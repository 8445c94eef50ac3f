/*
 * Builds the ads' widgets as plain scene objects: a root that carries a canvas, then children that
 * carry a rectangle and an image or a text. A caller makes the layer first and nests plates and
 * labels under the references it gets back, adding further components such as a button itself.
 */
#include "platform/services/desktop/HouseAdLook.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace platform {

namespace {

GameObject& Placed(GameObject& parent, std::string name, const HouseAdLook::Place& place) {
    GameObject& object = parent.scene().CreateGameObject(std::move(name), &parent.transform());
    auto& rect = object.AddComponent<UiRect>();
    // With anchors from 0 to 1 the size is added to the parent's own: {} fills the parent, a width
    // of -40 leaves the child 40 narrower.
    rect.anchorMin = place.anchorMin;
    rect.anchorMax = place.anchorMax;
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return object;
}

}  // namespace

GameObject& HouseAdLook::Layer(Scene& scene, std::string name, int sortOrder) {
    GameObject& root = scene.CreateGameObject(std::move(name));
    auto& canvas = root.AddComponent<Canvas>();
    // One reference size for every layer, so the numbers in a Place mean the same in each ad.
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 1.0f;
    canvas.sortOrder = sortOrder;
    return root;
}

GameObject& HouseAdLook::Plate(GameObject& parent, std::string name, const Place& place, Color32 color,
                               float cornerRadius) {
    GameObject& object = Placed(parent, std::move(name), place);
    auto& image = object.AddComponent<Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return object;
}

GameObject& HouseAdLook::Label(GameObject& parent, std::string name, const Place& place, std::string_view text,
                               float fontSize, Color32 color) {
    GameObject& object = Placed(parent, std::move(name), place);
    auto& label = object.AddComponent<Text>();
    label.text = std::string(text);
    label.fontSize = fontSize;
    label.color = color;
    return object;
}

}  // namespace platform
