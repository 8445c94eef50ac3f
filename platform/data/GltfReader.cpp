/*
 * Loads a model file into memory and turns it into a list of meshes, in the model's own order.
 * Read gets the bytes and hands them to Parse, which goes over the JSON twice: first with the
 * engine's own reader, to check depth, version, list lengths, primitive counts and buffer files,
 * then with tinygltf, which fills the model. The checks have to come first, because the parser
 * makes its records from whatever the document asks for. GltfMeshReader then converts the filled
 * model mesh by mesh.
 */
#include "platform/data/GltfReader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include <tiny_gltf.h>

#include "platform/core/Printable.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/FileErrors.h"
#include "platform/data/GltfBufferFiles.h"
#include "platform/data/GltfMeshReader.h"
#include "platform/data/JsonPath.h"
#include "platform/data/JsonReader.h"
#include "platform/data/Quoted.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kJsonChunk = 0x4E4F534A;  // "JSON", little-endian
constexpr std::size_t kGlbHeader = 12;
constexpr std::size_t kChunkHeader = 8;

[[noreturn]] void Refuse(const std::string& key, const std::string& pointer, const std::string& message) {
    throw LoadError{key, pointer, message};
}

// Copies four bytes, because a word in the byte buffer need not be aligned for a direct read.
// There is no bounds check here: the caller has to know that at + 4 lies within bytes.
std::uint32_t Word(const std::vector<unsigned char>& bytes, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

std::string Extension(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// The deepest nesting of the document, without recursion (a hostile file nests far deeper than a stack).
int Depth(const Json& document, int limit) {
    // The root counts as level 1, so {"a": [5]} has depth 3: object, array, number.
    std::vector<std::pair<const Json*, int>> open{{&document, 1}};
    int deepest = 0;
    while (!open.empty()) {
        const auto [value, depth] = open.back();
        open.pop_back();
        deepest = std::max(deepest, depth);
        // A child is one level below its parent, so the walk stops at limit + 1 at the latest:
        // with a limit of 64 the result is at most 65, and the rest of the document goes
        // unvisited.
        if (deepest > limit) return deepest;
        if (value->is_structured())
            for (const Json& child : *value) open.emplace_back(&child, depth + 1);
    }
    return deepest;
}

// Images are never decoded: the renderer takes its surfaces from materials of its own.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// The parser's first complaint, escaped and cut: it may quote the file's bytes, even a whole embedded
// buffer.
std::string FirstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    while (!line.empty() && (line.back() == ' ' || line.back() == '.' || line.back() == '\r')) line.pop_back();
    return line.empty() ? "the file is not a glTF model" : Printable::Text(line);
}

}  // namespace

GltfReader::GltfReader(const AssetLibrary& library, const ModelLimits& limits) : library_(library), limits_(limits) {}

bool GltfReader::IsModelFile(const fs::path& file) {
    const std::string ext = Extension(file);
    return ext == ".glb" || ext == ".gltf";
}

std::string GltfReader::JsonChunk(const std::string& key, const std::vector<unsigned char>& bytes) const {
    if (bytes.size() < kGlbHeader || std::memcmp(bytes.data(), "glTF", 4) != 0)
        Refuse(key, "", "not a glTF binary file (it does not start with \"glTF\")");
    if (const std::uint32_t version = Word(bytes, 4); version != 2)
        Refuse(key, "", "glTF binary version " + std::to_string(version) + "; only version 2 is read");
    const std::uint32_t length = Word(bytes, 8);
    if (length > bytes.size() || bytes.size() < kGlbHeader + kChunkHeader)
        Refuse(key, "",
               "truncated: the header gives " + std::to_string(length) + " bytes, the file holds " +
                   std::to_string(bytes.size()));
    const std::uint32_t jsonLength = Word(bytes, 12);
    if (Word(bytes, 16) != kJsonChunk) Refuse(key, "", "the first chunk of a glTF binary file is not its JSON");
    if (jsonLength > length - kGlbHeader - kChunkHeader)
        Refuse(key, "", "truncated: the JSON chunk runs past the end of the file");
    return std::string(reinterpret_cast<const char*>(bytes.data()) + kGlbHeader + kChunkHeader, jsonLength);
}

Json GltfReader::ParseDocument(const std::string& key, const std::string& text) const {
    Json document;
    std::string pointer, message;
    if (!JsonReader::Parse(text, document, pointer, message)) Refuse(key, pointer, message);
    return document;
}

void GltfReader::CheckDocument(const std::string& key, const Json& document) const {
    if (!document.is_object()) Refuse(key, "", "expected a glTF document {\"asset\": {\"version\": \"2.0\"}, ...}");
    if (Depth(document, limits_.maxJsonDepth) > limits_.maxJsonDepth)
        Refuse(key, "", "JSON nested more than " + std::to_string(limits_.maxJsonDepth) + " deep");
    const auto asset = document.find("asset");
    // On a const object operator[] is undefined for a missing key, hence contains before it. A
    // null version covers a missing asset, an asset that is no object and one without a version.
    const Json* version =
        asset != document.end() && asset->is_object() && asset->contains("version") ? &(*asset)["version"] : nullptr;
    if (!version || !version->is_string() || version->get_ref<const std::string&>().rfind("2.", 0) != 0)
        Refuse(key, "/asset/version", "only glTF 2.0 files are read");
    // Counts only lists directly under the root; primitives sit deeper, inside the meshes, and
    // have their own total in CheckPrimitives.
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it->is_array() && it->size() > limits_.maxListEntries)
            Refuse(key, "/" + JsonPath::Escape(it.key()),
                   "more than " + std::to_string(limits_.maxListEntries) + " entries");
    CheckPrimitives(key, document);
    // The loop refuses at its first turn, so a list with entries names entry 0 in the error and an
    // empty list passes.
    if (const auto required = document.find("extensionsRequired"); required != document.end() && required->is_array())
        for (std::size_t i = 0; i < required->size(); ++i)
            Refuse(key, "/extensionsRequired/" + std::to_string(i),
                   "needs the extension " + (*required)[i].dump() + ", which is not read");
}

// Before the parser makes a record of every primitive: a file of small primitives is far within the
// file size yet could ask for millions.
void GltfReader::CheckPrimitives(const std::string& key, const Json& document) const {
    const auto meshes = document.find("meshes");
    if (meshes == document.end() || !meshes->is_array()) return;
    std::size_t total = 0;
    for (std::size_t i = 0; i < meshes->size(); ++i) {
        const Json& mesh = (*meshes)[i];
        const auto primitives = mesh.is_object() ? mesh.find("primitives") : mesh.end();
        if (!mesh.is_object() || primitives == mesh.end() || !primitives->is_array()) continue;
        total += primitives->size();
        // The total runs over all meshes, and the error names the one that goes past the limit. At
        // the default of 1048576 and 17 primitives a mesh, meshes 0 to 61679 make 1048560 and
        // pass; mesh 61680 makes 1048577 and is refused.
        if (total > limits_.maxPrimitives)
            Refuse(key, "/meshes/" + std::to_string(i) + "/primitives",
                   "the model has more than " + std::to_string(limits_.maxPrimitives) + " primitives");
    }
}

void GltfReader::Parse(const std::string& key, const std::vector<unsigned char>& bytes, bool binary,
                       tinygltf::Model& model) const {
    const std::string text = binary ? JsonChunk(key, bytes) : std::string(bytes.begin(), bytes.end());
    // Declared before the parser, which is given its callbacks, so it is still there while the
    // parser opens buffers.
    GltfBufferFiles files(library_, key, limits_.maxFileBytes);
    {
        // Gone before the parser reads the text again: a model of many small parts would hold both.
        const Json document = ParseDocument(key, text);
        CheckDocument(key, document);
        files.Check(document);
    }
    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks(files.Callbacks());
    parser.SetImageLoader(&SkipImage, nullptr);
    std::string error, warning;
    bool ok = false;
    // The JSON library under the parser can throw; catching here turns that into the same
    // LoadError as a plain failure.
    try {
        // A .glb is passed whole, since its buffer chunk follows the JSON. Lengths go in as
        // unsigned, so maxFileBytes has to stay below 4 GiB; the default is 256 MiB.
        ok = binary ? parser.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), unsigned(bytes.size()),
                                                  files.baseDir())
                    : parser.LoadASCIIFromString(&model, &error, &warning, text.data(), unsigned(text.size()),
                                                 files.baseDir());
    } catch (const std::exception& e) {
        ok = false;
        error = e.what();
    }
    if (!ok) Refuse(key, "", FirstLine(error));
}

std::vector<std::shared_ptr<const ModelMesh>> GltfReader::Read(const std::string& key, const fs::path& file) const {
    std::vector<unsigned char> bytes;
    std::string error;
    if (!AssetLibrary::ReadBytes(file, limits_.maxFileBytes, bytes, error)) Refuse(key, "", error);
    tinygltf::Model model;
    // The key's extension decides the format, not that of file: .glb in any case is binary,
    // everything else is read as JSON text.
    Parse(key, bytes, Extension(key) == ".glb", model);
    // Holds a reference to model, so it must not be kept beyond this call.
    const GltfMeshReader meshes(model, key, limits_);
    std::vector<std::shared_ptr<const ModelMesh>> out;
    out.reserve(model.meshes.size());
    for (std::size_t i = 0; i < model.meshes.size(); ++i) out.push_back(meshes.Read(i));
    return out;
}

}  // namespace platform
