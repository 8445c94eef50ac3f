/*
 * Turns asset paths into scenes, templates and model meshes, keeping templates and models under
 * their normalised path for later loads. The loads run inside Transaction, which takes back
 * whatever a failed load added to those caches. Include needs a template's content and reads it at
 * once, while Refer only opens an entry, which ReadReferred fills at the end of the outermost
 * load. Errors travel as LoadError, gain a file name on the way up, and become the caller's error
 * text in Transaction.
 */
#include "platform/data/AssetLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/data/FileErrors.h"
#include "platform/data/GltfReader.h"
#include "platform/data/JsonReader.h"
#include "platform/data/Quoted.h"
#include "platform/data/RequiredReferences.h"
#include "platform/data/TreeReader.h"
#include "platform/data/ValueReader.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Compares whole path components, not characters, so /data/assets2 is not under /data/assets. Both
// paths must already be canonical, or links and ".." would mislead it.
bool IsUnder(const fs::path& path, const fs::path& root) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

// Enough names to pick from without flooding the line.
std::string NameList(const std::vector<std::shared_ptr<const ModelMesh>>& meshes) {
    constexpr std::size_t kShown = 12;
    std::string out;
    for (std::size_t i = 0; i < meshes.size() && i < kShown; ++i) out += (i ? ", " : "") + Quoted(meshes[i]->name);
    return meshes.size() > kShown ? out + ", ..." : out;
}

// The weak form resolves links in the part of the path that exists and accepts a missing tail, so
// a file that isn't there can still be placed. On an error only the spelling is normalised.
fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

// A regular file (a pipe or a device could block or never end) of at most maxBytes, read whole.
template <typename Buffer>
bool ReadWhole(const fs::path& file, std::uintmax_t maxBytes, const char* allowed, Buffer& out, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status)) {
        error = "is a folder, not a file";
        return false;
    }
    if (!fs::exists(status)) {
        // A failed status query can end here as well, so the type separates a file that is missing
        // from one that could not be looked at.
        error = ec && status.type() != fs::file_type::not_found ? "cannot be read: " + ec.message() : "no such file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        error = "is not a regular file";
        return false;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        error = "cannot be read: " + ec.message();
        return false;
    }
    if (size > maxBytes) {
        error =
            "the file is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " " + allowed;
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out.assign(std::size_t(size), 0);
    // Reads what the size said, even if the file grows meanwhile.
    in.read(reinterpret_cast<char*>(out.data()), std::streamsize(size));
    // A file that shrank after the size query ends the read early with eof and fail both set. That
    // is accepted, and the resize below trims the buffer to the bytes that arrived.
    if (in.bad() || (!in && !in.eof())) {
        error = "cannot be read";
        return false;
    }
    out.resize(std::size_t(in.gcount()));
    return true;
}

}  // namespace

AssetLibrary::AssetLibrary(fs::path root) : AssetLibrary(std::move(root), TypeRegistry::Global()) {}

// Members are initialised in declaration order, so root_ must stay declared before canonicalRoot_,
// which is computed from it.
AssetLibrary::AssetLibrary(fs::path root, const TypeRegistry& registry)
    : root_(std::move(root)), canonicalRoot_(Canonical(root_)), registry_(registry), settings_(this) {}

AssetLibrary::~AssetLibrary() = default;

bool AssetLibrary::ReadText(const fs::path& file, std::string& text, std::string& error) {
    return ReadWhole(file, kMaxFileBytes, "a scene or template file may have", text, error);
}

bool AssetLibrary::ReadBytes(const fs::path& file, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                             std::string& error) {
    return ReadWhole(file, maxBytes, "allowed", bytes, error);
}

// Gives the file to open and the key to cache it under. The key comes from the normalised path, so
// "cars/../cars/a.json" and "cars/a.json" share one entry.
bool AssetLibrary::Resolve(std::string_view assetPath, fs::path& file, std::string& key, std::string& error) const {
    if (assetPath.empty()) {
        error = "empty asset path";
        return false;
    }
    // The cast matters where char is signed: bytes of non-ASCII UTF-8 would be negative there and
    // be refused as control characters.
    if (std::any_of(assetPath.begin(), assetPath.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
        error = "asset path " + Quoted(assetPath) + " holds a control character";
        return false;
    }
    const fs::path given{std::string(assetPath)};
    // Both tests are needed: on Windows "C:x" has a root name but no root directory, and "\x" the
    // reverse.
    if (given.has_root_name() || given.has_root_directory()) {
        error = "asset path " + Quoted(assetPath) + " is absolute; asset paths are relative to the assets folder";
        return false;
    }
    const fs::path normal = given.lexically_normal();
    // After normalising, ".." can remain only at the front: "a/../../b" becomes "../b" and is
    // refused, while "a/../b" becomes "b" and passes.
    if (normal.empty() || normal == "." || *normal.begin() == "..") {
        error = "asset path " + Quoted(assetPath) + " leads out of the assets folder";
        return false;
    }
    file = root_ / normal;
    // A link inside the folder may still point outside it.
    if (!IsUnder(Canonical(file), canonicalRoot_)) {
        error = "asset path " + Quoted(assetPath) + " leads out of the assets folder";
        return false;
    }
    // Forward slashes on every platform, so keys and the messages that show them don't depend on
    // the system.
    key = normal.generic_string();
    return true;
}

// Runs load and, on LoadError, erases just the cache entries added since this call began. Calls
// may nest: an inner failure leaves the outer load's entries alone, and an inner success stays on
// the lists so that a failing outer load can still undo it.
template <typename F> bool AssetLibrary::Transaction(F&& load, std::string& error) {
    const std::size_t mark = added_.size();
    const std::size_t readingMark = reading_.size();
    const std::size_t modelMark = addedModels_.size();
    // Reset only by the outermost load, so nested loads count against one shared object limit.
    if (depth_++ == 0) made_ = 0;
    try {
        load();
        if (depth_ == 1) ReadReferred();
    } catch (const LoadError& e) {
        --depth_;
        for (std::size_t i = mark; i < added_.size(); ++i) templates_.erase(added_[i]);
        added_.resize(mark);
        // ReadTemplateFile doesn't pop its entry when it throws; this drops those left behind,
        // which would otherwise look like templates including themselves.
        reading_.resize(readingMark);
        if (depth_ == 0) referred_.clear();
        for (std::size_t i = modelMark; i < addedModels_.size(); ++i) models_.erase(addedModels_[i]);
        addedModels_.resize(modelMark);
        // A fault before any file was opened (a bad path given by code) has no file to name.
        error = e.file.empty() ? e.where() : e.line();
        return false;
    }
    --depth_;
    // Once the outermost load has succeeded its entries are permanent, so the undo lists are
    // forgotten.
    if (depth_ == 0) {
        added_.clear();
        addedModels_.clear();
    }
    return true;
}

void AssetLibrary::ReadReferred() {
    // Breadth first, each template from the top: a chain of templates pointing at the next is read
    // one after the other, not one inside the other.
    for (std::size_t i = 0; i < referred_.size(); ++i) {
        // A nested load that failed erases its templates but leaves their keys in referred_, so a
        // key may have no entry. The loop goes by index because reading a template can append more
        // keys.
        const auto it = templates_.find(referred_[i]);
        if (it != templates_.end() && !it->second->ready()) ReadTemplateFile(*it->second, 0);
    }
    referred_.clear();
}

void AssetLibrary::Count(std::size_t made, const JsonPath& where) {
    // Written as a subtraction so that a huge count can't overflow the sum. With a limit of 100
    // and 90 made, 10 more pass and 11 are refused.
    if (made <= limits_.maxObjects && made_ <= limits_.maxObjects - made) {
        made_ += made;
        return;
    }
    ValueReader::Fail(where, "the load makes more than " + std::to_string(limits_.maxObjects) +
                                 " objects and components; refused (--max-objects)");
}

// The library owns the result. When called during another load, the pointer dies with the template
// if that outer load fails.
const DataTemplate* AssetLibrary::LoadTemplate(std::string_view reference, std::string& error) {
    if (!reference.empty() && reference.front() == '@') reference.remove_prefix(1);
    const DataTemplate* result = nullptr;
    const bool ok = Transaction([&] { result = &Include(reference, JsonPath(), 0); }, error);
    return ok ? result : nullptr;
}

std::shared_ptr<const ModelMesh> AssetLibrary::LoadModelMesh(std::string_view reference, std::string& error) {
    if (!reference.empty() && reference.front() == '@') reference.remove_prefix(1);
    std::shared_ptr<const ModelMesh> result;
    const bool ok = Transaction([&] { result = ModelMeshAt(reference, JsonPath()); }, error);
    return ok ? result : nullptr;
}

std::shared_ptr<const SceneData> AssetLibrary::LoadSceneAsset(std::string_view assetPath, std::string& error) {
    fs::path file;
    std::string key;
    if (!Resolve(assetPath, file, key, error)) return nullptr;
    return ReadSceneFile(file, key, error);
}

// Takes the path as given, without Resolve, so the file may lie outside the assets folder;
// templates it names still go through Resolve.
std::shared_ptr<const SceneData> AssetLibrary::LoadSceneFile(const fs::path& file, std::string& error) {
    return ReadSceneFile(file, file.string(), error);
}

namespace {

// The document of a file, or LoadError naming it.
Json ParseFile(const fs::path& file, const std::string& shownName) {
    std::string text, why;
    if (!AssetLibrary::ReadText(file, text, why)) throw LoadError{shownName, "", why};
    Json document;
    std::string pointer, message;
    if (!JsonReader::Parse(text, document, pointer, message)) throw LoadError{shownName, pointer, message};
    return document;
}

}  // namespace

// Scenes are not cached: each call parses the file again and returns new data, while the templates
// and models it brought in stay in the library.
std::shared_ptr<const SceneData> AssetLibrary::ReadSceneFile(const fs::path& file, std::string shownName,
                                                             std::string& error) {
    auto data = std::make_shared<SceneData>();
    data->file = std::move(shownName);
    const bool ok = Transaction(
        [&] {
            const Json document = ParseFile(file, data->file);
            try {
                TreeReader(*this, data->tree).ReadScene(document, data->fixedDeltaTime);
            } catch (LoadError& e) {
                // An error from an included template already carries that template's name; only
                // one without a file belongs to the scene itself.
                if (e.file.empty()) e.file = data->file;
                throw;
            }
            data->tree.Finish();
            // Runs on the finished tree but before ReadReferred, so templates the scene merely
            // points at may still be unread here.
            RequiredReferences::Check(data->tree, data->file);
        },
        error);
    return ok ? data : nullptr;
}

const DataTemplate& AssetLibrary::Include(std::string_view reference, const JsonPath& where, int level) {
    DataTemplate& tpl = Open(reference, where);
    if (tpl.ready()) return tpl;
    // reading_ is the stack of templates being read. If A includes B and B includes A, A is still
    // on it and not ready, which stops the endless descent. Its size also bounds the depth: with
    // maxDepth 3, a fourth template inside three open ones is refused.
    if (std::find(reading_.begin(), reading_.end(), &tpl) != reading_.end())
        ValueReader::Fail(where, "template " + Quoted(tpl.assetPath()) + " includes itself");
    // Not read yet (a field may have pointed at it first): read it now, inside the including file.
    if (int(reading_.size()) >= limits_.maxDepth)
        ValueReader::Fail(
            where, "templates included one inside the other more than " + std::to_string(limits_.maxDepth) + " deep");
    ReadTemplateFile(tpl, level);
    return tpl;
}

// The result may not be ready yet. Because nothing is read here, two templates may point at each
// other, which Include would refuse.
const DataTemplate& AssetLibrary::Refer(std::string_view reference, const JsonPath& where) {
    return Open(reference, where);
}

DataTemplate& AssetLibrary::Open(std::string_view reference, const JsonPath& where) {
    fs::path file;
    std::string key, error;
    if (!Resolve(reference, file, key, error)) ValueReader::Fail(where, error);
    if (const auto it = templates_.find(key); it != templates_.end()) return *it->second;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) ValueReader::Fail(where, "no template file " + Quoted(key));
    // Held by pointer so the template keeps its address while the map grows; reading_ and the
    // references handed out rely on that.
    auto made = std::make_unique<DataTemplate>(key, &settings_);
    DataTemplate& tpl = *made;
    templates_.emplace(key, std::move(made));
    added_.push_back(key);
    // Queued even when Include is the caller; ReadReferred skips it later if it is ready by then.
    referred_.push_back(key);
    return tpl;
}

void AssetLibrary::ReadTemplateFile(DataTemplate& tpl, int level) {
    const std::string& name = tpl.assetPath();
    reading_.push_back(&tpl);
    const Json document = ParseFile(root_ / name, name);
    try {
        TreeReader(*this, tpl.tree(), level).ReadTemplate(document);
    } catch (LoadError& e) {
        if (e.file.empty()) e.file = name;
        throw;
    }
    reading_.pop_back();
    tpl.tree().Finish();
    // Set last: until then Include must see the template as unfinished, or a cycle would be handed
    // a half-read tree.
    tpl.setReady();
}

const AssetLibrary::ModelMeshes& AssetLibrary::OpenModel(std::string_view path, const JsonPath& where,
                                                         std::string& key) {
    fs::path file;
    std::string error;
    if (!Resolve(path, file, key, error)) ValueReader::Fail(where, error);
    if (!GltfReader::IsModelFile(file)) ValueReader::Fail(where, "a model is a .glb or .gltf file, not " + Quoted(key));
    if (const auto it = models_.find(key); it != models_.end()) return it->second;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) ValueReader::Fail(where, "no model file " + Quoted(key));
    ModelMeshes meshes;
    try {
        meshes = GltfReader(*this, modelLimits_).Read(key, file);
    } catch (const LoadError& e) {
        // Named by the field that asked for the model, so that the line leads to the scene file too.
        ValueReader::Fail(where, "model " + Quoted(key) + ": " + e.where());
    }
    // Recorded only after the read succeeded, so a model that failed leaves nothing to undo and is
    // tried again next time.
    addedModels_.push_back(key);
    return models_.emplace(key, std::move(meshes)).first->second;
}

std::shared_ptr<const ModelMesh> AssetLibrary::ModelMeshAt(std::string_view reference, const JsonPath& where) {
    // Splits at the first '#': "car.glb#Wheel" asks for mesh Wheel, and a name may hold a further
    // '#' but the path may not. Without one, substr takes the whole reference.
    const std::size_t hash = reference.find('#');
    std::string key;
    const ModelMeshes& meshes = OpenModel(reference.substr(0, hash), where, key);
    if (meshes.empty()) ValueReader::Fail(where, "model " + Quoted(key) + " holds no meshes");
    if (hash == std::string_view::npos) {
        if (meshes.size() == 1) return meshes.front();
        ValueReader::Fail(where, "model " + Quoted(key) + " holds " + std::to_string(meshes.size()) +
                                     " meshes: name one with \"#Name\" (" + NameList(meshes) + ")");
    }
    const std::string_view name = reference.substr(hash + 1);
    if (name.empty()) ValueReader::Fail(where, "no mesh name after the '#' of " + Quoted(reference));
    std::shared_ptr<const ModelMesh> found;
    int count = 0;
    // Keeps the first match but goes on counting, so that a name shared by several meshes is
    // refused instead of silently picking one.
    for (const auto& mesh : meshes)
        if (mesh->name == name && count++ == 0) found = mesh;
    if (count == 0)
        ValueReader::Fail(
            where, "model " + Quoted(key) + " has no mesh " + Quoted(name) + " (it holds " + NameList(meshes) + ")");
    if (count > 1)
        ValueReader::Fail(where,
                          "model " + Quoted(key) + " has " + std::to_string(count) + " meshes named " + Quoted(name));
    return found;
}

}  // namespace platform
