/*
 * Converts a mesh source to and from its JSON form: null, an object naming a primitive, or a
 * string beginning with '@' for a model. Two tables drive both directions: kShapes says which
 * measures a primitive has, as a bit mask, and kMeasures gives each measure its key. Reading looks
 * up the shape, then matches the object's keys against its mask; writing walks kMeasures and puts
 * out the measures in the mask. A new measure therefore needs a bit, a row, and a case in both
 * ReadMeasure and WriteMeasure.
 */
#include "platform/data/MeshSourceValue.h"

#include <cstdint>
#include <string>

#include "platform/data/JsonPath.h"
#include "platform/data/Quoted.h"
#include "platform/data/ValueLinks.h"
#include "platform/data/ValueReader.h"
#include "platform/data/ValueWriter.h"
#include "platform/mesh/MeshSource.h"

namespace platform {

namespace {

// Bits of Shape::measures. Two of them, kSize and kSizeXZ, share the key "size", so a shape should
// carry at most one of the two.
enum Measure : std::uint16_t {
    kSize = 1 << 0,    // [x, y, z]
    kSizeXZ = 1 << 1,  // [x, z]
    kRadius = 1 << 2,
    kHeight = 1 << 3,
    kMajorRadius = 1 << 4,
    kMinorRadius = 1 << 5,
    kSegments = 1 << 6,
    kSides = 1 << 7,
    kSubdivisions = 1 << 8,
};

struct MeasureName {
    Measure measure;
    const char* key;
};

// In the order files list them.
constexpr MeasureName kMeasures[] = {
    {kSize, "size"},
    {kSizeXZ, "size"},
    {kRadius, "radius"},
    {kHeight, "height"},
    {kMajorRadius, "majorRadius"},
    {kMinorRadius, "minorRadius"},
    {kSegments, "segments"},
    {kSides, "sides"},
    {kSubdivisions, "subdivisions"},
};

struct Shape {
    MeshPrimitive primitive;
    const char* name;
    std::uint16_t measures;
};

// A plane's mask is 2 | 256 = 258, past eight bits, hence the 16-bit type. Row 0 is also what
// ShapeOf falls back to.
constexpr Shape kShapes[] = {
    {MeshPrimitive::Box, "box", kSize},
    {MeshPrimitive::Plane, "plane", kSizeXZ | kSubdivisions},
    {MeshPrimitive::Cylinder, "cylinder", kRadius | kHeight | kSegments},
    {MeshPrimitive::Capsule, "capsule", kRadius | kHeight | kSegments},
    {MeshPrimitive::Sphere, "sphere", kRadius | kSegments},
    {MeshPrimitive::Torus, "torus", kMajorRadius | kMinorRadius | kSegments | kSides},
    {MeshPrimitive::Ramp, "ramp", kSize},
};

constexpr const char* kExpected = "expected a mesh: null, {\"primitive\": \"box\", ...} or \"@models/file.glb#Mesh\"";
// This list and kKeyNames are written out by hand and have to follow kShapes and kMeasures.
constexpr const char* kShapeNames = "box, plane, cylinder, capsule, sphere, torus or ramp";
constexpr const char* kKeyNames =
    "primitive, size, radius, height, majorRadius, minorRadius, segments, sides or subdivisions";

const Shape* FindShape(const std::string& name) {
    for (const Shape& s : kShapes)
        if (name == s.name) return &s;
    return nullptr;
}

const Shape& ShapeOf(MeshPrimitive primitive) {
    for (const Shape& s : kShapes)
        if (s.primitive == primitive) return s;
    return kShapes[0];
}

// The measure of shape that key names; 0 when the shape has none of that name.
std::uint16_t MeasureOf(const Shape& shape, const std::string& key, bool& known) {
    // known tells a misspelt key from one that belongs to another shape. For "size" on a plane the
    // first row fits the key but not the mask (258 & 1 is 0), so the search goes on to the second
    // and returns kSizeXZ; "radius" on a box ends with known true and 0.
    known = false;
    for (const MeasureName& m : kMeasures) {
        if (key != m.key) continue;
        known = true;
        if (shape.measures & m.measure) return m.measure;
    }
    return 0;
}

std::string MeasureList(const Shape& shape) {
    std::string out;
    for (const MeasureName& m : kMeasures)
        if (shape.measures & m.measure) out += (out.empty() ? "" : ", ") + std::string(m.key);
    return out;
}

float ReadLength(const Json& value, const JsonPath& at) {
    const float f = ValueReader::ReadFloat(value, at);
    if (f <= 0.0f) ValueReader::Fail(at, "expected a length above 0");
    return f;
}

int ReadCount(const Json& value, const JsonPath& at, int lowest) {
    const int n = ValueReader::ReadInt(value, at);
    if (n < lowest || n > MeshSource::kMaxSegments)
        ValueReader::Fail(
            at, "expected a count of " + std::to_string(lowest) + ".." + std::to_string(MeshSource::kMaxSegments));
    return n;
}

// out needs room for n numbers. A bad entry is reported by its index: [2, 0, 1] fails at entry 1
// of the path.
void ReadSize(float* out, std::size_t n, const Json& value, const JsonPath& at) {
    ValueReader::ReadFloats(value, at, out, n, n == 3 ? "expected a size [x, y, z]" : "expected a size [x, z]");
    for (std::size_t i = 0; i < n; ++i)
        if (out[i] <= 0.0f) ValueReader::Fail(JsonPath(at, i), "expected a length above 0");
}

void ReadMeasure(MeshSource& s, std::uint16_t measure, const Json& value, const JsonPath& at) {
    float f[3] = {0, 0, 0};
    switch (measure) {
        case kSize:
            ReadSize(f, 3, value, at);
            s.size = Vector3(f[0], f[1], f[2]);
            return;
        case kSizeXZ:
            ReadSize(f, 2, value, at);
            // The second number is z, so [4, 6] becomes (4, 0, 6); WriteMeasure leaves y out
            // again.
            s.size = Vector3(f[0], 0.0f, f[1]);
            return;
        case kRadius: s.radius = ReadLength(value, at); return;
        case kHeight: s.height = ReadLength(value, at); return;
        case kMajorRadius: s.majorRadius = ReadLength(value, at); return;
        case kMinorRadius: s.minorRadius = ReadLength(value, at); return;
        case kSegments: s.segments = ReadCount(value, at, 3); return;
        case kSides: s.sides = ReadCount(value, at, 3); return;
        case kSubdivisions: s.subdivisions = ReadCount(value, at, 1); return;
        default: return;
    }
}

MeshSource ReadPrimitive(const Json& object, const JsonPath& where) {
    const auto p = object.find("primitive");
    if (p == object.end()) ValueReader::Fail(where, std::string("a mesh needs a \"primitive\" (") + kShapeNames + ")");
    const JsonPath pat(where, "primitive");
    if (!p->is_string()) ValueReader::Fail(pat, std::string("expected a primitive name (") + kShapeNames + ")");
    const Shape* shape = FindShape(p->get_ref<const std::string&>());
    if (!shape)
        ValueReader::Fail(
            pat, "unknown primitive " + Quoted(p->get_ref<const std::string&>()) + " (expected " + kShapeNames + ")");
    // Keys left out of the object keep the values set here.
    MeshSource s = MeshSource::Primitive(shape->primitive);
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == "primitive") continue;
        const JsonPath at(where, it.key());
        bool known = false;
        const std::uint16_t measure = MeasureOf(*shape, it.key(), known);
        if (!known) ValueReader::Fail(at, "unknown key " + Quoted(it.key()) + " in a mesh (" + kKeyNames + ")");
        if (!measure)
            ValueReader::Fail(at, std::string("a ") + shape->name + " has no " + Quoted(it.key()) + " (it takes " +
                                      MeasureList(*shape) + ")");
        ReadMeasure(s, measure, it.value(), at);
    }
    // Checked after the loop because the two radii may come in either order, and one may be left
    // at its starting value. Equal radii are refused too.
    if (s.primitive == MeshPrimitive::Torus && s.minorRadius >= s.majorRadius)
        ValueReader::Fail(where, "a torus's minorRadius must be below its majorRadius");
    return s;
}

// The inverse of ReadMeasure: a measure has to use the same field and the same order of numbers in
// both, or a written file reads back differently.
Json WriteMeasure(const MeshSource& s, std::uint16_t measure) {
    switch (measure) {
        case kSize:
            return Json::array(
                {ValueWriter::Number(s.size.x), ValueWriter::Number(s.size.y), ValueWriter::Number(s.size.z)});
        case kSizeXZ: return Json::array({ValueWriter::Number(s.size.x), ValueWriter::Number(s.size.z)});
        case kRadius: return ValueWriter::Number(s.radius);
        case kHeight: return ValueWriter::Number(s.height);
        case kMajorRadius: return ValueWriter::Number(s.majorRadius);
        case kMinorRadius: return ValueWriter::Number(s.minorRadius);
        case kSegments: return s.segments;
        case kSides: return s.sides;
        case kSubdivisions: return s.subdivisions;
        default: return nullptr;
    }
}

}  // namespace

// out is assigned only after its new value is complete, so a LoadError leaves it as it was.
void MeshSourceValue::Read(MeshSource& out, const Json& value, const JsonPath& where, ValueLinks& links) {
    if (value.is_null()) {
        out = MeshSource();
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.rfind('@', 0) != 0) ValueReader::Fail(where, kExpected);
        out = MeshSource::Model(links.Model(text, where));
    } else if (value.is_object()) {
        out = ReadPrimitive(value, where);
    } else {
        ValueReader::Fail(where, kExpected);
    }
}

// A model takes precedence over a primitive, and None becomes null before ShapeOf could turn it
// into a box.
Json MeshSourceValue::Write(const MeshSource& source) {
    if (source.model) return "@" + source.model->reference();
    if (source.primitive == MeshPrimitive::None) return nullptr;
    const Shape& shape = ShapeOf(source.primitive);
    Json out = Json::object();
    out["primitive"] = shape.name;
    // Writes each measure of the shape, even one still at its starting value, so the file does not
    // lean on those. A capsule gives primitive, radius, height, segments, in that order.
    for (const MeasureName& m : kMeasures)
        if (shape.measures & m.measure) out[m.key] = WriteMeasure(source, m.measure);
    return out;
}

}  // namespace platform
