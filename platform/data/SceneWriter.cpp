/*
 * Turns live objects into JSON that TreeReader can read, and saves it through a temporary file.
 * WriteScene and WriteTemplate first set scene_ and root_, which fix where reference paths start,
 * and then walk objects, components and children recursively. Field values go through values_,
 * which comes back to ObjectRef, ComponentRef and TemplateRef for the text of references. What
 * cannot be written throws SaveError deep in the walk, and the public method turns that into false
 * and one error line.
 */
#include "platform/data/SceneWriter.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/core/Time.h"
#include "platform/data/DataTemplate.h"
#include "platform/data/FileErrors.h"
#include "platform/data/Quoted.h"
#include "platform/reflect/ComponentType.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {

// Compares exactly, so (0, 0, 0, -1), which is the same orientation, is still written out.
bool IsIdentity(const Quaternion& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f; }

}  // namespace

SceneWriter::SceneWriter() : SceneWriter(TypeRegistry::Global()) {}

SceneWriter::SceneWriter(const TypeRegistry& registry) : registry_(registry), values_(*this) {}

bool SceneWriter::WriteScene(const Scene& scene, Json& out, std::string& error) {
    scene_ = &scene;
    root_ = nullptr;
    rootNames_.clear();
    const std::vector<GameObject*> roots = scene.roots();
    // CheckUnique needs these counts before the first object is written, since a field there may
    // refer to a later root.
    for (const GameObject* r : roots) ++rootNames_[r->name()];
    try {
        Json doc = Json::object();
        if (Time::fixedDeltaTime() != Time::kDefaultFixedDeltaTime)
            doc["fixedDeltaTime"] = ValueWriter::Number(Time::fixedDeltaTime());
        Json objects = Json::array();
        for (const GameObject* r : roots) objects.push_back(WriteObject(*r));
        doc["objects"] = std::move(objects);
        // out changes only once the whole scene is written, so a refusal leaves it as it was.
        out = std::move(doc);
    } catch (const SaveError& e) {
        error = scene.name() + ": " + e.message;
        return false;
    }
    return true;
}

bool SceneWriter::WriteTemplate(const GameObject& root, Json& out, std::string& error) {
    scene_ = &root.scene();
    // Paths stop at root_, so CheckUnique only sees objects that have a parent, and rootNames_ is
    // not needed here.
    root_ = &root;
    try {
        out = WriteObject(root);
    } catch (const SaveError& e) {
        error = root.name() + ": " + e.message;
        return false;
    }
    return true;
}

bool SceneWriter::Inspect(const Component& component, Json& out, std::string& error) {
    scene_ = &component.scene();
    root_ = nullptr;
    rootNames_.clear();
    for (const GameObject* r : scene_->roots()) ++rootNames_[r->name()];
    const ComponentType* type = registry_.TypeOf(component);
    if (!type) {
        error = "a component of class " + ShortTypeName(typeid(component)) + " is not registered";
        return false;
    }
    try {
        // Unlike WriteComponent, this passes true and accepts types that are not creatable, since
        // the result is not read back.
        out = values_.WriteFields(*type, static_cast<const void*>(&component), true);
    } catch (const SaveError& e) {
        error = component.name() + ": " + e.message;
        return false;
    }
    return true;
}

bool SceneWriter::SaveScene(const Scene& scene, const std::filesystem::path& file, std::string& error) {
    Json doc;
    SceneWriter writer;
    if (!writer.WriteScene(scene, doc, error)) return false;
    // menu.json is first written as menu.json.tmp beside it, so the old file stays intact until
    // the rename.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        // Pushes the buffered text out now, so that a failed write shows in the stream's state
        // before the old file is replaced. The end of the block then closes the stream ahead of
        // the rename.
        out.flush();
        if (!out) {
            error = file.string() + ": cannot be written";
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = file.string() + ": cannot be written: " + ec.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// Values equal to the defaults tested here are left out, while the name is written in every case.
// Destroyed components and children are skipped, and an empty list or transform gets no key.
Json SceneWriter::WriteObject(const GameObject& object) {
    Json j = Json::object();
    j["name"] = object.name();
    if (object.tag() != "Untagged") j["tag"] = object.tag();
    if (object.layer() != 0) j["layer"] = object.layer();
    if (!object.activeSelf()) j["active"] = false;
    if (object.isStatic()) j["static"] = true;
    const Transform& t = object.transform();
    Json placement = Json::object();
    const Vector3 position = t.localPosition();
    const Vector3 scale = t.localScale();
    if (!(position == Vector3::zero())) placement["position"] = values_.Write(ValueTypeOf<Vector3>(), &position);
    if (!IsIdentity(t.localRotation())) placement["rotation"] = ValueWriter::Rotation(t.localRotation());
    if (!(scale == Vector3::one())) placement["scale"] = values_.Write(ValueTypeOf<Vector3>(), &scale);
    if (!placement.empty()) j["transform"] = std::move(placement);
    Json components = Json::array();
    for (const auto& c : object.components())
        if (!c->isDestroyed()) components.push_back(WriteComponent(*c));
    if (!components.empty()) j["components"] = std::move(components);
    Json children = Json::array();
    for (const Transform* child : t.children())
        if (!child->gameObject().isDestroyed()) children.push_back(WriteObject(child->gameObject()));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

Json SceneWriter::WriteComponent(const Component& component) {
    const ComponentType* type = registry_.TypeOf(component);
    // TreeReader refuses types that are not creatable, so they are refused here already.
    if (!type || !type->creatable())
        throw SaveError{"a component of class " + ShortTypeName(typeid(component)) + " on " + Quoted(component.name()) +
                        " is not registered and cannot be written"};
    Json j = Json::object();
    j["type"] = type->name();
    if (type->isBehaviour() && !static_cast<const Behaviour&>(component).enabled()) j["enabled"] = false;
    Json fields = values_.WriteFields(*type, static_cast<const void*>(&component), false);
    // Fields stand beside type and enabled in one object, which is why TreeReader passes those two
    // keys to ReadFields separately.
    for (auto it = fields.begin(); it != fields.end(); ++it) j[it.key()] = std::move(it.value());
    return j;
}

// Throws unless the name leads back to this one object. A slash splits the parts of a path, a
// colon starts the type and "." means self, so such names cannot be written. The count includes
// the object itself: 1 is unique, and a second live sibling called Wheel makes it 2.
void SceneWriter::CheckUnique(const GameObject& object) {
    const std::string& name = object.name();
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/:") != std::string::npos)
        throw SaveError{"a reference to " + Quoted(name) + " cannot be written: the name cannot stand in a path"};
    const Transform* parent = object.transform().parent();
    int count = 0;
    if (parent) {
        for (const Transform* sibling : parent->children())
            if (!sibling->gameObject().isDestroyed() && sibling->gameObject().name() == name) ++count;
    } else {
        count = rootNames_[name];
    }
    if (count > 1)
        throw SaveError{"a reference to " + Quoted(object.transform().path()) +
                        " cannot be written: " + std::to_string(count) + " objects share that path"};
}

// Collects objects from the target upwards, then writes them in reverse, checking each name on the
// way. With Car, Axle and Wheel nested, a scene gives #Car/Axle/Wheel and a template rooted at Car
// gives #Axle/Wheel. The template's root itself gives #, whose empty path means the scope root.
std::string SceneWriter::PathOf(const GameObject& target) {
    if (&target.scene() != scene_ || target.isDestroyed())
        throw SaveError{"a reference to " + Quoted(target.name()) + " leads out of what is written"};
    std::vector<const GameObject*> chain;
    bool reachedRoot = false;
    for (const Transform* t = &target.transform(); t; t = t->parent()) {
        if (root_ && &t->gameObject() == root_) {
            reachedRoot = true;
            break;
        }
        chain.push_back(&t->gameObject());
    }
    if (root_ && !reachedRoot)
        throw SaveError{"a reference to " + Quoted(target.transform().path()) + " leads out of the template"};
    std::string path = "#";
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        CheckUnique(**it);
        // A lone # means this is the first name, which takes no slash.
        if (path.size() > 1) path += '/';
        path += (*it)->name();
    }
    return path;
}

std::string SceneWriter::ObjectRef(const GameObject& target) { return PathOf(target); }

std::string SceneWriter::ComponentRef(const Component& target) {
    const ComponentType* type = registry_.TypeOf(target);
    if (!type)
        throw SaveError{"a reference to an unregistered component on " + Quoted(target.name()) + " cannot be written"};
    // Counts live components of this type, because the type name can pick one out only if there is
    // no second.
    int count = 0;
    for (const auto& c : target.gameObject().components())
        if (!c->isDestroyed() && type->IsTypeOf(*c)) ++count;
    if (count > 1)
        throw SaveError{"a reference to " + type->name() + " on " + Quoted(target.name()) +
                        " cannot be written: the object has " + std::to_string(count) + " of them"};
    return PathOf(target.gameObject()) + ":" + type->name();
}

std::string SceneWriter::TemplateRef(const ObjectTemplate& target) {
    const auto* file = dynamic_cast<const DataTemplate*>(&target);
    // Only a DataTemplate carries an asset path to write.
    if (!file) throw SaveError{"template " + Quoted(target.name()) + " was made by code and has no file"};
    return "@" + file->assetPath();
}

}  // namespace platform
