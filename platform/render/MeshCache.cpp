/*
 * Hands out shared meshes, looked up by a text key built from their source. One table serves the
 * whole process; it holds weak pointers, so the callers' shared pointers alone keep a mesh alive.
 * A lookup that finds no live mesh builds one and records it under the key.
 */
#include "platform/render/MeshCache.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/mesh/MeshSource.h"
#include "platform/render/PrimitiveMeshes.h"

namespace platform {

namespace {

struct Entry {
    std::weak_ptr<Mesh> mesh;
    // The model mesh it was made from: another library may read the same file into a new one.
    std::weak_ptr<const ModelMesh> model;
};

struct Cache {
    std::unordered_map<std::string, Entry> entries;
    std::size_t sweepAt = 64;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Writes the float's bits as an integer, so 1.0 adds "1065353216," and two sizes share a key only
// when bit-identical.
void Append(std::string& key, float f) { key += std::to_string(std::bit_cast<std::uint32_t>(f)) + ','; }

std::string KeyOf(const MeshSource& s) {
    // Shape keys start with a number, so the "@" keeps model keys apart from them.
    if (s.model) return "@" + s.model->reference();
    std::string key = std::to_string(int(s.primitive)) + ':';
    for (float f : {s.size.x, s.size.y, s.size.z, s.radius, s.height, s.majorRadius, s.minorRadius}) Append(key, f);
    return key + std::to_string(s.segments) + ',' + std::to_string(s.sides) + ',' + std::to_string(s.subdivisions);
}

Mesh FromModel(const ModelMesh& model) {
    Mesh mesh(model.name);
    mesh.SetVertices(model.vertices);
    mesh.SetNormals(model.normals);
    mesh.SetUVs(model.uvs);
    mesh.SetColors(model.colors);
    mesh.SetTriangles(model.indices);
    return mesh;
}

// Forgets the meshes nobody holds any more, once the table has doubled since the last sweep.
void Sweep(Cache& cache) {
    if (cache.entries.size() < cache.sweepAt) return;
    std::erase_if(cache.entries, [](const auto& e) { return e.second.mesh.expired(); });
    // With 40 entries left the next sweep waits for 80; with 10 left, for 64.
    cache.sweepAt = std::max<std::size_t>(64, 2 * cache.entries.size());
}

}  // namespace

std::shared_ptr<Mesh> MeshCache::Get(const MeshSource& source) {
    if (source.empty()) return nullptr;
    Cache& cache = TheCache();
    Entry& entry = cache.entries[KeyOf(source)];
    std::shared_ptr<Mesh> mesh = entry.mesh.lock();
    if (mesh && (!source.model || entry.model.lock() == source.model)) return mesh;
    mesh = std::make_shared<Mesh>(source.model ? FromModel(*source.model) : PrimitiveMeshes::Make(source));
    entry.mesh = mesh;
    entry.model = source.model;
    // Runs after the entry is filled: a still empty one would count as expired and be erased.
    Sweep(cache);
    return mesh;
}

}  // namespace platform
