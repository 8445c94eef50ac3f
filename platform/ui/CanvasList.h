#pragma once

#include <algorithm>
#include <vector>

namespace platform {

class Canvas;

// The enabled canvases that joined a user interface, in the order they joined, so that a frame's
// layout starts from them instead of searching every component of the scene.
class CanvasList {
public:
    void Add(Canvas& canvas) {
        if (std::find(items_.begin(), items_.end(), &canvas) == items_.end()) items_.push_back(&canvas);
    }
    void Remove(Canvas& canvas) { items_.erase(std::remove(items_.begin(), items_.end(), &canvas), items_.end()); }
    const std::vector<Canvas*>& items() const { return items_; }

private:
    std::vector<Canvas*> items_;
};

}  // namespace platform
