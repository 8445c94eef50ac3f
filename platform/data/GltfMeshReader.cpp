/*
 * Turns one mesh of a parsed glTF model into a ModelMesh by appending each primitive's data to
 * arrays the whole mesh shares. Read finds which optional channels the mesh needs, reserves space
 * and then takes the primitives in order. Within a primitive the positions come first, because the
 * other readers work out its vertex count from how far the vertex array has grown. GltfAccessor
 * checks the layout of the data, and the code here checks counts, index ranges and finite values.
 * A refusal throws LoadError, so a half-read mesh is never returned.
 */
#include "platform/data/GltfMeshReader.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/data/FileErrors.h"
#include "platform/data/GltfAccessor.h"

namespace platform {

namespace {

// The array behind a namespace-scope initializer_list lives as long as the list itself, so these
// can be handed to an accessor at any time.
constexpr std::initializer_list<int> kFloat = {TINYGLTF_COMPONENT_TYPE_FLOAT};
constexpr std::initializer_list<int> kUnitComponents = {
    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT};
constexpr std::initializer_list<int> kIndexComponents = {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                                         TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                                         TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT};

// The file's frame is right-handed with +X to the left: mirroring X gives ours, and turns each
// triangle's winding around, so every face is read as (a, c, b).
Vector3 Mirrored(Vector3 v) { return {-v.x, v.y, v.z}; }

// Rounds to the nearest step: 0.5 gives 127.5 and so 128. Clamping first keeps 1.2 at 255 instead
// of wrapping in the cast. The value must not be NaN, which callers rule out with CheckFinite.
std::uint8_t UnitByte(float v) { return std::uint8_t(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Area-weighted face normals summed at each corner.
void FaceNormals(ModelMesh& out, std::size_t firstVertex, std::size_t firstIndex) {
    // Adds zero vectors for this primitive's vertices only; normals of earlier primitives are
    // already in place and keep their values.
    out.normals.resize(out.vertices.size(), Vector3{});
    for (std::size_t i = firstIndex; i + 2 < out.indices.size(); i += 3) {
        const int a = out.indices[i], b = out.indices[i + 1], c = out.indices[i + 2];
        // The cross product is twice the triangle's area long, so adding it unnormalised does the
        // weighting. Positions are already mirrored and corners already reordered here, so the
        // normal agrees with the final winding.
        const Vector3 n = Vector3::Cross(out.vertices[std::size_t(b)] - out.vertices[std::size_t(a)],
                                         out.vertices[std::size_t(c)] - out.vertices[std::size_t(a)]);
        for (int k : {a, b, c}) out.normals[std::size_t(k)] += n;
    }
    // Not Vector3::Normalize: its threshold would flatten the normals of a model made in millimetres.
    for (std::size_t v = firstVertex; v < out.normals.size(); ++v) {
        const float length = out.normals[v].magnitude();
        // A vertex that no triangle uses, or only triangles without area, sums to zero and gets
        // straight up; so does a sum that overflowed. Dividing by such a length would put NaN or
        // zero into the mesh.
        out.normals[v] = length > 0.0f && std::isfinite(length) ? out.normals[v] / length : Vector3(0, 1, 0);
    }
}

}  // namespace

GltfMeshReader::GltfMeshReader(const tinygltf::Model& model, std::string file, const ModelLimits& limits)
    : model_(model), file_(std::move(file)), limits_(limits) {}

// Callers rely on this never returning: the lines after a failed check use the value as if it had
// passed.
void GltfMeshReader::Refuse(const std::string& pointer, const std::string& message) const {
    throw LoadError{file_, pointer, message};
}

// -1 stands for an absent attribute. Callers test only the sign, so a negative index stored in the
// model counts as absent too.
int GltfMeshReader::Attribute(const tinygltf::Primitive& primitive, const char* name) {
    const auto it = primitive.attributes.find(name);
    return it == primitive.attributes.end() ? -1 : it->second;
}

std::shared_ptr<const ModelMesh> GltfMeshReader::Read(std::size_t index) const {
    // The caller must pass an index below the model's mesh count.
    const tinygltf::Mesh& mesh = model_.meshes[index];
    auto out = std::make_shared<ModelMesh>();
    out->file = file_;
    out->name = mesh.name;
    Channels channels;
    // One primitive with uvs or colours gives the whole mesh that channel; primitives without it
    // are filled with defaults, so the array stays parallel to the vertices. If no primitive has
    // the channel, its array stays empty.
    for (const tinygltf::Primitive& p : mesh.primitives) {
        channels.uvs = channels.uvs || Attribute(p, "TEXCOORD_0") >= 0;
        channels.colors = channels.colors || Attribute(p, "COLOR_0") >= 0;
    }
    Reserve(*out, mesh, channels);
    const std::string at = "/meshes/" + std::to_string(index) + "/primitives/";
    for (std::size_t i = 0; i < mesh.primitives.size(); ++i)
        ReadPrimitive(*out, mesh.primitives[i], at + std::to_string(i), channels);
    return out;
}

// A bad index counts as 0 here instead of being refused, since this only feeds the reservation.
std::size_t GltfMeshReader::AccessorCount(int accessor) const {
    return accessor >= 0 && std::size_t(accessor) < model_.accessors.size()
               ? model_.accessors[std::size_t(accessor)].count
               : 0;
}

// Once for the whole mesh: growing the arrays primitive by primitive to each one's exact size would
// copy them again for every primitive. The counts are only a hint here (checked as each is read),
// so the limits cap them.
void GltfMeshReader::Reserve(ModelMesh& out, const tinygltf::Mesh& mesh, Channels channels) const {
    std::size_t vertices = 0, indices = 0;
    for (const tinygltf::Primitive& p : mesh.primitives) {
        const std::size_t n = AccessorCount(Attribute(p, "POSITION"));
        // Capping each count before adding keeps one huge claim from wrapping the sum. With a
        // limit of 1000, counts of 900 and 5000 add up to 1900, and 1000 are reserved.
        vertices += std::min(n, limits_.maxVertices);
        // A primitive without indices uses each vertex once, so its index count is its vertex
        // count.
        indices += std::min(p.indices >= 0 ? AccessorCount(p.indices) : n, limits_.maxIndices);
        // Past both limits, further primitives cannot change what is reserved.
        if (vertices > limits_.maxVertices && indices > limits_.maxIndices) break;
    }
    vertices = std::min(vertices, limits_.maxVertices);
    out.vertices.reserve(vertices);
    out.normals.reserve(vertices);
    if (channels.uvs) out.uvs.reserve(vertices);
    if (channels.colors) out.colors.reserve(vertices);
    out.indices.reserve(std::min(indices, limits_.maxIndices));
}

void GltfMeshReader::ReadPrimitive(ModelMesh& out, const tinygltf::Primitive& primitive, const std::string& at,
                                   Channels channels) const {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES)
        Refuse(at + "/mode", "mode " + std::to_string(primitive.mode) + " is not read; only triangles (4) are");
    // Taken before anything is appended: these mark where this primitive's share of the arrays
    // begins.
    const std::size_t firstVertex = out.vertices.size();
    const std::size_t firstIndex = out.indices.size();
    ReadVertices(out, primitive, at);
    // Must run before the normals, because FaceNormals walks the triangles added here.
    ReadIndices(out, primitive, at, firstVertex);
    if (Attribute(primitive, "NORMAL") >= 0)
        ReadNormals(out, primitive, at, firstVertex);
    else
        FaceNormals(out, firstVertex, firstIndex);
    if (channels.uvs) ReadUVs(out, primitive, at, firstVertex);
    if (channels.colors) ReadColors(out, primitive, at, firstVertex);
}

// Attribute arrays are matched to vertices by position alone, so one element too few or too many
// would shift the values of every later primitive.
void GltfMeshReader::CheckCount(const GltfAccessor& accessor, std::size_t vertices, const std::string& at) const {
    if (accessor.count() != vertices)
        Refuse(at,
               "holds " + std::to_string(accessor.count()) + " elements for " + std::to_string(vertices) + " vertices");
}

void GltfMeshReader::CheckFinite(std::initializer_list<float> values, const std::string& at) const {
    for (float v : values)
        if (!std::isfinite(v)) Refuse(at, "holds a value that is not a finite number");
}

std::size_t GltfMeshReader::ReadVertices(ModelMesh& out, const tinygltf::Primitive& primitive,
                                         const std::string& at) const {
    const int index = Attribute(primitive, "POSITION");
    if (index < 0) Refuse(at + "/attributes", "a primitive needs a POSITION attribute");
    const std::string where = at + "/attributes/POSITION";
    const GltfAccessor positions(model_, index, {TINYGLTF_TYPE_VEC3}, kFloat, "a VEC3 of FLOAT", file_, where);
    // Earlier primitives passed this same check, so the subtraction cannot go below zero, and
    // unlike a sum it cannot overflow. With a limit of 1000 and 900 vertices held, 100 more fit
    // and 101 are refused.
    if (positions.count() > limits_.maxVertices - out.vertices.size())
        Refuse(where, "the mesh has more than " + std::to_string(limits_.maxVertices) + " vertices");
    for (std::size_t i = 0; i < positions.count(); ++i) {
        const Vector3 p(positions.Float(i, 0), positions.Float(i, 1), positions.Float(i, 2));
        CheckFinite({p.x, p.y, p.z}, where);
        out.vertices.push_back(Mirrored(p));
    }
    return positions.count();
}

void GltfMeshReader::ReadIndices(ModelMesh& out, const tinygltf::Primitive& primitive, const std::string& at,
                                 std::size_t first) const {
    // Only this primitive's vertices; its indices count from its own first vertex.
    const std::size_t vertices = out.vertices.size() - first;
    const std::string where = at + "/indices";
    std::size_t count = vertices;
    std::unique_ptr<GltfAccessor> indices;
    if (primitive.indices >= 0) {
        indices = std::make_unique<GltfAccessor>(
            model_, primitive.indices, std::initializer_list<int>{TINYGLTF_TYPE_SCALAR}, kIndexComponents,
            "a SCALAR of UNSIGNED_BYTE, UNSIGNED_SHORT or UNSIGNED_INT", file_, where);
        count = indices->count();
    }
    const std::string shown = indices ? where : at + "/attributes/POSITION";
    // The loop below takes three corners at a time without checking for a short last group, so 7
    // corners must stop here.
    if (count % 3 != 0) Refuse(shown, std::to_string(count) + " corners do not make whole triangles");
    if (count > limits_.maxIndices - out.indices.size())
        Refuse(shown, "the mesh has more than " + std::to_string(limits_.maxIndices / 3) + " triangles");
    for (std::size_t i = 0; i < count; i += 3) {
        // Without an index accessor the vertices are taken in order, three to a triangle; with
        // one, these defaults are overwritten.
        std::uint32_t corner[3] = {std::uint32_t(i), std::uint32_t(i + 1), std::uint32_t(i + 2)};
        for (int k = 0; k < 3 && indices; ++k) {
            corner[k] = indices->Index(i + std::size_t(k));
            // Compared before first is added, so a primitive cannot reach vertices that belong to
            // another one.
            if (corner[k] >= vertices)
                Refuse(where, "index " + std::to_string(corner[k]) + " is out of range (" + std::to_string(vertices) +
                                  " vertices)");
        }
        // Swaps the last two corners to match the mirrored positions and shifts them into the
        // shared array: with first at 10, corners 0, 1, 2 are stored as 10, 12, 11.
        for (int k : {0, 2, 1}) out.indices.push_back(int(first + corner[k]));
    }
}

void GltfMeshReader::ReadNormals(ModelMesh& out, const tinygltf::Primitive& primitive, const std::string& at,
                                 std::size_t first) const {
    const std::string where = at + "/attributes/NORMAL";
    const GltfAccessor normals(model_, Attribute(primitive, "NORMAL"), {TINYGLTF_TYPE_VEC3}, kFloat, "a VEC3 of FLOAT",
                               file_, where);
    CheckCount(normals, out.vertices.size() - first, where);
    for (std::size_t i = 0; i < normals.count(); ++i) {
        const Vector3 n(normals.Float(i, 0), normals.Float(i, 1), normals.Float(i, 2));
        CheckFinite({n.x, n.y, n.z}, where);
        // Mirrored like the positions, or lighting would come from the wrong side in X. The length
        // is kept as the file gives it.
        out.normals.push_back(Mirrored(n));
    }
}

void GltfMeshReader::ReadUVs(ModelMesh& out, const tinygltf::Primitive& primitive, const std::string& at,
                             std::size_t first) const {
    const int index = Attribute(primitive, "TEXCOORD_0");
    const std::size_t vertices = out.vertices.size() - first;
    if (index < 0) {
        // Zero uvs up to the current vertex count, so that the next primitive's uvs start at its
        // own first vertex.
        out.uvs.resize(out.vertices.size(), Vector2{});
        return;
    }
    const std::string where = at + "/attributes/TEXCOORD_0";
    const GltfAccessor uvs(model_, index, {TINYGLTF_TYPE_VEC2}, kUnitComponents,
                           "a VEC2 of FLOAT, UNSIGNED_BYTE or UNSIGNED_SHORT", file_, where);
    CheckCount(uvs, vertices, where);
    // The file's v runs down from the top of the image; ours runs up.
    for (std::size_t i = 0; i < vertices; ++i) {
        // A v of 0.25 in the file becomes 0.75.
        const Vector2 uv(uvs.Float(i, 0), 1.0f - uvs.Float(i, 1));
        CheckFinite({uv.x, uv.y}, where);
        out.uvs.push_back(uv);
    }
}

void GltfMeshReader::ReadColors(ModelMesh& out, const tinygltf::Primitive& primitive, const std::string& at,
                                std::size_t first) const {
    const int index = Attribute(primitive, "COLOR_0");
    const std::size_t vertices = out.vertices.size() - first;
    if (index < 0) {
        // Opaque white for a primitive without colours in a mesh where another has them.
        out.colors.resize(out.vertices.size(), Color32(255, 255, 255, 255));
        return;
    }
    const std::string where = at + "/attributes/COLOR_0";
    const GltfAccessor colors(model_, index, {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, kUnitComponents,
                              "a VEC3 or VEC4 of FLOAT, UNSIGNED_BYTE or UNSIGNED_SHORT", file_, where);
    CheckCount(colors, vertices, where);
    for (std::size_t i = 0; i < vertices; ++i) {
        // A VEC3 colour fills only the first three, so its alpha stays 1 and is stored as 255.
        float c[4] = {1, 1, 1, 1};
        for (int k = 0; k < colors.components(); ++k) c[k] = colors.Float(i, k);
        // Has to come before UnitByte, whose rounding has no defined result for NaN.
        CheckFinite({c[0], c[1], c[2], c[3]}, where);
        out.colors.emplace_back(UnitByte(c[0]), UnitByte(c[1]), UnitByte(c[2]), UnitByte(c[3]));
    }
}

}  // namespace platform
