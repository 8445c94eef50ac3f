/*
 * Checks how glTF model files become meshes and how broken ones are refused. Test files are built
 * in memory from simple boxes, changed where a test needs it, written below a temporary assets
 * folder and loaded by reference. The good cases check geometry, lookup by name and sharing of
 * loaded meshes. The bad ones change the document, the bytes or the limits and compare the error
 * line, and also check that no model is kept. The last test damages files at random and asks only
 * for a mesh or one short line.
 */
#include <functional>
#include <random>

#include "platform/core/Mathf.h"
#include "platform/mesh/MeshSource.h"
#include "platform/reflect/TypeBuilder.h"
#include "tests/data/DataFixture.h"
#include "tests/data/GltfTestFile.h"

using namespace platform;
using gltftest::GltfMesh;
using gltftest::GltfModel;

namespace {

// A component that names a model mesh, as MeshFilter does one layer up.
class Shown final : public Component {
public:
    MeshSource mesh;
    static void Reflect(TypeBuilder<Shown>& t) { t.Field("mesh", &Shown::mesh); }
};

// The assets root is a folder below the temporary one, so tests can put files outside the assets
// that still vanish with the rest.
class ModelFileTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        TypeRegistry::Global().Register<Shown>("Test.Shown");
    }

    // Reads dir, so it can only be used once dir has been built; the library's initialiser below
    // relies on that.
    std::filesystem::path Root() const { return dir.path() / "assets"; }

    // Hides the fixture's own Load for scenes, which has to be called by its full name in this
    // class. It records a failure and still returns the null mesh, as GoogleTest's ASSERT macros
    // cannot be used in a function that returns a value.
    std::shared_ptr<const ModelMesh> Load(const std::string& reference) {
        std::string error;
        auto mesh = library.LoadModelMesh(reference, error);
        EXPECT_TRUE(mesh) << error;
        return mesh;
    }
    // Also expects the library to hold no model at all, so it is only of use before the first
    // successful load in a test.
    std::string Refused(const std::string& reference) {
        std::string error;
        EXPECT_FALSE(library.LoadModelMesh(reference, error));
        EXPECT_EQ(library.modelCount(), 0u);
        return error;
    }

    TempDir dir;
    AssetLibrary library{Root()};
};

// Every triangle faces out of the box centred on the origin, and the same way as its corners' normals.
void ExpectOutwardFaces(const ModelMesh& m) {
    // Ends this helper, not the test that called it. The normals are looked up by vertex index
    // below, so the two lists must be of one length.
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    // Written as i + 2 < size so that an empty list or a leftover corner is not read past its end.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 a = m.vertices[std::size_t(m.indices[i])], b = m.vertices[std::size_t(m.indices[i + 1])],
                      c = m.vertices[std::size_t(m.indices[i + 2])];
        // The direction of the cross product depends on the order of the corners, and a + b + c
        // points from the origin to the middle of the triangle. On the face at x = -1 the sum has
        // x = -3, so the product is positive only if the face points to -x. Mirroring an axis
        // without turning the corners round would make it negative. This holds only for a convex
        // shape around the origin.
        const Vector3 face = Vector3::Cross(b - a, c - a);
        EXPECT_GT(Vector3::Dot(face, a + b + c), 0.0f) << "triangle " << i / 3;
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(Vector3::Dot(face, m.normals[std::size_t(m.indices[i + std::size_t(k)])]), 0.0f);
    }
}

// One way of storing the same box. The expected geometry is shared by all forms, so a form may
// change the storage but not the shape.
struct Form {
    const char* what;
    const char* reference;
    // The mesh is passed by plain reference because some forms change its index type or clear its
    // lists before writing.
    std::function<void(const std::filesystem::path& root, GltfMesh& mesh)> write;
    // Defaults to false, so only the last form has to set it.
    bool plain = false;  // written without normals, uvs or colours
};

void WriteGlb(const std::filesystem::path& file, const GltfMesh& mesh) {
    GltfModel::Write(file, GltfModel::Of({mesh}).Glb());
}

// The references differ on purpose: some start with '@' and one does not, and both have to work.
const Form kForms[] = {
    {"binary", "@models/box.glb#Crate", [](auto& root, GltfMesh& m) { WriteGlb(root / "models/box.glb", m); }},
    {"text with embedded data", "@models/box.gltf#Crate",
     [](auto& root, GltfMesh& m) { GltfModel::Write(root / "models/box.gltf", GltfModel::Of({m}).Gltf()); }},
    {"text with its buffer in another folder of the assets", "models/box.gltf#Crate",
     [](auto& root, GltfMesh& m) {
         // Built once, so that the buffer and the document written below describe the same layout.
         const GltfModel g = GltfModel::Of({m});
         GltfModel::Write(root / "shared/box data.bin", g.bin);
         // The URI is relative to the model's folder and holds %20 where the file on disk has a
         // space, so it must be decoded before the file is opened. The ".." is allowed here
         // because the path stays inside the assets folder.
         GltfModel::Write(root / "models/box.gltf", g.Gltf("../shared/box%20data.bin"));
     }},
    {"byte indices", "@models/box.glb#Crate",
     [](auto& root, GltfMesh& m) {
         // The box has 24 vertices, so its highest index is 23 and fits a byte.
         m.indexType = gltftest::kUnsignedByte;
         WriteGlb(root / "models/box.glb", m);
     }},
    {"32-bit indices", "@models/box.glb#Crate",
     [](auto& root, GltfMesh& m) {
         m.indexType = gltftest::kUnsignedInt;
         WriteGlb(root / "models/box.glb", m);
     }},
    {"no normals, uvs or colours", "@models/box.glb#Crate",
     [](auto& root, GltfMesh& m) {
         // Cleared before the file is written, so these attributes are absent from it. Normals are
         // still expected from the load.
         m.normals.clear();
         m.uvs.clear();
         m.colors.clear();
         WriteGlb(root / "models/box.glb", m);
     },
     true},
};

TEST_F(ModelFileTest, ABoxReadsIntoTheEnginesFrameInEveryForm) {
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.what);
        // A folder and library for each form: several write the same models/box.glb, and a library
        // that had kept the first would hand that one back.
        TempDir fresh;
        AssetLibrary lib(fresh.path());
        GltfMesh box = gltftest::Box("Crate", {2, 1, 4});
        form.write(fresh.path(), box);
        std::string error;
        const auto m = lib.LoadModelMesh(form.reference, error);
        ASSERT_TRUE(m) << error;
        // The mesh reports its reference without the leading '@', whichever way it was asked for.
        EXPECT_EQ(m->reference(), std::string(form.reference).substr(form.reference[0] == '@' ? 1 : 0));
        // Six faces with four corners each make 24, because corners with different normals cannot
        // be shared. Two triangles a face make 36 indices.
        ASSERT_EQ(m->vertices.size(), 24u);
        ASSERT_EQ(m->indices.size(), 36u);
        // The file's first corner (+x face, at +1, -0.5, -2 there) sits at x = -1 here, on the -x face.
        EXPECT_EQ(m->vertices[0], Vector3(-1.0f, -0.5f, -2.0f));
        // The normal is mirrored along the same axis as the position; if only one of them were,
        // the light would fall on the wrong side.
        EXPECT_EQ(m->normals[0], Vector3(-1, 0, 0));
        // The file's first triangle (0, 1, 2) turned round.
        EXPECT_EQ(std::vector<int>(m->indices.begin(), m->indices.begin() + 3), (std::vector<int>{0, 2, 1}));
        // Looks at all twelve triangles, where the lines above look only at the first.
        ExpectOutwardFaces(*m);
        // The normals were already checked above, so for a file without them they have to come
        // from the triangles. Missing uvs and colours stay empty instead.
        if (form.plain) {
            EXPECT_TRUE(m->uvs.empty());
            EXPECT_TRUE(m->colors.empty());
            continue;
        }
        // v runs down from the top in the file, up here; colours from floats 0..1 to bytes.
        EXPECT_EQ(m->uvs[0], Vector2(0, 1));
        // With the first corner at (0, 1), this one covers the other end of both axes, so a flip
        // of the wrong axis would show.
        EXPECT_EQ(m->uvs[2], Vector2(1, 0));
        EXPECT_EQ(m->colors[0], Color32(255, 0, 0, 255));
    }
}

// Covers lookup by name, the sharing of a loaded file and the errors for references that lead to
// no single mesh.
TEST_F(ModelFileTest, MeshesAreFoundByNameAndReadOncePerFile) {
    WriteGlb(Root() / "models/one.glb", gltftest::Box("Only", {1, 1, 1}));
    GltfModel::Write(Root() / "models/two.glb",
                     GltfModel::Of({gltftest::Box("Ground", {10, 1, 10}), gltftest::Box("Wall", {1, 3, 10})}).Glb());
    GltfModel::Write(Root() / "models/twins.glb",
                     GltfModel::Of({gltftest::Box("A", {1, 1, 1}), gltftest::Box("A", {2, 2, 2})}).Glb());

    const auto wall = Load("@models/two.glb#Wall");
    ASSERT_TRUE(wall);
    // The wall is 3 high, so its lower corner is at -1.5; the ground, 1 high, would give -0.5.
    EXPECT_FLOAT_EQ(wall->vertices[0].y, -1.5f);
    // Compares pointers: asking again, with or without '@', returns the same mesh object.
    EXPECT_EQ(Load("models/two.glb#Wall"), wall);
    EXPECT_NE(Load("@models/two.glb#Ground"), wall);
    // A file with a single mesh needs no name after it.
    EXPECT_EQ(Load("@models/one.glb")->name, "Only");
    // one.glb and two.glb. Three meshes were asked for, but the count goes by file, and twins.glb
    // has not been loaded yet.
    EXPECT_EQ(library.modelCount(), 2u);

    // Rows with a missing or unknown name list what the file holds. No file two.obj is written,
    // yet the expected complaint is about its ending and not about a missing file.
    const std::pair<const char*, const char*> refused[] = {
        {"@models/two.glb#Roof", "model \"models/two.glb\" has no mesh \"Roof\" (it holds \"Ground\", \"Wall\")"},
        {"@models/two.glb", "model \"models/two.glb\" holds 2 meshes: name one with \"#Name\" (\"Ground\", \"Wall\")"},
        {"@models/two.glb#", "no mesh name after the '#' of \"models/two.glb#\""},
        {"@models/twins.glb#A", "model \"models/twins.glb\" has 2 meshes named \"A\""},
        {"@models/none.glb#A", "no model file \"models/none.glb\""},
        {"@models/two.obj#A", "a model is a .glb or .gltf file, not \"models/two.obj\""},
        {"@../two.glb#A", "asset path \"../two.glb\" leads out of the assets folder"},
    };
    for (const auto& [reference, line] : refused) {
        std::string error;
        EXPECT_FALSE(library.LoadModelMesh(reference, error)) << reference;
        EXPECT_EQ(error, line);
    }
    // A file read by a load that failed is not kept; one read before stays.
    EXPECT_EQ(library.modelCount(), 2u);
}

// One broken thing in an otherwise good binary file.
struct Hostile {
    const char* what;
    // Gets the model, its finished bytes and the limits, and changes what it needs. A change to
    // the model has no effect until the bytes are built again from it.
    std::function<void(GltfModel& model, std::vector<unsigned char>& glb, ModelLimits& limits)> breakIt;
    const char* line;  // after "model \"models/bad.glb\": "; {bytes} is the good file's size
};

// The 7 is the length of "{bytes}". Only the first one is replaced, and a line without one comes
// back as it was.
std::string Substituted(std::string line, std::size_t bytes) {
    const std::size_t at = line.find("{bytes}");
    if (at != std::string::npos) line.replace(at, 7, std::to_string(bytes));
    return line;
}

// Builds the file anew so that its header and chunk lengths match the changed document; otherwise
// the length check could hide the fault that the row is about.
void Reglb(GltfModel& g, std::vector<unsigned char>& glb) { glb = g.Glb(); }

// Rows that edit the bytes directly rely on the glTF binary layout: a 12-byte header with the
// version at byte 4, then the JSON chunk's length at bytes 12 to 15, low byte first. Setting byte
// 14 to 0x10 thus adds 0x100000 to that length, far past the end of this small file. Limits are
// given in indices but reported in triangles: 30 indices are 10 triangles, and the box needs 12.
const Hostile kHostile[] = {
    {"truncated", [](GltfModel&, auto& glb, auto&) { glb.resize(100); },
     "truncated: the header gives {bytes} bytes, the file holds 100"},
    {"empty", [](GltfModel&, auto& glb, auto&) { glb.clear(); },
     "not a glTF binary file (it does not start with \"glTF\")"},
    {"glTF binary version 1", [](GltfModel&, auto& glb, auto&) { glb[4] = 1; },
     "glTF binary version 1; only version 2 is read"},
    {"JSON chunk longer than the file", [](GltfModel&, auto& glb, auto&) { glb[14] = 0x10; },
     "truncated: the JSON chunk runs past the end of the file"},
    {"glTF 1.0 document",
     [](GltfModel& g, auto& glb, auto&) {
         g.document["asset"]["version"] = "1.0";
         Reglb(g, glb);
     },
     "/asset/version: only glTF 2.0 files are read"},
    {"JSON nested without end",
     [](GltfModel& g, auto& glb, auto&) {
         Json deep = 1;
         // Wraps the number in a hundred arrays, well over the limit of 64.
         for (int i = 0; i < 100; ++i) deep = Json::array({deep});
         g.document["asset"]["extras"] = deep;
         Reglb(g, glb);
     },
     "JSON nested more than 64 deep"},
    {"a huge count",
     [](GltfModel& g, auto& glb, auto&) {
         // At 12 bytes a position this count comes to 3 times 2 to the power 32 bytes, which a
         // 32-bit sum would wrap round to 0 and find small enough. The check has to be made in
         // wider numbers and before memory is taken for the vertices.
         g.document["accessors"][0]["count"] = 1u << 30;
         Reglb(g, glb);
     },
     "/meshes/0/primitives/0/attributes/POSITION: accessor 0 reads past the end of buffer view 0"},
    {"more vertices than allowed", [](GltfModel&, auto&, ModelLimits& limits) { limits.maxVertices = 10; },
     "/meshes/0/primitives/0/attributes/POSITION: the mesh has more than 10 vertices"},
    {"more triangles than allowed", [](GltfModel&, auto&, ModelLimits& limits) { limits.maxIndices = 30; },
     "/meshes/0/primitives/0/indices: the mesh has more than 10 triangles"},
    {"an index out of range",
     [](GltfModel& g, auto& glb, auto&) {
         // View 4 holds the indices. Its offset is read from the document, so the row does not
         // depend on where the view lies in the buffer.
         const std::size_t at = g.document["bufferViews"][4]["byteOffset"];
         // Sets the low byte; the high one is already 0, as the box has only 24 vertices.
         g.bin[at] = 99;  // the first 16-bit index
         Reglb(g, glb);
     },
     "/meshes/0/primitives/0/indices: index 99 is out of range (24 vertices)"},
    {"an accessor past its view",
     [](GltfModel& g, auto& glb, auto&) {
         // The 24 normals take 288 bytes; begun 8 bytes in, they would end at 296, past the end of
         // their view.
         g.document["accessors"][1]["byteOffset"] = 8;
         Reglb(g, glb);
     },
     "/meshes/0/primitives/0/attributes/NORMAL: accessor 1 reads past the end of buffer view 1"},
    {"a view past its buffer",
     [](GltfModel& g, auto& glb, auto&) {
         g.document["bufferViews"][0]["byteOffset"] = 4000;
         Reglb(g, glb);
     },
     "/meshes/0/primitives/0/attributes/POSITION: accessor 0: buffer view 0 reaches past the end of its buffer"},
    {"a stride smaller than an element",
     [](GltfModel& g, auto& glb, auto&) {
         // A position is three floats, 12 bytes, so steps of 4 would make the elements overlap.
         g.document["bufferViews"][0]["byteStride"] = 4;
         Reglb(g, glb);
     },
     "/meshes/0/primitives/0/attributes/POSITION: accessor 0: the byte stride of its buffer view is smaller than one "
     "element"},
    {"an accessor that does not exist",
     [](GltfModel& g, auto& glb, auto&) {
         g.document["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 42;
         Reglb(g, glb);
     },
     "/meshes/0/primitives/0/attributes/POSITION: there is no accessor 42"},
    {"16-bit positions",
     [](GltfModel& g, auto& glb, auto&) {
         g.document["accessors"][0]["componentType"] = gltftest::kUnsignedShort;
         Reglb(g, glb);
     },
     "/meshes/0/primitives/0/attributes/POSITION: accessor 0 is not a VEC3 of FLOAT"},
    {"lines, not triangles",
     [](GltfModel& g, auto& glb, auto&) {
         g.document["meshes"][0]["primitives"][0]["mode"] = 1;
         Reglb(g, glb);
     },
     "/meshes/0/primitives/0/mode: mode 1 is not read; only triangles (4) are"},
    {"no positions",
     [](GltfModel& g, auto& glb, auto&) {
         g.document["meshes"][0]["primitives"][0]["attributes"].erase("POSITION");
         Reglb(g, glb);
     },
     "/meshes/0/primitives/0/attributes: a primitive needs a POSITION attribute"},
    {"corners that make no whole triangles",
     [](GltfModel& g, auto& glb, auto&) {
         // One fewer than the 36 there are, so the data is all present and only the division by
         // three fails.
         g.document["accessors"][4]["count"] = 35;
         Reglb(g, glb);
     },
     "/meshes/0/primitives/0/indices: 35 corners do not make whole triangles"},
    {"normals for fewer vertices",
     [](GltfModel& g, auto& glb, auto&) {
         g.document["accessors"][1]["count"] = 3;
         Reglb(g, glb);
     },
     "/meshes/0/primitives/0/attributes/NORMAL: holds 3 elements for 24 vertices"},
    {"a position that is not a number",
     [](GltfModel& g, auto& glb, auto&) {
         const float nan = std::nanf("");
         // Overwrites the second float in the buffer, the y of the first position. The buffer is
         // plain bytes, hence the copy.
         std::memcpy(g.bin.data() + 4, &nan, 4);
         Reglb(g, glb);
     },
     "/meshes/0/primitives/0/attributes/POSITION: holds a value that is not a finite number"},
    {"a sparse accessor",
     [](GltfModel& g, auto& glb, auto&) {
         g.document["accessors"][0]["sparse"] = {
             {"count", 1},
             {"indices", {{"bufferView", 4}, {"componentType", gltftest::kUnsignedShort}}},
             {"values", {{"bufferView", 0}}}};
         Reglb(g, glb);
     },
     "/meshes/0/primitives/0/attributes/POSITION: accessor 0 is sparse; sparse accessors are not read"},
    {"a compression extension required",
     [](GltfModel& g, auto& glb, auto&) {
         g.document["extensionsRequired"] = {"KHR_draco_mesh_compression"};
         Reglb(g, glb);
     },
     "/extensionsRequired/0: needs the extension \"KHR_draco_mesh_compression\", which is not read"},
    {"a buffer on the network",
     [](GltfModel& g, auto& glb, auto&) {
         // In a binary file, buffer 0 without a URI means the chunk inside the file, so adding one
         // turns it into an outside buffer.
         g.document["buffers"][0]["uri"] = "http://example.com/box.bin";
         Reglb(g, glb);
     },
     "/buffers/0/uri: buffer \"http://example.com/box.bin\" is an address; a buffer is a file inside the assets "
     "folder"},
    {"too many buffer views", [](GltfModel&, auto&, ModelLimits& limits) { limits.maxListEntries = 4; },
     "/bufferViews: more than 4 entries"},
    {"a file larger than allowed", [](GltfModel&, auto&, ModelLimits& limits) { limits.maxFileBytes = 100; },
     "the file is {bytes} bytes, more than the 100 allowed"},
};

TEST_F(ModelFileTest, HostileFilesAreRefusedWithOneLineAndNothingKept) {
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.what);
        GltfModel g = GltfModel::Of({gltftest::Box("Crate", {2, 1, 4})});
        std::vector<unsigned char> glb = g.Glb();
        // Taken before the damage, since the expected lines quote the size of the good file. The
        // rows that use it do not build the file again.
        const std::size_t bytes = glb.size();
        // The library is shared by all rows, so the limits are put back first; a maximum of 10
        // vertices left over from one row would fail the next for the wrong reason.
        library.modelLimits() = ModelLimits();
        h.breakIt(g, glb, library.modelLimits());
        // Each row overwrites the same file. That works only because a refused model is not kept.
        GltfModel::Write(Root() / "models/bad.glb", glb);
        const std::string line = Refused("@models/bad.glb#Crate");
        EXPECT_EQ(line, "model \"models/bad.glb\": " + Substituted(h.line, bytes));
    }
}

// Tries the ways a buffer URI can lead out of the assets folder, and then one that stays inside.
TEST_F(ModelFileTest, BufferFilesStayInsideTheAssetsFolder) {
    const GltfModel g = GltfModel::Of({gltftest::Box("Crate", {1, 1, 1})});
    // Real data for this model, so if it were reached the load would succeed and the test would
    // notice.
    GltfModel::Write(dir.path() / "outside.bin", g.bin);
    GltfModel::Write(Root() / "models/box.bin", g.bin);
    // Has to exist before the link is made in it.
    std::filesystem::create_directories(Root() / "models");
    std::filesystem::create_symlink(dir.path() / "outside.bin", Root() / "models/link.bin");
    // Paths are joined to the model's folder first, so "../../outside.bin" from models/ ends
    // beside the assets folder, where the file does exist. The %2E row is the same path in
    // disguise: a check made before decoding would see no dots. The URI is quoted as written, the
    // asset path as decoded.
    const std::pair<const char*, const char*> cases[] = {
        {"../../outside.bin",
         "buffer \"../../outside.bin\": asset path \"models/../../outside.bin\" leads out of the assets folder"},
        {"%2E%2E/%2e%2e/outside.bin",
         "buffer \"%2E%2E/%2e%2e/outside.bin\": asset path \"models/../../outside.bin\" leads out of the assets "
         "folder"},
        {"link.bin", "buffer \"link.bin\": asset path \"models/link.bin\" leads out of the assets folder"},
        {"/etc/passwd", "buffer \"/etc/passwd\" is not a path relative to the model file"},
        {"file:///etc/passwd",
         "buffer \"file:///etc/passwd\" is an address; a buffer is a file inside the assets folder"},
        {"//example.com/box.bin",
         "buffer \"//example.com/box.bin\" is an address; a buffer is a file inside the assets folder"},
        {"missing.bin", "no buffer file \"models/missing.bin\""},
        {"data:text/plain;base64,AAAA",
         "an embedded buffer is base64 data of type application/octet-stream or application/gltf-buffer"},
    };
    for (const auto& [uri, line] : cases) {
        SCOPED_TRACE(uri);
        GltfModel::Write(Root() / "models/bad.gltf", g.Gltf(uri));
        EXPECT_EQ(Refused("@models/bad.gltf#Crate"), std::string("model \"models/bad.gltf\": /buffers/0/uri: ") + line);
    }
    // Comes last because Refused expects an empty library, and this load fills it.
    GltfModel::Write(Root() / "models/good.gltf", g.Gltf("box.bin"));
    EXPECT_TRUE(Load("@models/good.gltf#Crate"));
}

// Ties model errors to scene loading: one bad mesh field refuses the whole scene, along with the
// sound models it had already read.
TEST_F(ModelFileTest, ASceneNamingABadModelLoadsNothing) {
    WriteGlb(Root() / "models/box.glb", gltftest::Box("Crate", {1, 1, 1}));
    std::vector<unsigned char> broken = GltfModel::Of({gltftest::Box("Crate", {1, 1, 1})}).Glb();
    // The header still states the full size after the cut, and the error line quotes both numbers.
    const std::size_t bytes = broken.size();
    broken.resize(100);
    GltfModel::Write(Root() / "models/broken.glb", broken);
    WriteFile(Root() / "scenes/a.json", R"({ "objects": [
        { "name": "Good", "components": [ { "type": "Test.Shown", "mesh": "@models/box.glb#Crate" } ] },
        { "name": "Bad", "components": [ { "type": "Test.Shown", "mesh": "@models/broken.glb#Crate" } ] } ] })");
    WriteFile(Root() / "scenes/b.json", R"({ "objects": [
        { "name": "Good", "components": [ { "type": "Test.Shown", "mesh": "@models/box.glb#Crate" } ] },
        { "name": "Typo", "components": [ { "type": "Test.Shown", "mesh": "@models/box.glb#Crat" } ] } ] })");
    std::string error;
    EXPECT_FALSE(library.LoadSceneAsset("scenes/a.json", error));
    // The scene file and field that asked for the model lead the line, then the model and its fault.
    EXPECT_EQ(error,
              "scenes/a.json: /objects/1/components/0/mesh: model \"models/broken.glb\": truncated: the "
              "header gives " +
                  std::to_string(bytes) + " bytes, the file holds 100");
    EXPECT_FALSE(library.LoadSceneAsset("scenes/b.json", error));
    EXPECT_EQ(error,
              "scenes/b.json: /objects/1/components/0/mesh: model \"models/box.glb\" has no mesh \"Crat\" (it holds "
              "\"Crate\")");
    // Both scenes name box.glb from an object without fault, so the file was fit to keep; it is
    // dropped because the scenes failed.
    EXPECT_EQ(library.modelCount(), 0u);

    // Two objects naming one mesh share it, and the scene writes the name back.
    WriteFile(Root() / "scenes/c.json", R"({ "objects": [
        { "name": "A", "components": [ { "type": "Test.Shown", "mesh": "@models/box.glb#Crate" } ] },
        { "name": "B", "components": [ { "type": "Test.Shown", "mesh": "@models/box.glb#Crate" } ] } ] })");
    // Named in full because this class has a Load of its own, for meshes.
    auto scene = DataFixture::Load(library, Root() / "scenes/c.json", error);
    ASSERT_TRUE(scene) << error;
    const auto* a = scene->Find("A")->GetComponent<Shown>();
    const auto* b = scene->Find("B")->GetComponent<Shown>();
    // Without this, two null pointers would pass the comparison below.
    ASSERT_TRUE(a->mesh.model);
    EXPECT_EQ(a->mesh.model, b->mesh.model);
    // The scene stores the reference, with its '@', and not the vertices.
    EXPECT_EQ(Save(*scene)["objects"][1]["components"][0]["mesh"], "@models/box.glb#Crate");
}

// Random damage to good files, a fixed seed: never a crash, always one short line or a mesh.
TEST_F(ModelFileTest, DamagedFilesGiveOneShortLine) {
    const GltfModel model = GltfModel::Of({gltftest::Box("A", {1, 2, 3}), gltftest::Box("B", {1, 1, 1})});
    const std::vector<unsigned char> glb = model.Glb();
    const std::string gltf = model.Gltf();
    // The standard fixes the numbers this generator gives for a seed, and they are used directly
    // with % and not through a distribution, so the same damage comes up on each platform.
    std::mt19937 random(1234);
    int refused = 0;
    for (int i = 0; i < 1000; ++i) {
        // Odd rounds take the binary file and even ones the text file, 500 each.
        const bool binary = i % 2;
        std::vector<unsigned char> bytes = binary ? glb : std::vector<unsigned char>(gltf.begin(), gltf.end());
        for (int edits = 1 + int(random() % 8); edits > 0; --edits) {
            // The size is not zero here: the cut below keeps at least the byte at this place, so
            // the remainder is defined even after several cuts.
            const std::size_t at = random() % bytes.size();
            switch (random() % 3) {
                case 0: bytes[at] = static_cast<unsigned char>(random()); break;
                // Puts in one of 18 characters that mean something in JSON, so that more of the
                // damaged text gets past the parser and reaches the checks behind it.
                case 1: bytes[at] = static_cast<unsigned char>("0123456789-[]{},:\""[random() % 18]); break;
                default: bytes.resize(at + 1); break;
            }
        }
        GltfModel::Write(Root() / (binary ? "models/m.glb" : "models/m.gltf"), bytes);
        // A new library each round, so no mesh from an earlier round can stand in for the damaged
        // file.
        AssetLibrary lib(Root());
        std::string error;
        // Damage may fall where mesh A is not affected or only change a number, so a successful
        // load is a valid outcome and is not looked at further.
        if (lib.LoadModelMesh(binary ? "models/m.glb#A" : "models/m.gltf#A", error)) continue;
        ++refused;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_LT(error.size(), 400u) << error;
    }
    // Guards the test itself: if the damage stopped having an effect, the loop would pass without
    // checking a single error line.
    EXPECT_GT(refused, 500);
}

}  // namespace
