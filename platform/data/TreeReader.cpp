/*
 * Turns the JSON of a scene or template into a flattened ObjectTree. Objects are read depth first,
 * each adding its node before its children, so parents come before children. Field values go
 * straight into component prototypes, while references and event calls wait in pending_, because
 * they may name objects further down. Once the document is read, CheckPlacements tests world
 * positions and scales, and ResolveAll turns the pending entries into links. A template instance
 * copies the template's finished tree and then changes the copy. The first error throws and ends
 * the read.
 */
#include "platform/data/TreeReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Quaternion.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/FileErrors.h"
#include "platform/data/ObjectTree.h"
#include "platform/data/PathResolver.h"
#include "platform/data/Quoted.h"
#include "platform/data/ValueReader.h"
#include "platform/reflect/ComponentType.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

namespace {

// These two lists only feed error texts. Keep them in step with the keys that ReadObject and
// ReadInstance accept.
constexpr const char* kObjectKeys = "name, tag, layer, active, static, transform, components, children or template";
constexpr const char* kInstanceKeys =
    "template, name, tag, layer, active, static, transform, overrides, components or children";

// Must match ReadNodeKey, which takes whatever key it does not test for as a transform. A key
// added here needs its own branch there.
bool IsNodeKey(const std::string& key) {
    return key == "name" || key == "tag" || key == "layer" || key == "active" || key == "static" || key == "transform";
}

// Worded to fit "takes ... argument", so None falls out of the switch and gives "takes no
// argument".
const char* KindName(ArgumentKind k) {
    switch (k) {
        case ArgumentKind::Bool: return "a bool";
        case ArgumentKind::Int: return "an int";
        case ArgumentKind::Float: return "a float";
        case ArgumentKind::String: return "a string";
        case ArgumentKind::None: break;
    }
    return "no";
}

// For places known only as text, such as those of pending links. Code that still holds a JsonPath
// calls ValueReader::Fail instead.
[[noreturn]] void FailAt(const std::string& pointer, std::string message) {
    throw LoadError{"", pointer, std::move(message)};
}

// %g keeps six significant digits and drops trailing zeros: 0.5 prints as 0.5 and 2000 as 2000.
std::string Number(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(f));
    return text;
}

// The coordinate furthest from 0 (NaN counts as furthest).
float Furthest(Vector3 v) {
    // The sign is kept for the error text: (3, -5, 2) gives -5.
    float out = 0.0f;
    for (float f : {v.x, v.y, v.z})
        if (!(std::fabs(f) <= std::fabs(out))) out = f;
    return out;
}

// One test covers both directions on the three axes, and the limit itself is still allowed.
bool Within(Vector3 v, float limit) { return std::fabs(Furthest(v)) <= limit; }

}  // namespace

// depth_ starts at level rather than 0, so the levels of the files that include this template
// count towards kMaxDepth as well.
TreeReader::TreeReader(AssetLibrary& library, ObjectTree& tree, int level)
    : library_(library), registry_(library.registry()), tree_(tree), level_(level), depth_(level) {}

// The reference points into the node vector and is lost when a node is added. Keep the index
// across ReadObject or Append and call this again.
NodeData& TreeReader::Node(int node) { return tree_.nodes()[std::size_t(node)]; }

// Expects an empty tree: the root object must become node 0, which is the scope root for paths,
// and origins_ must run parallel to the nodes.
void TreeReader::ReadTemplate(const Json& document) {
    scopeRoot_ = 0;
    const JsonPath root;
    ReadObject(document, root, -1);
    // Runs once all keys are in, so the placements that instances and overrides changed are the
    // ones tested.
    CheckPlacements(document);
    ResolveAll();
}

// A scene has no scope root, so paths begin at a root object's name. fixedDeltaTime is written
// only if the key is present, so the caller's default stands otherwise.
void TreeReader::ReadScene(const Json& document, float& fixedDeltaTime) {
    scopeRoot_ = -1;
    const JsonPath root;
    if (!document.is_object()) ValueReader::Fail(root, "expected a scene {\"objects\": [...]}");
    for (auto it = document.begin(); it != document.end(); ++it) {
        const JsonPath at(root, it.key());
        if (it.key() == "objects") {
            if (!it->is_array()) ValueReader::Fail(at, "expected a list of objects");
            for (std::size_t i = 0; i < it->size(); ++i) ReadObject((*it)[i], JsonPath(at, i), -1);
        } else if (it.key() == "fixedDeltaTime") {
            const float step = ValueReader::ReadFloat(*it, at);
            if (step <= 0.0f) ValueReader::Fail(at, "the fixed step must be above 0 seconds");
            fixedDeltaTime = step;
        } else {
            ValueReader::Fail(at, "unknown key " + Quoted(it.key()) + " in a scene (objects or fixedDeltaTime)");
        }
    }
    CheckPlacements(document);
    ResolveAll();
}

// Handles a plain object itself and passes one with a "template" key to ReadInstance. parent is a
// node index, or -1 for a root.
void TreeReader::ReadObject(const Json& object, const JsonPath& where, int parent) {
    if (!object.is_object()) ValueReader::Fail(where, "expected an object {\"name\": ..., \"components\": [...]}");
    if (object.contains("template")) {
        ReadInstance(object, where, parent);
        return;
    }
    // Counted before the node is added, so that a refusal comes before the tree grows.
    library_.Count(1, where);
    // Kept as an index because reading children adds nodes and may move the vector's storage.
    const int node = int(tree_.nodes().size());
    tree_.nodes().emplace_back();
    // origins_ gets one entry per node, in the same order, so that CheckPlacements can point back
    // at the JSON of a node.
    origins_.push_back(&object);
    Node(node).parent = parent;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const JsonPath at(where, it.key());
        if (it.key() == "components")
            ReadComponents(node, *it, at);
        else if (it.key() == "children")
            ReadChildren(node, *it, at);
        else if (IsNodeKey(it.key()))
            ReadNodeKey(node, it.key(), *it, at);
        else
            ValueReader::Fail(at, "unknown key " + Quoted(it.key()) + " in an object (" + kObjectKeys + ")");
    }
}

// Copies the template's tree under parent and applies the instance's own keys to the copy, leaving
// the template as it is. Values the instance does not mention keep what the template gave them.
// Returns the index of the copied root.
int TreeReader::ReadInstance(const Json& object, const JsonPath& where, int parent) {
    const Json& ref = object["template"];
    const JsonPath refAt(where, "template");
    if (!ref.is_string() || ref.get_ref<const std::string&>().rfind('@', 0) != 0)
        ValueReader::Fail(refAt, "expected a template \"@templates/...\"");
    const DataTemplate& tpl =
        library_.Include(std::string_view(ref.get_ref<const std::string&>()).substr(1), refAt, depth_);
    // depth_ is the number of levels above this object, so a template 3 levels high placed below 2
    // levels needs 5 in all.
    if (depth_ + tpl.tree().height() > kMaxDepth)
        ValueReader::Fail(
            refAt, "template " + Quoted(tpl.assetPath()) + " has objects " + std::to_string(tpl.tree().height()) +
                       " levels deep; here they would be nested more than " + std::to_string(kMaxDepth) + " deep");
    // The copied nodes do not pass through ReadObject or ReadComponent, so the template's objects
    // and components are counted here in one go.
    library_.Count(tpl.creationCount(), refAt);
    const int root = tree_.Append(tpl.tree(), parent);
    // Taken before the keys are read, since "children" adds further nodes. Overrides therefore
    // search only [root, end), the nodes copied from the template.
    const int end = int(tree_.nodes().size());
    // Every copied node gets the instance as its origin, because its own JSON is in the template's
    // file. Placement errors inside the copy then point at the instance.
    origins_.resize(std::size_t(end), &object);
    for (auto it = object.begin(); it != object.end(); ++it) {
        const JsonPath at(where, it.key());
        if (it.key() == "template") continue;
        if (IsNodeKey(it.key()))
            ReadNodeKey(root, it.key(), *it, at);
        else if (it.key() == "overrides")
            ReadOverrides(root, end, *it, at);
        else if (it.key() == "components")
            ReadComponents(root, *it, at);
        else if (it.key() == "children")
            ReadChildren(root, *it, at);
        else
            ValueReader::Fail(at,
                              "unknown key " + Quoted(it.key()) + " in a template instance (" + kInstanceKeys + ")");
    }
    return root;
}

// Callers check IsNodeKey first, since the last branch treats the key as a transform without
// looking at it. Also used for instances and overrides, where it replaces the template's value.
void TreeReader::ReadNodeKey(int node, const std::string& key, const Json& value, const JsonPath& at) {
    NodeData& n = Node(node);
    if (key == "name" || key == "tag") {
        if (!value.is_string()) ValueReader::Fail(at, "expected a string");
        (key == "name" ? n.name : n.tag) = value.get<std::string>();
    } else if (key == "layer") {
        n.layer = ValueReader::ReadLayer(value, at);
    } else if (key == "active" || key == "static") {
        if (!value.is_boolean()) ValueReader::Fail(at, "expected true or false");
        (key == "active" ? n.active : n.isStatic) = value.get<bool>();
    } else {
        ReadTransform(node, value, at);
    }
}

// Changes only the parts that are given: an override with just a position keeps the template's
// rotation and scale.
void TreeReader::ReadTransform(int node, const Json& value, const JsonPath& where) {
    if (!value.is_object())
        ValueReader::Fail(where, "expected {\"position\": [x, y, z], \"rotation\": [x, y, z], \"scale\": [x, y, z]}");
    NodeData& n = Node(node);
    for (auto it = value.begin(); it != value.end(); ++it) {
        const JsonPath at(where, it.key());
        if (it.key() == "position") {
            ReadPlacement(*it, at, kMaxPosition, "a position", n.position);
        } else if (it.key() == "scale") {
            ReadPlacement(*it, at, kMaxScale, "a scale", n.scale);
        } else if (it.key() == "rotation") {
            n.rotation = ValueReader::ReadRotation(*it, at);
        } else {
            ValueReader::Fail(at, "unknown key " + Quoted(it.key()) + " in a transform (position, rotation or scale)");
        }
    }
}

// Tests the node's own numbers before its parents come into it. The error points at the axis, so a
// bad z in a position ends in /position/2, and out is set only when the three numbers pass.
void TreeReader::ReadPlacement(const Json& value, const JsonPath& where, float limit, const char* what, Vector3& out) {
    float f[3] = {0, 0, 0};
    ValueReader::ReadFloats(value, where, f, 3, "expected a list of 3 numbers");
    for (std::size_t i = 0; i < 3; ++i)
        if (std::fabs(f[i]) > limit)
            ValueReader::Fail(JsonPath(where, i),
                              std::string(what) + " is at most " + Number(limit) + " either way on each axis");
    out = Vector3(f[0], f[1], f[2]);
}

// Computes the world placement of each node, because values that pass alone can multiply: a scale
// of 10 inside a scale of 10 is 100. The single pass works because a parent's result is ready
// before its children need it. document must be the one just read, as origins_ holds addresses
// inside it.
void TreeReader::CheckPlacements(const Json& document) const {
    const auto& nodes = tree_.nodes();
    std::vector<Vector3> position(nodes.size()), scale(nodes.size());
    std::vector<Quaternion> rotation(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const NodeData& n = nodes[i];
        // As the transforms will compute it (parents come first).
        if (n.parent < 0) {
            position[i] = n.position, rotation[i] = n.rotation, scale[i] = n.scale;
        } else {
            const auto p = std::size_t(n.parent);
            // With an unrotated parent at x 5 and scale 2, a child at local x 3 lands at 5 + 2 * 3
            // = 11.
            position[i] = position[p] + rotation[p] * Vector3::Scale(scale[p], n.position);
            // Normalized at each level, so that rounding errors do not build up down a long chain.
            rotation[i] = Quaternion::Normalize(rotation[p] * n.rotation);
            scale[i] = Vector3::Scale(scale[p], n.scale);
        }
        // Scale is tested first, so a node that breaks both limits is reported for its scale.
        const bool scaleOk = Within(scale[i], kMaxScale);
        if (scaleOk && Within(position[i], kMaxPosition)) continue;
        const Json& origin = *origins_[i];
        // Worked out only for a failing node. The pointer ends at the object itself when it has no
        // transform key, as with an instance whose trouble lies inside the template.
        const std::string pointer =
            JsonPath::PointerTo(document, origin) + (origin.contains("transform") ? "/transform" : "");
        FailAt(pointer,
               "inside its parents " + Quoted(n.name) + " reaches a world " +
                   (scaleOk ? "position of " + Number(Furthest(position[i])) + "; at most " + Number(kMaxPosition)
                            : "scale of " + Number(Furthest(scale[i])) + "; at most " + Number(kMaxScale)) +
                   " either way on each axis");
    }
}

// Raises depth_ while the children are read and lowers it afterwards, so siblings of this object
// see the old value. For children of a root in a scene it goes from 0 to 1.
void TreeReader::ReadChildren(int node, const Json& list, const JsonPath& where) {
    if (!list.is_array()) ValueReader::Fail(where, "expected a list of objects");
    if (++depth_ >= kMaxDepth)
        ValueReader::Fail(
            where,
            "objects nested more than " + std::to_string(kMaxDepth) + " deep" +
                (level_ > 0 ? " counting the " + std::to_string(level_) + " levels that include this template" : ""));
    for (std::size_t i = 0; i < list.size(); ++i) ReadObject(list[i], JsonPath(where, i), node);
    --depth_;
}

void TreeReader::ReadComponents(int node, const Json& list, const JsonPath& where) {
    if (!list.is_array()) ValueReader::Fail(where, "expected a list of components");
    for (std::size_t i = 0; i < list.size(); ++i) ReadComponent(node, list[i], JsonPath(where, i));
}

// Checks the type, creates a prototype of it and adds that to the node before reading the fields,
// because the reference callbacks find the component by node and index.
void TreeReader::ReadComponent(int node, const Json& value, const JsonPath& where) {
    if (!value.is_object()) ValueReader::Fail(where, "expected a component {\"type\": \"Name\", ...its fields}");
    const auto t = value.find("type");
    if (t == value.end()) ValueReader::Fail(where, "a component needs a \"type\"");
    const JsonPath at(where, "type");
    if (!t->is_string()) ValueReader::Fail(at, "expected a registered component type name");
    const std::string& name = t->get_ref<const std::string&>();
    const ComponentType* type = registry_.Find(name);
    if (!type) ValueReader::Fail(at, "unknown component type " + Quoted(name));
    if (!type->creatable())
        ValueReader::Fail(at, name == "Transform"
                                  ? "every object has its transform: write it as the object's \"transform\""
                                  : name + " cannot be created from a file");
    // Counted before Create, so that a refusal comes before the component is made.
    library_.Count(1, where);
    ComponentData d;
    d.type = type;
    d.prototype = type->Create();
    auto& components = Node(node).components;
    components.push_back(std::move(d));
    ReadComponentFields(node, int(components.size()) - 1, value, where, false);
}

// Fills a new component, or changes one copied from a template when override is true. "type" is a
// known extra key only for a new component, since an override's component already has its type.
void TreeReader::ReadComponentFields(int node, int component, const Json& value, const JsonPath& where, bool override) {
    // d stays valid while the fields are read: the callbacks change pending_ and links, not the
    // lists of nodes or components.
    ComponentData& d = Node(node).components[std::size_t(component)];
    if (!value.is_object()) ValueReader::Fail(where, "expected an object of fields of " + d.type->name());
    if (const auto e = value.find("enabled"); e != value.end()) {
        const JsonPath at(where, "enabled");
        if (!d.type->isBehaviour()) ValueReader::Fail(at, d.type->name() + " has no enabled flag");
        if (!e->is_boolean()) ValueReader::Fail(at, "expected true or false");
        d.enabled = e->get<bool>();
    }
    // Reference, Event and Replaced get only a slot, and learn from these two whose slot it is.
    // They must be set before ReadFields runs.
    node_ = node;
    component_ = component;
    // A component read for the first time has no earlier pending links; an override may have some.
    replaceFrom_ = override ? 0 : pending_.size();
    SlotPath path;
    ValueReader reader(*this);
    if (override)
        reader.ReadFields(*d.type, d.prototype.get(), value, where, path, {"enabled"});
    else
        reader.ReadFields(*d.type, d.prototype.get(), value, where, path, {"type", "enabled"});
}

// Each key is a path from the instance's root. "#Axle:Spring" changes the fields of the Spring
// component on Axle, while "#Axle" changes the name, transform and other plain keys of the object
// itself.
void TreeReader::ReadOverrides(int root, int end, const Json& overrides, const JsonPath& where) {
    if (!overrides.is_object()) ValueReader::Fail(where, "expected an object of overrides {\"#Path[:Type]\": {...}}");
    const PathResolver resolver(tree_, root, root, end);
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        const JsonPath at(where, key);
        if (key.rfind('#', 0) != 0)
            ValueReader::Fail(at, "an override is keyed by a path, \"#Child/Name\" or \"#Child:Type\"");
        std::string_view path;
        const std::string pointer = at.str();
        const ComponentType* type = TypeFromReference(key, path, pointer);
        std::string error;
        const int node = resolver.Find(path, root, key, error);
        if (node < 0) ValueReader::Fail(at, error);
        if (type) {
            // FindComponent takes a pending link but, with a type named, uses only its target and
            // pointer, for the error text. This link is never put in pending_.
            PendingLink probe;
            probe.target = key;
            probe.pointer = pointer;
            ReadComponentFields(node, FindComponent(probe, node, type), *it, at, true);
            continue;
        }
        if (!it->is_object())
            ValueReader::Fail(at, "expected an object of changes (name, tag, layer, active, static, transform)");
        for (auto k = it->begin(); k != it->end(); ++k) {
            const JsonPath kat(at, k.key());
            if (!IsNodeKey(k.key()))
                ValueReader::Fail(kat, "unknown key " + Quoted(k.key()) +
                                           " in an object override (name, tag, layer, active, static or transform)");
            ReadNodeKey(node, k.key(), *k, kat);
        }
    }
}

// Only notes the reference with its owner, as the target may not have been read yet. The place is
// kept as text because resolving happens after reading has moved on.
void TreeReader::Reference(const ValueType& type, const std::string& text, const SlotPath& slot,
                           const JsonPath& where) {
    pending_.push_back(PendingLink{node_, component_, slot, &type, text, "", EventArgument(), where.str()});
}

// The null type is how Resolve and FindComponent tell an event call from a reference.
void TreeReader::Event(const std::string& target, const std::string& method, const EventArgument& argument,
                       const SlotPath& slot, const JsonPath& where) {
    pending_.push_back(PendingLink{node_, component_, slot, nullptr, target, method, argument, where.str()});
}

// The field only points at the template, so nothing is appended to the tree here, unlike in
// ReadInstance.
const ObjectTemplate* TreeReader::Template(const std::string& text, const JsonPath& where) {
    if (text.rfind('@', 0) != 0) ValueReader::Fail(where, "expected a template \"@templates/...\" or null");
    return &library_.Refer(std::string_view(text).substr(1), where);
}

// Drops the first character without testing it, so text must not be empty.
std::shared_ptr<const ModelMesh> TreeReader::Model(const std::string& text, const JsonPath& where) {
    return library_.ModelMeshAt(std::string_view(text).substr(1), where);
}

// Forgets the links at or below a slot. If an override gives a new list of event calls, the links
// copied from the template for entries 0 and 1 must go, or Build would wire them beside the new
// ones. Both finished links and those still pending are dropped.
void TreeReader::Replaced(const SlotPath& slot) {
    auto& links = Node(node_).components[std::size_t(component_)].links;
    links.erase(std::remove_if(links.begin(), links.end(), [&](const Link& l) { return StartsWith(l.slot, slot); }),
                links.end());
    // Links of other components may lie in this range, so node and component are compared as well
    // as the slot.
    const auto first = pending_.begin() + std::ptrdiff_t(replaceFrom_);
    pending_.erase(std::remove_if(first, pending_.end(),
                                  [&](const PendingLink& p) {
                                      return p.node == node_ && p.component == component_ && StartsWith(p.slot, slot);
                                  }),
                   pending_.end());
}

// Splits a reference at its last colon: "#Car/Axle:Spring" gives the path Car/Axle and the type
// Spring, "#Car" the path Car and nullptr. An unknown type throws, so nullptr means that none was
// named. path is a view into target and must not outlive it. The leading # is dropped unseen, so
// target must not be empty.
const ComponentType* TreeReader::TypeFromReference(const std::string& target, std::string_view& path,
                                                   const std::string& pointer) const {
    const std::string_view body = std::string_view(target).substr(1);
    const std::size_t colon = body.rfind(':');
    if (colon == std::string_view::npos) {
        path = body;
        return nullptr;
    }
    path = body.substr(0, colon);
    const std::string_view name = body.substr(colon + 1);
    const ComponentType* type = registry_.Find(name);
    if (!type) FailAt(pointer, "unknown component type " + Quoted(name) + " in " + Quoted(target));
    return type;
}

// Runs when the tree has stopped growing, so one resolver over all nodes serves each link,
// including those that name objects further down.
void TreeReader::ResolveAll() {
    const PathResolver resolver(tree_, scopeRoot_, 0, int(tree_.nodes().size()));
    for (const PendingLink& p : pending_) Resolve(p, resolver);
    pending_.clear();
}

// Finds the one component a reference means, and throws when there is none or more than one. A
// named type must match exactly. Without it, a reference takes the components its field accepts,
// and an event call those that have the method. With two Spring components on Axle, "#Axle:Spring"
// counts 2 and is refused as ambiguous.
int TreeReader::FindComponent(const PendingLink& p, int node, const ComponentType* named) const {
    const auto& components = tree_.nodes()[std::size_t(node)].components;
    const std::string& objectName = tree_.nodes()[std::size_t(node)].name;
    int found = -1;
    int count = 0;
    for (std::size_t k = 0; k < components.size(); ++k) {
        const ComponentData& d = components[k];
        bool fits = named ? d.type == named : true;
        if (!named && p.type) fits = p.type->accepts(*d.prototype);
        if (!named && !p.type && !p.method.empty()) fits = d.type->FindMethod(p.method) != nullptr;
        // Remembers the first match but goes on counting, since the error text gives the number.
        if (fits && count++ == 0) found = int(k);
    }
    if (count == 1) return found;
    std::string what;
    if (named)
        what = count == 0
                   ? "no component " + named->name() + " on " + Quoted(objectName)
                   : Quoted(objectName) + " has " + std::to_string(count) + " components of type " + named->name();
    else if (p.type)
        what = count == 0
                   ? "no component on " + Quoted(objectName) + " is a " + ShortTypeName(*p.type->target)
                   : std::to_string(count) + " components on " + Quoted(objectName) + " fit; name one with \":Type\"";
    else
        what = count == 0 ? "no component on " + Quoted(objectName) + " has an operation " + Quoted(p.method)
                          : std::to_string(count) + " components on " + Quoted(objectName) + " have an operation " +
                                Quoted(p.method) + "; name one with \":Type\"";
    FailAt(p.pointer, (count == 0 ? "dangling reference " : "ambiguous reference ") + Quoted(p.target) + ": " + what);
}

// Turns one pending entry into a link: finds the node, then the component if one is needed, and
// checks that it suits the field or method.
void TreeReader::Resolve(const PendingLink& p, const PathResolver& resolver) {
    const bool event = p.type == nullptr;
    // An event call keeps its target under its own key, so errors about the target point there.
    // The copy leaves p.pointer free for errors about the method and argument.
    PendingLink at = p;
    if (event) at.pointer = p.pointer + "/target";
    std::string_view path;
    const ComponentType* named = TypeFromReference(p.target, path, at.pointer);
    std::string error;
    // Starts from the owner's node, so that "." and "./Wheel" are relative to the object that
    // holds the field.
    const int node = resolver.Find(path, p.node, p.target, error);
    if (node < 0) FailAt(at.pointer, error);
    Link l;
    l.slot = p.slot;
    l.node = node;
    if (event) {
        l.kind = LinkKind::Event;
        l.component = FindComponent(at, node, named);
        const ComponentData& d = tree_.nodes()[std::size_t(node)].components[std::size_t(l.component)];
        l.method = d.type->FindMethod(p.method);
        // Still needed after FindComponent, which does not look at the method when a type is
        // named.
        if (!l.method) FailAt(p.pointer + "/method", d.type->name() + " has no operation " + Quoted(p.method));
        l.argument = p.argument;
        const ArgumentKind wanted = l.method->argument();
        // A whole number such as 5 is read as Int, and is accepted where the method takes a Float.
        // An argument read as Float is not accepted for an Int.
        if (wanted == ArgumentKind::Float && l.argument.kind == ArgumentKind::Int)
            l.argument.kind = ArgumentKind::Float;
        // Without an argument in the file there is no /argument to point at, so the error points
        // at the event call itself.
        if (wanted != l.argument.kind)
            FailAt(p.pointer + (p.argument.kind == ArgumentKind::None ? "" : "/argument"),
                   Quoted(p.method) + " takes " + KindName(wanted) + " argument");
    } else if (p.type->kind == ValueKind::ObjectRef || p.type->kind == ValueKind::TransformRef) {
        const bool transform = p.type->kind == ValueKind::TransformRef;
        // A transform field may spell out ":Transform", as in "#Car:Transform". With an object
        // field, naming a type at all is an error.
        if (named && !(transform && named->name() == "Transform"))
            FailAt(p.pointer, "wrong type: " + Quoted(p.target) + " names a component, the field wants " +
                                  (transform ? "a transform" : "an object"));
        l.kind = transform ? LinkKind::Transform : LinkKind::Object;
    } else {
        l.kind = LinkKind::Component;
        l.type = p.type;
        l.component = FindComponent(p, node, named);
        const ComponentData& d = tree_.nodes()[std::size_t(node)].components[std::size_t(l.component)];
        // FindComponent matches a named type without asking whether the field accepts it, so that
        // is checked here.
        if (!p.type->accepts(*d.prototype))
            FailAt(p.pointer, "wrong type: " + d.type->name() + " is not a " + ShortTypeName(*p.type->target));
    }
    // The link is stored with the component that holds the field, while l.node says where it
    // leads.
    Node(p.node).components[std::size_t(p.component)].links.push_back(std::move(l));
}

}  // namespace platform
