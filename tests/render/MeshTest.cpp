/*
 * Checks how a Mesh stores uploaded arrays and how it reports what changed. The tests call the
 * setters and then read the contents back along with three kinds of bookkeeping: version counters,
 * bounds, and the range still pending for each channel. Storage and ranges are tied together,
 * since an array of the size already held can be updated in part, while a new size replaces the
 * whole array.
 */
#include "platform/render/Mesh.h"
#include "platform/render/MeshRange.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

TEST(MeshTest, UploadsOfTheSameSizeReuseTheStorage) {
    Mesh mesh;
    mesh.Reserve(64, 96);
    // Taken after Reserve and before the first upload, so equal addresses later prove that no
    // upload reallocated.
    const Vector3* storage = mesh.vertices().data();
    const std::vector<Vector3> a(64, Vector3{1, 2, 3}), b(64, Vector3{4, 5, 6});
    mesh.SetVertices(a);
    EXPECT_EQ(mesh.vertices().data(), storage) << "reserved storage serves the first upload";
    mesh.SetVertices(b);
    EXPECT_EQ(mesh.vertices().data(), storage);
    EXPECT_EQ(mesh.vertices(), b);
    const std::vector<int> indices(96, 7);
    const int* indexStorage = mesh.triangles().data();
    mesh.SetTriangles(indices);
    mesh.SetTriangles(indices);
    EXPECT_EQ(mesh.triangles().data(), indexStorage);
}

TEST(MeshTest, AChangedRangeCopiesOnlyThatRangeOfAnArrayOfTheSameSize) {
    Mesh mesh;
    std::vector<Vector3> source(8, Vector3{1, 1, 1});
    mesh.SetVertices(source, MeshRange{2, 2});
    EXPECT_EQ(mesh.vertices(), source) << "a new size is copied whole, whatever the range";
    for (Vector3& v : source) v = {2, 2, 2};
    // Of the range 6 to 15 only elements 6 and 7 exist, so element 5 keeps its old value although
    // the source has changed there too.
    mesh.SetVertices(source, MeshRange{6, 10});  // runs past the end: clipped
    EXPECT_EQ(mesh.vertices()[5], Vector3(1, 1, 1));
    EXPECT_EQ(mesh.vertices()[6], Vector3(2, 2, 2));
    EXPECT_EQ(mesh.vertices()[7], Vector3(2, 2, 2));
    const std::uint32_t version = mesh.version(MeshChannel::Vertices);
    mesh.SetVertices(source, MeshRange{8, 1});  // nothing in range, still an upload
    EXPECT_EQ(mesh.version(MeshChannel::Vertices), version + 1);
    mesh.SetVertices(source);
    EXPECT_EQ(mesh.vertices(), source);
}

TEST(MeshTest, VersionsTellWhichChannelChanged) {
    Mesh mesh;
    mesh.SetNormals({Vector3{0, 1, 0}});
    mesh.SetUVs({Vector2{0, 1}});
    mesh.SetUVs({Vector2{1, 1}});
    // The total counts uploads over the channels: one for the normals plus two for the UVs.
    EXPECT_EQ(mesh.version(), 3u);
    EXPECT_EQ(mesh.version(MeshChannel::Normals), 1u);
    EXPECT_EQ(mesh.version(MeshChannel::UVs), 2u);
    EXPECT_EQ(mesh.version(MeshChannel::Vertices), 0u);
    EXPECT_EQ(mesh.version(MeshChannel::Colors), 0u);
}

TEST(MeshTest, BoundsFollowTheVerticesUntilSetThenStayFixed) {
    Mesh mesh;
    mesh.SetVertices({Vector3{-1, 0, 2}, Vector3{3, 4, 6}});
    EXPECT_EQ(mesh.bounds(), Bounds::FromMinMax({-1, 0, 2}, {3, 4, 6}));
    EXPECT_FALSE(mesh.hasFixedBounds());

    const Bounds fixed(Vector3{}, Vector3{10, 10, 10});
    mesh.setBounds(fixed);
    const std::uint32_t boundsVersion = mesh.version(MeshChannel::Bounds);
    // A vertex far outside the fixed box would show up in the bounds if they were still derived
    // from the vertices.
    mesh.SetVertices({Vector3{100, 100, 100}});
    EXPECT_EQ(mesh.bounds(), fixed) << "set bounds are never recomputed";
    EXPECT_EQ(mesh.version(MeshChannel::Bounds), boundsVersion);

    // Recalculating also drops the fixed state. One vertex gives a box whose minimum and maximum
    // coincide.
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds(), Bounds::FromMinMax({100, 100, 100}, {100, 100, 100}));
    EXPECT_FALSE(mesh.hasFixedBounds());
}

}  // namespace

namespace {

TEST(MeshTest, PendingChangesGatherUntilTakenAndNewSizesCountWhole) {
    Mesh mesh;
    std::vector<Vector3> v(10, Vector3{});
    mesh.SetVertices(v);
    EXPECT_EQ(mesh.pendingChange(MeshChannel::Vertices).count, MeshRange::All().count) << "a new array is sent whole";
    EXPECT_EQ(mesh.pendingChange(MeshChannel::Colors).count, MeshRange::All().count) << "never sent yet";
    mesh.TakePendingChanges();
    EXPECT_EQ(mesh.pendingChange(MeshChannel::Vertices).count, 0u);
    mesh.SetVertices(v, MeshRange{2, 2});
    mesh.SetVertices(v, MeshRange{7, 1});
    // Elements 2 to 3 and then 7 merge into one span from 2 up to but not including 8, so the
    // untouched elements 4 to 6 are counted as well.
    const MeshRange both = mesh.pendingChange(MeshChannel::Vertices);
    EXPECT_EQ(both.first, 2u);
    EXPECT_EQ(both.count, 6u) << "the span of both changes";
    EXPECT_EQ(mesh.pendingChange(MeshChannel::Colors).count, 0u) << "taken with the rest";
    mesh.TakePendingChanges();
    mesh.SetVertices(v, MeshRange{9, 5});
    EXPECT_EQ(mesh.pendingChange(MeshChannel::Vertices).count, 1u) << "clipped to the array";
    // Growing from 10 to 11 elements overrides the one-element range passed with the upload.
    v.push_back({});
    mesh.SetVertices(v, MeshRange{0, 1});
    EXPECT_EQ(mesh.pendingChange(MeshChannel::Vertices).count, MeshRange::All().count);
}

}  // namespace
