#include "bike/SkidmarkController.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

#include "platform/core/Bounds.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/render/MeshRange.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using namespace platform;

namespace Kestrel {

namespace {

// Vertex positions are world coordinates, so the object itself must not move them.
constexpr float kOriginToleranceSquare = 1e-10f;
// Large enough that the marks are never culled; fixed so they are never recomputed.
constexpr float kBoundsSize = 10000.0f;

// For a renderer the controller adds itself: near-black, drawn with the opacity each mark carries.
Material MarkMaterial() {
    Material m;
    m.name = "Skidmarks";
    m.color = {30, 30, 30, 255};
    m.lit = false;
    m.transparent = true;
    m.vertexColors = true;
    return m;
}

}  // namespace

void SkidmarkController::Awake() {
    ResetToOrigin();
    // Here rather than before the first frame: a bike may lay marks in the frame it is created.
    ReserveRing();
}

// The whole ring is reserved up front, so that laying marks never allocates, but only the slots
// written are touched: the pages of a bike without marks are never made resident.
void SkidmarkController::ReserveRing() {
    skidmarks.reserve(MaxSkidMarks);
    vertices.reserve(VertexCount);
    normals.reserve(VertexCount);
    tangents.reserve(VertexCount);
    colors.reserve(VertexCount);
    uvs.reserve(VertexCount);
    triangles.reserve(IndexCount);
    marksMesh = std::make_shared<Mesh>("Skidmarks");
    marksMesh->MarkDynamic();
    marksMesh->Reserve(VertexCount, IndexCount);
}

void SkidmarkController::Start() { AttachRenderer(); }

void SkidmarkController::ResetToOrigin() {
    Transform& t = transform();
    if (t.position().sqrMagnitude() < kOriginToleranceSquare) return;
    t.SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
}

// The arrays follow the slots written so far, doubling up to the full ring (fewer whole uploads); the
// ring's order is that of a full ring throughout.
void SkidmarkController::GrowRingTo(int slot) {
    if (slot < capacity) return;
    int grown = capacity ? capacity : kFirstCapacity;
    while (grown <= slot) grown *= 2;
    capacity = std::min(grown, MaxSkidMarks);
    const std::size_t slots = std::size_t(capacity);
    skidmarks.resize(slots);
    vertices.resize(slots * 4);
    normals.resize(slots * 4);
    tangents.resize(slots * 4);
    colors.resize(slots * 4);
    uvs.resize(slots * 4);
    triangles.resize(slots * 6);
    grewSinceUpload = true;
}

void SkidmarkController::AttachRenderer() {
    GameObject& go = gameObject();
    mf = go.GetComponent<MeshFilter>();
    mr = go.GetComponent<MeshRenderer>();
    if (!mr) {
        mr = &go.AddComponent<MeshRenderer>();
        mr->material = MarkMaterial();
    }
    if (!mf) mf = &go.AddComponent<MeshFilter>();
    mf->setSharedMesh(marksMesh);
    mr->castShadows = false;
    mr->receiveShadows = false;
    if (SkidmarkMaterial) mr->sharedMaterial = SkidmarkMaterial;
    mr->lightProbes = false;
}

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
    // Slots beyond the storage were never written: nothing to continue.
    if (lastIndex < -1 || lastIndex >= capacity) lastIndex = -1;
    pos += normal * contact_Offset;

    Vector3 travel{};
    if (lastIndex != -1) {
        travel = pos - skidmarks[lastIndex].Pos;
        const float s = travel.sqrMagnitude();
        if (s < MinDistanceSquare) return lastIndex;
        if (s > BreakDistanceSquare) lastIndex = -1;
    }

    GrowRingTo(markIndex);
    SkidMarkSection& current = skidmarks[std::size_t(markIndex)];
    current.Pos = pos;
    current.Normal = normal;
    current.Colour = colour;
    current.LastIndex = lastIndex;
    if (lastIndex != -1) ConnectToPrevious(current, skidmarks[lastIndex], travel);

    UpdateSkidmarksMesh(markIndex);
    const int written = markIndex;
    markIndex = (markIndex + 1) % MaxSkidMarks;
    return written;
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
    const SkidMarkSection& cur = skidmarks[slot];
    if (cur.LastIndex == -1) return;
    const SkidMarkSection& last = skidmarks[cur.LastIndex];
    const int v = slot * 4;
    const SkidMarkSection* ends[4] = {&last, &last, &cur, &cur};
    const Vector3 edges[4] = {last.Posl, last.Posr, cur.Posl, cur.Posr};
    static constexpr Vector2 kUvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int k = 0; k < 4; ++k) {
        vertices[v + k] = edges[k];
        normals[v + k] = ends[k]->Normal;
        tangents[v + k] = ends[k]->Tangent;
        colors[v + k] = ends[k]->Colour;
        uvs[v + k] = kUvs[k];
    }
    static constexpr int kQuad[6] = {0, 2, 1, 2, 3, 1};
    const int i = slot * 6;
    for (int k = 0; k < 6; ++k) triangles[i + k] = v + kQuad[k];
    dirtyFirst = meshUpdated ? std::min(dirtyFirst, slot) : slot;
    dirtyLast = meshUpdated ? std::max(dirtyLast, slot) : slot;
    meshUpdated = true;
}

void SkidmarkController::LateUpdate() {
    if (!meshUpdated) return;
    meshUpdated = false;
    UploadMesh();
}

// The arrays go up whole; only the quads written since the last upload differ from the mesh's copy.
void SkidmarkController::UploadMesh() {
    const std::size_t slots = std::size_t(dirtyLast - dirtyFirst + 1);
    // After growing, the mesh's arrays are shorter than ours and take them whole.
    const platform::MeshRange quadVertices =
        grewSinceUpload ? platform::MeshRange::All() : platform::MeshRange{std::size_t(dirtyFirst) * 4, slots * 4};
    const platform::MeshRange quadIndices =
        grewSinceUpload ? platform::MeshRange::All() : platform::MeshRange{std::size_t(dirtyFirst) * 6, slots * 6};
    grewSinceUpload = false;
    marksMesh->SetVertices(vertices, quadVertices);
    marksMesh->SetNormals(normals, quadVertices);
    marksMesh->SetTangents(tangents, quadVertices);
    marksMesh->SetTriangles(triangles, quadIndices);
    marksMesh->SetColors(colors, quadVertices);
    marksMesh->SetUVs(uvs, quadVertices);
    if (!haveSetBounds) {
        marksMesh->setBounds(Bounds(Vector3::zero(), Vector3(kBoundsSize, kBoundsSize, kBoundsSize)));
        haveSetBounds = true;
    }
    mf->setSharedMesh(marksMesh);
}

// The material is chosen by the renderer's default for marks until materials are scene assets.
void SkidmarkController::Reflect(platform::TypeBuilder<SkidmarkController>& t) {
    t.Field("SkidmarkWidth", &SkidmarkController::SkidmarkWidth).State("markIndex", &SkidmarkController::markIndex);
}

}  // namespace Kestrel
