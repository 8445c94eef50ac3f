/*
 * Draws the inspector window for one object: a header, its list of components, and a table of the
 * picked component's fields. Picking a component hands it to inspector_, whose rows DrawRows
 * refreshes and walks each frame. An edit comes back from FieldEditor as text and goes through
 * Commit, and a refusal from there or from the plots ends up in status_.
 */
#include "platform/devtools/FieldsPanel.h"

#include <imgui.h>

#include "platform/core/Log.h"
#include "platform/devtools/FieldEditor.h"
#include "platform/devtools/LivePlots.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

constexpr ImGuiTableFlags kTable = ImGuiTableFlags_Resizable | ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV;

const char* TypeName(const Component& c) {
    const ComponentType* type = TypeRegistry::Global().TypeOf(c);
    return type ? type->name().c_str() : "(not reflected)";
}

}  // namespace

void FieldsPanel::Inspect(Component* component) {
    // Recording the object here keeps the next Draw from taking it for a new selection and
    // clearing the component just picked.
    if (component && component->attached()) shownObject_ = &component->gameObject();
    inspector_.Inspect(component);
    status_.clear();
}

bool FieldsPanel::RowRect(int row, Rect& out) const {
    // An empty rectangle marks a row that DrawRows reset but did not draw.
    if (row < 0 || std::size_t(row) >= rects_.size() || rects_[std::size_t(row)].x1 <= rects_[std::size_t(row)].x0)
        return false;
    out = rects_[std::size_t(row)];
    return true;
}

void FieldsPanel::Draw(GameObject* object, LivePlots& plots) {
    if (object != shownObject_) {
        // Inspect(nullptr) leaves shownObject_ as it was, so the new object is stored after it.
        Inspect(nullptr);
        shownObject_ = object;
    }
    ImGui::SetNextWindowPos(ImVec2(280, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(440, 480), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector")) {
        if (!object) {
            ImGui::TextDisabled("Select an object in the scene tree.");
        } else {
            DrawHeader(*object);
            DrawComponentList(*object);
            DrawRows(plots);
        }
    }
    // The library wants End after every Begin, even when Begin returned false for a collapsed
    // window.
    ImGui::End();
}

void FieldsPanel::DrawHeader(GameObject& object) {
    bool active = object.activeSelf();
    if (ImGui::Checkbox("##active", &active)) object.SetActive(active);
    ImGui::SameLine();
    ImGui::TextUnformatted(object.name().c_str());
    ImGui::TextDisabled("tag %s, layer %d%s", object.tag().c_str(), object.layer(),
                        object.activeInHierarchy() ? "" : ", inactive in the hierarchy");
}

void FieldsPanel::DrawComponentList(GameObject& object) {
    const Component* shown = inspector_.target();
    if (ImGui::Selectable("Transform", shown == &object.transform())) Inspect(&object.transform());
    for (const auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        // The address as ID keeps two components of the same type apart, since their labels are
        // equal.
        ImGui::PushID(c.get());
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            bool enabled = b->enabled();
            if (ImGui::Checkbox("##enabled", &enabled)) b->setEnabled(enabled);
            ImGui::SameLine();
        }
        if (ImGui::Selectable(TypeName(*c), shown == c.get())) Inspect(c.get());
        ImGui::PopID();
    }
    ImGui::Separator();
}

void FieldsPanel::DrawRows(LivePlots& plots) {
    inspector_.Refresh();
    const std::vector<FieldRow>& rows = inspector_.rows();
    // Reset before the early returns, so no rectangle of an earlier pass outlives a change of
    // rows.
    rects_.assign(rows.size(), Rect{});
    if (!inspector_.target()) return;
    if (!status_.empty()) ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%s", status_.c_str());
    if (inspector_.truncated()) ImGui::TextDisabled("Long lists are shown in part.");
    if (!ImGui::BeginTable("fields", 3, kTable)) return;
    ImGui::TableSetupColumn("field", ImGuiTableColumnFlags_WidthStretch, 0.45f);
    ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch, 0.55f);
    ImGui::TableSetupColumn("plot", ImGuiTableColumnFlags_WidthFixed);
    open_.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Closes the nodes that do not contain this row: with depths 0 and 1 open, a row of depth
        // 1 closes one node and a row of depth 0 closes both.
        while (!open_.empty() && open_.back() >= rows[i].depth) {
            ImGui::TreePop();
            open_.pop_back();
        }
        // DrawRow pushes the depth of a header that is open, which is how the test below knows.
        // After a closed header of depth 0 at row 3, with depths 1, 2, 1, 0 following, i moves to
        // 6 and the loop goes on at 7.
        DrawRow(i, plots);
        // A closed record or array hides its parts.
        if (rows[i].header && (open_.empty() || open_.back() != rows[i].depth))
            while (i + 1 < rows.size() && rows[i + 1].depth > rows[i].depth) ++i;
    }
    while (!open_.empty()) {
        ImGui::TreePop();
        open_.pop_back();
    }
    ImGui::EndTable();
}

void FieldsPanel::DrawRow(std::size_t index, LivePlots& plots) {
    const FieldRow& row = inspector_.rows()[index];
    // The path differs from row to row and stays the same when rows are made again, so open nodes
    // remain open.
    ImGui::PushID(row.path.text().c_str());
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    if (row.header) {
        if (ImGui::TreeNodeEx("##node", ImGuiTreeNodeFlags_SpanFullWidth, "%s", row.label.c_str()))
            open_.push_back(row.depth);
    } else {
        // A leaf pushes nothing on the tree stack, so it needs no TreePop and no entry in open_.
        ImGui::TreeNodeEx("##leaf", ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen, "%s",
                          row.label.c_str());
    }
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (FieldEditor::Draw(inspector_, row, edit_)) Commit(row, edit_);
    // Must come before the next column: these calls describe the last item drawn, which here is
    // the value widget.
    const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    rects_[index] = Rect{lo.x, lo.y, hi.x, hi.y};
    ImGui::TableNextColumn();
    Component* target = inspector_.target();
    // Repeats the column and duplicate tests of LivePlots::Add, which leaves the channel limit as
    // the refusal a click can still meet.
    if (target && row.columns() > 0 && row.columns() <= SampleRing::kMaxColumns && !plots.Has(*target, row.path)) {
        if (ImGui::SmallButton("plot")) {
            std::string error;
            if (!plots.Add(*target, row.path, error)) status_ = error;
        }
    }
    ImGui::PopID();
}

void FieldsPanel::Commit(const FieldRow& row, const std::string& text) {
    std::string error;
    if (inspector_.Set(row, text, error)) {
        status_.clear();
        return;
    }
    // The message is drawn above the table, so it appears from the next frame and stays until a
    // good edit or another pick.
    status_ = error;
    Log::WarningF("inspector: %s", error.c_str());
}

}  // namespace platform
