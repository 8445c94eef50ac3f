#pragma once

// Writes small glTF 2.0 model files for tests, in the file format's own convention (right-handed, +X to
// the left, counter-clockwise front faces, texture v running down), as an exporter would. The document
// stays editable, so a test can break one thing in an otherwise good file.

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace gltftest {

using platform::Json;

constexpr int kUnsignedByte = 5121;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kFloat = 5126;

struct GltfMesh {
    std::string name;
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<float, 2>> uvs;
    std::vector<std::array<float, 4>> colors;
    std::vector<std::uint32_t> indices;
    int indexType = kUnsignedShort;
};

// A box of this size centred on the origin: 24 vertices (4 per face), 12 triangles whose
// Cross(b - a, c - a) points out of the box, uvs 0..1 per face, each face a colour of its own.
inline GltfMesh Box(std::string name, std::array<float, 3> size) {
    GltfMesh m;
    m.name = std::move(name);
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {1.0f, -1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const auto first = std::uint32_t(m.positions.size());
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& c : corners) {
                std::array<float, 3> p{}, n{};
                p[std::size_t(axis)] = side * size[std::size_t(axis)] * 0.5f;
                p[std::size_t(u)] = c[0] * size[std::size_t(u)] * 0.5f;
                p[std::size_t(v)] = c[1] * size[std::size_t(v)] * 0.5f;
                n[std::size_t(axis)] = side;
                m.positions.push_back(p);
                m.normals.push_back(n);
                m.uvs.push_back({(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f});
                m.colors.push_back({axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f, 1.0f});
            }
            // Corners run counter-clockwise about +axis (u, v, axis is right-handed): flip for the far side.
            const std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3}, back[6] = {0, 2, 1, 0, 3, 2};
            for (std::uint32_t k : side > 0 ? quad : back) m.indices.push_back(first + k);
        }
    return m;
}

// A flat square of cells x cells quads in the XZ plane, facing up, 32-bit indices (a track's ground).
inline GltfMesh Grid(std::string name, int cells, float extent) {
    GltfMesh m;
    m.name = std::move(name);
    m.indexType = kUnsignedInt;
    const float step = 2.0f * extent / float(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            m.positions.push_back({-extent + float(x) * step, 0.0f, -extent + float(z) * step});
            m.normals.push_back({0, 1, 0});
            m.uvs.push_back({float(x) / float(cells), float(z) / float(cells)});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            const auto a = std::uint32_t(z * (cells + 1) + x), b = a + 1, c = a + std::uint32_t(cells) + 1, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

// A document of these meshes with all their data in one buffer (buffers[0], bytes in bin).
struct GltfModel {
    Json document;
    std::vector<unsigned char> bin;

    static GltfModel Of(const std::vector<GltfMesh>& meshes) {
        GltfModel g;
        g.document = {{"asset", {{"version", "2.0"}, {"generator", "pelmora tests"}}},
                      {"buffers", Json::array()},
                      {"bufferViews", Json::array()},
                      {"accessors", Json::array()},
                      {"meshes", Json::array()}};
        for (const GltfMesh& m : meshes) g.AddMesh(m);
        g.document["buffers"].push_back({{"byteLength", g.bin.size()}});
        return g;
    }

    // A binary file: header, JSON chunk, binary chunk.
    std::vector<unsigned char> Glb() const {
        std::string json = document.dump();
        while (json.size() % 4) json += ' ';
        std::vector<unsigned char> body = bin;
        while (body.size() % 4) body.push_back(0);
        std::vector<unsigned char> out;
        Word(out, 0x46546C67);  // "glTF"
        Word(out, 2);
        Word(out, std::uint32_t(12 + 8 + json.size() + (body.empty() ? 0 : 8 + body.size())));
        Word(out, std::uint32_t(json.size()));
        Word(out, 0x4E4F534A);  // "JSON"
        out.insert(out.end(), json.begin(), json.end());
        if (!body.empty()) {
            Word(out, std::uint32_t(body.size()));
            Word(out, 0x004E4942);  // "BIN"
            out.insert(out.end(), body.begin(), body.end());
        }
        return out;
    }

    // A text file whose buffer is this URI; "" embeds the bytes as base64 data.
    std::string Gltf(const std::string& bufferUri = "") const {
        Json d = document;
        d["buffers"][0]["uri"] = bufferUri.empty() ? "data:application/octet-stream;base64," + Base64(bin) : bufferUri;
        return d.dump(2);
    }

    static void Write(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        Write(file, std::vector<unsigned char>(text.begin(), text.end()));
    }

private:
    static void Word(std::vector<unsigned char>& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }

    static std::string Base64(const std::vector<unsigned char>& bytes) {
        static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            const std::uint32_t n = std::uint32_t(bytes[i]) << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                    (i + 2 < bytes.size() ? bytes[i + 2] : 0);
            out += digits[n >> 18 & 63];
            out += digits[n >> 12 & 63];
            out += i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=';
            out += i + 2 < bytes.size() ? digits[n & 63] : '=';
        }
        return out;
    }

    // Appends one accessor (and its view) of count elements of type ("VEC3") and component type.
    template <typename T> int Accessor(const std::vector<T>& values, std::size_t count, const char* type,
                                       int componentType, bool normalized = false) {
        while (bin.size() % 4) bin.push_back(0);
        const std::size_t offset = bin.size(), bytes = values.size() * sizeof(T);
        bin.resize(offset + bytes);
        if (bytes) std::memcpy(bin.data() + offset, values.data(), bytes);
        const int view = int(document["bufferViews"].size());
        document["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
        Json accessor = {{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}};
        if (normalized) accessor["normalized"] = true;
        document["accessors"].push_back(accessor);
        return int(document["accessors"].size()) - 1;
    }

    void AddMesh(const GltfMesh& m) {
        Json attributes = Json::object();
        attributes["POSITION"] = Accessor(m.positions, m.positions.size(), "VEC3", kFloat);
        if (!m.normals.empty()) attributes["NORMAL"] = Accessor(m.normals, m.normals.size(), "VEC3", kFloat);
        if (!m.uvs.empty()) attributes["TEXCOORD_0"] = Accessor(m.uvs, m.uvs.size(), "VEC2", kFloat);
        if (!m.colors.empty()) attributes["COLOR_0"] = Accessor(m.colors, m.colors.size(), "VEC4", kFloat);
        Json primitive = {{"attributes", attributes}};
        if (!m.indices.empty()) primitive["indices"] = Indices(m);
        document["meshes"].push_back({{"name", m.name}, {"primitives", Json::array({primitive})}});
    }

    int Indices(const GltfMesh& m) {
        if (m.indexType == kUnsignedByte)
            return Accessor(std::vector<std::uint8_t>(m.indices.begin(), m.indices.end()), m.indices.size(), "SCALAR",
                            kUnsignedByte);
        if (m.indexType == kUnsignedShort)
            return Accessor(std::vector<std::uint16_t>(m.indices.begin(), m.indices.end()), m.indices.size(), "SCALAR",
                            kUnsignedShort);
        return Accessor(m.indices, m.indices.size(), "SCALAR", kUnsignedInt);
    }
};

}  // namespace gltftest
