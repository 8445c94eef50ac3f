#pragma once

#include <string>

#include "platform/data/ObjectTree.h"
#include "platform/scene/ObjectTemplate.h"

namespace platform {

class FieldSettings;

// An object template read from a file under the asset root ("templates/bikes/sport.json"). Building it
// copies the stored settings into new components and links the copies among themselves, so every
// instance is independent of the template and of the other instances.
class DataTemplate final : public ObjectTemplate {
public:
    DataTemplate(std::string assetPath, const FieldSettings* settings)
        : assetPath_(std::move(assetPath)), settings_(settings) {}

    GameObject& Build(Scene& scene, Transform* parent) const override;
    // The asset path, as the "@" reference spells it after the "@".
    const std::string& name() const override { return assetPath_; }
    const std::string& assetPath() const { return assetPath_; }
    std::size_t creationCount() const override { return tree_.creationCount(); }

    ObjectTree& tree() { return tree_; }
    const ObjectTree& tree() const { return tree_; }
    // False while its file is being read (a field may already point at it).
    bool ready() const { return ready_; }
    void setReady() { ready_ = true; }

private:
    std::string assetPath_;
    const FieldSettings* settings_;
    ObjectTree tree_;
    bool ready_ = false;
};

}  // namespace platform
