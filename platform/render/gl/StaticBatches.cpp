/*
 * Merges the meshes of static renderers into shared ones and yields draw items for the stretches
 * shown in the current pass. Offer stamps a known, unchanged member with the pass number or queues
 * the renderer; a single queued renderer makes End rebuild all batches from the stamped members
 * plus the queue. End then works out the runs, which Gather reads, so Gather must follow End. The
 * position, normal and index arrays belong to the batch being filled, and Finish empties them
 * before the next one starts.
 */
#include "platform/render/gl/StaticBatches.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/DrawItem.h"
#include "platform/render/gl/Frustum.h"
#include "platform/render/gl/LinearColor.h"
#include "platform/render/gl/ModelPlacement.h"
#include "platform/render/gl/SurfaceKey.h"
#include "platform/scene/GameObject.h"

namespace platform::gl {

namespace {

std::uint8_t ToScreen8(float linear) {
    const float c = std::clamp(linear, 0.0f, 1.0f);
    const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return std::uint8_t(std::lround(s * 255.0f));
}

// The colour a merged vertex carries: the renderer's, times the mesh's own where the material asks for
// it (multiplied in linear light, as the shader would).
Color32 Baked(Color32 material, bool vertexColors, const Color32* vertex) {
    // Without a vertex colour the material's bytes pass through unchanged, sparing them a round
    // trip through linear light.
    if (!vertexColors || !vertex) return material;
    const Vector4 a = LinearColor(material), b = LinearColor(*vertex);
    return {ToScreen8(a.x * b.x), ToScreen8(a.y * b.y), ToScreen8(a.z * b.z),
            std::uint8_t(std::lround(a.w * b.w * 255.0f))};
}

// Rounds down rather than toward zero, so with 64-metre cells 130 falls in cell 2 and -1 in cell
// -1, not in cell 0 beside +1. The clamp keeps the conversion to int in range, and non-finite
// input lands in cell 0.
int Cell(float v) {
    if (!std::isfinite(v)) return 0;
    return int(std::clamp(std::floor(v / StaticBatches::kCellSize), -1e6f, 1e6f));
}

std::uint8_t SurfaceOf(const MeshRenderer& r) { return SurfaceKey(r.drawnMaterial(), r.receiveShadows, r.lightProbes); }

// Compares ownership, not addresses: the two match when neither orders before the other. This
// works on an expired weak pointer without locking it.
bool SameMesh(const std::weak_ptr<const Mesh>& a, const std::shared_ptr<Mesh>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

StaticBatches::~StaticBatches() = default;

void StaticBatches::Begin() {
    // Advancing the number makes all members count as unseen without visiting them.
    ++pass_;
    pending_.clear();
}

// Rebuild does not clear the slots of renderers it drops, so a slot may hold an index that is gone
// or now belongs to another renderer. The range checks and the final pointer comparison catch
// both.
StaticBatch::Member* StaticBatches::MemberOf(const MeshRenderer& renderer) {
    const MeshRenderer::BatchSlot& s = renderer.batchSlot();
    if (s.owner != this || s.batch < 0 || s.batch >= int(batches_.size())) return nullptr;
    auto& members = batches_[std::size_t(s.batch)]->members;
    if (s.member < 0 || s.member >= int(members.size())) return nullptr;
    StaticBatch::Member& m = members[std::size_t(s.member)];
    return m.renderer == &renderer ? &m : nullptr;
}

bool StaticBatches::Offer(MeshRenderer& renderer, const MeshFilter& filter) {
    const GameObject& go = renderer.gameObject();
    // With batching off no member is stamped, so End produces no runs, though the batches
    // themselves stay.
    if (!enabled_ || !go.isStatic()) return false;
    const Mesh* mesh = filter.sharedMesh();
    // Rebuild dereferences the mesh without a check, relying on this test and on the mesh staying
    // set until End.
    if (!mesh || mesh->vertexCount() == 0 || mesh->isDynamic() || renderer.drawnMaterial().transparent) return false;
    if (StaticBatch::Member* m = MemberOf(renderer)) {
        const StaticBatch& batch = *batches_[std::size_t(renderer.batchSlot().batch)];
        // Covers what was baked into the batch except colour. The cell needs no test of its own,
        // as it follows from the mesh and transform versions.
        if (SameMesh(m->mesh, filter.sharedMeshPtr()) && m->meshVersion == mesh->version() &&
            m->transformVersion == go.transform().version() && batch.key.layer == go.layer() &&
            batch.key.surface == SurfaceOf(renderer) && batch.key.castShadows == renderer.castShadows) {
            m->seen = pass_;
            if (m->color != renderer.drawnMaterial().color)
                Recolor(*batches_[std::size_t(renderer.batchSlot().batch)], *m, renderer.drawnMaterial().color, *mesh);
            return true;
        }
    }
    // A changed member is left unstamped, so Rebuild drops its old entry and takes the renderer
    // once, from this queue.
    pending_.push_back(&renderer);
    return true;
}

void StaticBatches::End() {
    // Must precede FindRuns, because it replaces the members that the runs are built from.
    if (!pending_.empty()) Rebuild();
    pending_.clear();
    for (auto& batch : batches_) {
        FindRuns(*batch, pass_);
        batch->gpu->Sync(*batch->mesh);
    }
}

// The centre of the placed bounds picks the cell, so a mesh spanning x 60 to 80 goes whole into
// cell 1 (centre 70). Height plays no part.
StaticBatch::Key StaticBatches::KeyOf(const MeshRenderer& renderer, const Mesh& mesh) const {
    Matrix4x4 model;
    float normal[9];
    ModelPlacement(renderer.transform(), model, normal);
    Vector3 lo, hi;
    TransformBounds(model, mesh.bounds().min(), mesh.bounds().max(), lo, hi);
    const Vector3 c = (lo + hi) * 0.5f;
    StaticBatch::Key key;
    key.layer = renderer.gameObject().layer();
    key.surface = SurfaceOf(renderer);
    key.castShadows = renderer.castShadows;
    key.cellX = Cell(c.x);
    key.cellZ = Cell(c.z);
    return key;
}

void StaticBatches::Rebuild() {
    // Only renderers found shown in this pass are alive to be read.
    entries_.clear();
    for (const auto& batch : batches_)
        for (const StaticBatch::Member& m : batch->members)
            if (m.seen == pass_) entries_.push_back({m.renderer, batch->key});
    // Stamped members kept their key, since Offer found them unchanged; only queued renderers need
    // one computed.
    for (MeshRenderer* r : pending_) entries_.push_back({r, KeyOf(*r, *r->GetComponent<MeshFilter>()->sharedMesh())});
    // Brings equal keys together, so the loop below need only compare each entry with the latest
    // batch.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    batches_.clear();
    for (const Entry& e : entries_) {
        const Mesh& mesh = *e.renderer->GetComponent<MeshFilter>()->sharedMesh();
        StaticBatch* last = batches_.empty() ? nullptr : batches_.back().get();
        // With 200000 vertices gathered, a mesh of 70000 would pass the limit of 262144 and opens
        // a second batch with the same key. A mesh above the limit by itself is still accepted as
        // the first of a new batch.
        if (!last || !(last->key == e.key) || int(positions_.size()) + mesh.vertexCount() > kMaxVertices) {
            if (last) Finish(*last);
            auto made = std::make_unique<StaticBatch>();
            made->key = e.key;
            using namespace surface;
            Material& m = made->material;
            m.name = "static batch";
            m.lit = (e.key.surface & kLit) != 0;
            m.emissive = (e.key.surface & kEmissive) != 0;
            m.doubleSided = (e.key.surface & kDoubleSided) != 0;
            m.vertexColors = true;  // the members' colours are in the vertices
            // Added before Merge runs, which takes the last index of batches_ for the renderer's
            // slot.
            batches_.push_back(std::move(made));
            last = batches_.back().get();
        }
        Merge(*last, *e.renderer, mesh);
    }
    // The last batch has no successor to trigger its Finish.
    if (!batches_.empty()) Finish(*batches_.back());
    entries_.clear();
    // Rebuilds are rare: the storage is not worth keeping.
    positions_ = {};
    normals_ = {};
    indices_ = {};
}

void StaticBatches::Finish(StaticBatch& batch) {
    batch.mesh->SetVertices(positions_);
    batch.mesh->SetNormals(normals_);
    // The colours stay in the batch because Recolor edits them later; positions and normals are
    // not needed again.
    batch.mesh->SetColors(batch.colors);
    batch.mesh->SetTriangles(indices_);
    // A run takes at least one member, so FindRuns never outgrows this reservation.
    batch.runs.reserve(batch.members.size());
    positions_.clear();
    normals_.clear();
    indices_.clear();
}

void StaticBatches::Merge(StaticBatch& batch, MeshRenderer& renderer, const Mesh& mesh) {
    StaticBatch::Member m;
    m.renderer = &renderer;
    m.mesh = renderer.GetComponent<MeshFilter>()->sharedMeshPtr();
    m.meshVersion = mesh.version();
    m.transformVersion = renderer.transform().version();
    m.color = renderer.drawnMaterial().color;
    // Stamped at once, so that FindRuns in the same End counts it as shown.
    m.seen = pass_;
    Matrix4x4 model;
    float normal[9];
    ModelPlacement(renderer.transform(), model, normal);
    TransformBounds(model, mesh.bounds().min(), mesh.bounds().max(), m.boundsMin, m.boundsMax);

    m.firstVertex = int(positions_.size());
    m.firstIndex = int(indices_.size());
    const std::vector<int>& indices = mesh.triangles();
    // Drops an incomplete last triangle: 8 indices become 6.
    const std::size_t n = indices.size() - indices.size() % 3;
    const int vertices = mesh.vertexCount();
    // Once shifted by firstVertex, a bad index could reach another member's vertices, so the whole
    // mesh is refused. The renderer still becomes a member, which keeps Offer from queueing it
    // again each pass.
    const bool valid = std::all_of(indices.begin(), indices.begin() + std::ptrdiff_t(n),
                                   [&](int i) { return i >= 0 && i < vertices; });
    if (!valid)
        Log::WarningF("Mesh '%s': an index points past its %d vertices; it is not drawn", mesh.name().c_str(),
                      vertices);
    if (valid && n > 0) {
        const bool hasNormals = mesh.normals().size() == std::size_t(vertices);
        const bool hasColors = mesh.colors().size() == std::size_t(vertices);
        const bool vertexColors = (batch.key.surface & surface::kVertexColors) != 0;
        for (int v = 0; v < vertices; ++v) {
            positions_.push_back(model.MultiplyPoint3x4(mesh.vertices()[std::size_t(v)]));
            Vector3 nv;
            if (hasNormals) {
                const Vector3 a = mesh.normals()[std::size_t(v)];
                nv = {normal[0] * a.x + normal[3] * a.y + normal[6] * a.z,
                      normal[1] * a.x + normal[4] * a.y + normal[7] * a.z,
                      normal[2] * a.x + normal[5] * a.y + normal[8] * a.z};
            }
            // Pushed even when the mesh has no normals, to keep the arrays the same length.
            normals_.push_back(nv);
            batch.colors.push_back(Baked(m.color, vertexColors, hasColors ? &mesh.colors()[std::size_t(v)] : nullptr));
        }
        // Index 2 of a mesh whose first vertex is 100 becomes 102.
        for (std::size_t i = 0; i < n; ++i) indices_.push_back(indices[i] + m.firstVertex);
        m.vertexCount = vertices;
        m.indexCount = int(n);
    }
    MeshRenderer::BatchSlot& slot = renderer.batchSlot();
    slot.owner = this;
    slot.batch = int(batches_.size()) - 1;
    // Read before the push, when the size equals the index the member will get.
    slot.member = int(batch.members.size());
    batch.members.push_back(m);
}

void StaticBatches::Recolor(StaticBatch& batch, StaticBatch::Member& member, Color32 color, const Mesh& mesh) {
    member.color = color;
    const bool vertexColors = (batch.key.surface & surface::kVertexColors) != 0;
    const bool hasColors = mesh.colors().size() == std::size_t(member.vertexCount);
    for (int v = 0; v < member.vertexCount; ++v)
        batch.colors[std::size_t(member.firstVertex + v)] =
            Baked(color, vertexColors, hasColors ? &mesh.colors()[std::size_t(v)] : nullptr);
    batch.mesh->SetColors(batch.colors, MeshRange{std::size_t(member.firstVertex), std::size_t(member.vertexCount)});
}

void StaticBatches::FindRuns(StaticBatch& batch, std::uint64_t pass) {
    batch.runs.clear();
    // Members lie in order along the indices, so shown neighbours make one stretch.
    bool open = false;
    for (const StaticBatch::Member& m : batch.members) {
        if (m.seen != pass) {
            open = false;
            continue;
        }
        // An empty member takes up no indices, so it need not end the stretch. With counts 6, 12,
        // 6 and 3 and the third hidden, the runs are 18 indices from 0 and 3 from 24.
        if (m.indexCount == 0) continue;
        if (open) {
            StaticBatch::Run& run = batch.runs.back();
            run.indexCount += m.indexCount;
            run.boundsMin = Vector3::Min(run.boundsMin, m.boundsMin);
            run.boundsMax = Vector3::Max(run.boundsMax, m.boundsMax);
        } else {
            batch.runs.push_back({m.firstIndex, m.indexCount, m.boundsMin, m.boundsMax});
        }
        open = true;
    }
}

void StaticBatches::Gather(LayerMask mask, Vector3 cameraPosition, std::vector<DrawItem>& items) const {
    for (const auto& batch : batches_) {
        if (!mask.Contains(batch->key.layer) || !batch->gpu->drawable()) continue;
        for (const StaticBatch::Run& run : batch->runs) {
            DrawItem item;
            item.mesh = batch->gpu.get();
            item.material = &batch->material;
            item.boundsMin = run.boundsMin;
            item.boundsMax = run.boundsMax;
            item.firstIndex = run.firstIndex;
            item.indexCount = run.indexCount;
            item.layer = batch->key.layer;
            // The colours are baked into the vertices even where the key lacks this bit, so the
            // draw must always read them.
            item.surface = batch->key.surface | surface::kVertexColors;
            item.castShadows = batch->key.castShadows;
            item.receiveShadows = (batch->key.surface & surface::kReceivesShadows) != 0;
            item.lightProbes = (batch->key.surface & surface::kLightProbes) != 0;
            item.distance = Vector3::Distance((run.boundsMin + run.boundsMax) * 0.5f, cameraPosition);
            items.push_back(item);
        }
    }
}

}  // namespace platform::gl
