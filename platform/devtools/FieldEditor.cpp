/*
 * Draws one inspector row's value and turns a committed edit into text. Draw picks the widget: a
 * graph for curves, a line of text for kinds without number columns, and otherwise an enum,
 * colour, vector or number widget fed from up to four doubles. Nothing here writes to the
 * component; the caller applies the text. The value widgets share the label "##v", so the caller
 * must push a different ID for each row.
 */
#include "platform/devtools/FieldEditor.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <imgui.h>

#include "platform/core/EventList.h"
#include "platform/core/Quaternion.h"
#include "platform/core/ResponseCurve.h"
#include "platform/devtools/ComponentFields.h"
#include "platform/devtools/ValueText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplate.h"

namespace platform::FieldEditor {

namespace {

// Widget buffers are filled from the field again each frame, so text typed but left without Enter
// changes nothing.
constexpr ImGuiInputTextFlags kCommit = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll;
constexpr int kCurvePoints = 48;
constexpr std::size_t kTextRoom = 512;

// The returned pointer belongs to the object's name, so it is used at once and not kept.
const char* NameOf(const GameObject* object) { return object ? object->name().c_str() : "None"; }

// What Describe gets through its untyped context pointer. The buffer belongs to the caller, and
// room counts the terminating zero.
struct Shown {
    const ValueType* type;
    char* text;
    std::size_t room;
};

// Cuts what does not fit: with room for 512, a string of 600 bytes keeps its first 511 and a zero.
// Room must be at least 1, or the subtraction wraps around.
void Copy(Shown& shown, std::string_view s) {
    const std::size_t n = s.size() < shown.room - 1 ? s.size() : shown.room - 1;
    std::memcpy(shown.text, s.data(), n);
    shown.text[n] = '\0';
}

// The shown-only kinds as one line of text.
void Describe(const void* value, void* context) {
    // The value pointer is the field's raw storage, so each cast below must match the C++ type
    // that its kind stands for.
    Shown& shown = *static_cast<Shown*>(context);
    const ValueType& type = *shown.type;
    // Holds only the short formatted results. Names and strings go straight to Copy, as they can
    // be longer than 96 bytes.
    char line[96];
    switch (type.kind) {
        case ValueKind::String: Copy(shown, *static_cast<const std::string*>(value)); return;
        case ValueKind::ObjectRef: Copy(shown, NameOf(*static_cast<GameObject* const*>(value))); return;
        case ValueKind::TransformRef: {
            const Transform* t = *static_cast<Transform* const*>(value);
            Copy(shown, NameOf(t ? &t->gameObject() : nullptr));
            return;
        }
        case ValueKind::ComponentRef: {
            // Read through the type's own getRef, not by a cast like the other references. A
            // component without an object shows as "None", because gameObject() is asked only of
            // an attached one.
            const Component* c = type.getRef(value);
            Copy(shown, NameOf(c && c->attached() ? &c->gameObject() : nullptr));
            return;
        }
        case ValueKind::TemplateRef: {
            const ObjectTemplate* t = *static_cast<const ObjectTemplate* const*>(value);
            Copy(shown, t ? std::string_view(t->name()) : std::string_view("None"));
            return;
        }
        case ValueKind::Events:
            std::snprintf(line, sizeof line, "%d calls", static_cast<const EventList*>(value)->listenerCount());
            break;
        case ValueKind::Array: std::snprintf(line, sizeof line, "%zu elements", type.size(value)); break;
        case ValueKind::MeshSource: std::snprintf(line, sizeof line, "mesh"); break;
        default: line[0] = '\0'; break;
    }
    Copy(shown, line);
}

struct CurveSamples {
    float values[kCurvePoints];
    int keys = 0;
};

void SampleCurve(const void* value, void* context) {
    const ResponseCurve& curve = *static_cast<const ResponseCurve*>(value);
    CurveSamples& out = *static_cast<CurveSamples*>(context);
    out.keys = curve.length();
    // The samples run from the first key to the last: keys at times 2 and 4 put sample 0 at 2 and
    // sample 47 at 4, in 47 equal steps. An empty curve uses 0 to 1, which avoids front() on an
    // empty list; a single key gives 48 samples at one time, a flat line.
    const float from = out.keys ? curve.keys().front().time : 0.0f, to = out.keys ? curve.keys().back().time : 1.0f;
    for (int i = 0; i < kCurvePoints; ++i)
        out.values[i] = curve.Evaluate(from + (to - from) * float(i) / float(kCurvePoints - 1));
}

bool DrawCurve(const ComponentFields& inspector, const FieldRow& row) {
    CurveSamples samples;
    if (!inspector.Visit(row, &SampleCurve, &samples)) return false;
    char overlay[32];
    std::snprintf(overlay, sizeof overlay, "%d keys", samples.keys);
    // FLT_MAX for both limits lets the library fit the vertical scale to the samples, and a width
    // of -FLT_MIN fills the cell.
    ImGui::PlotLines("##v", samples.values, kCurvePoints, 0, overlay, FLT_MAX, FLT_MAX, ImVec2(-FLT_MIN, 40.0f));
    return false;
}

bool DrawEnum(const ValueType& type, double number, std::string& text) {
    // Stays "?" when the field holds a number that no entry names. If several entries share the
    // value, the last one is shown.
    const char* current = "?";
    for (const EnumEntry& e : type.enumNames)
        if (double(e.value) == number) current = e.name.data();
    bool committed = false;
    if (ImGui::BeginCombo("##v", current)) {
        for (const EnumEntry& e : type.enumNames) {
            ImGui::PushID(e.name.data(), e.name.data() + e.name.size());
            char name[96];
            std::snprintf(name, sizeof name, "%.*s", int(e.name.size()), e.name.data());
            if (ImGui::Selectable(name, double(e.value) == number)) {
                // The edit is committed as the entry's name, not its number.
                text = ValueText::String(e.name);
                committed = true;
            }
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    return committed;
}

// Reads all four doubles whatever the kind, so the caller must supply four. Only the first n are
// shown and written back; a quaternion is shown and written as three angles, so the identity 0, 0,
// 0, 1 appears as 0, 0, 0.
bool DrawVector(ValueKind kind, const double* v, std::string& text) {
    float f[4] = {float(v[0]), float(v[1]), float(v[2]), float(v[3])};
    int n = kind == ValueKind::Vector2 ? 2 : kind == ValueKind::Vector3 ? 3 : 4;
    if (kind == ValueKind::Quaternion) {
        // Edited as Euler degrees, which the reader takes for a rotation.
        const Vector3 e = Quaternion(f[0], f[1], f[2], f[3]).eulerAngles();
        f[0] = e.x, f[1] = e.y, f[2] = e.z;
        n = 3;
    }
    const bool done = n == 2   ? ImGui::InputFloat2("##v", f, "%g", kCommit)
                      : n == 3 ? ImGui::InputFloat3("##v", f, "%g", kCommit)
                               : ImGui::InputFloat4("##v", f, "%g", kCommit);
    if (done) text = ValueText::Floats(f, n);
    return done;
}

bool DrawColor(const double* v, std::string& text) {
    float c[4] = {float(v[0]) / 255.0f, float(v[1]) / 255.0f, float(v[2]) / 255.0f, float(v[3]) / 255.0f};
    // ColorEdit4 reports each change without waiting for Enter, so dragging a slider commits again
    // and again.
    if (!ImGui::ColorEdit4("##v", c, ImGuiColorEditFlags_Uint8 | ImGuiColorEditFlags_AlphaBar)) return false;
    // Clamps before rounding, so the result fits a byte: 0.5 gives 127.5 and becomes 128, while
    // 1.2 becomes 255.
    const auto byte = [](float f) { return std::uint8_t(f <= 0.0f ? 0 : f >= 1.0f ? 255 : std::lround(f * 255.0f)); };
    text = ValueText::Color(Color32{byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3])});
    return true;
}

bool DrawNumber(ValueKind kind, double v, std::string& text) {
    switch (kind) {
        case ValueKind::Bool: {
            bool b = v != 0.0;
            if (!ImGui::Checkbox("##v", &b)) return false;
            text = ValueText::Bool(b);
            return true;
        }
        case ValueKind::Int: {
            // A double holds every 32-bit integer exactly, so the trip through v loses nothing.
            int i = int(v);
            if (!ImGui::InputInt("##v", &i, 0, 0, kCommit)) return false;
            text = ValueText::Integer(i);
            return true;
        }
        case ValueKind::Float: {
            float f = float(v);
            if (!ImGui::InputFloat("##v", &f, 0.0f, 0.0f, "%g", kCommit)) return false;
            text = ValueText::Float(f);
            return true;
        }
        case ValueKind::Double: {
            double d = v;
            if (!ImGui::InputDouble("##v", &d, 0.0, 0.0, "%.10g", kCommit)) return false;
            text = ValueText::Double(d);
            return true;
        }
        case ValueKind::LayerMask: {
            // Kept unsigned so that all 32 bits can be edited: a full mask reads 4294967295, which
            // an int input could not hold.
            std::uint32_t bits = std::uint32_t(v);
            if (!ImGui::InputScalar("##v", ImGuiDataType_U32, &bits, nullptr, nullptr, "%u", kCommit)) return false;
            text = ValueText::Integer(bits);
            return true;
        }
        default: return false;
    }
}

bool DrawText(const ComponentFields& inspector, const FieldRow& row, bool editable, std::string& text) {
    char value[kTextRoom];
    Shown shown{&row.path.valueType(), value, sizeof value};
    value[0] = '\0';
    if (!inspector.Visit(row, &Describe, &shown)) {
        ImGui::TextDisabled("-");
        return false;
    }
    if (!editable) {
        ImGui::TextUnformatted(value);
        return false;
    }
    // A string too long for the box is shown, never cut short by an edit.
    if (std::strlen(value) + 1 >= sizeof value) {
        // Copy stops at 511 bytes, so a full buffer may hold a cut value. A string of 510 bytes
        // can still be edited; one of 511 or more is only shown.
        ImGui::TextUnformatted(value);
        return false;
    }
    if (!ImGui::InputText("##v", value, sizeof value, kCommit)) return false;
    text = ValueText::String(value);
    return true;
}

}  // namespace

bool Draw(const ComponentFields& inspector, const FieldRow& row, std::string& text) {
    const ValueKind kind = row.kind();
    const bool editable = ComponentFields::Editable(row);
    if (kind == ValueKind::Curve) return DrawCurve(inspector, row);
    if (row.columns() == 0) return DrawText(inspector, row, editable, text);
    // Slots the row does not fill stay zero, which lets the vector and colour widgets read all
    // four.
    double v[4] = {0, 0, 0, 0};
    if (!inspector.Read(row, v)) {
        ImGui::TextDisabled("-");
        return false;
    }
    ImGui::BeginDisabled(!editable);
    bool committed = false;
    // Enum and Color32 are picked by kind first; the column count alone would send them to the
    // vector or number widget.
    if (kind == ValueKind::Enum) {
        committed = DrawEnum(row.path.valueType(), v[0], text);
    } else if (kind == ValueKind::Color32) {
        committed = DrawColor(v, text);
    } else if (row.columns() > 1) {
        committed = DrawVector(kind, v, text);
    } else {
        committed = DrawNumber(kind, v[0], text);
    }
    ImGui::EndDisabled();
    // A second guard beside the disabled state: a row that is not editable never reports a commit.
    return committed && editable;
}

}  // namespace platform::FieldEditor
