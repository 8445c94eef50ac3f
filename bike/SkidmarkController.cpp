#include "bike/SkidmarkController.h"

#include "bike/SkidmarkPool.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using namespace platform;

namespace Kestrel {

namespace {

constexpr float kOriginToleranceSquare = 1e-10f;

}  // namespace

Material SkidmarkController::DefaultMaterial() {
    Material m;
    m.name = "Skidmarks";
    m.color = {30, 30, 30, 255};
    m.lit = false;
    m.transparent = true;
    m.vertexColors = true;
    return m;
}

void SkidmarkController::PlaceAtOrigin(Transform& t) {
    if (t.position().sqrMagnitude() < kOriginToleranceSquare) return;
    t.SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
}

// The pool is found here rather than before the first frame: a bike may lay marks in the frame it is
// created.
void SkidmarkController::Awake() {
    PlaceAtOrigin(transform());
    SkidmarkPool::Of(*this);
}

void SkidmarkController::Start() { AttachRenderer(); }

SkidmarkController::~SkidmarkController() {
    if (pool_) pool_->Leave(*this);
}

// A destroyed bike's marks go with it.
void SkidmarkController::OnDestroy() {
    if (pool_) pool_->Leave(*this);
}

void SkidmarkController::PoolGone() {
    pool_ = nullptr;
    memberIndex_ = -1;
    chunks_ = NoChunks();
}

// The object keeps the renderer its template gives, set up as for marks, but the pool draws them: the
// renderer has no mesh of its own.
void SkidmarkController::AttachRenderer() {
    GameObject& go = gameObject();
    mf = go.GetComponent<MeshFilter>();
    mr = go.GetComponent<MeshRenderer>();
    if (!mr) {
        mr = &go.AddComponent<MeshRenderer>();
        mr->material = DefaultMaterial();
    }
    if (!mf) mf = &go.AddComponent<MeshFilter>();
    mr->castShadows = false;
    mr->receiveShadows = false;
    if (SkidmarkMaterial) mr->sharedMaterial = SkidmarkMaterial;
    mr->lightProbes = false;
}

const SkidmarkController::SkidMarkSection* SkidmarkController::section(int slot) const {
    const int entry = entryOf(slot);
    return entry < 0 ? nullptr : &pool_->section(entry);
}

int SkidmarkController::entryOf(int slot) const {
    if (!pool_ || slot < 0 || slot >= MaxSkidMarks) return -1;
    const int chunk = chunks_[std::size_t(slot / SkidmarkPool::kChunkSlots)];
    return chunk < 0 ? -1 : pool_->chunkSlots(chunk)[slot % SkidmarkPool::kChunkSlots];
}

int SkidmarkController::mappedSlots() const {
    int n = 0;
    for (const int chunk : chunks_)
        if (chunk >= 0) n += pool_->chunkUse(chunk);
    return n;
}

void SkidmarkController::ForgetSlot(int slot) {
    int& chunk = chunks_[std::size_t(slot / SkidmarkPool::kChunkSlots)];
    pool_->chunkSlots(chunk)[slot % SkidmarkPool::kChunkSlots] = -1;
    if (pool_->DropUse(chunk)) chunk = -1;
}

const std::shared_ptr<Mesh>& SkidmarkController::mesh() const {
    static const std::shared_ptr<Mesh> none;
    return pool_ ? pool_->mesh() : none;
}

bool SkidmarkController::hasPendingUpload() const { return pool_ && pool_->hasPendingUpload(); }

int SkidmarkController::AddSkidMark(Vector3 pos, Vector3 normal, float opacity, int lastIndex) {
    if (opacity > MaxOpacity)
        opacity = MaxOpacity;
    else if (!(opacity >= 0.0f))  // below 0, or not a number
        return -1;
    black.a = static_cast<std::uint8_t>(Mathf::ToIntOrZero(opacity * 255.0f));
    return AddSkidMark(pos, normal, black, lastIndex);
}

int SkidmarkController::AddSkidMark(Vector3 pos, Vector3 normal, Color32 colour, int lastIndex) {
    if (colour.a == 0) return -1;
    // A slot never written, or taken back by a full pool: nothing to continue.
    if (entryOf(lastIndex) < 0) lastIndex = -1;
    pos += normal * contact_Offset;

    Vector3 travel{};
    if (lastIndex != -1) {
        travel = pos - section(lastIndex)->Pos;
        const float s = travel.sqrMagnitude();
        if (s < MinDistanceSquare) return lastIndex;
        if (s > BreakDistanceSquare) lastIndex = -1;
    }

    const int entry = EntryForWriting(markIndex);
    // Making room may have taken the previous section from a full pool.
    if (entryOf(lastIndex) < 0) lastIndex = -1;
    SkidMarkSection& current = pool_->section(entry);
    current.Pos = pos;
    current.Normal = normal;
    current.Colour = colour;
    current.LastIndex = lastIndex;
    if (lastIndex != -1) ConnectToPrevious(current, pool_->section(entryOf(lastIndex)), travel);

    UpdateSkidmarksMesh(markIndex);
    const int written = markIndex;
    markIndex = (markIndex + 1) % MaxSkidMarks;
    return written;
}

// A slot keeps its pool entry while the ring reuses it.
int SkidmarkController::EntryForWriting(int slot) {
    if (!pool_) SkidmarkPool::Of(*this);
    int& chunk = chunks_[std::size_t(slot / SkidmarkPool::kChunkSlots)];
    if (chunk < 0) chunk = pool_->MapChunk();
    int* slots = pool_->chunkSlots(chunk);
    int& entry = slots[slot % SkidmarkPool::kChunkSlots];
    if (entry >= 0) {
        pool_->Touch(entry);
        return entry;
    }
    // Taking the oldest entry may empty this very chunk (its other slots' entries are older), so the
    // chunk counts the new slot first.
    pool_->AddUse(chunk);
    entry = pool_->Acquire(*this, slot);
    return entry;
}

void SkidmarkController::SetEdges(SkidMarkSection& section, Vector3 side) const {
    const Vector3 half = side * SkidmarkWidth * 0.5f;
    section.Posl = section.Pos + half;
    section.Posr = section.Pos - half;
    section.Tangent = Vector4(side.x, side.y, side.z, 1.0f);
}

// The side direction points to the left of travel; it collapses to zero (a zero-width quad) when travel
// runs along the normal.
void SkidmarkController::ConnectToPrevious(SkidMarkSection& current, SkidMarkSection& previous, Vector3 travel) const {
    const Vector3 side = Vector3::Normalize(Vector3::Cross(travel, current.Normal));
    SetEdges(current, side);
    // The first section of a mark learns its edges only now.
    if (previous.LastIndex == -1) SetEdges(previous, side);
}

void SkidmarkController::UpdateSkidmarksMesh(int slot) {
    const SkidMarkSection& cur = *section(slot);
    if (cur.LastIndex == -1) return;
    pool_->DrawQuad(entryOf(slot), *section(cur.LastIndex), cur);
}

// The material is chosen by the renderer's default for marks until materials are scene assets.
void SkidmarkController::Reflect(platform::TypeBuilder<SkidmarkController>& t) {
    t.Field("SkidmarkWidth", &SkidmarkController::SkidmarkWidth).State("markIndex", &SkidmarkController::markIndex);
}

}  // namespace Kestrel
