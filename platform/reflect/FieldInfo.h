#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/reflect/ValueType.h"

namespace platform {

// Setting: loaded, saved, copied into template instances, traced and settable.
// State: public run-time state; traced, shown and settable from the command line, never loaded or saved.
// Property: computed by a getter; traced and shown only.
enum class FieldRole : std::uint8_t { Setting, State, Property };

// One declared field of a component or record. The owner pointer is the Component* for component
// fields and the record itself for record fields.
class FieldInfo {
public:
    FieldInfo(std::string name, FieldRole role, const ValueType& type)
        : name_(std::move(name)), role_(role), type_(&type) {}
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;
    virtual ~FieldInfo() = default;

    const std::string& name() const { return name_; }
    FieldRole role() const { return role_; }
    const ValueType& type() const { return *type_; }
    // A reference the component cannot work without: checked when a file is read and before the
    // component wakes, and the component is retired when its target goes.
    bool required() const { return required_; }
    void markRequired() { required_ = true; }
    // A string's longest value in bytes (0: any); a longer one is refused when read.
    std::size_t maxLength() const { return maxLength_; }
    void limitLength(std::size_t bytes) { maxLength_ = bytes; }

    // The value inside owner; nullptr for a property, which has no storage.
    virtual void* Address(void* owner) const = 0;

    // Hands the current value to visit (a property computes it into a temporary first).
    using Visitor = void (*)(const void* value, void* context);
    virtual void Visit(const void* owner, Visitor visit, void* context) const = 0;

private:
    std::string name_;
    FieldRole role_;
    const ValueType* type_;
    bool required_ = false;
    std::size_t maxLength_ = 0;
};

}  // namespace platform
