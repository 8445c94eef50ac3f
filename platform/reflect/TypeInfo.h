#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/FieldInfo.h"

namespace platform {

// The declared fields of a record or component type, in declaration order.
class TypeInfo {
public:
    explicit TypeInfo(std::string name) : name_(std::move(name)) {}
    TypeInfo(TypeInfo&&) noexcept = default;
    virtual ~TypeInfo() = default;

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;

    // A second field of the same name is refused with an error line.
    void AddField(std::unique_ptr<FieldInfo> field);
    void markLastRequired();
    void limitLastLength(std::size_t bytes);
    // Some field, or a field of a record field, is required.
    bool hasRequired() const { return hasRequired_; }

    // Copies every setting from src to dst (both of this type); state and properties stay as they are.
    void CopySettings(void* dst, const void* src) const;

private:
    std::string name_;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    bool hasRequired_ = false;
};

}  // namespace platform
