/*
 * Turns values in memory into JSON, guided by a type description and an untyped pointer. Write
 * picks the form by kind. Records go through WriteFields, which visits the fields and comes back
 * to Write for their values; arrays call Write per element, so nesting of any depth is plain
 * recursion. Floats and rotations are shortened only as far as they still give the same bits back.
 * References and event targets become names obtained from names_, and withState_ carries the
 * caller's choice of fields down into nested records.
 */
#include "platform/data/ValueWriter.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <string>

#include "platform/core/Color32.h"
#include "platform/core/EventList.h"
#include "platform/core/LayerMask.h"
#include "platform/core/ResponseCurve.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"
#include "platform/data/FileErrors.h"
#include "platform/data/MeshSourceValue.h"
#include "platform/data/ValueNames.h"
#include "platform/mesh/MeshSource.h"
#include "platform/reflect/EventCall.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/ValueType.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

// Goes through the float's shortest text because widening would expose digits the float never
// meant: 0.1f widened prints as 0.10000000149011612, while its text "0.1" parsed as a double
// prints as 0.1. The text has no terminator, so end bounds the parse.
double ShortestDouble(float f) {
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

// Rounds through decimal text, so the result is the float nearest to the printed number and Number
// can print it as briefly. With two decimals -0.001 becomes "-0.00", which parses as negative zero
// and is returned as plain 0.
float RoundTo(float v, int decimals) {
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals).ptr;
    float r = 0;
    std::from_chars(buf, end, r);
    return r == 0.0f ? 0.0f : r;  // no "-0"
}

// Stricter than comparing the components: 0 and -0 differ here, and so do q and its negation,
// although both describe the same rotation.
bool SameBits(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What WriteVisited needs besides the value, passed through the visitor's untyped context pointer.
// It lives on the stack of WriteFields and is used only during the visit.
struct VisitContext {
    ValueWriter* writer;
    const ValueType* type;
    Json* out;
};

void WriteVisited(const void* value, void* context) {
    auto* c = static_cast<VisitContext*>(context);
    *c->out = c->writer->Write(*c->type, value);
}

}  // namespace

Json ValueWriter::Number(float f) { return Json(ShortestDouble(f)); }

Json ValueWriter::Rotation(Quaternion q) {
    const Vector3 e = q.eulerAngles();
    // The fewest decimals that rebuild q win. If the angles come out as (0, 45.125, 0), two
    // decimals give 45.12 and other bits, three give 45.125, and [0, 45.125, 0] is written.
    for (int decimals : {2, 3, 4, 5, 6}) {
        const Vector3 r(RoundTo(e.x, decimals), RoundTo(e.y, decimals), RoundTo(e.z, decimals));
        if (SameBits(Quaternion::Euler(r), q)) return Json::array({Number(r.x), Number(r.y), Number(r.z)});
    }
    // No rounding rebuilt q exactly, so its raw components are kept; four numbers instead of three
    // tell the two forms apart.
    return Json::array({Number(q.x), Number(q.y), Number(q.z), Number(q.w)});
}

Json ValueWriter::WriteFields(const TypeInfo& type, const void* owner, bool withState) {
    // Kept in a member because Write has no parameter for it, yet passes it on when it meets a
    // record inside a field or an array.
    const bool outer = withState_;
    withState_ = withState;
    Json out = Json::object();
    for (const auto& f : type.fields()) {
        if (f->role() != FieldRole::Setting && !withState) continue;
        Json value;
        VisitContext context{this, &f->type(), &value};
        f->Visit(owner, &WriteVisited, &context);
        out[f->name()] = std::move(value);
    }
    // Put back so that a record given straight to Write afterwards does not inherit this call's
    // choice.
    withState_ = outer;
    return out;
}

Json ValueWriter::Argument(const EventArgument& a) {
    switch (a.kind) {
        case ArgumentKind::Bool: return a.boolValue;
        case ArgumentKind::Int: return a.intValue;
        case ArgumentKind::Float: return Number(a.floatValue);
        case ArgumentKind::String: return a.stringValue;
        case ArgumentKind::None: break;
    }
    // WriteEvents leaves the key out for a call without an argument, so it does not come here for
    // one.
    return nullptr;
}

Json ValueWriter::WriteEvents(const void* value) {
    Json out = Json::array();
    // target<EventCall>() yields null unless the callback holds exactly an EventCall. The lifetime
    // is tested before the target is dereferenced to name it; keep that order.
    static_cast<const EventList*>(value)->ForEachListener([&](const std::function<void()>& callback) {
        // Callbacks added by code are made again by that code; only file wiring is written.
        // A call whose target has been freed is gone from the scene; it is not written.
        if (const EventCall* call = callback.target<EventCall>(); call && !call->targetLifetime.expired()) {
            Json entry{{"target", names_.ComponentRef(*call->target)}, {"method", call->method->name()}};
            if (call->argument.kind != ArgumentKind::None) entry["argument"] = Argument(call->argument);
            out.push_back(std::move(entry));
        }
    });
    return out;
}

// The pointer is cast on the word of type.kind alone, so value must point at an object of just
// that kind.
Json ValueWriter::Write(const ValueType& type, const void* value) {
    switch (type.kind) {
        case ValueKind::Bool: return *static_cast<const bool*>(value);
        case ValueKind::Int: return *static_cast<const int*>(value);
        case ValueKind::Float: return Number(*static_cast<const float*>(value));
        case ValueKind::Double: return *static_cast<const double*>(value);
        case ValueKind::String: return *static_cast<const std::string*>(value);
        case ValueKind::Enum: {
            // When two names share a number, the first one listed is written. A number without a
            // name throws rather than being saved as a bare number.
            const std::int64_t n = type.getEnum(value);
            for (const EnumEntry& e : type.enumNames)
                if (e.value == n) return std::string(e.name);
            throw SaveError{"enum value " + std::to_string(n) + " has no name"};
        }
        case ValueKind::Vector2: {
            const auto& v = *static_cast<const Vector2*>(value);
            return Json::array({Number(v.x), Number(v.y)});
        }
        case ValueKind::Vector3: {
            const auto& v = *static_cast<const Vector3*>(value);
            return Json::array({Number(v.x), Number(v.y), Number(v.z)});
        }
        case ValueKind::Vector4: {
            const auto& v = *static_cast<const Vector4*>(value);
            return Json::array({Number(v.x), Number(v.y), Number(v.z), Number(v.w)});
        }
        case ValueKind::Quaternion: return Rotation(*static_cast<const Quaternion*>(value));
        case ValueKind::Color32: {
            const auto& c = *static_cast<const Color32*>(value);
            return Json::array({c.r, c.g, c.b, c.a});
        }
        case ValueKind::LayerMask: return static_cast<const LayerMask*>(value)->value;
        case ValueKind::Curve: {
            Json keys = Json::array();
            for (const Keyframe& k : static_cast<const ResponseCurve*>(value)->keys()) {
                Json key = Json::array({Number(k.time), Number(k.value)});
                // Flat keys take two numbers, others four: time 0.5, value 2 and tangents 0 and
                // 1.5 give [0.5, 2, 0, 1.5]. One nonzero tangent brings both, so the position
                // tells which is which.
                if (k.inTangent != 0.0f || k.outTangent != 0.0f) {
                    key.push_back(Number(k.inTangent));
                    key.push_back(Number(k.outTangent));
                }
                keys.push_back(std::move(key));
            }
            return keys;
        }
        case ValueKind::Events: return WriteEvents(value);
        case ValueKind::Array: {
            Json out = Json::array();
            // at() is handed a non-const array, hence the cast; the elements are only read here.
            void* array = const_cast<void*>(value);
            for (std::size_t i = 0, n = type.size(value); i < n; ++i)
                out.push_back(Write(*type.element, type.at(array, i)));
            return out;
        }
        case ValueKind::Record: return WriteFields(type.record(), value, withState_);
        case ValueKind::ObjectRef: {
            // The slot holds a pointer, so value is a pointer to that pointer; a null reference is
            // written as null.
            const GameObject* go = *static_cast<GameObject* const*>(value);
            return go ? Json(names_.ObjectRef(*go)) : Json(nullptr);
        }
        case ValueKind::TransformRef: {
            const Transform* t = *static_cast<Transform* const*>(value);
            // A transform is named by the object it belongs to, in the same form as an object
            // reference.
            return t ? Json(names_.ObjectRef(t->gameObject())) : Json(nullptr);
        }
        case ValueKind::ComponentRef: {
            const Component* c = type.getRef(value);
            return c ? Json(names_.ComponentRef(*c)) : Json(nullptr);
        }
        case ValueKind::TemplateRef: {
            const ObjectTemplate* t = *static_cast<const ObjectTemplate* const*>(value);
            return t ? Json(names_.TemplateRef(*t)) : Json(nullptr);
        }
        case ValueKind::MeshSource: return MeshSourceValue::Write(*static_cast<const MeshSource*>(value));
    }
    // Reached only by a kind that has no case above.
    return nullptr;
}

}  // namespace platform
