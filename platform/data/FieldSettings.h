#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/FieldPath.h"

namespace platform {

class AssetLibrary;
class Component;
class ComponentType;
class Scene;

// The command line's "--set Type.field=VALUE" values. Every component built from scene or template
// data gets them right after its stored settings, before Awake: at scene load and whenever a template
// is instantiated later (the player's bike is created from a template at start-up).
class FieldSettings {
public:
    FieldSettings() = default;
    explicit FieldSettings(AssetLibrary* templates) : templates_(templates) {}

    // Checks the path and tries the value on a new component of the type; false with one line in error.
    bool Add(std::string_view spec, std::string_view value, std::string& error);
    // "Type.field=VALUE" as the command line writes it (the first '=' splits).
    bool AddAssignment(std::string_view text, std::string& error);

    void Apply(Component& c, const ComponentType& type) const;
    // To components that exist already (a scene built in code), before its creation batch ends.
    void ApplyTo(const Scene& scene) const;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        FieldPath path;
        std::string value;
    };
    std::vector<Entry> entries_;
    AssetLibrary* templates_ = nullptr;
};

}  // namespace platform
