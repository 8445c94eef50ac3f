/*
 * Draws the scene hierarchy by recursion, starting from objects without a parent, and applies
 * clicks straight to the scene. The selection is held as a LiveComponent on the object's
 * transform, so selected() can answer nullptr once that object is gone instead of returning a
 * stale pointer.
 */
#include "platform/devtools/SceneTreePanel.h"

#include <imgui.h>

#include "platform/scene/Scene.h"

namespace platform {

GameObject* SceneTreePanel::selected() const {
    Component* t = selected_.get();
    return t ? &t->gameObject() : nullptr;
}

void SceneTreePanel::Select(GameObject* object) {
    selected_ = object ? LiveComponent(object->transform()) : LiveComponent();
}

void SceneTreePanel::Draw(Scene& scene) {
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(260, 360), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scene")) {
        ImGui::TextDisabled("%s", scene.name().empty() ? "(unnamed scene)" : scene.name().c_str());
        // By index: switching an object on may create others (its components' OnEnable).
        const auto& objects = scene.objects();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            GameObject& o = *objects[i];
            if (!o.isDestroyed() && !o.transform().parent()) DrawObject(o);
        }
    }
    // End is called even when Begin returns false, as ImGui requires.
    ImGui::End();
}

void SceneTreePanel::DrawObject(GameObject& object) {
    // The labels inside are the same for every object, so the address keeps their ImGui state
    // apart.
    ImGui::PushID(&object);
    bool active = object.activeSelf();
    if (ImGui::Checkbox("##active", &active)) object.SetActive(active);
    ImGui::SameLine();
    const auto& children = object.transform().children();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (children.empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.Is(&object.transform()) && selected_.get()) flags |= ImGuiTreeNodeFlags_Selected;
    if (!object.activeInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    const bool open = ImGui::TreeNodeEx("##node", flags, "%s", object.name().c_str());
    // The checkbox ran before the colour was pushed, so both tests see the same state and the
    // style stack stays balanced.
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    // A click on the arrow only opens or closes the node and leaves the selection alone.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) Select(&object);
    if (open) {
        for (std::size_t i = 0; i < children.size(); ++i)
            if (!children[i]->gameObject().isDestroyed()) DrawObject(children[i]->gameObject());
        ImGui::TreePop();
    }
    ImGui::PopID();
}

}  // namespace platform
