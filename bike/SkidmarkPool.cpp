#include "bike/SkidmarkPool.h"

#include <algorithm>
#include <utility>

#include "platform/core/Bounds.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Quaternion.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRange.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

using namespace platform;

namespace Kestrel {

namespace {

// Large enough that the marks are never culled; fixed so they are never recomputed.
constexpr float kBoundsSize = 10000.0f;

// The pool of each live scene of a context, so that a bike finds its scene's without a search.
struct PoolsByScene {
    std::vector<std::pair<const Scene*, SkidmarkPool*>> pools;

    SkidmarkPool* Find(const Scene& scene) const {
        for (const auto& [s, pool] : pools)
            if (s == &scene) return pool;
        return nullptr;
    }
    void Remove(const SkidmarkPool& pool) {
        std::erase_if(pools, [&](const auto& entry) { return entry.second == &pool; });
    }
};

}  // namespace

SkidmarkPool& SkidmarkPool::Of(SkidmarkController& asking) {
    Scene& scene = asking.scene();
    SkidmarkPool* pool = scene.context().Part<PoolsByScene>().Find(scene);
    // A pool placed in the scene may not be awake yet when the first bike is.
    if (!pool) pool = scene.FindFirstObjectOfType<SkidmarkPool>();
    if (!pool) pool = &scene.CreateGameObject("Skidmark Pool").AddComponent<SkidmarkPool>();
    pool->Open(scene);
    if (!pool->gameObject().GetComponent<MeshRenderer>()) pool->AttachRenderer(asking);
    pool->Join(asking);
    return *pool;
}

void SkidmarkPool::Awake() { Open(scene()); }

// Idempotent: the first bike may open a placed pool before its own Awake.
void SkidmarkPool::Open(Scene& scene) {
    if (scene_) return;
    scene_ = &scene;
    context_ = &scene.context();
    SkidmarkController::PlaceAtOrigin(transform());
    limit_ = std::clamp(MaxSections, kMinSections, kMaxSections);
    if (!context_->Part<PoolsByScene>().Find(scene)) context_->Part<PoolsByScene>().pools.emplace_back(&scene, this);
    // Reserved whole so that laying marks never allocates; only the entries handed out are touched.
    const std::size_t n = std::size_t(limit_);
    ForEachArray(n, [](auto& array, std::size_t size) { array.reserve(size); });
    // A chunk in use holds an entry, and one more is mapped just before its entry is taken.
    chunkSlots_.reserve((n + 1) * kChunkSlots);
    chunkUse_.reserve(n + 1);
    mesh_ = std::make_shared<Mesh>("Skidmarks");
    mesh_->MarkDynamic();
    mesh_->Reserve(n * 4, n * 6);
    MeshFilter* mf = gameObject().GetComponent<MeshFilter>();
    if (!mf) mf = &gameObject().AddComponent<MeshFilter>();
    mf->setSharedMesh(mesh_);
}

// Drawn as the asking bike's own renderer would draw its marks.
void SkidmarkPool::AttachRenderer(const SkidmarkController& asking) {
    MeshRenderer& mr = gameObject().AddComponent<MeshRenderer>();
    const MeshRenderer* own = asking.gameObject().GetComponent<MeshRenderer>();
    mr.material = own ? own->material : SkidmarkController::DefaultMaterial();
    mr.sharedMaterial = asking.SkidmarkMaterial ? asking.SkidmarkMaterial : own ? own->sharedMaterial : nullptr;
    mr.castShadows = false;
    mr.receiveShadows = false;
    mr.lightProbes = false;
}

SkidmarkPool::~SkidmarkPool() { Close(); }
void SkidmarkPool::OnDestroy() { Close(); }

// The bikes lose their marks with the pool; a bike that lays more finds or makes the next one.
void SkidmarkPool::Close() {
    for (SkidmarkController* c : members_) c->PoolGone();
    members_.clear();
    if (context_) context_->Part<PoolsByScene>().Remove(*this);
    context_ = nullptr;
}

void SkidmarkPool::Join(SkidmarkController& owner) {
    if (owner.pool_ == this) return;
    owner.pool_ = this;
    owner.memberIndex_ = int(members_.size());
    members_.push_back(&owner);
}

void SkidmarkPool::Leave(SkidmarkController& owner) {
    if (owner.pool_ != this) return;
    for (int& chunk : owner.chunks_) {
        if (chunk < 0) continue;
        for (int k = 0; k < kChunkSlots; ++k)
            if (const int entry = chunkSlots(chunk)[k]; entry >= 0) Release(entry);
        chunkUse_[std::size_t(chunk)] = 1;
        DropUse(chunk);
        chunk = -1;
    }
    const std::size_t at = std::size_t(owner.memberIndex_);
    members_[at] = members_.back();
    members_[at]->memberIndex_ = int(at);
    members_.pop_back();
    owner.pool_ = nullptr;
}

int SkidmarkPool::MapChunk() {
    int chunk = freeChunk_;
    if (chunk >= 0) {
        freeChunk_ = chunkUse_[std::size_t(chunk)];
    } else {
        chunk = int(chunkUse_.size());
        chunkUse_.push_back(0);
        chunkSlots_.resize(chunkSlots_.size() + kChunkSlots);
    }
    chunkUse_[std::size_t(chunk)] = 0;
    std::fill_n(chunkSlots(chunk), kChunkSlots, -1);
    return chunk;
}

bool SkidmarkPool::DropUse(int chunk) {
    if (--chunkUse_[std::size_t(chunk)] > 0) return false;
    chunkUse_[std::size_t(chunk)] = freeChunk_;
    freeChunk_ = chunk;
    return true;
}

int SkidmarkPool::Acquire(SkidmarkController& owner, int slot) {
    const int entry = NewEntry();
    Owner& o = owners_[std::size_t(entry)];
    o.controller = &owner;
    o.slot = slot;
    Link(entry);
    ++inUse_;
    sections_[std::size_t(entry)] = Section{};
    Blank(entry);
    return entry;
}

// A released entry, else one never used, else the oldest in use taken from its bike.
int SkidmarkPool::NewEntry() {
    if (free_ >= 0) {
        const int entry = free_;
        free_ = owners_[std::size_t(entry)].newer;
        return entry;
    }
    if (handedOut_ < limit_) {
        if (handedOut_ == capacity_) Grow();
        return handedOut_++;
    }
    const int entry = oldest_;
    Owner& o = owners_[std::size_t(entry)];
    o.controller->ForgetSlot(o.slot);
    Unlink(entry);
    --inUse_;
    return entry;
}

// Each array by entries: a section and its owner, four corners, six indices.
template <typename F> void SkidmarkPool::ForEachArray(std::size_t entries, F f) {
    f(sections_, entries);
    f(owners_, entries);
    f(vertices_, entries * 4);
    f(normals_, entries * 4);
    f(tangents_, entries * 4);
    f(colors_, entries * 4);
    f(uvs_, entries * 4);
    f(triangles_, entries * 6);
}

// Doubling, within the storage reserved at opening: the mesh takes the longer arrays whole once.
void SkidmarkPool::Grow() {
    capacity_ = std::min(capacity_ ? capacity_ * 2 : kFirstStorage, limit_);
    ForEachArray(std::size_t(capacity_), [](auto& array, std::size_t size) { array.resize(size); });
    grewSinceUpload_ = true;
}

void SkidmarkPool::Touch(int entry) {
    if (entry == newest_) return;
    Unlink(entry);
    Link(entry);
}

void SkidmarkPool::Release(int entry) {
    Unlink(entry);
    --inUse_;
    Owner& o = owners_[std::size_t(entry)];
    o.controller = nullptr;
    o.slot = -1;
    o.newer = free_;
    free_ = entry;
    Blank(entry);
}

void SkidmarkPool::Link(int entry) {
    Owner& o = owners_[std::size_t(entry)];
    o.older = newest_;
    o.newer = -1;
    if (newest_ >= 0) owners_[std::size_t(newest_)].newer = entry;
    newest_ = entry;
    if (oldest_ < 0) oldest_ = entry;
}

void SkidmarkPool::Unlink(int entry) {
    Owner& o = owners_[std::size_t(entry)];
    if (o.older >= 0)
        owners_[std::size_t(o.older)].newer = o.newer;
    else
        oldest_ = o.newer;
    if (o.newer >= 0)
        owners_[std::size_t(o.newer)].older = o.older;
    else
        newest_ = o.older;
    o.older = o.newer = -1;
}

// Zero vertices and indices draw nothing, like a ring slot never written.
void SkidmarkPool::Blank(int entry) {
    const std::size_t v = std::size_t(entry) * 4, i = std::size_t(entry) * 6;
    if (triangles_[i] == 0 && triangles_[i + 1] == 0 && triangles_[i + 2] == 0) return;
    std::fill_n(vertices_.begin() + std::ptrdiff_t(v), 4, Vector3{});
    std::fill_n(normals_.begin() + std::ptrdiff_t(v), 4, Vector3{});
    std::fill_n(tangents_.begin() + std::ptrdiff_t(v), 4, Vector4{});
    std::fill_n(colors_.begin() + std::ptrdiff_t(v), 4, Color32{});
    std::fill_n(uvs_.begin() + std::ptrdiff_t(v), 4, Vector2{});
    std::fill_n(triangles_.begin() + std::ptrdiff_t(i), 6, 0);
    MarkDirty(entry);
}

void SkidmarkPool::DrawQuad(int entry, const Section& last, const Section& cur) {
    const std::size_t v = std::size_t(entry) * 4;
    const Section* ends[4] = {&last, &last, &cur, &cur};
    const Vector3 edges[4] = {last.Posl, last.Posr, cur.Posl, cur.Posr};
    static constexpr Vector2 kUvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (std::size_t k = 0; k < 4; ++k) {
        vertices_[v + k] = edges[k];
        normals_[v + k] = ends[k]->Normal;
        tangents_[v + k] = ends[k]->Tangent;
        colors_[v + k] = ends[k]->Colour;
        uvs_[v + k] = kUvs[k];
    }
    static constexpr int kQuad[6] = {0, 2, 1, 2, 3, 1};
    const std::size_t i = std::size_t(entry) * 6;
    for (std::size_t k = 0; k < 6; ++k) triangles_[i + k] = int(v) + kQuad[k];
    MarkDirty(entry);
}

void SkidmarkPool::MarkDirty(int entry) {
    dirtyFirst_ = dirty_ ? std::min(dirtyFirst_, entry) : entry;
    dirtyLast_ = dirty_ ? std::max(dirtyLast_, entry) : entry;
    dirty_ = true;
}

void SkidmarkPool::LateUpdate() {
    if (!dirty_) return;
    dirty_ = false;
    Upload();
}

// The arrays go up whole; only the quads changed since the last upload differ from the mesh's copy.
void SkidmarkPool::Upload() {
    const std::size_t first = std::size_t(dirtyFirst_), count = std::size_t(dirtyLast_ - dirtyFirst_ + 1);
    const MeshRange quadVertices = grewSinceUpload_ ? MeshRange::All() : MeshRange{first * 4, count * 4};
    const MeshRange quadIndices = grewSinceUpload_ ? MeshRange::All() : MeshRange{first * 6, count * 6};
    grewSinceUpload_ = false;
    mesh_->SetVertices(vertices_, quadVertices);
    mesh_->SetNormals(normals_, quadVertices);
    mesh_->SetTangents(tangents_, quadVertices);
    mesh_->SetTriangles(triangles_, quadIndices);
    mesh_->SetColors(colors_, quadVertices);
    mesh_->SetUVs(uvs_, quadVertices);
    if (!haveSetBounds_) {
        mesh_->setBounds(Bounds(Vector3::zero(), Vector3(kBoundsSize, kBoundsSize, kBoundsSize)));
        haveSetBounds_ = true;
    }
}

void SkidmarkPool::Reflect(TypeBuilder<SkidmarkPool>& t) {
    t.Field("MaxSections", &SkidmarkPool::MaxSections).State("entriesInUse", &SkidmarkPool::inUse_);
}

}  // namespace Kestrel
