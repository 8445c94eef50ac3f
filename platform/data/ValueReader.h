#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/core/Quaternion.h"
#include "platform/data/Json.h"
#include "platform/data/JsonPath.h"
#include "platform/reflect/EventArgument.h"
#include "platform/reflect/SlotPath.h"
#include "platform/reflect/ValueType.h"

namespace platform {

class FieldInfo;
class TypeInfo;
class ValueLinks;

// Reads file values into reflected fields, checking each against its declared type. A mismatch
// throws LoadError (its file left for the caller to fill in). Records merge: keys a file leaves out
// keep the value already there; arrays, curves and event lists are replaced whole.
class ValueReader {
public:
    explicit ValueReader(ValueLinks& links) : links_(links) {}

    void Read(const ValueType& type, void* slot, const Json& value, const JsonPath& where, SlotPath& path);
    // The keys of object as settings of type, into owner; keys in skip are the caller's.
    void ReadFields(const TypeInfo& type, void* owner, const Json& object, const JsonPath& where, SlotPath& path,
                    std::initializer_list<std::string_view> skip = {});

    // Shared with the object reader, which reads transforms and layers the same way.
    static float ReadFloat(const Json& value, const JsonPath& where);
    static int ReadInt(const Json& value, const JsonPath& where);
    static void ReadFloats(const Json& value, const JsonPath& where, float* out, std::size_t n, const char* expected);
    static Quaternion ReadRotation(const Json& value, const JsonPath& where);
    static int ReadLayer(const Json& value, const JsonPath& where);
    [[noreturn]] static void Fail(const JsonPath& where, std::string message);
    // Refuses a string longer than the field's bound.
    static void CheckLength(const FieldInfo& field, const Json& value, const JsonPath& where);

private:
    void ReadArray(const ValueType& type, void* slot, const Json& value, const JsonPath& where, SlotPath& path);
    void ReadReference(const ValueType& type, void* slot, const Json& value, const JsonPath& where, SlotPath& path);
    void ReadEvents(const Json& value, const JsonPath& where, SlotPath& path);
    static EventArgument ReadArgument(const Json& value, const JsonPath& where);
    void ReadTemplate(void* slot, const Json& value, const JsonPath& where);
    static void ReadVector(ValueKind kind, void* slot, const Json& value, const JsonPath& where);
    static void ReadEnum(const ValueType& type, void* slot, const Json& value, const JsonPath& where);
    static void ReadColor(void* slot, const Json& value, const JsonPath& where);
    static void ReadLayerMask(void* slot, const Json& value, const JsonPath& where);
    static void ReadCurve(void* slot, const Json& value, const JsonPath& where);

    ValueLinks& links_;
};

}  // namespace platform
