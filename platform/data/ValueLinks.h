#pragma once

#include <memory>
#include <string>

#include "platform/reflect/EventArgument.h"
#include "platform/reflect/SlotPath.h"

namespace platform {

class JsonPath;
class ObjectTemplate;
struct ModelMesh;
struct ValueType;

// Where the values that name other things go while a value is read: the file reader resolves
// references and event targets once the whole file is read; the command line refuses them.
class ValueLinks {
public:
    virtual ~ValueLinks() = default;
    // A "#Path/To/Object[:Type]" for a slot of that object, transform or component reference type.
    virtual void Reference(const ValueType& type, const std::string& text, const SlotPath& slot,
                           const JsonPath& where) = 0;
    // One entry of an event list: the target "#Path[:Type]", the operation's name and its argument (kind
    // None when the file gives none; checked against the operation once the target is known).
    virtual void Event(const std::string& target, const std::string& method, const EventArgument& argument,
                       const SlotPath& slot, const JsonPath& where) = 0;
    // "@templates/..." resolved to a template.
    virtual const ObjectTemplate* Template(const std::string& text, const JsonPath& where) = 0;
    // "@models/file.glb#Mesh" resolved to that mesh of the model file (never nullptr: a fault throws).
    virtual std::shared_ptr<const ModelMesh> Model(const std::string& text, const JsonPath& where) = 0;
    // The value at slot is replaced: links made earlier inside it no longer apply.
    virtual void Replaced(const SlotPath& slot) = 0;
};

}  // namespace platform
