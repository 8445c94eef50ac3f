#pragma once

#include <string>

namespace platform {

class ComponentFields;
struct FieldRow;

// The value widget of one inspector row, drawn with the immediate-mode library in the current cell:
// an input for what the row can edit (committed with Enter, or at once for checkboxes, lists and
// colours), the value as text for what it shows only (references by their object's name, curves as a
// small graph). Allocates nothing unless an edit is committed.
namespace FieldEditor {

// True when the user committed an edit; text is then the new value as a file writes it.
bool Draw(const ComponentFields& inspector, const FieldRow& row, std::string& text);

}  // namespace FieldEditor

}  // namespace platform
