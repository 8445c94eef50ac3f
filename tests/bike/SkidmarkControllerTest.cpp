/*
 * Checks how tyre marks are stored and drawn. AddSkidMark writes sections into a fixed ring and
 * returns an index, which the caller hands back on its next call; that index is what chains
 * sections into a mark. A section linked to an earlier one yields a quad in a mesh that the
 * controllers in a scene share through a pool. Quads reach the mesh when the engine runs a frame,
 * so the tests step one before reading it. Ring slots and mesh entries are numbered separately,
 * and QuadOf translates between them.
 */
#include "bike/SkidmarkController.h"

#include "bike/SkidmarkPool.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

#include "platform/scene/Engine.h"
#include "tests/core/CoreExpect.h"

using namespace platform;
using Kestrel::SkidmarkController;
using Kestrel::SkidmarkPool;
using pelmora_test::SameRotation;
using pelmora_test::VectorNear;

namespace {

constexpr Vector3 kUp{0, 1, 0};
constexpr float kLift = SkidmarkController::contact_Offset;
constexpr int kRing = SkidmarkController::MaxSkidMarks;

// Each test gets a fresh engine, but the cases looped over inside one test share it: controllers
// made by earlier cases stay in the scene and keep their entries in the shared mesh.
class SkidmarkTest : public ::testing::Test {
protected:
    Engine engine;

    // The object is placed before the component is added, because adding it is the moment at which
    // the controller may move the object to the origin.
    SkidmarkController& Make(Vector3 position = {}, Quaternion rotation = {}) {
        GameObject& go = engine.scene().CreateGameObject("Skidmarks");
        go.transform().SetPositionAndRotation(position, rotation);
        return go.AddComponent<SkidmarkController>();
    }
    void Frame() { engine.Frame(1.0f / 60.0f); }

    // A straight mark along +z on flat ground: calls at z = from, from + step, ...; returns the last index.
    static int Lay(SkidmarkController& s, int calls, float from, float step, int last = -1) {
        // The returned index goes into the next call, which keeps the chain going. If a step is
        // too short for a new section, the same index comes back and is simply passed on.
        for (int i = 0; i < calls; ++i) last = s.AddSkidMark(Vector3{0, 0, from + step * float(i)}, kUp, 1.0f, last);
        return last;
    }
};

// The four vertices and six indices of one ring slot, as last uploaded to the shared mesh; indices are
// given relative to the slot's first vertex. A slot without an entry draws nothing.
struct Quad {
    Vector3 v[4];
    int idx[6];
};

// Works for a slot in any state: one without an entry, or whose entry lies beyond the arrays
// uploaded so far, gives the all-zero Quad, which the tests compare against as "empty".
Quad QuadOf(const SkidmarkController& s, int slot) {
    Quad q{};
    const int entry = s.entryOf(slot);
    const Mesh& mesh = *s.mesh();
    if (entry < 0 || std::size_t(entry * 6 + 5) >= mesh.triangles().size()) return q;
    for (int k = 0; k < 4; ++k) q.v[k] = mesh.vertices()[std::size_t(entry * 4 + k)];
    // Six zero indices mean that the entry draws nothing. They are left at zero, since subtracting
    // the entry's first vertex would make them negative and the slot would no longer equal an
    // empty Quad.
    bool drawn = false;
    for (int k = 0; k < 6; ++k) drawn |= mesh.triangles()[std::size_t(entry * 6 + k)] != 0;
    // The subtraction makes quads comparable wherever they sit in the mesh: for entry 5, whose
    // vertices start at 20, the indices 20, 22, 21 become 0, 2, 1.
    if (drawn)
        for (int k = 0; k < 6; ++k) q.idx[k] = mesh.triangles()[std::size_t(entry * 6 + k)] - entry * 4;
    return q;
}

bool SameQuad(const Quad& a, const Quad& b) {
    for (int k = 0; k < 4; ++k)
        if (!(a.v[k] == b.v[k])) return false;
    for (int k = 0; k < 6; ++k)
        if (a.idx[k] != b.idx[k]) return false;
    return true;
}

TEST_F(SkidmarkTest, OpacityBecomesTruncatedAlphaOrEndsTheMark) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float opacity;
        int alpha;  // -1: nothing is written
    };
    // Alpha is opacity times 255, cut off and not rounded: 0.999 gives 254.7 and so 254, 0.5 gives
    // 127.5 and so 127, 0.004 gives 1.02 and so 1, 0.0039 gives 0.99 and so 0. Values above 1 are
    // capped at 255; negative values and NaN count as invisible.
    const Case cases[] = {
        {1.5f, 255}, {inf, 255},  {1.0f, 255},   {0.999f, 254},
        {0.5f, 127}, {0.004f, 1}, {0.0039f, -1},  // below 1/255: alpha 0
        {0.0f, -1},  {-0.1f, -1}, {-inf, -1},    {nan, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opacity " << c.opacity);
        SkidmarkController& s = Make();
        const int got = s.AddSkidMark(Vector3{1, 0, 2}, kUp, c.opacity, -1);
        if (c.alpha < 0) {
            EXPECT_EQ(got, -1);
            EXPECT_EQ(s.currentMarkIndex(), 0) << "nothing written";
            EXPECT_EQ(s.mappedSlots(), 0) << "no slot touched";
        } else {
            EXPECT_EQ(got, 0);
            EXPECT_EQ(s.section(0)->Colour, (Color32{0, 0, 0, std::uint8_t(c.alpha)}));
        }
    }
}

// Alpha 0 ends the mark in this form too. No slot is used up by it, so the visible section that
// follows still lands in slot 0.
TEST_F(SkidmarkTest, ColourFormKeepsTheColourAndDropsInvisibleSections) {
    SkidmarkController& s = Make();
    EXPECT_EQ(s.AddSkidMark(Vector3{}, kUp, Color32{200, 10, 10, 0}, -1), -1);
    EXPECT_EQ(s.currentMarkIndex(), 0);
    EXPECT_EQ(s.AddSkidMark(Vector3{}, kUp, Color32{200, 10, 10, 80}, -1), 0);
    EXPECT_EQ(s.section(0)->Colour, (Color32{200, 10, 10, 80}));
}

TEST_F(SkidmarkTest, FirstSectionDrawsNothingSecondDrawsTheQuadSpanningBoth) {
    SkidmarkController& s = Make();
    const Mesh& mesh = *s.mesh();
    const Vector3 sloped{0, 2, 0};  // kept as passed, not normalised
    ASSERT_EQ(s.AddSkidMark(Vector3{0, 0, 0}, sloped, 0.5f, -1), 0);
    EXPECT_EQ(s.section(0)->LastIndex, -1);
    EXPECT_FALSE(s.hasPendingUpload()) << "a section that begins a mark has no quad";
    Frame();
    EXPECT_EQ(mesh.version(), 0u) << "nothing to upload";

    ASSERT_EQ(s.AddSkidMark(Vector3{0, 0, 0.5f}, sloped, 1.0f, 0), 1);
    Frame();

    // Lifted 0.02 along the (unnormalised) normal; travel +z on y-up ground: left is -x.
    const float y = 2 * kLift;
    const auto& s0 = *s.section(0);
    const auto& s1 = *s.section(1);
    EXPECT_TRUE(VectorNear(s0.Pos, {0, y, 0}));
    EXPECT_TRUE(VectorNear(s1.Pos, {0, y, 0.5f}));
    EXPECT_EQ(s1.LastIndex, 0);
    // The first section has no direction of travel when it is written. It takes its side direction
    // from the second, so both ends of the quad are square to the same line.
    EXPECT_EQ(s0.Tangent, (Vector4{-1, 0, 0, 1}));
    EXPECT_EQ(s1.Tangent, (Vector4{-1, 0, 0, 1}));

    const int entry = s.entryOf(1);
    // Checked before the arrays are indexed by entry, since the reads below would otherwise run
    // past their end.
    ASSERT_GE(mesh.vertexCount(), (entry + 1) * 4);
    ASSERT_EQ(int(mesh.triangles().size()), mesh.vertexCount() / 4 * 6);
    // The mark is 0.5 wide, 0.25 to each side of the centre. Vertices 0 and 1 are the left and
    // right of the previous section, 2 and 3 those of the new one.
    const Vector3 expectedVerts[4] = {{-0.25f, y, 0}, {0.25f, y, 0}, {-0.25f, y, 0.5f}, {0.25f, y, 0.5f}};
    const Vector2 expectedUvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Each end keeps its own section's alpha, 127 from opacity 0.5 and 255 from 1, so the mark
    // fades along its length.
    const Color32 expectedColours[4] = {{0, 0, 0, 127}, {0, 0, 0, 127}, {0, 0, 0, 255}, {0, 0, 0, 255}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const std::size_t v = std::size_t(entry * 4 + k);
        EXPECT_TRUE(VectorNear(mesh.vertices()[v], expectedVerts[k]));
        EXPECT_EQ(mesh.normals()[v], sloped);
        EXPECT_EQ(mesh.tangents()[v], (Vector4{-1, 0, 0, 1}));
        EXPECT_EQ(mesh.colors()[v], expectedColours[k]);
        EXPECT_EQ(mesh.uvs()[v], expectedUvs[k]);
    }
    const Quad q = QuadOf(s, 1);
    // Two triangles that share the edge from 1 to 2, both wound the same way, so that the cross
    // product of their edges points up.
    EXPECT_EQ(std::vector<int>(q.idx, q.idx + 6), (std::vector<int>{0, 2, 1, 2, 3, 1}))
        << "the quad of the slot's own four vertices";
    EXPECT_TRUE(SameQuad(QuadOf(s, 0), Quad{})) << "slot 0 stays empty";
    EXPECT_TRUE(SameQuad(QuadOf(s, 2), Quad{}));
}

TEST_F(SkidmarkTest, SectionsAreSpacedFromTheStoredSectionNotTheLastCall) {
    struct Case {
        float step;
        int stride;  // calls per stored section
    };
    // The shortest stored spacing lies between 0.24 and 0.26: with steps of 0.02, the twelfth call
    // after a section is still too close and the thirteenth is stored. Steps of 0.1 need three
    // calls and of 0.2 two. Measured from the last call instead, steps of 0.02 would never store a
    // second section.
    const Case cases[] = {{0.3f, 1}, {0.2f, 2}, {0.1f, 3}, {0.02f, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step);
        SkidmarkController& s = Make();
        int last = -1;
        std::vector<int> stored;
        for (int i = 0; i < 4 * c.stride; ++i) {
            const int before = last;
            last = s.AddSkidMark(Vector3{0, 0, c.step * float(i)}, kUp, 1.0f, last);
            // The index changes exactly when a section is stored, so comparing it with the one
            // before finds the storing calls.
            if (last != before) stored.push_back(i);
        }
        ASSERT_EQ(stored.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(stored[std::size_t(k)], k * c.stride);
            EXPECT_NEAR(s.section(k)->Pos.z, c.step * float(k * c.stride), 1e-5f);
        }
        EXPECT_EQ(s.currentMarkIndex(), 4);
    }
}

TEST_F(SkidmarkTest, TooCloseReturnsTheSameIndexAndTouchesNothing) {
    SkidmarkController& s = Make();
    const int last = Lay(s, 2, 0.0f, 0.5f);
    Frame();
    const std::uint32_t uploaded = s.mesh()->version();
    // The last stored section is at z 0.5, so this point is 0.2 away and below the spacing.
    EXPECT_EQ(s.AddSkidMark(Vector3{0, 0, 0.7f}, kUp, 1.0f, last), last);
    EXPECT_EQ(s.currentMarkIndex(), 2);
    EXPECT_FALSE(s.hasPendingUpload());
    Frame();
    EXPECT_EQ(s.mesh()->version(), uploaded);
}

TEST_F(SkidmarkTest, AGapBeyondTheBreakDistanceStartsANewMarkWithoutABridge) {
    struct Case {
        float gap;
        bool continues;
    };
    // A mark breaks at a distance between 0.78 and 0.80. The section is stored at index 1 either
    // way; what differs is whether it links back to section 0 and so whether there is a quad to
    // upload.
    const Case cases[] = {{0.5f, true}, {0.78f, true}, {0.80f, false}, {5.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap);
        SkidmarkController& s = Make();
        Frame();  // the earlier cases' quads go up first: the bikes share one mesh
        ASSERT_EQ(s.AddSkidMark(Vector3{}, kUp, 1.0f, -1), 0);
        ASSERT_EQ(s.AddSkidMark(Vector3{0, 0, c.gap}, kUp, 1.0f, 0), 1);
        EXPECT_EQ(s.section(1)->LastIndex, c.continues ? 0 : -1);
        EXPECT_EQ(s.hasPendingUpload(), c.continues);
        if (c.continues) continue;
        // The next section continues the new mark; its quad starts at the gap.
        ASSERT_EQ(s.AddSkidMark(Vector3{0, 0, c.gap + 0.5f}, kUp, 1.0f, 1), 2);
        Frame();
        const Quad q = QuadOf(s, 2);
        EXPECT_NEAR(q.v[0].z, c.gap, 1e-5f);
        EXPECT_NEAR(q.v[2].z, c.gap + 0.5f, 1e-5f);
        EXPECT_TRUE(SameQuad(QuadOf(s, 1), Quad{})) << "no quad bridges the gap";
    }
}

TEST_F(SkidmarkTest, ALastIndexOutsideTheRingStartsANewMark) {
    // 100 lies in the ring but beyond the slots written so far.
    for (const int bad : {-2, -1000, INT_MIN, 100, kRing, kRing + 7, INT_MAX}) {
        SCOPED_TRACE(bad);
        SkidmarkController& s = Make();
        Lay(s, 3, 0.0f, 0.5f);
        // Three sections fill slots 0 to 2, so the new one takes slot 3 whatever the bad index
        // was. It lies 0.2 from the section at z 1.0, closer than a continued mark would store,
        // but the start of a mark is not held to the spacing.
        EXPECT_EQ(s.AddSkidMark(Vector3{0, 0, 1.2f}, kUp, 1.0f, bad), 3);
        EXPECT_EQ(s.section(3)->LastIndex, -1);
    }
}

TEST_F(SkidmarkTest, CollapsedSideDirectionGivesAZeroWidthQuad) {
    struct Case {
        const char* name;
        Vector3 normal;
        Vector3 travel;
    };
    // Left and right come from the cross product of travel and normal, which vanishes in these
    // cases. In the second, the sideways part is 5e-6 of a travel of 0.5, a ratio of 1e-5.
    const Case cases[] = {
        {"travel along the normal", kUp, {0, 0.5f, 0}},
        {"cross product of length 1e-5 or less", kUp, {0, 0.5f, 5e-6f}},
        {"zero normal", {0, 0, 0}, {0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkidmarkController& s = Make();
        const Vector3 start{3, 1, 4};
        ASSERT_EQ(s.AddSkidMark(start, c.normal, 1.0f, -1), 0);
        ASSERT_EQ(s.AddSkidMark(start + c.travel, c.normal, 1.0f, 0), 1);
        // Both edges fall back onto the centre and the tangent's direction is zero, for the first
        // section as well, since it takes its direction from the second.
        for (int i : {0, 1}) {
            const auto& sec = *s.section(i);
            EXPECT_EQ(sec.Posl, sec.Pos);
            EXPECT_EQ(sec.Posr, sec.Pos);
            EXPECT_EQ(sec.Tangent, (Vector4{0, 0, 0, 1}));
        }
        Frame();
        const Quad q = QuadOf(s, 1);
        EXPECT_EQ(q.v[0], q.v[1]);
        EXPECT_EQ(q.v[2], q.v[3]);
    }
}

TEST_F(SkidmarkTest, RingWrapsAndAnOldQuadStaysUntilAContinuingSectionTakesItsSlot) {
    SkidmarkController& s = Make();
    // One long mark around the ring and once more: slot 0 ends up holding a quad.
    int last = Lay(s, kRing, 0.0f, 0.3f);
    EXPECT_EQ(last, kRing - 1);
    EXPECT_EQ(s.currentMarkIndex(), 0);
    // The second lap starts one step past the first one's end and passes its last index, so slot
    // 0, which began the mark, is rewritten as a continuing section and gets a quad.
    last = Lay(s, kRing, 0.3f * float(kRing), 0.3f, last);
    EXPECT_EQ(last, kRing - 1);
    EXPECT_EQ(s.section(0)->LastIndex, kRing - 1) << "the second lap reused slot 0 continuing the mark";
    Frame();
    const Quad slot0 = QuadOf(s, 0), slot1 = QuadOf(s, 1);
    // The tolerance is wider than elsewhere because z is large after a whole lap, where floats are
    // coarser.
    EXPECT_NEAR(slot0.v[2].z, 0.3f * float(kRing), 1e-2f);

    // A new mark takes slot 0: its old quad stays drawn.
    ASSERT_EQ(s.AddSkidMark(Vector3{50, 0, 0}, kUp, 1.0f, -1), 0);
    EXPECT_FALSE(s.hasPendingUpload());
    ASSERT_EQ(s.AddSkidMark(Vector3{50, 0, 0.5f}, kUp, 1.0f, 0), 1);
    Frame();
    EXPECT_TRUE(SameQuad(QuadOf(s, 0), slot0));
    EXPECT_FALSE(SameQuad(QuadOf(s, 1), slot1)) << "a continuing section replaces the slot's quad";
    EXPECT_NEAR(QuadOf(s, 1).v[0].x, 49.75f, 1e-4f) << "from the new mark's start";
}

TEST_F(SkidmarkTest, TwoWheelsWritingAlternatelyKeepTheirOwnChains) {
    SkidmarkController& s = Make();
    int front = -1, rear = -1;
    for (int i = 0; i < 6; ++i) {
        const float z = 0.3f * float(i);
        // Front and rear take turns, so the front wheel gets the even slots and the rear the odd
        // ones, each linking two slots back. The front runs 1.4 ahead, which is beyond the break
        // distance, so a link to the other wheel's section could not hold.
        front = s.AddSkidMark(Vector3{0, 0, z + 1.4f}, kUp, 1.0f, front);
        rear = s.AddSkidMark(Vector3{0.1f, 0, z}, kUp, 1.0f, rear);
    }
    EXPECT_EQ(front, 10);
    EXPECT_EQ(rear, 11);
    Frame();
    for (int slot = 2; slot < 12; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(s.section(slot)->LastIndex, slot - 2);
        const Quad q = QuadOf(s, slot);
        const float ahead = slot % 2 == 0 ? 1.4f : 0.0f;
        EXPECT_NEAR(q.v[2].z - q.v[0].z, 0.3f, 1e-5f) << "joins the wheel's own previous section";
        // For slot 4, the front wheel's third section, the quad starts at its second: 0.3 * (4 / 2
        // - 1) + 1.4 = 1.7.
        EXPECT_NEAR(q.v[0].z, 0.3f * float(slot / 2 - 1) + ahead, 1e-5f);
    }
}

TEST_F(SkidmarkTest, CreationMovesTheObjectToTheOriginButOnlyWhenItIsAway) {
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    struct Case {
        Vector3 position;
        bool reset;
    };
    // The limit on the squared distance lies between 2.5e-11 and 4e-10. Position and rotation are
    // reset together, so an object close enough to the origin also keeps its rotation.
    const Case cases[] = {
        {{5, 0, 3}, true},
        {{2e-5f, 0, 0}, true},  // squared distance 4e-10
        {{0, 0, 0}, false},
        {{5e-6f, 0, 0}, false},  // squared distance 2.5e-11
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.z);
        SkidmarkController& s = Make(c.position, turned);
        EXPECT_EQ(s.transform().position(), c.reset ? Vector3{} : c.position);
        EXPECT_TRUE(SameRotation(s.transform().rotation(), c.reset ? Quaternion::identity() : turned));
    }
}

TEST_F(SkidmarkTest, UploadsOnlyWhenChangedAndAtMostOncePerFrame) {
    SkidmarkController& s = Make();
    const Mesh& mesh = *s.mesh();
    auto uploads = [&] { return mesh.version(MeshChannel::Vertices); };
    Frame();
    EXPECT_EQ(mesh.version(), 0u);

    int last = Lay(s, 5, 0.0f, 0.5f);
    Frame();
    EXPECT_EQ(uploads(), 1u) << "four quads, one upload";
    for (MeshChannel c :
         {MeshChannel::Normals, MeshChannel::Tangents, MeshChannel::Indices, MeshChannel::Colors, MeshChannel::UVs})
        EXPECT_EQ(mesh.version(c), 1u);
    EXPECT_TRUE(mesh.hasFixedBounds());
    EXPECT_EQ(mesh.bounds(), Bounds(Vector3{}, Vector3{10000, 10000, 10000}));
    const std::uint32_t boundsVersion = mesh.version(MeshChannel::Bounds);

    Frame();
    EXPECT_EQ(uploads(), 1u) << "nothing changed";

    // Continues from the fifth section at z 2.0 with a step of 0.5, which adds one quad.
    last = Lay(s, 1, 2.5f, 0.5f, last);
    Frame();
    EXPECT_EQ(uploads(), 2u);
    EXPECT_EQ(mesh.version(MeshChannel::Bounds), boundsVersion) << "bounds are set once and never recomputed";
    EXPECT_EQ(mesh.bounds(), Bounds(Vector3{}, Vector3{10000, 10000, 10000}));
}

TEST_F(SkidmarkTest, StorageFollowsTheSlotsWrittenUpToTheRingFromCreation) {
    SkidmarkController& s = Make();
    ASSERT_NE(s.pool(), nullptr);
    EXPECT_EQ(s.mappedSlots(), 0) << "a bike without marks maps none";
    EXPECT_EQ(s.pool()->capacity(), 0) << "nor does the pool hold storage for it";
    // A bike may lay marks in the frame it is created, before this component's first frame.
    ASSERT_EQ(s.AddSkidMark(Vector3{}, kUp, 1.0f, -1), 0);
    ASSERT_EQ(s.AddSkidMark(Vector3{0, 0, 0.5f}, kUp, 1.0f, 0), 1);
    Frame();
    const Mesh& mesh = *s.mesh();
    EXPECT_NEAR(QuadOf(s, 1).v[3].z, 0.5f, 1e-6f);
    const Quad first = QuadOf(s, 1);

    // Growing keeps what was drawn, and the mesh takes the longer arrays whole.
    int last = Lay(s, 300, 1.0f, 0.3f, 1);
    Frame();
    const SkidmarkPool& pool = *s.pool();
    EXPECT_EQ(pool.entriesInUse(), 302);
    EXPECT_GE(pool.capacity(), 302);
    // The mesh arrays are as long as the pool's capacity, not its use, so entries that are not
    // taken are part of them too.
    EXPECT_EQ(mesh.vertexCount(), 4 * pool.capacity());
    EXPECT_EQ(int(mesh.triangles().size()), 6 * pool.capacity());
    EXPECT_TRUE(SameQuad(QuadOf(s, 1), first));
    EXPECT_NEAR(QuadOf(s, 301).v[2].z, 1.0f + 0.3f * 299, 1e-3f);

    // Never beyond the ring, however long the marks: the ring reuses its slots' entries.
    Lay(s, 2 * kRing, 200.0f, 0.3f, last);
    Frame();
    EXPECT_EQ(s.mappedSlots(), kRing);
    EXPECT_EQ(pool.entriesInUse(), kRing);
    EXPECT_EQ(mesh.vertexCount(), 4 * pool.capacity());
}

TEST_F(SkidmarkTest, RendererIsSetUpBeforeTheFirstFrameWithoutDuplicates) {
    auto material = std::make_shared<Material>();
    for (const bool placed : {false, true}) {
        SCOPED_TRACE(placed ? "renderer and filter in the template" : "added");
        GameObject& go = engine.scene().CreateGameObject("Skidmarks");
        if (placed) {
            go.AddComponent<MeshRenderer>();
            go.AddComponent<MeshFilter>();
        }
        SkidmarkController& s = go.AddComponent<SkidmarkController>();
        // Set after the component was added and before the first frame, as the check after Frame
        // expects the controller to hand it to the renderer by then.
        s.SkidmarkMaterial = material;
        Frame();
        ASSERT_EQ(go.GetComponents<MeshRenderer>().size(), 1u);
        ASSERT_EQ(go.GetComponents<MeshFilter>().size(), 1u);
        const MeshRenderer& mr = *go.GetComponent<MeshRenderer>();
        EXPECT_FALSE(mr.castShadows);
        EXPECT_FALSE(mr.receiveShadows);
        EXPECT_FALSE(mr.lightProbes);
        EXPECT_EQ(mr.sharedMaterial, material);
        EXPECT_EQ(go.GetComponent<MeshFilter>()->sharedMesh(), nullptr) << "the pool draws the marks";
        EXPECT_TRUE(s.mesh()->isDynamic());
    }
    // Without a material of its own, a renderer the controller adds draws dark marks by their opacity.
    GameObject& bare = engine.scene().CreateGameObject("Bare skidmarks");
    bare.AddComponent<SkidmarkController>();
    Frame();
    const MeshRenderer& added = *bare.GetComponent<MeshRenderer>();
    EXPECT_EQ(added.sharedMaterial, nullptr);
    EXPECT_TRUE(added.material.transparent);
    EXPECT_TRUE(added.material.vertexColors);
    EXPECT_FALSE(added.material.lit);
}

}  // namespace
