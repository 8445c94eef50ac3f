/*
 * Keeps the fields of one type and copies its settings between objects. Fields go in one at a
 * time; the two calls for the last field act on whatever was added most recently, so they belong
 * before the next AddField. Lookup by name is a linear search that also keeps names unique.
 */
#include "platform/reflect/TypeInfo.h"

#include "platform/core/Log.h"
#include "platform/reflect/ValueType.h"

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
    const ValueType& type = field->type();
    // A required field inside a nested record counts for the outer type too, as far as the
    // record's own fields are declared by now.
    if (type.kind == ValueKind::Record && type.record().hasRequired()) hasRequired_ = true;
    fields_.push_back(std::move(field));
}

void TypeInfo::limitLastLength(std::size_t bytes) {
    if (!fields_.empty()) fields_.back()->limitLength(bytes);
}

void TypeInfo::markLastRequired() {
    if (fields_.empty()) return;
    fields_.back()->markRequired();
    hasRequired_ = true;
}

void TypeInfo::CopySettings(void* dst, const void* src) const {
    for (const auto& f : fields_) {
        // Other roles are skipped, so dst keeps its own values there.
        if (f->role() != FieldRole::Setting) continue;
        f->type().copy(f->Address(dst), f->Address(const_cast<void*>(src)));
    }
}

}  // namespace platform
