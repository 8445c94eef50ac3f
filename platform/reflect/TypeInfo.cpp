#include "platform/reflect/TypeInfo.h"

#include "platform/core/Log.h"

namespace platform {

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f->name() == name) return f.get();
    return nullptr;
}

void TypeInfo::AddField(std::unique_ptr<FieldInfo> field) {
    if (FindField(field->name())) {
        Log::ErrorF("%s declares the field \"%s\" twice", name_.c_str(), field->name().c_str());
        return;
    }
    fields_.push_back(std::move(field));
}

void TypeInfo::CopySettings(void* dst, const void* src) const {
    for (const auto& f : fields_) {
        if (f->role() != FieldRole::Setting) continue;
        f->type().copy(f->Address(dst), f->Address(const_cast<void*>(src)));
    }
}

}  // namespace platform
