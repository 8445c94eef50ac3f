#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/ValueType.h"

namespace platform {

class AssetLibrary;
class Component;
class ComponentType;
class FieldInfo;
class GameObject;
class Scene;

// One reflected value of a component type, named as the command line names it (--set, --trace):
//
//   Type.field.sub                 every component of the registered type: the longest registered type
//                                  name followed by '.' wins ("Kestrel.KestrelBikeController.bikeSettings
//                                  .maxSpeed"), so namespaced names need no quoting
//   Path/To/Object:Type.field      only components on that object (names from a root, joined by '/')
//   Path/To/Object:transform.position   the object's transform (position, rotation, eulerAngles,
//                                  localPosition, localRotation, localEulerAngles, localScale, lossyScale,
//                                  forward, right, up); "Transform" is the same type
//   ...gearSpeeds[2]               an element of an array
//   ...localBikeVelocity.z         one coordinate of a vector (x, y, z, w), quaternion or colour (r, g, b, a)
//
// Settings and run-time state can be set; a path through a property (a getter) is read-only.
// Reading and setting work on any component of the type, attached or not.
class FieldPath {
public:
    // False with a one-line reason ("unknown component type in \"Kestrl.Bike.x\"", "Bike has no field
    // \"maxSped\"").
    static bool Parse(std::string_view text, FieldPath& out, std::string& error);

    const std::string& text() const { return text_; }
    // "" when the path names every component of the type.
    const std::string& objectPath() const { return objectPath_; }
    const ComponentType& componentType() const { return *type_; }
    bool writable() const { return writable_; }
    // The type of the value at the end of the path (for one coordinate, its vector's).
    const ValueType& valueType() const { return *leaf_; }
    // The path ends at a reference the component cannot work without.
    bool required() const { return !steps_.empty() && steps_.back().field && steps_.back().field->required(); }

    // The components of the scene the path applies to, in creation order, active or not.
    void FindTargets(const Scene& scene, std::vector<Component*>& out) const;
    // c is of the type (exactly) and, for an object path, on that object.
    bool AppliesTo(const Component& c) const;

    // Numbers a trace writes for the value: 1 for a number, a bool (0 or 1), an enum (its value) or a
    // layer mask; 2, 3, 4 for Vector2, Vector3, Vector4; 4 for a quaternion (x, y, z, w) and a colour
    // (r, g, b, a); 1 for one coordinate. 0: the value is not a number (a string, list, record,
    // reference), and Read fails.
    int columnCount() const { return columns_; }
    // The trace header's columns: spec itself for one column, else spec + ".x", ".y", ... (".r" ...).
    std::vector<std::string> ColumnNames(std::string_view spec) const;
    std::vector<std::string> ColumnNames() const { return ColumnNames(text_); }
    // Writes columnCount() numbers to out. False when the value does not exist (an index past the end
    // of an array) or is not a number. Allocates nothing, so traces may read every frame.
    bool Read(const Component& c, double* out) const;
    // Hands the value at the end of the path (for one coordinate, its whole vector) to visit, which
    // must not keep it: a getter's value lives only during the visit. False when the value does not
    // exist (an index past the end of an array). Allocates nothing.
    bool Visit(const Component& c, FieldInfo::Visitor visit, void* context) const;

    // Sets the value from command-line text: JSON ("[1, 2, 3]", "true", "{\"maxSpeed\": 60}") or a bare
    // number or word ("60", "Rear", "LeftShift"). A record merges the keys given. Template values
    // ("@templates/...") need a library; references and event lists cannot be set this way. False with
    // a one-line reason in error.
    bool Set(Component& c, std::string_view valueText, std::string& error, AssetLibrary* templates = nullptr) const;

private:
    struct Step {
        const FieldInfo* field = nullptr;  // a field of the value reached so far
        const ValueType* array = nullptr;  // or an element of this array
        int index = -1;
        const ValueType* vector = nullptr;  // or a coordinate of this vector
        int coordinate = -1;
    };
    bool ParseFields(std::string_view fields, std::string& error);
    struct ReadContext;
    struct VisitContext;
    bool VisitFrom(const void* value, std::size_t step, FieldInfo::Visitor visit, void* context) const;
    static void ContinueVisit(const void* value, void* context);
    static void WriteLeaf(const void* value, void* context);
    void* Slot(Component& c, std::string& error) const;
    bool SetCoordinate(void* vector, std::string_view valueText, std::string& error) const;

    std::string text_;
    std::string objectPath_;
    const ComponentType* type_ = nullptr;
    std::vector<Step> steps_;
    const ValueType* leaf_ = nullptr;  // the type at the end (the vector's for a coordinate)
    int columns_ = 0;
    bool writable_ = true;
};

}  // namespace platform
