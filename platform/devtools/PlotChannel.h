#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/data/FieldPath.h"
#include "platform/devtools/LiveComponent.h"
#include "platform/devtools/SampleRing.h"

namespace platform {

class Scene;

// One plotted value: a numeric field of one component, sampled into a ring once a frame. When the
// component goes, the samples stay and the channel waits; a scene loaded later gives it the component
// of the same type on an object of the same path, if there is one.
class PlotChannel {
public:
    // path must reach 1 to SampleRing::kMaxColumns numbers (FieldPath::columnCount).
    PlotChannel(Component& target, FieldPath path, std::size_t capacity);

    const FieldPath& path() const { return path_; }
    // "Object/Path:Type.field"
    const std::string& label() const { return label_; }
    // One name per column: the label, or the label with ".x", ".y", ...
    const std::vector<std::string>& columnNames() const { return columnNames_; }
    const SampleRing& samples() const { return samples_; }
    Component* target() const { return target_.get(); }
    bool Is(const Component& c, const FieldPath& path) const;

    // Reads the value now; nothing is stored when the component is gone or the value does not exist.
    void Sample(double time);
    // Finds the component again in a newly loaded scene; false when it has none.
    bool Rebind(const Scene& scene);

private:
    LiveComponent target_;
    FieldPath path_;
    std::string objectPath_;
    std::string label_;
    std::vector<std::string> columnNames_;
    SampleRing samples_;
};

}  // namespace platform
