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

// The command line's "--set Type.field=VALUE" values. Every component of that type, or of a type derived
// from it, built from scene or template data gets them after its stored settings and links, before
// Awake: at scene load and whenever a template is instantiated later (the player's bike is created from
// a template at start-up).
class FieldSettings {
public:
    FieldSettings() = default;
    explicit FieldSettings(AssetLibrary* templates) : templates_(templates) {}

    // Checks the path and tries the value on a new component of the type; false with one line in error.
    bool Add(std::string_view spec, std::string_view value, std::string& error);
    // "Type.field=VALUE" as the command line writes it (the first '=' splits).
    bool AddAssignment(std::string_view text, std::string& error);

    // After the component's stored settings and its references, so that a value set wins over the
    // file's link (a reference set to null stays null).
    void Apply(Component& c, const ComponentType& type) const;
    // To components that exist already (a scene built in code), before its creation batch ends.
    void ApplyTo(const Scene& scene) const;

    // While held, a value that does not fit a component it reaches (an array index the stored value
    // lacks) is not logged for every such component; the first is kept, so that a run can be refused
    // with that one line. Holding again forgets the kept one.
    void HoldFailures(bool hold);
    const std::string& heldFailure() const { return heldFailure_; }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        FieldPath path;
        std::string value;
    };
    void Failed(const Entry& e, const std::string& error) const;

    std::vector<Entry> entries_;
    AssetLibrary* templates_ = nullptr;
    bool holdFailures_ = false;
    mutable std::string heldFailure_;
};

}  // namespace platform
