/*
 * Checks that skidmarks from several bikes, kept in one shared pool and drawn as one mesh, look as
 * if each bike had a ring of its own. A reference ring and the real controller are fed the same
 * random ride, and their quads are compared slot by slot. The other tests fill a small bound,
 * destroy a bike, destroy the pool and ask for extreme bounds. Marks are laid through the
 * controller, which returns a slot number that the caller passes back as the previous section. The
 * mesh is read only after an engine frame has run since the last mark.
 */
#include "bike/SkidmarkPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bike/SkidmarkController.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"

using namespace platform;
using Kestrel::SkidmarkController;
using Kestrel::SkidmarkPool;

namespace {

constexpr Vector3 kUp{0, 1, 0};
constexpr int kRing = SkidmarkController::MaxSkidMarks;

// One bike's marks the way a ring of its own draws them: every slot's section and quad in place, as the
// marks were drawn before bikes shared a pool. What each bike draws from the pool must match it.
class OwnRing {
public:
    using Section = SkidmarkController::SkidMarkSection;
    struct Quad {
        Vector3 v[4], n[4];
        Vector4 t[4];
        Color32 c[4];
        bool drawn = false;
    };

    // Returns the slot that holds the wheel's mark, to be passed back as last for its next one, or
    // -1 when nothing is laid. The returned slot is last itself when the wheel has moved too
    // little to need a new section.
    int Add(Vector3 pos, Vector3 normal, float opacity, int last) {
        // Above 1 is clamped, while a negative value or a NaN lays nothing: the negated comparison
        // is what catches NaN, which a plain opacity < 0 would let through.
        if (opacity > 1.0f)
            opacity = 1.0f;
        else if (!(opacity >= 0.0f))
            return -1;
        const Color32 colour{0, 0, 0, std::uint8_t(Mathf::ToIntOrZero(opacity * 255.0f))};
        if (colour.a == 0) return -1;
        pos += normal * SkidmarkController::contact_Offset;
        Vector3 d{};
        // A step that is too short keeps the previous section and stores nothing. One that is too
        // long drops the link, so the new section starts another mark instead of stretching a quad
        // across the gap.
        if (last != -1) {
            d = pos - sections_[std::size_t(last)].Pos;
            if (d.sqrMagnitude() < SkidmarkController::MinDistanceSquare) return last;
            if (d.sqrMagnitude() > SkidmarkController::BreakDistanceSquare) last = -1;
        }
        Section& cur = sections_[std::size_t(index_)];
        cur.Pos = pos;
        cur.Normal = normal;
        cur.Colour = colour;
        cur.LastIndex = last;
        // Only a section joined to a previous one writes its slot's quad; one that starts a mark
        // leaves the quad as it was.
        if (last != -1) {
            const Vector3 side = Vector3::Normalize(Vector3::Cross(d, normal));
            Edges(cur, side);
            // The first section of a mark has no direction when it is laid, so it gets its edges
            // from the second. This must come before the edges are copied into the quad below.
            if (sections_[std::size_t(last)].LastIndex == -1) Edges(sections_[std::size_t(last)], side);
            const Section& prev = sections_[std::size_t(last)];
            Quad& q = quads_[std::size_t(index_)];
            // Vertex order is previous left, previous right, current left, current right; the
            // triangle indices expected in Drawn rely on it.
            const Section* ends[4] = {&prev, &prev, &cur, &cur};
            const Vector3 edges[4] = {prev.Posl, prev.Posr, cur.Posl, cur.Posr};
            for (int k = 0; k < 4; ++k) {
                q.v[k] = edges[k];
                q.n[k] = ends[k]->Normal;
                q.t[k] = ends[k]->Tangent;
                q.c[k] = ends[k]->Colour;
            }
            q.drawn = true;
        }
        const int written = index_;
        index_ = (index_ + 1) % kRing;
        return written;
    }

    const Quad& quad(int slot) const { return quads_[std::size_t(slot)]; }
    int drawnQuads() const {
        int n = 0;
        for (const Quad& q : quads_) n += q.drawn;
        return n;
    }

private:
    // With side of unit length, each edge lies a quarter of a unit from the centre, which makes
    // the mark half a unit wide.
    static void Edges(Section& s, Vector3 side) {
        const Vector3 half = side * 0.5f * 0.5f;
        s.Posl = s.Pos + half;
        s.Posr = s.Pos - half;
        s.Tangent = Vector4(side.x, side.y, side.z, 1.0f);
    }
    std::vector<Section> sections_ = std::vector<Section>(kRing);
    std::vector<Quad> quads_ = std::vector<Quad>(kRing);
    int index_ = 0;
};

// The slot's quad as the pool's mesh holds it after the upload, or "not drawn".
OwnRing::Quad Drawn(const SkidmarkController& s, int slot) {
    OwnRing::Quad q;
    // A negative entry means that the pool holds nothing for this slot, so the quad is returned as
    // not drawn.
    const int e = s.entryOf(slot);
    const Mesh& mesh = *s.mesh();
    if (e < 0) return q;
    static constexpr int kQuad[6] = {0, 2, 1, 2, 3, 1};
    // Each entry owns four vertices and six indices: entry 3 has vertices 12 to 15 and indices 18
    // to 23.
    const std::size_t v = std::size_t(e) * 4;
    // The second index is tested because in a drawn quad it is v + 2 and so cannot be zero,
    // whereas the first is zero for entry 0 even when drawn.
    if (mesh.triangles()[std::size_t(e) * 6 + 1] == 0) return q;  // a blank quad: all six are zero
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(mesh.triangles()[std::size_t(e) * 6 + k], int(v) + kQuad[k]);
    for (std::size_t k = 0; k < 4; ++k) {
        q.v[k] = mesh.vertices()[v + k];
        q.n[k] = mesh.normals()[v + k];
        q.t[k] = mesh.tangents()[v + k];
        q.c[k] = mesh.colors()[v + k];
        // The integer division is intended: k of 0 to 3 gives (0,0), (1,0), (0,1) and (1,1).
        EXPECT_EQ(mesh.uvs()[v + k], (Vector2{float(k % 2), float(k / 2)}));
    }
    q.drawn = true;
    return q;
}

int DrawnQuadsInMesh(const Mesh& mesh) {
    int n = 0;
    // Writing i + 5 < size, not i < size - 5, keeps an empty mesh from wrapping the unsigned size
    // round.
    for (std::size_t i = 0; i + 5 < mesh.triangles().size(); i += 6) n += mesh.triangles()[i + 1] != 0;
    return n;
}

::testing::AssertionResult SameQuad(const OwnRing::Quad& want, const OwnRing::Quad& got) {
    if (want.drawn != got.drawn) return ::testing::AssertionFailure() << (want.drawn ? "missing" : "extra") << " quad";
    // When neither side is drawn the vertex data is ignored, as it may be left over or blank.
    if (!want.drawn) return ::testing::AssertionSuccess();
    for (int k = 0; k < 4; ++k)
        if (!(want.v[k] == got.v[k]) || !(want.n[k] == got.n[k]) || !(want.t[k] == got.t[k]) ||
            !(want.c[k] == got.c[k]))
            return ::testing::AssertionFailure() << "vertex " << k << " differs";
    return ::testing::AssertionSuccess();
}

// A bike riding a wandering line with both wheels: slides of varying slip (some invisible, some above
// full), airborne stretches and jumps that break the mark, a step per frame of a few centimetres to a
// metre, so that marks are spaced, skipped, broken and wrapped around the ring.
struct Rider {
    Vector3 at{};
    float heading = 0.0f;
    // The slot each wheel laid last, or -1 when its next mark must start afresh.
    int front = -1, rear = -1;
    int stored = 0;
    OwnRing ring;

    void Frame(SkidmarkController& s, Random& random) {
        heading += random.Range(-0.2f, 0.2f);
        const Vector3 forward{std::sin(heading), 0, std::cos(heading)};
        at += forward * (random.Value() < 0.05f ? random.Range(0.8f, 2.0f) : random.Range(0.02f, 0.45f));
        const Vector3 normal = Vector3::Normalize(Vector3{random.Range(-0.1f, 0.1f), 1, random.Range(-0.1f, 0.1f)});
        const float slip = random.Value() < 0.1f ? random.Range(-0.2f, 0.004f) : random.Range(0.0f, 1.3f);
        // The position and heading have already moved on, so the wheels land further along with
        // their marks broken.
        if (random.Value() < 0.03f) {  // airborne
            front = rear = -1;
            return;
        }
        Wheel(s, front, at + forward * 1.4f, normal, slip);
        Wheel(s, rear, at, normal, slip * 0.8f);
    }
    void Wheel(SkidmarkController& s, int& last, Vector3 pos, Vector3 normal, float slip) {
        const int want = ring.Add(pos, normal, slip, last);
        const int got = s.AddSkidMark(pos, normal, slip, last);
        // Ring and pool must agree on the slot, which is why one last value can serve both. A
        // failure here leaves only this function, so the test checks HasFatalFailure after each
        // rider's frame.
        ASSERT_EQ(got, want);
        // Counts new sections only: -1 means nothing was laid, and an unchanged slot means the
        // step was too short.
        stored += got != -1 && got != last;
        last = got;
    }
};

class SkidmarkPoolTest : public ::testing::Test {
protected:
    Engine engine;
    void Frame() { engine.Frame(1.0f / 60.0f); }
    SkidmarkController& Bike(const char* name = "Skidmarks") {
        return engine.scene().CreateGameObject(name).AddComponent<SkidmarkController>();
    }
};

TEST_F(SkidmarkPoolTest, EveryBikeDrawsWhatItsOwnRingWouldAndAllShareOneMesh) {
    constexpr int kBikes = 5;
    std::vector<SkidmarkController*> skids;
    std::vector<Rider> riders;
    Random random(11);
    for (int b = 0; b < kBikes; ++b) {
        skids.push_back(&Bike());
        riders.emplace_back();
        riders.back().at = Vector3{float(b) * 40.0f, 0, 0};
        riders.back().heading = float(b);
    }
    Frame();
    // Enough frames for every ring to wrap more than once; compared along the way and at the end.
    for (int f = 1; f <= 3000; ++f) {
        for (int b = 0; b < kBikes; ++b) {
            riders[std::size_t(b)].Frame(*skids[std::size_t(b)], random);
            if (HasFatalFailure()) return;
        }
        Frame();
        if (f % 1000 != 0) continue;
        int drawn = 0;
        for (int b = 0; b < kBikes; ++b) {
            SCOPED_TRACE(testing::Message() << "frame " << f << ", bike " << b);
            for (int slot = 0; slot < kRing; ++slot)
                ASSERT_TRUE(SameQuad(riders[std::size_t(b)].ring.quad(slot), Drawn(*skids[std::size_t(b)], slot)))
                    << "slot " << slot;
            drawn += riders[std::size_t(b)].ring.drawnQuads();
        }
        // The slot comparison cannot see quads in entries that no slot maps to, so the whole mesh
        // is counted as well.
        EXPECT_EQ(DrawnQuadsInMesh(*skids[0]->mesh()), drawn) << "no quad drawn beyond the bikes' own";
    }
    // Without a wrap the reuse of slots would go untested.
    for (const Rider& r : riders) EXPECT_GT(r.stored, kRing) << "every ring wrapped";

    // One mesh on one renderer for all bikes; the bikes' own renderers hold none.
    for (const SkidmarkController* s : skids) EXPECT_EQ(s->mesh(), skids[0]->mesh());
    std::vector<MeshRenderer*> renderers;
    engine.scene().FindObjectsOfType(renderers);
    int drawing = 0;
    for (const MeshRenderer* r : renderers) {
        const MeshFilter* f = r->GetComponent<MeshFilter>();
        drawing += f && f->sharedMesh();
    }
    EXPECT_EQ(drawing, 1);
}

TEST_F(SkidmarkPoolTest, AFullPoolTakesTheOldestSectionsOfAnyBike) {
    // As a scene file places it: the bound is set before the pool wakes.
    engine.scene().BeginCreationBatch();
    engine.scene().CreateGameObject("Pool").AddComponent<SkidmarkPool>().MaxSections = 64;
    SkidmarkController& a = Bike();
    SkidmarkController& b = Bike();
    engine.scene().EndCreationBatch();
    ASSERT_EQ(a.pool(), b.pool());
    ASSERT_EQ(a.pool()->gameObject().name(), "Pool") << "the placed pool, not a new one";
    int la = -1, lb = -1;
    // b's front wheel waits on one stored section while a and b's rear wheel fill the pool.
    const int waiting = b.AddSkidMark(Vector3{50, 0, 0}, kUp, 1.0f, -1);
    for (int i = 0; i < 40; ++i) la = a.AddSkidMark(Vector3{0, 0, 0.3f * float(i)}, kUp, 1.0f, la);
    for (int i = 0; i < 40; ++i) lb = b.AddSkidMark(Vector3{20, 0, 0.3f * float(i)}, kUp, 1.0f, lb);
    Frame();
    const SkidmarkPool& pool = *a.pool();
    // 1 + 40 + 40 = 81 sections were laid for 64 places, so 17 had to go: b's waiting one and then
    // a's 16 oldest.
    EXPECT_EQ(pool.entriesInUse(), 64);
    EXPECT_EQ(pool.capacity(), 64);
    EXPECT_EQ(b.section(waiting), nullptr) << "the oldest section of all went first";
    for (int slot = 0; slot < 40; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(a.section(slot) == nullptr, slot < 16) << "then a's 16 oldest";
        EXPECT_NE(b.section(slot + 1), nullptr);
    }
    // A quad stays with its own slot: a's oldest kept quad still joins it to a section now gone.
    EXPECT_EQ(DrawnQuadsInMesh(*a.mesh()), 24 + 39);

    // A wheel whose previous section was taken starts afresh; the mark that goes on reuses its own.
    const int restarted = b.AddSkidMark(Vector3{50, 0, 0.5f}, kUp, 1.0f, waiting);
    EXPECT_EQ(b.section(restarted)->LastIndex, -1);
    la = a.AddSkidMark(Vector3{0, 0, 0.3f * 40.0f}, kUp, 1.0f, la);
    EXPECT_EQ(a.section(la)->LastIndex, 39);
    EXPECT_EQ(pool.entriesInUse(), 64);

    // b's marks alone fill the pool: a holds nothing more, and its wheel starts afresh.
    for (int i = 40; i < 40 + 64; ++i) lb = b.AddSkidMark(Vector3{20, 0, 0.3f * float(i)}, kUp, 1.0f, lb);
    EXPECT_EQ(a.mappedSlots(), 0);
    EXPECT_EQ(b.mappedSlots(), 64);
    la = a.AddSkidMark(Vector3{0, 0, 0.3f * 41.0f}, kUp, 1.0f, la);
    EXPECT_EQ(a.section(la)->LastIndex, -1);
    Frame();
    // a's new section took the place of b's oldest and, starting a mark, has no quad itself: 64 -
    // 1 = 63.
    EXPECT_EQ(DrawnQuadsInMesh(*a.mesh()), 63);
}

TEST_F(SkidmarkPoolTest, ABikeDestroyedGivesBackItsSectionsAndItsQuadsGo) {
    SkidmarkController& a = Bike("A");
    SkidmarkController& b = Bike("B");
    int la = -1, lb = -1;
    for (int i = 0; i < 30; ++i) la = a.AddSkidMark(Vector3{0, 0, 0.3f * float(i)}, kUp, 1.0f, la);
    Frame();
    // Fetched while a still exists; the pool lives on its own object and outlasts the bike.
    SkidmarkPool& pool = *a.pool();
    const int capacity = pool.capacity();
    engine.scene().Destroy(a.gameObject());
    Frame();
    EXPECT_EQ(pool.entriesInUse(), 0);
    Frame();
    // b has laid nothing yet, but its mesh is the shared one, so a's quads would show up here.
    EXPECT_EQ(DrawnQuadsInMesh(*b.mesh()), 0);
    for (int i = 0; i < 30; ++i) lb = b.AddSkidMark(Vector3{9, 0, 0.3f * float(i)}, kUp, 1.0f, lb);
    Frame();
    EXPECT_EQ(pool.capacity(), capacity);
    EXPECT_LT(b.entryOf(0), 30) << "the entries given back are used again";
    // 30 sections in one unbroken mark make 29 quads.
    EXPECT_EQ(DrawnQuadsInMesh(*b.mesh()), 29);
}

TEST_F(SkidmarkPoolTest, BikesOutliveTheirPoolAndLayIntoTheNext) {
    SkidmarkController& a = Bike();
    int la = -1;
    for (int i = 0; i < 5; ++i) la = a.AddSkidMark(Vector3{0, 0, 0.3f * float(i)}, kUp, 1.0f, la);
    engine.scene().Destroy(a.pool()->gameObject());
    Frame();
    EXPECT_EQ(a.pool(), nullptr);
    EXPECT_EQ(a.section(la), nullptr) << "the marks went with the pool";
    // The slot passed in belongs to the pool that is gone. Laying a mark gives the bike a new
    // pool, where that slot counts as no previous section.
    la = a.AddSkidMark(Vector3{0, 0, 0.3f * 5.0f}, kUp, 1.0f, la);
    ASSERT_NE(a.pool(), nullptr);
    EXPECT_EQ(a.section(la)->LastIndex, -1);
    la = a.AddSkidMark(Vector3{0, 0, 0.3f * 6.0f}, kUp, 1.0f, la);
    Frame();
    EXPECT_EQ(DrawnQuadsInMesh(*a.mesh()), 1);
}

TEST_F(SkidmarkPoolTest, APlacedBoundIsKeptWithinSaneLimits) {
    struct Case {
        int asked;
        int kept;
    };
    const Case cases[] = {{-5, SkidmarkPool::kMinSections}, {100, 100}, {1 << 30, SkidmarkPool::kMaxSections}};
    static_assert(SkidmarkPool::kMaxSections > 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // Each case needs an engine of its own so that its bike finds the pool placed for that
        // case.
        Engine own;
        own.scene().BeginCreationBatch();
        own.scene().CreateGameObject("Pool").AddComponent<SkidmarkPool>().MaxSections = c.asked;
        SkidmarkController& s = own.scene().CreateGameObject("Skidmarks").AddComponent<SkidmarkController>();
        own.scene().EndCreationBatch();
        int last = -1;
        for (int i = 0; i < 200; ++i) last = s.AddSkidMark(Vector3{0, 0, 0.3f * float(i)}, kUp, 1.0f, last);
        // Only 200 marks are laid, so the largest bound is never filled and that case ends at 200,
        // while the bound of 100 stops at 100.
        EXPECT_EQ(s.pool()->entriesInUse(), std::min(c.kept, 200));
    }
}

}  // namespace
