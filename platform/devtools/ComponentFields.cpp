/*
 * Flattens the reflected fields of one component into a list of rows for display and editing.
 * Inspect picks the component, and Build walks its type depth first, so a record or array row is
 * followed directly by the rows of its contents. Rows hold paths and not values: Read, Visit and
 * Set walk from the live component each time. Refresh rebuilds the rows when an array length no
 * longer matches the one recorded in its row.
 */
#include "platform/devtools/ComponentFields.h"

#include "platform/core/Log.h"
#include "platform/reflect/ComponentType.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

namespace {

// The context is a pair: the array's type goes in as first, and the count comes back as second.
void CountElements(const void* value, void* context) {
    auto& out = *static_cast<std::pair<const ValueType*, std::size_t>*>(context);
    out.second = out.first->size(value);
}

}  // namespace

void ComponentFields::Inspect(Component* component) {
    target_ = component ? LiveComponent(*component) : LiveComponent();
    type_ = component ? TypeRegistry::Global().TypeOf(*component) : nullptr;
    Build();
}

// Clears first, so a missing component or type leaves no rows. References into rows_ and indices
// from Find do not outlast a call.
void ComponentFields::Build() {
    rows_.clear();
    truncated_ = false;
    if (!type_ || !target()) return;
    AddFields(*type_, type_->name(), 0);
}

void ComponentFields::AddFields(const TypeInfo& type, const std::string& prefix, int depth) {
    for (const auto& field : type.fields()) AddValue(field->type(), prefix + "." + field->name(), field->name(), depth);
}

// path grows with the nesting: element 0 of "Type.items" becomes "Type.items[0]" with the label
// "[0]", one level deeper.
void ComponentFields::AddValue(const ValueType& type, std::string path, std::string label, int depth) {
    // Once the limit is reached, further calls return here at once, which also ends the recursion.
    if (rows_.size() >= kMaxRows) {
        truncated_ = true;
        return;
    }
    FieldRow row;
    std::string error;
    if (!FieldPath::Parse(path, row.path, error)) {
        // Every declared field has a path; one that does not parse is a fault of this inspector.
        Log::ErrorF("inspector: %s", error.c_str());
        return;
    }
    row.label = std::move(label);
    row.depth = depth;
    row.header = type.kind == ValueKind::Record || type.kind == ValueKind::Array;
    if (type.kind == ValueKind::Array) row.length = LengthOf(row);
    rows_.push_back(std::move(row));
    // Copied out because row has been moved from and the recursion below can make rows_
    // reallocate.
    const std::size_t length = rows_.back().length;
    if (type.kind == ValueKind::Record) AddFields(type.record(), path, depth + 1);
    if (type.kind != ValueKind::Array) return;
    // Only the element rows are cut: an array of 100 shows [0] to [63], while its row keeps the
    // length 100 for Refresh to compare.
    if (length > kMaxElements) truncated_ = true;
    for (std::size_t i = 0; i < length && i < kMaxElements; ++i) {
        const std::string index = "[" + std::to_string(i) + "]";
        AddValue(*type.element, path + index, index, depth + 1);
    }
}

// Gives 0 also when the component is gone or the path leads to no value.
std::size_t ComponentFields::LengthOf(const FieldRow& row) const {
    const Component* c = target();
    std::pair<const ValueType*, std::size_t> count{&row.path.valueType(), 0};
    if (!c || !row.path.Visit(*c, &CountElements, &count)) return 0;
    return count.second;
}

int ComponentFields::Find(std::string_view pathText) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].path.text() == pathText) return int(i);
    return -1;
}

// When the component is gone this gives true once, as the rows vanish, and false from then on.
bool ComponentFields::Refresh() {
    if (!target()) {
        const bool had = !rows_.empty();
        rows_.clear();
        return had;
    }
    for (const FieldRow& row : rows_) {
        if (row.kind() == ValueKind::Array && LengthOf(row) != row.length) {
            // Build replaces the list being looped over, so the loop must be left at once.
            Build();
            return true;
        }
    }
    return false;
}

bool ComponentFields::Read(const FieldRow& row, double* out) const {
    const Component* c = target();
    return c && row.columns() > 0 && row.path.Read(*c, out);
}

bool ComponentFields::Visit(const FieldRow& row, FieldInfo::Visitor visit, void* context) const {
    const Component* c = target();
    return c && row.path.Visit(*c, visit, context);
}

// Both tests are needed: the path must be writable and the kind must have a one-line form.
bool ComponentFields::Editable(const FieldRow& row) {
    if (!row.path.writable()) return false;
    switch (row.kind()) {
        case ValueKind::Bool:
        case ValueKind::Int:
        case ValueKind::Float:
        case ValueKind::Double:
        case ValueKind::String:
        case ValueKind::Enum:
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Vector4:
        case ValueKind::Quaternion:
        case ValueKind::Color32:
        case ValueKind::LayerMask: return true;
        default: return false;
    }
}

// Tests the component first, since the path is walked from it. The two refusals here fill error
// themselves; after that FieldPath decides and gets the same error string.
bool ComponentFields::Set(const FieldRow& row, std::string_view text, std::string& error) {
    Component* c = target();
    if (!c) {
        error = "the component is gone";
        return false;
    }
    if (!Editable(row)) {
        error = row.path.text() + " is shown only";
        return false;
    }
    return row.path.Set(*c, text, error);
}

}  // namespace platform
