/*
 * Turns a trace name into values read each frame. Create parses the name once, finds the
 * components it matches and makes a FieldTrace for each, all sharing the parsed path. The
 * constructor notes where the component stands, as object path, occurrence and index, and Read
 * walks those three again instead of keeping a pointer.
 */
#include "app/FieldTrace.h"

#include "app/ScenePath.h"
#include "platform/data/FieldPath.h"
#include "platform/data/Quoted.h"
#include "platform/scene/Scene.h"

using platform::Component;
using platform::FieldPath;

bool FieldTrace::Create(std::string_view name, const platform::Scene& scene,
                        std::vector<std::unique_ptr<TraceValue>>& out, std::string& error) {
    auto path = std::make_shared<FieldPath>();
    const std::string quoted = "trace " + platform::Quoted(name) + ": ";
    if (!FieldPath::Parse(name, *path, error)) {
        error = quoted + error;
        return false;
    }
    if (path->columnCount() == 0) {
        error = quoted + "not a number (a string, list, record or reference cannot be traced)";
        return false;
    }
    std::vector<Component*> targets;
    path->FindTargets(scene, targets);
    if (targets.empty()) {
        const std::string& object = path->objectPath();
        // Only a name with an object part can fail for want of the object; otherwise the type has
        // no match.
        const bool missing = !object.empty() && !ScenePath::Find(scene, object);
        error = quoted + (missing ? "no object " + platform::Quoted(object) + " in the scene"
                                  : "matches no component in the scene");
        return false;
    }
    // With several components each one's columns say whose they are.
    const std::string_view value = path->objectPath().empty() ? name : name.substr(path->objectPath().size() + 1);
    for (const Component* target : targets) {
        std::string label(name);
        if (targets.size() > 1) {
            label = target->transform().path();
            // OccurrenceOf counts from 0, so the first object keeps its bare path and the next one
            // gets #2, as in Wheel#2:DemoMover.age.
            if (const int n = ScenePath::OccurrenceOf(scene, target->gameObject()))
                label += "#" + std::to_string(n + 1);
            label += ":" + std::string(value);
        }
        auto trace = std::unique_ptr<FieldTrace>(new FieldTrace(path, scene, *target, std::move(label)));
        // The index is known only once the constructor has run IndexOf, so this suffix is added
        // afterwards.
        if (trace->index_ > 0) trace->label_ += "#" + std::to_string(trace->index_ + 1);
        out.push_back(std::move(trace));
    }
    return true;
}

FieldTrace::FieldTrace(std::shared_ptr<const FieldPath> path, const platform::Scene& scene, const Component& target,
                       std::string label)
    : path_(std::move(path)), objectPath_(target.transform().path()),
      occurrence_(ScenePath::OccurrenceOf(scene, target.gameObject())), label_(std::move(label)) {
    // Runs in the body because IndexOf goes through path_, which the initialisers have set by
    // then.
    index_ = IndexOf(target);
}

int FieldTrace::columnCount() const { return path_->columnCount(); }

void FieldTrace::AppendColumnNames(std::vector<std::string>& out) const {
    for (std::string& name : path_->ColumnNames(label_)) out.push_back(std::move(name));
}

bool FieldTrace::Read(const platform::Scene& scene, double* out) const {
    const platform::GameObject* object = ScenePath::Find(scene, objectPath_, occurrence_);
    const Component* c = object ? Nth(*object, index_) : nullptr;
    return c && path_->Read(*c, out);
}

const Component* FieldTrace::Nth(const platform::GameObject& object, int index) const {
    // The && leaves index untouched for a component the path does not apply to, so only matches
    // are counted.
    if (path_->AppliesTo(object.transform()) && index-- == 0) return &object.transform();
    for (const auto& c : object.components())
        if (path_->AppliesTo(*c) && index-- == 0) return c.get();
    return nullptr;
}

int FieldTrace::IndexOf(const Component& target) const {
    // Ends for any target: Nth gives null once the matches run out.
    for (int i = 0;; ++i) {
        const Component* c = Nth(target.gameObject(), i);
        if (!c || c == &target) return i;
    }
}
