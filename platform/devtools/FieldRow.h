#pragma once

#include <cstddef>
#include <string>

#include "platform/data/FieldPath.h"

namespace platform {

// One reflected value of an inspected component as a line of the inspector: a field, a field of a
// record, or an element of an array, reached from the component by its path.
struct FieldRow {
    std::string label;  // the field's name, or "[2]" for an element
    FieldPath path;     // "Type.record.field[2]"
    int depth = 0;      // 0 for the component's own fields
    // A record or an array: the rows of its parts follow, one deeper.
    bool header = false;
    // An array: its length when the rows were made (rows are made again when it changes).
    std::size_t length = 0;

    ValueKind kind() const { return path.valueType().kind; }
    // Numbers a plot can follow: a number, a bool, an enum or a vector's coordinates.
    int columns() const { return path.columnCount(); }
};

}  // namespace platform
