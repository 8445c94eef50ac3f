/*
 * Keeps one plotted field alive across scene loads. Sample reads through target_ and pushes into
 * the ring only when both the component and the value are there, so a lost target leaves a gap in
 * time rather than false numbers. Rebind then looks for a successor by the object path saved at
 * construction.
 */
#include "platform/devtools/PlotChannel.h"

#include "platform/data/ObjectPath.h"
#include "platform/scene/Scene.h"

namespace platform {

// objectPath_, label_ and columnNames_ each build on the one before, so their declaration order in
// the class matters.
PlotChannel::PlotChannel(Component& target, FieldPath path, std::size_t capacity)
    : target_(target), path_(std::move(path)),
      objectPath_(target.attached() ? target.transform().path() : std::string()),
      label_(objectPath_ + ":" + path_.text()), columnNames_(path_.ColumnNames(label_)),
      samples_(capacity, path_.columnCount()) {}

bool PlotChannel::Is(const Component& c, const FieldPath& path) const {
    return target_.Is(&c) && path.text() == path_.text();
}

void PlotChannel::Sample(double time) {
    const Component* c = target_.get();
    double values[SampleRing::kMaxColumns];
    if (c && path_.Read(*c, values)) samples_.Push(time, values);
}

bool PlotChannel::Rebind(const Scene& scene) {
    if (target_.get()) return true;
    for (const auto& o : scene.objects()) {
        if (o->isDestroyed() || !ObjectPath::Matches(*o, objectPath_)) continue;
        for (const auto& c : o->components())
            if (!c->isDestroyed() && path_.AppliesTo(*c)) {
                target_ = LiveComponent(*c);
                return true;
            }
        // The transform is tested apart from components(), and only after them.
        if (path_.AppliesTo(o->transform())) {
            target_ = LiveComponent(o->transform());
            return true;
        }
    }
    return false;
}

}  // namespace platform
