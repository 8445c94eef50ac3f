/*
 * Turns command-line assignments into parsed paths with value text, and writes them into
 * components. Add refuses a bad pair before it reaches entries_. Apply then serves one component
 * and ApplyTo a whole scene, both in the order added, so a later setting of a field is written
 * over an earlier one. The value stays text and is parsed again by each Set; what fails at that
 * point goes to Failed, which logs or holds it.
 */
#include "platform/data/FieldSettings.h"

#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/data/Quoted.h"
#include "platform/reflect/ComponentType.h"
#include "platform/scene/Component.h"

namespace platform {

namespace {
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

bool FieldSettings::Add(std::string_view spec, std::string_view value, std::string& error) {
    Entry e;
    if (!FieldPath::Parse(spec, e.path, error)) return false;
    if (!e.path.writable()) {
        error = Quoted(spec) + " is read-only";
        return false;
    }
    // Trimmed, so that " null " is caught as well.
    if (e.path.required() && Trimmed(value) == "null") {
        error = Quoted(spec) + " is a reference the component cannot work without; it cannot be null";
        return false;
    }
    // A bad value is refused now, not at every component it would reach.
    if (e.path.componentType().creatable()) {
        // The trial component is thrown away after this block. A type that is not creatable skips
        // the trial.
        std::unique_ptr<Component> trial = e.path.componentType().Create();
        if (!e.path.Set(*trial, value, error, templates_)) return false;
    }
    e.value = std::string(value);
    entries_.push_back(std::move(e));
    return true;
}

bool FieldSettings::AddAssignment(std::string_view text, std::string& error) {
    // Later '=' signs stay in the value: "Bike.name=a=b" gives the path "Bike.name" and the value
    // "a=b".
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
        error = "expected Type.field=VALUE in " + Quoted(text);
        return false;
    }
    return Add(text.substr(0, eq), text.substr(eq + 1), error);
}

void FieldSettings::Apply(Component& c, const ComponentType&) const {
    for (const Entry& e : entries_) {
        if (!e.path.AppliesTo(c)) continue;
        std::string error;
        // An array index the stored value lacks is the one failure left after Add's trial.
        if (!e.path.Set(c, e.value, error, templates_)) Failed(e, error);
    }
}

void FieldSettings::ApplyTo(const Scene& scene) const {
    std::vector<Component*> targets;
    for (const Entry& e : entries_) {
        // One vector serves all entries; clearing it keeps the last entry's components out of this
        // one's.
        targets.clear();
        e.path.FindTargets(scene, targets);
        for (Component* c : targets) {
            std::string error;
            if (!e.path.Set(*c, e.value, error, templates_)) Failed(e, error);
        }
    }
}

// Turning holding off drops the kept line too, so read heldFailure() first.
void FieldSettings::HoldFailures(bool hold) {
    holdFailures_ = hold;
    heldFailure_.clear();
}

void FieldSettings::Failed(const Entry& e, const std::string& error) const {
    const std::string line = "--set " + Printable::Text(e.path.text()) + ": " + error;
    if (!holdFailures_)
        Log::Error(line);
    else if (heldFailure_.empty())
        heldFailure_ = line;
}

}  // namespace platform
