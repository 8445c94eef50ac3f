#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devtools/FieldRow.h"
#include "platform/devtools/LiveComponent.h"

namespace platform {

class ComponentType;
class TypeInfo;
struct ValueType;

// The reflected fields of one component as editable rows, through the same declarations and the same
// reader that scene files use: an edit is checked like a file value and changes nothing unless it reads
// whole. Every read and edit walks from the component again, so rows never point into a value that
// moved (an array that grew); rows are made again when an array's length changes. Arrays show their
// first kMaxElements elements and a component at most kMaxRows rows, so that no content makes the
// inspector unbounded.
class ComponentFields {
public:
    static constexpr std::size_t kMaxElements = 64;
    static constexpr std::size_t kMaxRows = 2048;

    // nullptr, or a component of an unregistered class, shows nothing.
    void Inspect(Component* component);
    // nullptr once the component is gone.
    Component* target() const { return target_.get(); }
    const ComponentType* type() const { return type_; }
    const std::vector<FieldRow>& rows() const { return rows_; }
    // Some rows were left out (kMaxRows, kMaxElements).
    bool truncated() const { return truncated_; }
    // The row of a path ("Type.field.sub"), or -1.
    int Find(std::string_view pathText) const;

    // Makes the rows again when an array changed its length (true then). Call before reading the rows
    // of a frame.
    bool Refresh();

    // columns() numbers of the row's value; false when the component is gone or the value does not exist.
    bool Read(const FieldRow& row, double* out) const;
    // The value itself, to a visitor that must not keep it (see FieldPath::Visit).
    bool Visit(const FieldRow& row, FieldInfo::Visitor visit, void* context) const;
    // Settings and state of the kinds a line can edit (numbers, bools, enums, vectors, rotations,
    // colours, layer masks, strings); records, arrays, curves, event lists and references are shown only.
    static bool Editable(const FieldRow& row);
    // Sets the value from its file text (ValueText); false with a one-line reason.
    bool Set(const FieldRow& row, std::string_view text, std::string& error);

private:
    void Build();
    void AddFields(const TypeInfo& type, const std::string& prefix, int depth);
    void AddValue(const ValueType& type, std::string path, std::string label, int depth);
    std::size_t LengthOf(const FieldRow& row) const;

    LiveComponent target_;
    const ComponentType* type_ = nullptr;
    std::vector<FieldRow> rows_;
    bool truncated_ = false;
};

}  // namespace platform
