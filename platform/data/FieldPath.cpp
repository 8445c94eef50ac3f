/*
 * Turns text such as "Rear:transform.position.x" into steps (field, array index, vector
 * coordinate) and walks them on a component to find, read or set one value. Parse settles the
 * component type, the steps, the leaf type and the column count that the rest relies on. Reading
 * goes through VisitFrom, which can continue inside a property getter. Writing goes through Slot,
 * which needs plain addresses, so a path that crosses a property is read-only. Set turns its text
 * into JSON first and changes the component only once the value is accepted.
 */
#include "platform/data/FieldPath.h"

#include <charconv>
#include <cmath>

#include "platform/core/Color32.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"
#include "platform/data/CommandLineLinks.h"
#include "platform/data/FileErrors.h"
#include "platform/data/Json.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/Quoted.h"
#include "platform/data/ValueReader.h"
#include "platform/reflect/ComponentType.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {

// Kinds that accept one more ".x" or ".r" segment. CoordinateIndex, ColumnsOf and CoordinateOf
// must handle the same kinds, or a parsed coordinate would read as 0.
bool HasCoordinates(ValueKind k) {
    return k == ValueKind::Vector2 || k == ValueKind::Vector3 || k == ValueKind::Vector4 ||
           k == ValueKind::Quaternion || k == ValueKind::Color32;
}

// "x", "y", ... for vectors and quaternions, "r", "g", ... for colours; -1 when name is none of them.
int CoordinateIndex(ValueKind k, std::string_view name) {
    const std::string_view names = k == ValueKind::Color32 ? "rgba" : "xyzw";
    const std::size_t count = k == ValueKind::Vector2 ? 2 : k == ValueKind::Vector3 ? 3 : 4;
    if (name.size() != 1) return -1;
    const std::size_t i = names.find(name[0]);
    // A letter that is not found gives npos, which also fails this test. For a Vector2, "z" is
    // found at 2, but count is 2, so it is refused.
    return i < count ? int(i) : -1;
}

// How many doubles WriteNumbers puts out for a kind, and so how many names ColumnNames gives. 0
// marks kinds with no numeric form, such as strings, arrays and records; Read refuses those.
int ColumnsOf(ValueKind k) {
    switch (k) {
        case ValueKind::Bool:
        case ValueKind::Int:
        case ValueKind::Float:
        case ValueKind::Double:
        case ValueKind::Enum:
        case ValueKind::LayerMask: return 1;
        case ValueKind::Vector2: return 2;
        case ValueKind::Vector3: return 3;
        case ValueKind::Vector4:
        case ValueKind::Quaternion:
        case ValueKind::Color32: return 4;
        default: return 0;
    }
}

// Expects an index already checked against the kind: the last coordinate is the fallback, so i = 5
// on a Vector3 would read z. Colour channels come out as their raw 0..255 values.
double CoordinateOf(ValueKind k, const void* v, int i) {
    switch (k) {
        case ValueKind::Vector2: {
            const auto& a = *static_cast<const Vector2*>(v);
            return i == 0 ? a.x : a.y;
        }
        case ValueKind::Vector3: {
            const auto& a = *static_cast<const Vector3*>(v);
            return i == 0 ? a.x : i == 1 ? a.y : a.z;
        }
        case ValueKind::Vector4: {
            const auto& a = *static_cast<const Vector4*>(v);
            return i == 0 ? a.x : i == 1 ? a.y : i == 2 ? a.z : a.w;
        }
        case ValueKind::Quaternion: {
            const auto& a = *static_cast<const Quaternion*>(v);
            return i == 0 ? a.x : i == 1 ? a.y : i == 2 ? a.z : a.w;
        }
        case ValueKind::Color32: {
            const auto& a = *static_cast<const Color32*>(v);
            return i == 0 ? a.r : i == 1 ? a.g : i == 2 ? a.b : a.a;
        }
        default: return 0.0;
    }
}

// Gives nullptr for Quaternion and Color32. SetCoordinate deals with both before it gets here, so
// it can dereference the result unchecked.
float* FloatCoordinate(ValueKind k, void* v, int i) {
    switch (k) {
        case ValueKind::Vector2: {
            auto& a = *static_cast<Vector2*>(v);
            return i == 0 ? &a.x : &a.y;
        }
        case ValueKind::Vector3: {
            auto& a = *static_cast<Vector3*>(v);
            return i == 0 ? &a.x : i == 1 ? &a.y : &a.z;
        }
        case ValueKind::Vector4: {
            auto& a = *static_cast<Vector4*>(v);
            return i == 0 ? &a.x : i == 1 ? &a.y : i == 2 ? &a.z : &a.w;
        }
        default: return nullptr;
    }
}

// The caller provides room for ColumnsOf(t.kind) doubles. Bools become 0 or 1, and enums and layer
// masks their numeric value; false leaves out untouched.
bool WriteNumbers(const ValueType& t, const void* v, double* out) {
    switch (t.kind) {
        case ValueKind::Bool: out[0] = *static_cast<const bool*>(v) ? 1.0 : 0.0; return true;
        case ValueKind::Int: out[0] = *static_cast<const int*>(v); return true;
        case ValueKind::Float: out[0] = *static_cast<const float*>(v); return true;
        case ValueKind::Double: out[0] = *static_cast<const double*>(v); return true;
        case ValueKind::Enum: out[0] = double(t.getEnum(v)); return true;
        case ValueKind::LayerMask: out[0] = static_cast<const LayerMask*>(v)->value; return true;
        default: break;
    }
    const int n = ColumnsOf(t.kind);
    if (n == 0) return false;
    for (int i = 0; i < n; ++i) out[i] = CoordinateOf(t.kind, v, i);
    return true;
}

// Bare words are strings, so that "Rear" and "LeftShift" need no quotes; a string field takes the text
// as it is unless it is written as a JSON string.
Json ValueFromText(std::string_view text, ValueKind kind) {
    // A string field given 12 or true keeps those characters instead of becoming a JSON number or
    // bool.
    if (kind == ValueKind::String && (text.empty() || text.front() != '"')) return Json(std::string(text));
    // The last argument turns exceptions off, so text that is not JSON comes back as a discarded
    // value and is then taken as a string.
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return Json(std::string(text));
    return value;
}

bool ParseIndex(std::string_view digits, int& out) {
    if (digits.empty()) return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    // All the digits must be used up, so "1x" fails. from_chars accepts a minus sign, hence the
    // test for negatives, and a number too large for int is reported through ec.
    return ec == std::errc() && end == digits.data() + digits.size() && out >= 0;
}

}  // namespace

// Carries Read's arguments through the untyped visitor callback. ok tells a numeric leaf from one
// that has no numbers.
struct FieldPath::ReadContext {
    const FieldPath* path;
    double* out;
    bool ok;
};

// What VisitFrom needs to resume at a given step once a property getter has handed over its value.
struct FieldPath::VisitContext {
    const FieldPath* path;
    std::size_t step;
    FieldInfo::Visitor visit;
    void* context;
    bool ok;
};

// On false, out may hold a half-filled path, so use it only after true. text_ is set first because
// the errors in ParseFields quote it.
bool FieldPath::Parse(std::string_view text, FieldPath& out, std::string& error) {
    out = FieldPath();
    out.text_ = std::string(text);
    std::string_view rest = text;
    // The last colon separates the two parts, so the object path may itself contain colons.
    // Without one, objectPath_ stays empty and the path fits objects of any name.
    if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        out.objectPath_ = std::string(text.substr(0, colon));
        rest = text.substr(colon + 1);
        if (out.objectPath_.empty()) {
            error = "no object path before ':' in " + Quoted(text);
            return false;
        }
    }
    const TypeRegistry& registry = TypeRegistry::Global();
    std::size_t typeLength = 0;
    // The lower-case word is an alias for the Transform type. Testing for the dot keeps a type
    // whose name merely begins with "transform" out of this branch.
    if (rest == "transform" || rest.rfind("transform.", 0) == 0) {
        out.type_ = registry.Find("Transform");
        typeLength = 9;
    } else if ((out.type_ = registry.LongestPrefix(rest))) {
        typeLength = out.type_->name().size();
    }
    if (!out.type_) {
        error = "unknown component type in " + Quoted(text);
        return false;
    }
    // At least a separator and one character must follow the type: "transform." is 10 long, and 10
    // <= 9 + 1 is refused. This also keeps the substr below in range.
    if (rest.size() <= typeLength + 1) {
        error = Quoted(text) + " names the type " + out.type_->name() + " but no field";
        return false;
    }
    return out.ParseFields(rest.substr(typeLength + 1), error);
}

// Takes one dot-separated segment per round. record is the type whose fields the next name is
// looked up in, current the type of the value reached so far, and owner the name used in errors.
bool FieldPath::ParseFields(std::string_view fields, std::string& error) {
    const TypeInfo* record = type_;
    const ValueType* current = nullptr;
    std::string_view owner = type_->name();
    while (true) {
        const std::size_t dot = fields.find('.');
        const std::string_view segment = fields.substr(0, dot);
        const bool last = dot == std::string_view::npos;
        const std::size_t bracket = segment.find('[');
        const std::string_view name = segment.substr(0, bracket);
        if (current && HasCoordinates(current->kind) && bracket == std::string_view::npos) {
            const int i = CoordinateIndex(current->kind, name);
            // A coordinate must end the path, so "position.x.y" is refused here.
            if (i < 0 || !last) {
                error = Quoted(owner) + " has no coordinate " + Quoted(name) + " in " + Quoted(text_);
                return false;
            }
            // leaf_ stays the whole vector's type though only one column is read. WriteLeaf and
            // Set recognise this case by the vector pointer in the last step.
            steps_.push_back(Step{nullptr, nullptr, -1, current, i});
            leaf_ = current;
            columns_ = 1;
            return true;
        }
        const FieldInfo* field = record ? record->FindField(name) : nullptr;
        if (!field) {
            error = record ? record->name() + " has no field " + Quoted(name)
                           : Quoted(owner) + " has no fields, so no " + Quoted(name);
            return false;
        }
        // One property anywhere on the way makes the whole path read-only, even for plain fields
        // inside its value, because a getter's value has no lasting address to write to.
        if (field->role() == FieldRole::Property) writable_ = false;
        steps_.push_back(Step{field});
        current = &field->type();
        owner = field->name();
        std::string_view indexes = bracket == std::string_view::npos ? std::string_view() : segment.substr(bracket);
        // Each bracket pair adds a step and moves current to the element type, so "grid[1][2]"
        // needs an array of arrays. Stray text after a bracket, as in "a[0]b", fails the test for
        // '['. Whether an index is past the end is only known on a real component, so VisitFrom
        // and Slot check that.
        while (!indexes.empty()) {
            const std::size_t close = indexes.find(']');
            int index = 0;
            if (indexes.front() != '[' || close == std::string_view::npos ||
                !ParseIndex(indexes.substr(1, close - 1), index)) {
                error = "bad index in " + Quoted(text_);
                return false;
            }
            if (current->kind != ValueKind::Array) {
                error = Quoted(owner) + " is not an array in " + Quoted(text_);
                return false;
            }
            steps_.push_back(Step{nullptr, current, index});
            current = current->element;
            indexes = indexes.substr(close + 1);
        }
        // After anything but a record this is null, so a further segment must be a coordinate or
        // is refused.
        record = current->kind == ValueKind::Record ? &current->record() : nullptr;
        if (last) break;
        fields = fields.substr(dot + 1);
        if (fields.empty()) {
            error = "empty field name in " + Quoted(text_);
            return false;
        }
    }
    leaf_ = current;
    columns_ = ColumnsOf(current->kind);
    return true;
}

// Appends to out without clearing it. Needs a parsed path, as type_ is used unchecked. Destroyed
// objects and components are skipped.
void FieldPath::FindTargets(const Scene& scene, std::vector<Component*>& out) const {
    for (const auto& o : scene.objects()) {
        if (o->isDestroyed() || (!objectPath_.empty() && !ObjectPath::Matches(*o, objectPath_))) continue;
        if (type_->IsTypeOf(o->transform())) out.push_back(&o->transform());
        for (const auto& c : o->components())
            if (!c->isDestroyed() && type_->IsInstance(*c)) out.push_back(c.get());
    }
}

bool FieldPath::AppliesTo(const Component& c) const {
    if (!type_ || !type_->IsInstance(c)) return false;
    // A component without an object, such as a template's prototype, matches only when the path
    // names no object; attached() is tested before gameObject() is used.
    return objectPath_.empty() || (c.attached() && ObjectPath::Matches(c.gameObject(), objectPath_));
}

// Names come in the order in which Read fills its doubles: a Vector3 with spec "p" gives "p.x",
// "p.y", "p.z". A non-numeric leaf gives none.
std::vector<std::string> FieldPath::ColumnNames(std::string_view spec) const {
    std::vector<std::string> names;
    if (columns_ == 1) names.emplace_back(spec);
    if (columns_ <= 1) return names;
    const char* suffixes = leaf_->kind == ValueKind::Color32 ? "rgba" : "xyzw";
    for (int i = 0; i < columns_; ++i) names.push_back(std::string(spec) + "." + suffixes[i]);
    return names;
}

// out needs room for as many doubles as ColumnNames gives names. False also covers an array index
// past the end on this component.
bool FieldPath::Read(const Component& c, double* out) const {
    if (columns_ == 0 || !type_->IsInstance(c)) return false;
    ReadContext ctx{this, out, false};
    return VisitFrom(static_cast<const void*>(&c), 0, &FieldPath::WriteLeaf, &ctx) && ctx.ok;
}

// The visitor runs during the call, and not at all when false is returned. For a coordinate path
// it receives the whole vector. Do not keep the pointer, since it may refer to a getter's
// temporary value.
bool FieldPath::Visit(const Component& c, FieldInfo::Visitor visit, void* context) const {
    if (!type_ || !type_->IsInstance(c)) return false;
    return VisitFrom(static_cast<const void*>(&c), 0, visit, context);
}

void FieldPath::WriteLeaf(const void* value, void* context) {
    auto* ctx = static_cast<ReadContext*>(context);
    const FieldPath& path = *ctx->path;
    if (!path.steps_.empty() && path.steps_.back().vector) {
        const Step& s = path.steps_.back();
        ctx->out[0] = CoordinateOf(s.vector->kind, value, s.coordinate);
        ctx->ok = true;
        return;
    }
    ctx->ok = WriteNumbers(*path.leaf_, value, ctx->out);
}

void FieldPath::ContinueVisit(const void* value, void* context) {
    auto* ctx = static_cast<VisitContext*>(context);
    ctx->ok = ctx->path->VisitFrom(value, ctx->step, ctx->visit, ctx->context);
}

bool FieldPath::VisitFrom(const void* value, std::size_t step, FieldInfo::Visitor visit, void* context) const {
    const void* v = value;
    for (std::size_t i = step; i < steps_.size(); ++i) {
        const Step& s = steps_[i];
        // Leaves the loop for good: the remaining steps run in ContinueVisit, starting at i + 1,
        // while the getter's value exists. Several properties in one path nest this way, and each
        // ok is passed back outwards.
        if (s.field && s.field->role() == FieldRole::Property) {
            // The getter's value lives only during the visit: go on from inside it.
            VisitContext ctx{this, i + 1, visit, context, false};
            s.field->Visit(v, &FieldPath::ContinueVisit, &ctx);
            return ctx.ok;
        }
        if (s.field) {
            v = s.field->Address(const_cast<void*>(v));
        } else if (s.array) {
            if (std::size_t(s.index) >= s.array->size(v)) return false;
            v = s.array->at(const_cast<void*>(v), std::size_t(s.index));
        } else {
            break;  // a coordinate: the vector itself is visited
        }
    }
    visit(v, context);
    return true;
}

// Call only when writable_ is true, since every field step is resolved to an address. A coordinate
// step moves nothing, so the result is then the vector itself, as SetCoordinate expects.
void* FieldPath::Slot(Component& c, std::string& error) const {
    void* v = static_cast<void*>(&c);
    for (const Step& s : steps_) {
        if (s.field) {
            v = s.field->Address(v);
        } else if (s.array) {
            const std::size_t n = s.array->size(v);
            if (std::size_t(s.index) >= n) {
                error = "index " + std::to_string(s.index) + " is past the end of an array of " + std::to_string(n) +
                        " in " + Quoted(text_);
                return nullptr;
            }
            v = s.array->at(v, std::size_t(s.index));
        }
    }
    return v;
}

bool FieldPath::Set(Component& c, std::string_view valueText, std::string& error, AssetLibrary* templates) const {
    if (!type_ || !type_->IsInstance(c)) {
        error = Quoted(text_) + " does not apply to this component";
        return false;
    }
    if (!writable_) {
        error = Quoted(text_) + " is read-only";
        return false;
    }
    void* slot = Slot(c, error);
    if (!slot) return false;
    if (!steps_.empty() && steps_.back().vector) return SetCoordinate(slot, valueText, error);
    const Json value = ValueFromText(valueText, leaf_->kind);
    // The value is read into a copy because the reader can throw halfway, for instance in the
    // middle of an array, and the component would be left partly changed.
    std::shared_ptr<void> trial = leaf_->clone(slot);
    CommandLineLinks links(templates);
    SlotPath path;
    try {
        // The length check needs the field's own description, so it is skipped when the path ends
        // in an array index.
        if (const FieldInfo* last = steps_.empty() ? nullptr : steps_.back().field)
            ValueReader::CheckLength(*last, value, JsonPath());
        ValueReader(links).Read(*leaf_, trial.get(), value, JsonPath(), path);
    } catch (const LoadError& e) {
        error = Quoted(text_) + ": " + e.where();
        return false;
    }
    // Nothing changes unless the whole value read.
    leaf_->copy(slot, trial.get());
    return true;
}

bool FieldPath::SetCoordinate(void* vector, std::string_view valueText, std::string& error) const {
    const Step& s = steps_.back();
    const Json value = ValueFromText(valueText, ValueKind::Float);
    if (!value.is_number()) {
        error = Quoted(text_) + ": expected a number";
        return false;
    }
    const double d = value.get<double>();
    // Refused because the four numbers only form a rotation together.
    if (s.vector->kind == ValueKind::Quaternion) {
        error = Quoted(text_) + ": set the whole rotation; one coordinate would leave it no rotation";
        return false;
    }
    if (s.vector->kind == ValueKind::Color32) {
        // Rejects 12.5, -1 and 256 rather than rounding or wrapping them, which keeps the
        // narrowing to a byte below exact.
        if (d != std::floor(d) || d < 0 || d > 255) {
            error = Quoted(text_) + ": colour byte out of range 0..255";
            return false;
        }
        auto& col = *static_cast<Color32*>(vector);
        std::uint8_t* bytes[4] = {&col.r, &col.g, &col.b, &col.a};
        *bytes[s.coordinate] = std::uint8_t(d);
        return true;
    }
    const float f = float(d);
    // 1e39 is a valid double but beyond the range of a float, where it would become infinity.
    if (!std::isfinite(f)) {
        error = Quoted(text_) + ": number out of range for a float";
        return false;
    }
    *FloatCoordinate(s.vector->kind, vector, s.coordinate) = f;
    return true;
}

}  // namespace platform
