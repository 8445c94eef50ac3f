#pragma once

#include "platform/core/Quaternion.h"
#include "platform/data/Json.h"
#include "platform/reflect/EventArgument.h"

namespace platform {

class TypeInfo;
class ValueNames;
struct ValueType;

// Writes reflected values as files spell them; what it writes reads back to the same value bit for bit.
class ValueWriter {
public:
    explicit ValueWriter(ValueNames& names) : names_(names) {}

    Json Write(const ValueType& type, const void* value);
    // The settings of type held by owner, in declaration order; with withState also run-time state and
    // properties (the inspector's view, never read back).
    Json WriteFields(const TypeInfo& type, const void* owner, bool withState);

    // The shortest decimal text that reads back as exactly f.
    static Json Number(float f);
    // Euler degrees [x, y, z] when a short form reads back as exactly q, otherwise [x, y, z, w].
    static Json Rotation(Quaternion q);

private:
    Json WriteEvents(const void* value);
    static Json Argument(const EventArgument& a);
    bool withState_ = false;
    ValueNames& names_;
};

}  // namespace platform
