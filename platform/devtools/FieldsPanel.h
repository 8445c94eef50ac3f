#pragma once

#include <string>
#include <vector>

#include "platform/devtools/ComponentFields.h"

namespace platform {

class GameObject;
class LivePlots;

// The selected object's components, and every reflected field of the one picked, editable where the
// field is a setting or state of an editable kind; a number can be sent to the plots from its row.
class FieldsPanel {
public:
    // Where a row's value widget was drawn last, in window pixels from the top-left corner.
    struct Rect {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    FieldsPanel() { open_.reserve(16); }

    void Draw(GameObject* object, LivePlots& plots);
    // Picks a component of the shown object (nullptr: none).
    void Inspect(Component* component);
    ComponentFields& inspector() { return inspector_; }
    // The last edit's refusal, empty after a good one.
    const std::string& status() const { return status_; }
    // False when that row was not drawn in the last frame (closed, scrolled away, out of range).
    bool RowRect(int row, Rect& out) const;

private:
    void DrawHeader(GameObject& object);
    void DrawComponentList(GameObject& object);
    void DrawRows(LivePlots& plots);
    void DrawRow(std::size_t index, LivePlots& plots);
    void Commit(const FieldRow& row, const std::string& text);

    ComponentFields inspector_;
    GameObject* shownObject_ = nullptr;
    std::string status_;
    std::string edit_;
    std::vector<Rect> rects_;
    std::vector<int> open_;  // depths of the header rows whose tree nodes are open
};

}  // namespace platform
