/*
 * Turns parsed JSON into typed C++ values in place, guided by run-time descriptions of types and
 * fields. ReadFields matches the keys of an object to fields and hands their slots to Read, which
 * picks a reader by value kind; records and lists come back through Read for their parts. One
 * SlotPath grows and shrinks along with this recursion, so that it names the slot being filled.
 * References and event calls are not resolved here: they go to links_ together with that path. The
 * first fault throws, and what was written before it stays written.
 */
#include "platform/data/ValueReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/Color32.h"
#include "platform/core/LayerMask.h"
#include "platform/core/ResponseCurve.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector4.h"
#include "platform/data/FileErrors.h"
#include "platform/data/Layers.h"
#include "platform/data/MeshSourceValue.h"
#include "platform/data/Quoted.h"
#include "platform/data/ValueLinks.h"
#include "platform/mesh/MeshSource.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/ValueType.h"

namespace platform {

// Declarations are enough here, because reference slots are only cleared through pointers to these
// types and the objects themselves are not touched.
class GameObject;
class Transform;

namespace {

// Longest list of enum names that an error message spells out; with 13 or more the message leaves
// the list off.
constexpr std::size_t kMaxListedNames = 12;

// Builds the tail of an enum error message, with its own leading space, so that callers append it
// directly. It is empty for long enums, which leaves the message readable without it.
std::string EnumNameList(const ValueType& type) {
    if (type.enumNames.size() > kMaxListedNames) return "";
    std::string out = " (expected one of";
    for (std::size_t i = 0; i < type.enumNames.size(); ++i)
        out += (i ? ", " : " ") + std::string(type.enumNames[i].name);
    return out + ")";
}

// Value 0..15 of one hex digit in either case, or -1 for other characters, which the caller must
// test before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(const std::string& s, Color32& out) {
    // The length test comes first, so s[0] exists when it is read, even for an empty text.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 255, so the six-digit form gives an opaque colour.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // i steps over digit pairs, whose characters sit one past it because of the '#'. In "#FF8000",
    // i = 2 reads '8' and '0', giving 8 * 16 + 0 = 128 for bytes[1].
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]);
        const int lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = std::uint8_t(hi * 16 + lo);
    }
    // Written only once all digits have passed, so a malformed text leaves out as it was.
    out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

}  // namespace

// Does not return: it throws unconditionally, and the callers rely on that by using the value
// right after their check, with no else branch.
void ValueReader::Fail(const JsonPath& where, std::string message) {
    throw LoadError{"", where.str(), std::move(message)};
}

// Applies a field's length limit before the text is stored. A limit of 0 means none, and a value
// that is not a string passes here because Read checks the type itself.
void ValueReader::CheckLength(const FieldInfo& field, const Json& value, const JsonPath& where) {
    if (field.maxLength() == 0 || !value.is_string()) return;
    // The size counts UTF-8 bytes, not characters, so an accented letter such as é uses two of
    // them.
    const std::size_t bytes = value.get_ref<const std::string&>().size();
    if (bytes > field.maxLength())
        Fail(where, "a text of " + std::to_string(bytes) + " bytes; " + Quoted(field.name()) + " holds at most " +
                        std::to_string(field.maxLength()));
}

float ValueReader::ReadFloat(const Json& value, const JsonPath& where) {
    if (!value.is_number()) Fail(where, "expected a number");
    // Narrowing can overflow although the double was finite: 1e39 becomes infinity as a float and
    // is refused below.
    const float f = float(value.get<double>());
    if (!std::isfinite(f)) Fail(where, "number out of range for a float");
    return f;
}

// Accepts a number by its value, not its spelling: 3.0 reads as 3, while 2.5 is refused.
int ValueReader::ReadInt(const Json& value, const JsonPath& where) {
    if (!value.is_number()) Fail(where, "expected a whole number");
    double d = 0;
    // Unsigned is asked first because the JSON library's is_number_integer is also true for
    // unsigned numbers, and those above the int64 range would come out wrong through the signed
    // branch.
    if (value.is_number_unsigned())
        d = double(value.get<std::uint64_t>());
    else if (value.is_number_integer())
        d = double(value.get<std::int64_t>());
    else
        d = value.get<double>();
    if (d != std::floor(d)) Fail(where, "expected a whole number");
    // The range is tested while the value is still a double, since converting one that does not
    // fit an int is undefined. Both int limits are exact in a double, so 2147483647 passes and
    // 2147483648 does not.
    if (d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max()))
        Fail(where, "number out of range for a 32-bit integer");
    return int(d);
}

// Fills exactly n floats; out must have room for them. A wrong count or type is reported at the
// list, with the caller's description of the expected form, while a number too large for a float
// is reported at its own index.
void ValueReader::ReadFloats(const Json& value, const JsonPath& where, float* out, std::size_t n,
                             const char* expected) {
    if (!value.is_array() || value.size() != n) Fail(where, expected);
    for (std::size_t i = 0; i < n; ++i) {
        if (!value[i].is_number()) Fail(where, expected);
        out[i] = ReadFloat(value[i], JsonPath(where, i));
    }
}

// The length of the list chooses the form: three numbers are Euler angles in degrees, four are
// quaternion components with w last.
Quaternion ValueReader::ReadRotation(const Json& value, const JsonPath& where) {
    constexpr const char* kExpected = "expected [x, y, z] Euler degrees or a quaternion [x, y, z, w]";
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) Fail(where, kExpected);
    float f[4] = {0, 0, 0, 1};
    ReadFloats(value, where, f, value.size(), kExpected);
    if (value.size() == 3) return Quaternion::Euler(f[0], f[1], f[2]);
    Quaternion q(f[0], f[1], f[2], f[3]);
    // The length decides between refusing, normalising and keeping. [0, 0, 0, 2] has length 2 and
    // becomes [0, 0, 0, 1]; a length below 1e-6 has no usable direction to scale up.
    const float length = std::sqrt(Quaternion::Dot(q, q));
    if (length < 1e-6f) Fail(where, "a quaternion of length 0 is no rotation");
    // Saved rotations are unit already and must come back bit for bit.
    return std::fabs(length - 1.0f) > 1e-5f ? q.normalized() : q;
}

// Gives a layer's index from a name or a number. A number goes through ReadInt, so 8.0 is layer 8
// and 8.5 is refused.
int ValueReader::ReadLayer(const Json& value, const JsonPath& where) {
    if (value.is_string()) {
        const int layer = Layers::NameToLayer(value.get_ref<const std::string&>());
        if (layer < 0) Fail(where, "unknown layer " + Quoted(value.get_ref<const std::string&>()));
        return layer;
    }
    if (!value.is_number()) Fail(where, "expected a layer number 0..31 or a layer name");
    const int layer = ReadInt(value, where);
    if (layer < 0 || layer >= Layers::kCount) Fail(where, "layer out of range 0..31");
    return layer;
}

// Only the keys present in the object are visited, so fields that it leaves out keep their values;
// overrides can therefore change one field of a filled record. Keys in skip belong to the caller
// and are passed over before the lookup, which would otherwise report them as unknown.
void ValueReader::ReadFields(const TypeInfo& type, void* owner, const Json& object, const JsonPath& where,
                             SlotPath& path, std::initializer_list<std::string_view> skip) {
    if (!object.is_object()) Fail(where, "expected an object of fields of " + type.name());
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        bool skipped = false;
        for (std::string_view s : skip) skipped = skipped || s == key;
        if (skipped) continue;
        const JsonPath at(where, key);
        const FieldInfo* field = type.FindField(key);
        if (!field) Fail(at, "unknown field " + Quoted(key) + " in " + type.name());
        // State and property fields are refused, not ignored, and this happens before their
        // address is taken, so nothing is written to them.
        if (field->role() == FieldRole::State)
            Fail(at, Quoted(key) + " is run-time state of " + type.name() + " and is never loaded");
        if (field->role() == FieldRole::Property) Fail(at, Quoted(key) + " is a read-only property of " + type.name());
        CheckLength(*field, it.value(), at);
        // The step must be on the path before Read, since links made inside the value record the
        // path as it stands then, and must come off before the next key. A field step carries the
        // field; a list step carries the list type and an index instead.
        path.push_back(SlotStep{field, nullptr, 0});
        Read(field->type(), field->Address(owner), it.value(), at, path);
        path.pop_back();
    }
}

// The slot must point to an object of the C++ type that type.kind stands for, as the casts below
// are unchecked. Path is passed on only to kinds that can hold links or nested values.
void ValueReader::Read(const ValueType& type, void* slot, const Json& value, const JsonPath& where, SlotPath& path) {
    switch (type.kind) {
        case ValueKind::Bool:
            if (!value.is_boolean()) Fail(where, "expected true or false");
            *static_cast<bool*>(slot) = value.get<bool>();
            return;
        case ValueKind::Int: *static_cast<int*>(slot) = ReadInt(value, where); return;
        case ValueKind::Float: *static_cast<float*>(slot) = ReadFloat(value, where); return;
        case ValueKind::Double:
            if (!value.is_number()) Fail(where, "expected a number");
            *static_cast<double*>(slot) = value.get<double>();
            return;
        case ValueKind::String:
            if (!value.is_string()) Fail(where, "expected a string");
            *static_cast<std::string*>(slot) = value.get<std::string>();
            return;
        case ValueKind::Enum: ReadEnum(type, slot, value, where); return;
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Vector4: ReadVector(type.kind, slot, value, where); return;
        case ValueKind::Quaternion: *static_cast<Quaternion*>(slot) = ReadRotation(value, where); return;
        case ValueKind::Color32: ReadColor(slot, value, where); return;
        case ValueKind::LayerMask: ReadLayerMask(slot, value, where); return;
        case ValueKind::Curve: ReadCurve(slot, value, where); return;
        // The slot is not passed, because the calls are handed to links_ under path and not stored
        // here.
        case ValueKind::Events: ReadEvents(value, where, path); return;
        case ValueKind::Array: ReadArray(type, slot, value, where, path); return;
        case ValueKind::Record: ReadFields(type.record(), slot, value, where, path); return;
        case ValueKind::ObjectRef:
        case ValueKind::TransformRef:
        case ValueKind::ComponentRef: ReadReference(type, slot, value, where, path); return;
        case ValueKind::TemplateRef: ReadTemplate(slot, value, where); return;
        case ValueKind::MeshSource:
            MeshSourceValue::Read(*static_cast<MeshSource*>(slot), value, where, links_);
            return;
    }
}

void ValueReader::ReadVector(ValueKind kind, void* slot, const Json& value, const JsonPath& where) {
    float f[4] = {0, 0, 0, 0};
    if (kind == ValueKind::Vector2) {
        ReadFloats(value, where, f, 2, "expected a list of 2 numbers");
        *static_cast<Vector2*>(slot) = Vector2(f[0], f[1]);
    } else if (kind == ValueKind::Vector3) {
        ReadFloats(value, where, f, 3, "expected a list of 3 numbers");
        *static_cast<Vector3*>(slot) = Vector3(f[0], f[1], f[2]);
    } else {
        ReadFloats(value, where, f, 4, "expected a list of 4 numbers");
        *static_cast<Vector4*>(slot) = Vector4(f[0], f[1], f[2], f[3]);
    }
}

void ValueReader::ReadEnum(const ValueType& type, void* slot, const Json& value, const JsonPath& where) {
    // Enum values are given by name only; a number is refused even when it equals an entry's
    // value.
    if (!value.is_string()) Fail(where, "expected a name" + EnumNameList(type));
    const std::string& name = value.get_ref<const std::string&>();
    for (const EnumEntry& e : type.enumNames)
        if (e.name == name) {
            // The write goes through the type description, which knows the enum's storage; here
            // the slot is only a void pointer.
            type.setEnum(slot, e.value);
            return;
        }
    Fail(where, "unknown name " + Quoted(name) + EnumNameList(type));
}

void ValueReader::ReadColor(void* slot, const Json& value, const JsonPath& where) {
    constexpr const char* kExpected = "expected a colour [r, g, b, a] of 0..255 or \"#RRGGBBAA\"";
    Color32& c = *static_cast<Color32*>(slot);
    if (value.is_string()) {
        if (!ParseHexColor(value.get_ref<const std::string&>(), c)) Fail(where, kExpected);
        return;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) Fail(where, kExpected);
    // A list of three numbers leaves alpha at 255, as the six-digit hex form does.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) Fail(where, kExpected);
        const int v = ReadInt(value[i], JsonPath(where, i));
        if (v < 0 || v > 255) Fail(JsonPath(where, i), "colour byte out of range 0..255");
        bytes[i] = std::uint8_t(v);
    }
    c = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Accepts the raw 32 bits as a number or a list of layer names. An empty list gives an empty mask,
// and a repeated name changes nothing.
void ValueReader::ReadLayerMask(void* slot, const Json& value, const JsonPath& where) {
    LayerMask& mask = *static_cast<LayerMask*>(slot);
    if (value.is_number()) {
        // Numbers must be stored as unsigned integers, so -1 and 8.0 are both refused. The
        // comparison is made in 64 bits, before the cast could drop high bits.
        if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 0xFFFFFFFFull)
            Fail(where, "a layer mask number is 0..4294967295");
        mask = LayerMask(std::uint32_t(value.get<std::uint64_t>()));
        return;
    }
    if (!value.is_array()) Fail(where, "expected a layer mask number or a list of layer names");
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const JsonPath at(where, i);
        if (!value[i].is_string()) Fail(at, "expected a layer name");
        // Each name sets the bit of its layer: layers 3 and 8 give 8 | 256 = 264.
        bits |= 1u << ReadLayer(value[i], at);
    }
    mask = LayerMask(bits);
}

void ValueReader::ReadCurve(void* slot, const Json& value, const JsonPath& where) {
    constexpr const char* kExpected = "expected a key [time, value] or [time, value, inTangent, outTangent]";
    if (!value.is_array()) Fail(where, "expected a list of keys [time, value] or [time, value, inTangent, outTangent]");
    std::vector<Keyframe> keys;
    keys.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const JsonPath at(where, i);
        const Json& k = value[i];
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) Fail(at, kExpected);
        // A key of two numbers keeps zero tangents: [0.5, 2] becomes time 0.5, value 2 and both
        // tangents 0.
        float f[4] = {0, 0, 0, 0};
        ReadFloats(k, at, f, k.size(), kExpected);
        keys.emplace_back(f[0], f[1], f[2], f[3]);
    }
    // The curve is replaced only after all keys were read, so a faulty key leaves the old one in
    // place.
    static_cast<ResponseCurve*>(slot)->SetKeys(std::move(keys));
}

void ValueReader::ReadEvents(const Json& value, const JsonPath& where, SlotPath& path) {
    if (!value.is_array()) Fail(where, "expected a list of calls {\"target\": \"#Path:Type\", \"method\": \"Name\"}");
    // A new list takes the place of the earlier one, so links already made under this path are
    // dropped before new ones are added. An empty list thus clears the calls.
    links_.Replaced(path);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const JsonPath at(where, i);
        const Json& e = value[i];
        if (!e.is_object()) Fail(at, "expected a call {\"target\": \"#Path:Type\", \"method\": \"Name\"}");
        // A misspelt key is reported here; otherwise a wrong "argument" key would pass for a call
        // without one.
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "argument")
                Fail(JsonPath(at, it.key()), "unknown key " + Quoted(it.key()) + " in a call");
        const auto target = e.find("target");
        const auto method = e.find("method");
        if (target == e.end()) Fail(at, "a call needs a \"target\"");
        if (method == e.end()) Fail(at, "a call needs a \"method\"");
        // rfind with position 0 tests only the start of the text, so it is a prefix check; an
        // empty text fails it too.
        if (!target->is_string() || target->get_ref<const std::string&>().rfind('#', 0) != 0)
            Fail(JsonPath(at, "target"), "expected a reference \"#Path/To/Object\" or \"#Path:Type\"");
        if (!method->is_string() || method->get_ref<const std::string&>().empty())
            Fail(JsonPath(at, "method"), "expected the name of an operation");
        EventArgument argument;
        if (const auto arg = e.find("argument"); arg != e.end())
            argument = ReadArgument(*arg, JsonPath(at, "argument"));
        // The calls share the list's path and are passed on in file order. The target may be an
        // object that is read later, so it is handed over as text.
        links_.Event(target->get<std::string>(), method->get<std::string>(), argument, path, at);
    }
}

EventArgument ValueReader::ReadArgument(const Json& value, const JsonPath& where) {
    EventArgument a;
    if (value.is_boolean()) {
        a.kind = ArgumentKind::Bool;
        a.boolValue = value.get<bool>();
    } else if (value.is_number_integer()) {
        // A whole number suits an int or a float operation; the target decides which.
        a.kind = ArgumentKind::Int;
        // Numbers written without a fraction must fit an int, whatever the target takes:
        // 3000000000 is refused, while 3000000000.0 goes to the float branch below.
        a.intValue = ReadInt(value, where);
        a.floatValue = float(a.intValue);
    } else if (value.is_number()) {
        a.kind = ArgumentKind::Float;
        a.floatValue = ReadFloat(value, where);
    } else if (value.is_string()) {
        a.kind = ArgumentKind::String;
        a.stringValue = value.get<std::string>();
    } else {
        Fail(where, "expected an argument: true or false, a number or a string");
    }
    return a;
}

void ValueReader::ReadArray(const ValueType& type, void* slot, const Json& value, const JsonPath& where,
                            SlotPath& path) {
    if (!value.is_array()) Fail(where, "expected a list");
    // Must come before the elements are read: called afterwards, it would also drop the links that
    // they have just made.
    links_.Replaced(path);
    // Emptying the list first discards the old elements; otherwise a record that leaves out a
    // field would keep the value of whatever stood at its index before.
    type.resize(slot, 0);
    type.resize(slot, value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The index is part of the path, so a link inside element 2 is told apart from one in
        // element 3.
        path.push_back(SlotStep{nullptr, &type, i});
        Read(*type.element, type.at(slot, i), value[i], JsonPath(where, i), path);
        path.pop_back();
    }
}

// Clears the slot at once and leaves filling it to links_, so the slot stays null until the
// reference is resolved. A JSON null stops after the clearing and also drops an earlier link.
void ValueReader::ReadReference(const ValueType& type, void* slot, const Json& value, const JsonPath& where,
                                SlotPath& path) {
    const bool ok = value.is_null() || (value.is_string() && value.get_ref<const std::string&>().rfind('#', 0) == 0);
    if (!ok) Fail(where, "expected a reference \"#Path/To/Object\" or null");
    links_.Replaced(path);
    // Component slots are cleared through the type description, because the concrete component
    // class is not known here; the other two kinds have a fixed pointer type.
    if (type.kind == ValueKind::ComponentRef)
        type.setRef(slot, nullptr);
    else if (type.kind == ValueKind::TransformRef)
        *static_cast<Transform**>(slot) = nullptr;
    else
        *static_cast<GameObject**>(slot) = nullptr;
    if (value.is_string()) links_.Reference(type, value.get<std::string>(), path, where);
}

// Unlike object references, a template is looked up immediately and its pointer stored, so no path
// is needed. The text's form is left to links_ to check.
void ValueReader::ReadTemplate(void* slot, const Json& value, const JsonPath& where) {
    if (!value.is_null() && !value.is_string()) Fail(where, "expected a template \"@templates/...\" or null");
    *static_cast<const ObjectTemplate**>(slot) =
        value.is_null() ? nullptr : links_.Template(value.get<std::string>(), where);
}

}  // namespace platform
